// Holding back the signals that end a run, around the writing of a data file, and putting the
// calculation's complete files in place before such a signal ends the program.
#include "held_signals.h"

#include <cerrno>
#include <initializer_list>

#include "records/write_batch.h"

namespace pipeline {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : kEndingSignals) sigaddset(&set, sig);
  return set;
}

// The batch whose files an ending signal puts in place, while a CommitAtEndingSignal lives.
console::WriteBatch* batchAtSignal = nullptr;

// An ending signal during a calculation: the complete files in place, then the signal's default
// action. The signal is blocked while its handler runs (the others by the handler's mask), so the
// one raised here ends the program as the handler returns.
extern "C" void commitThenEnd(int sig) {
  const int savedErrno = errno;
  if (batchAtSignal != nullptr) {
    console::WriteBatch* const batch = batchAtSignal;
    batchAtSignal = nullptr;
    batch->commitAtSignal();
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(sig, &byDefault, nullptr);
  raise(sig);
  errno = savedErrno;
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

CommitAtEndingSignal::CommitAtEndingSignal(console::WriteBatch& batch) {
  const HeldSignals held;
  batchAtSignal = &batch;
  struct sigaction commit {};
  commit.sa_handler = commitThenEnd;
  commit.sa_mask = endingSignals();
  for (int i = 0; i < 3; ++i) {
    if (sigaction(kEndingSignals[i], nullptr, &previous_[i]) != 0) continue;
    if (previous_[i].sa_handler != SIG_DFL || (previous_[i].sa_flags & SA_SIGINFO) != 0) continue;
    installed_[i] = sigaction(kEndingSignals[i], &commit, nullptr) == 0;
  }
}

CommitAtEndingSignal::~CommitAtEndingSignal() {
  const HeldSignals held;
  for (int i = 0; i < 3; ++i)
    if (installed_[i]) sigaction(kEndingSignals[i], &previous_[i], nullptr);
  batchAtSignal = nullptr;
}

}  // namespace pipeline
