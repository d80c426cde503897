// Running the steps of a description and explaining the one that fails.
#include "runner.h"

#include <exception>
#include <map>
#include <utility>

#include "elevations.h"
#include "ending/explanation.h"
#include "held_signals.h"

namespace pipeline {

namespace {

bool named(const std::string& file, const char* prefix) {
  const std::size_t slash = file.rfind('/');
  return file.compare(slash == std::string::npos ? 0 : slash + 1, std::string(prefix).size(),
                      prefix) == 0;
}

// What to do about a file that a step did not find, in the terms of the description.
std::string hint(const numbers::Fault& fault) {
  if (fault.code() != numbers::kFileNotFound || fault.file().empty()) return "";
  const std::string n = ending::numberInFileName(fault.file());
  if (named(fault.file(), "HPOT"))
    return "describe segment " + n + " as a [[segment]], or save a connection before this one " +
           "as segment " + n + " (save = { segment = " + n + " }), or put HPOT" + n +
           ".BAS into the output folder";
  if (named(fault.file(), "SOED"))
    return "save a connection as section " + n + " (save = { section = " + n + " }), or put SOED" +
           n + ".BAS into the output folder; the pipeline lays out " + "sections 1 ... 'sections'";
  return "";
}

std::string place(const char* what, int number, int line) {
  return std::string(what) + " " + std::to_string(number) + " (line " + std::to_string(line) + ")";
}

// The step that wrote each file last, by the path it was written to: the step that a file's
// failure to be put in place is the failure of.
using WritingSteps = std::map<std::string, std::string>;

// The failure of a step that wrote its file, which then could not be put in place: code 61 or the
// like, explained as that step's.
void failedAfterAll(Outcome& outcome, const Folder& folder, const WritingSteps& steps,
                    const numbers::Fault& fault) {
  const auto step = steps.find(fault.file());
  const std::string name = step != steps.end() ? step->second : "the calculation's files";
  // A later step that failed too is still said, before this failure, the earlier one.
  if (!outcome.explanation.empty()) outcome.notes.push_back(outcome.explanation);
  ending::Ending ending;
  ending.kind = ending::Ending::kFatal;
  ending.status = kFatal;
  ending.fault = fault;
  outcome.status = kFatal;
  outcome.explanation = ending::explanationLine(name, ending, folder.output(), hint);
}

// Runs one step; a stop, a fault or a missing answer ends the calculation with its explanation.
// The paths the step writes to are noted in `steps` under its name.
template <typename Work>
bool runStep(Outcome& outcome, const Folder& folder, WritingSteps& steps, std::string program,
             std::string step, std::string name, Work&& work) {
  outcome.runs.push_back({std::move(program), std::move(step), {}});
  Answers& answers = outcome.runs.back().answers;
  ending::Ending ending;
  const std::size_t writtenBefore = folder.writings().size();
  try {
    work(answers);
  } catch (const ending::Stop& stop) {
    ending.kind = ending::Ending::kStop;
    ending.status = kStopped;
    ending.stopWhy = stop.why;
  } catch (const numbers::Fault& fault) {
    ending.kind = ending::Ending::kFatal;
    ending.status = kFatal;
    ending.fault = fault;
  } catch (const MissingAnswer& missing) {
    outcome.status = kAnswerMissing;
    outcome.explanation = name + ": " + missing.why;
  } catch (const std::exception& e) {
    // Not a way the dialogues end (memory exhausted, say): explained as a fault all the same.
    outcome.status = kFatal;
    outcome.explanation = name + ": " + e.what();
  }
  for (std::size_t i = writtenBefore; i < folder.writings().size(); ++i)
    steps[folder.writings()[i]] = name;
  if (ending.kind == ending::Ending::kNormal) return outcome.status == 0;
  outcome.status = ending.status;
  outcome.explanation = ending::explanationLine(name, ending, folder.output(), hint);
  return false;
}

// Runs the steps of the description one after another, up to the first that does not go through.
void runSteps(const Description& description, Folder& folder, Outcome& outcome,
              WritingSteps& steps) {
  for (const Segment& segment : description.segments) {
    // The reader has checked that the number is a whole number of 1 ... 30 when rounded.
    const int number = numbers::toInt(segment.number.value);
    const std::string name = place("segment", number, segment.line);
    std::vector<std::string> notes;
    if (!runStep(outcome, folder, steps, "segdata", name, name,
                 [&](Answers& a) { enterSegmentData(segment, folder, a, notes); })) {
      for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
      return;
    }
    const bool done =
        runStep(outcome, folder, steps, "segcurve", "segment " + std::to_string(number), name,
                [&](Answers& a) { computeSegmentCurve(segment, folder, a, notes); });
    for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
    if (!done) return;
  }
  int placeNumber = 0;
  for (const Connection& connection : description.connections) {
    const std::string name = place("connection", ++placeNumber, connection.line);
    std::vector<std::string> notes;
    const bool done = runStep(outcome, folder, steps, "joincurve", name, name,
                              [&](Answers& a) { combineConnection(connection, folder, a, notes); });
    for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
    if (!done) return;
  }
  if (description.pipeline) {
    const Pipeline& pipeline = *description.pipeline;
    const std::string name = "pipeline (line " + std::to_string(pipeline.line) + ")";
    std::vector<std::string> notes;
    const bool done = runStep(outcome, folder, steps, "netcurve", "", name, [&](Answers& a) {
      outcome.pipeline = layPipeline(pipeline, folder, a, notes);
    });
    for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
    if (done)
      for (const std::string& warning : elevationWarnings(description))
        outcome.notes.push_back(name + ": warning: " + warning);
  }
}

}  // namespace

Outcome runCalculation(const Description& description, Folder& folder) {
  Outcome outcome;
  WritingSteps steps;
  runSteps(description, folder, outcome, steps);
  // The files of the steps that went through are put in place together, with the signals that
  // end a run held back meanwhile (one that comes ends the run as soon as they are in place).
  const HeldSignals held;
  try {
    folder.commit();
  } catch (const numbers::Fault& fault) {
    failedAfterAll(outcome, folder, steps, fault);
  } catch (const std::exception& e) {
    if (!outcome.explanation.empty()) outcome.notes.push_back(outcome.explanation);
    outcome.status = kFatal;
    outcome.explanation = std::string("the calculation's files: ") + e.what();
  }
  return outcome;
}

}  // namespace pipeline
