// A whole calculation: the steps of a description run one after another, in the order of the
// interactive chain (for each segment segdata then segcurve, then each connection, then the
// pipeline), each under a name that the messages give it; the first step that does not go
// through ends the calculation and leaves the files of the steps before it. The files are put in
// place together once the steps have ended, with one sync of each file and one of the folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datafiles/curve.h"
#include "description.h"
#include "folder.h"
#include "steps.h"

namespace pipeline {

// Exit statuses of a calculation, as the four programs end: a stop of a dialogue, a fault of the
// fatal error report, and a question that the description gives no answer for (the line mode's
// end of input while an answer is needed).
inline constexpr int kStopped = 1;
inline constexpr int kFatal = 2;
inline constexpr int kAnswerMissing = 3;

// One dialogue run of the calculation and the answers it took.
struct StepAnswers {
  std::string program;  // "segdata", "segcurve", "joincurve", "netcurve"
  std::string step;     // "segment 4 (line 7)", "connection 1 (line 30)", "" for netcurve
  Answers answers;
};

// How a calculation ended.
struct Outcome {
  int status = 0;                        // 0, kStopped, kFatal or kAnswerMissing
  std::string explanation;               // the one line that explains a failure, or ""
  std::vector<std::string> notes;        // what the user should know, one line each
  std::vector<StepAnswers> runs;         // the dialogue runs, up to the failing one
  std::optional<LaidPipeline> pipeline;  // the pipeline when it was laid out
};

// Runs every step of the description with its files in `folder`, and then puts the files of the
// steps that went through in place (Folder::commit(), with the ending signals held back). Never
// throws for anything a step meets; the explanation names the step: "segment 4 (line 7): error
// 11, division by zero: ...", "connection 2 (line 30): stop: ...". A file that cannot be put in
// place is the failure of the step that wrote it (code 61), a later step's failure then a note.
Outcome runCalculation(const Description& description, Folder& folder);

}  // namespace pipeline
