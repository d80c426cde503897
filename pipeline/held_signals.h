// The signals that end a run of pipeline (SIGINT, SIGTERM, SIGHUP) are let through at every moment
// but one: while a data file is written, or the calculation's files are put in place. The record
// writer hands each complete file to the calculation's write batch, which a signal in the middle
// would leave without it; held back, the signal ends the program as soon as the file is complete.
// Reading the description and the data files is never held up: a signal then ends the run at
// once. Whenever it comes during a calculation, the complete files of the steps before it are put
// in place first, as when a step fails (CommitAtEndingSignal).
#pragma once

#include <signal.h>

namespace console {
class WriteBatch;
}  // namespace console

namespace pipeline {

// Lets SIGINT, SIGTERM and SIGHUP through from now on, whatever mask the program was started
// with (a mask is inherited across exec, and a run that holds them back for ever cannot be
// ended). Their actions are left as they are (a signal that the caller ignores stays ignored).
void letEndingSignalsThrough();

// Holds SIGINT, SIGTERM and SIGHUP back for its lifetime; one that came meanwhile is delivered
// when it ends (and, left at its default action, ends the program there).
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

// For its lifetime, SIGINT, SIGTERM and SIGHUP, where they are at their default action, first put
// the files that `batch` holds in place (WriteBatch::commitAtSignal(): the complete files of the
// steps done) and then end the program as their default action does (128 + N); one that the
// program ignores stays ignored. The batch must only be changed, committed or dropped with the
// signals held back (HeldSignals), and must outlive this. One at a time in a program.
class CommitAtEndingSignal {
 public:
  explicit CommitAtEndingSignal(console::WriteBatch& batch);
  ~CommitAtEndingSignal();
  CommitAtEndingSignal(const CommitAtEndingSignal&) = delete;
  CommitAtEndingSignal& operator=(const CommitAtEndingSignal&) = delete;

 private:
  struct sigaction previous_[3];
  bool installed_[3] = {false, false, false};
};

}  // namespace pipeline
