// Running the steps of a description and explaining the one that fails.
#include "runner.h"

#include <exception>
#include <utility>

#include "elevations.h"
#include "ending/explanation.h"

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

// Runs one step; a stop, a fault or a missing answer ends the calculation with its explanation.
template <typename Work>
bool runStep(Outcome& outcome, const Folder& folder, std::string program, std::string step,
             std::string name, Work&& work) {
  outcome.runs.push_back({std::move(program), std::move(step), {}});
  Answers& answers = outcome.runs.back().answers;
  ending::Ending ending;
  try {
    work(answers);
    return true;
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
    return false;
  } catch (const std::exception& e) {
    // Not a way the dialogues end (memory exhausted, say): explained as a fault all the same.
    outcome.status = kFatal;
    outcome.explanation = name + ": " + e.what();
    return false;
  }
  outcome.status = ending.status;
  outcome.explanation = ending::explanationLine(name, ending, folder.output(), hint);
  return false;
}

}  // namespace

Outcome runCalculation(const Description& description, Folder& folder) {
  Outcome outcome;
  for (const Segment& segment : description.segments) {
    // The reader has checked that the number is a whole number of 1 ... 30 when rounded.
    const int number = numbers::toInt(segment.number.value);
    const std::string name = place("segment", number, segment.line);
    std::vector<std::string> notes;
    if (!runStep(outcome, folder, "segdata", name, name,
                 [&](Answers& a) { enterSegmentData(segment, folder, a, notes); })) {
      for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
      return outcome;
    }
    const bool done =
        runStep(outcome, folder, "segcurve", "segment " + std::to_string(number), name,
                [&](Answers& a) { computeSegmentCurve(segment, folder, a, notes); });
    for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
    if (!done) return outcome;
  }
  int placeNumber = 0;
  for (const Connection& connection : description.connections) {
    const std::string name = place("connection", ++placeNumber, connection.line);
    std::vector<std::string> notes;
    const bool done = runStep(outcome, folder, "joincurve", name, name,
                              [&](Answers& a) { combineConnection(connection, folder, a, notes); });
    for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
    if (!done) return outcome;
  }
  if (description.pipeline) {
    const Pipeline& pipeline = *description.pipeline;
    const std::string name = "pipeline (line " + std::to_string(pipeline.line) + ")";
    std::vector<std::string> notes;
    const bool done = runStep(outcome, folder, "netcurve", "", name, [&](Answers& a) {
      outcome.pipeline = layPipeline(pipeline, folder, a, notes);
    });
    for (const std::string& note : notes) outcome.notes.push_back(name + ": note: " + note);
    if (done)
      for (const std::string& warning : elevationWarnings(description))
        outcome.notes.push_back(name + ": warning: " + warning);
  }
  return outcome;
}

}  // namespace pipeline
