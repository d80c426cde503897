// Holding back the signals that end a run, around the writing of a data file.
#include "held_signals.h"

#include <initializer_list>

namespace pipeline {

namespace {

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  return set;
}

}  // namespace

void letEndingSignalsThrough() {
  const sigset_t set = endingSignals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

HeldSignals::HeldSignals() {
  const sigset_t set = endingSignals();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace pipeline
