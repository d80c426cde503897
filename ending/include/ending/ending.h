// How a run of a program ends, beside what its screen shows: a normal end, one of the program's
// own stops, a fault of the fatal error report, the end of the input or a signal. The dialogues
// (on the screen's console) and the program pipeline (with no screen) end in the same terms, so
// that both explain an ending in the same words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "numbers/fault.h"

namespace ending {

// One of a program's own stops: the program ends after its stop message and writes nothing.
// `why` says in plain English what the stop means ("the segment number 31 is outside 1 ... 30;
// no file was written"). The checks of the answers return it as a value; the dialogue, after its
// stop message, and the program pipeline throw it to end the run.
struct Stop {
  std::string why;
};

// How a run ended, for the explanation on standard error.
struct Ending {
  enum Kind { kNormal, kStop, kFatal, kInputEnded, kSignal };
  Kind kind = kNormal;
  int status = 0;                       // the exit status
  std::optional<numbers::Fault> fault;  // kFatal: the fault of the report
  std::string stopWhy;                  // kStop: what the stop means
  int signal = 0;                       // kSignal: the signal's number
  std::vector<std::string> notes;       // the notes the program made on the way
};

}  // namespace ending
