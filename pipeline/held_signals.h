// The signals that end a run of pipeline (SIGINT, SIGTERM, SIGHUP) are let through at every moment
// but one: while a data file is written. The record writer replaces a file whole through a
// temporary file of its own, which a signal in the middle would leave behind; held back, the
// signal ends the program as soon as the file is complete. Reading the description and the data
// files is never held up: a signal then ends the run at once.
#pragma once

#include <signal.h>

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

}  // namespace pipeline
