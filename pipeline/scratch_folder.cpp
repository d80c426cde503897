// The scratch folder of --answers and the process that removes it after the program's end.
#include "scratch_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace pipeline {

namespace {

// Writes the whole text to the descriptor (the remover has no stream of its own).
void say(const std::string& text, int fd) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Closes every descriptor from `first` on.
void closeFrom(int first) {
  if (::syscall(SYS_close_range, static_cast<unsigned>(first), ~0u, 0u) == 0) return;
  const long most = ::sysconf(_SC_OPEN_MAX);
  for (long fd = first; fd < (most > 0 && most < 65536 ? most : 65536); ++fd)
    ::close(static_cast<int>(fd));
}

// The remover, in the child of fork(): makes the folder from `pattern`, tells its name through
// `answer` (nothing where it cannot be made), then waits until every holder of the writing end of
// `lifeline` (the program, and any helper process it started) has ended, and removes the folder
// with all it holds. The folder so never exists without the remover watching it. Never returns.
[[noreturn]] void makeAndRemoveAfterTheEnd(std::string pattern, const int (&lifeline)[2],
                                           int answer) {
  ::setsid();
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) ::signal(sig, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Nothing of the program's stays open here but standard error and the two pipes (as 3 and 4),
  // the lifeline's writing end least of all (also where it took the place of a closed standard
  // error).
  const int keptLifeline = ::fcntl(lifeline[0], F_DUPFD, 10);
  const int keptAnswer = ::fcntl(answer, F_DUPFD, 10);
  const int null = ::open("/dev/null", O_RDWR);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, lifeline[1], answer})
    if (fd <= STDERR_FILENO) ::dup2(null, fd);
  ::dup2(keptLifeline, 3);
  ::dup2(keptAnswer, 4);
  closeFrom(5);
  const bool made = ::mkdtemp(pattern.data()) != nullptr;
  if (made) say(pattern, 4);
  ::close(4);
  char c;
  while (::read(3, &c, 1) < 0 && errno == EINTR) {
  }
  if (made) {
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (ec)
      say("pipeline: the scratch folder " + pattern + " cannot be removed: " + ec.message() + "\n",
          STDERR_FILENO);
  }
  ::_exit(0);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::error_code ec;
  std::string pattern =
      (std::filesystem::temp_directory_path(ec) / "pipeline-answers-XXXXXX").string();
  if (ec) return;
  int lifeline[2];
  int answer[2];
  if (::pipe2(lifeline, O_CLOEXEC) != 0) return;
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    ::close(lifeline[0]);
    ::close(lifeline[1]);
    return;
  }
  const pid_t pid = ::fork();
  if (pid == 0) makeAndRemoveAfterTheEnd(pattern, lifeline, answer[1]);
  ::close(lifeline[0]);
  ::close(answer[1]);
  if (pid < 0) {
    ::close(lifeline[1]);
    ::close(answer[0]);
    return;
  }
  lifeline_ = lifeline[1];
  remover_ = pid;
  // The folder's name, as the remover made it.
  std::string made;
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(answer[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    made.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(answer[0]);
  path_ = std::move(made);
}

ScratchFolder::~ScratchFolder() {
  if (remover_ < 0) return;
  if (!path_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ::close(lifeline_);
  int status = 0;
  while (::waitpid(remover_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace pipeline
