// A real program run as a child process, as a user runs it from a script: in a given working
// folder, its answers fed to standard input through a pipe (so that it works in line mode), its
// transcript collected from standard output, optionally with arguments and environment entries of
// its own, under a file size limit or as the unprivileged user "nobody", with a standard output
// whose reader has gone, and optionally ended by a signal while it waits for an answer.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The user id and group id of "nobody", for runs without the privileges of root.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

struct ChildOptions {
  // The pauses, beeps and tones of the line mode take no time (PIPELINE_NO_WAIT=1): every test
  // that does not look at the programs' timing runs them so.
  bool noWait = true;
  std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE in bytes for the child
  // RLIMIT_AS in bytes for the child: a program that would read without end fails its allocation
  // instead of filling the machine's memory (not for a program built with AddressSanitizer, whose
  // shadow memory needs far more address space than it uses).
  std::optional<rlim_t> addressSpaceLimit;
  bool asNobody = false;  // drop to uid/gid 65534 before the program starts
  // Standard output is a pipe whose reading end is already closed (the reader has gone, as
  // `| head -1` does); only standard error is collected.
  bool outputReaderGone = false;
  // A child still running this long after finish() began is killed (SIGKILL) and the output says
  // so: the guard of a test whose program must end by itself, never a measure of its speed.
  std::optional<std::chrono::seconds> killAfter;
  // The command line after the program's name.
  std::vector<std::string> arguments;
  // Entries NAME=VALUE of the child's environment, each in place of the test's own of that name (a
  // PIPELINE_NO_WAIT here in place of noWait's).
  std::vector<std::string> environment;
};

// How a child ended: its exit status, or the signal that killed it (exitStatus then -1).
struct ChildResult {
  int exitStatus = -1;
  int killedBy = 0;
  std::string output;  // standard output and standard error together
};

// One running child. The constructor starts it; feed() writes to its standard input; finish()
// closes that input and waits for the end. The destructor kills a child still running.
class ChildProcess {
 public:
  ChildProcess(const std::filesystem::path& program, const std::filesystem::path& workDir,
               const ChildOptions& options = {}) {
    int in[2];
    int out[2];
    int gone[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
    if (options.outputReaderGone) {
      if (::pipe2(gone, O_CLOEXEC) != 0) return;
      ::close(gone[0]);
    }
    killAfter_ = options.killAfter;
    const std::string prog = program.string();
    const std::string dir = workDir.string();
    // The environment of the test, with the waits of the line mode as the options say.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string_view(*e).substr(0, 17) != "PIPELINE_NO_WAIT=") env.emplace_back(*e);
    if (options.noWait) env.emplace_back("PIPELINE_NO_WAIT=1");
    for (const std::string& entry : options.environment) {
      const std::string name = entry.substr(0, entry.find('=') + 1);
      std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
      env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = options.arguments;
    std::vector<char*> argv{const_cast<char*>(prog.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], STDIN_FILENO);
      ::dup2(options.outputReaderGone ? gone[1] : out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      // The test runner's own ignored signals must not reach the program (a runner started in
      // the background of a script ignores SIGINT and SIGQUIT, say).
      for (const int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP})
        ::signal(sig, SIG_DFL);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      if (options.fileSizeLimit) {
        const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      }
      if (options.addressSpaceLimit) {
        const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
      }
      if (options.asNobody) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
          ::_exit(126);
      }
      ::execve(prog.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (options.outputReaderGone) ::close(gone[1]);
    stdin_ = in[1];
    stdout_ = out[0];
    ::fcntl(stdout_, F_SETFL, O_NONBLOCK);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !result_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    closeInput();
    if (stdout_ >= 0) ::close(stdout_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Writes the bytes to the child's standard input (collecting its output meanwhile).
  void feed(std::string_view bytes) {
    while (!bytes.empty() && stdin_ >= 0) {
      const ssize_t n = ::write(stdin_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return;  // the child has gone
      bytes.remove_prefix(static_cast<std::size_t>(n));
      drain(0);
    }
  }

  // Waits until the child has taken everything fed so far and waits for more keys: the pipe is
  // empty and the child stands in the poll of its standard input (not in a pause), at most
  // `limit`. False when that did not come.
  bool waitUntilWaitingForKeys(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int pending = 0;
      if (::ioctl(stdin_, FIONREAD, &pending) != 0) return false;
      if (pending == 0 && inInputPoll()) return true;
      drain(20);
    }
    return false;
  }

  void signal(int sig) { ::kill(pid_, sig); }

  // Closes standard input (the answers have ended) and waits for the child's end. With
  // keepInputOpen the input is closed only after the end (a child ended by a signal must not see
  // its input end first).
  const ChildResult& finish(bool keepInputOpen = false) {
    if (!keepInputOpen) closeInput();
    if (result_) return *result_;
    ChildResult r;
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
      if (!drain(100)) break;  // end of output: the child has closed it
      if (killAfter_ && std::chrono::steady_clock::now() - started > *killAfter_) {
        ::kill(pid_, SIGKILL);
        output_ += "\n[the program was still running after " + std::to_string(killAfter_->count()) +
                   " s and was killed]\n";
        break;
      }
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.killedBy = WTERMSIG(status);
    closeInput();
    r.output = std::move(output_);
    result_ = std::move(r);
    return *result_;
  }

 private:
  // The child is inside poll() (the line mode's wait for keys); true as well where the system
  // does not tell the current system call, the empty pipe then being the only sign.
  bool inInputPoll() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/syscall");
    std::string first;
    if (!(in >> first)) return true;
    if (first == "running") return false;  // between two system calls
    long number = -1;
    try {
      number = std::stol(first);
    } catch (...) {
      return true;
    }
#ifdef SYS_poll
    if (number == SYS_poll) return true;
#endif
    return number == SYS_ppoll;
  }
  void closeInput() {
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }
  // Reads what the child has written, waiting at most ms for it; false at the end of its output.
  bool drain(int ms) {
    pollfd p{stdout_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(stdout_, buf, sizeof buf);
      if (n > 0) {
        output_.append(buf, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
      return false;
    }
  }

  pid_t pid_ = -1;
  std::optional<std::chrono::seconds> killAfter_;
  int stdin_ = -1;
  int stdout_ = -1;
  std::string output_;
  std::optional<ChildResult> result_;
};

// Runs the program to its end with the given standard input.
inline ChildResult runChild(const std::filesystem::path& program,
                            const std::filesystem::path& workDir, std::string_view input,
                            const ChildOptions& options = {}) {
  ChildProcess child(program, workDir, options);
  child.feed(input);
  return child.finish();
}

// One answer a line, each ended by LF.
inline std::string lines(const std::vector<std::string>& answers) {
  std::string s;
  for (const std::string& a : answers) s += a + "\n";
  return s;
}

// Why "nobody" cannot run the program in the folder ("" when it can): every folder on the way to
// the program and to the working folder must let it pass, the program be executable, the working
// folder readable.
inline std::string whyNobodyCannotRun(const std::filesystem::path& program,
                                      const std::filesystem::path& workDir) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
      ::_exit(1);
    if (::access(program.c_str(), X_OK) != 0) ::_exit(2);
    if (::access(workDir.c_str(), R_OK | X_OK) != 0) ::_exit(3);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  switch (code) {
    case 0:
      return "";
    case 1:
      return "cannot change to the user nobody";
    case 2:
      return "the user nobody cannot execute " + program.string();
    case 3:
      return "the user nobody cannot enter " + workDir.string();
    default:
      return "the check as nobody failed";
  }
}

}  // namespace testsupport
