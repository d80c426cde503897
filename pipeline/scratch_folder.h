// The scratch folder of --answers: a new folder in TMPDIR (pipeline-answers-XXXXXX) where the
// calculation writes its files, so that the output folder stays untouched. It is removed with
// everything in it however the run ends: by the program when the folder goes, and otherwise (a
// signal, kill -9) by a small process of its own, which makes the folder, waits for the program's
// end and removes it then. That process stands in a session of its own, so that a signal to the
// program's process group or a terminal that hangs up does not reach it; it holds nothing of the
// program's but standard error, which it keeps open until the folder is gone (so that whoever reads
// the program's standard error to its end finds the folder removed) and names the folder on when it
// cannot remove it.
#pragma once

#include <sys/types.h>

#include <string>

namespace pipeline {

class ScratchFolder {
 public:
  // Starts the process that makes the folder and removes it; path() is "" where either failed
  // (the folder is then not made).
  ScratchFolder();
  // Removes the folder, lets the process end and waits for it.
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int lifeline_ = -1;  // the writing end of the pipe whose end the remover waits for
  pid_t remover_ = -1;
};

}  // namespace pipeline
