// Test support of segcurve: the whole program run against scripted answers in a temporary working
// folder, with every screen that it showed or cleared kept for inspection (the shared recording
// backend), and the segment data files of the tests.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "numbers/cp866.h"
#include "screen/console.h"
#include "segcurve/segcurve.h"
#include "testsupport/golden.h"
#include "testsupport/recording_backend.h"
#include "testsupport/temp_dir.h"

namespace segcurve::scripted {

using testsupport::placed;
using testsupport::RecordingBackend;
using testsupport::row;
using testsupport::rowStartingWith;

// The answers of the worked example: density 1000, 0.01 St, 10 l/s, segment 4, one chain, Enter.
inline const std::vector<std::string> kWorkedAnswers = {"1000", "0.01", "10", "4", "1", ""};

// The same answers with another segment number, maximum flow or bundle count.
inline std::vector<std::string> answers(const std::string& segment,
                                        const std::string& maxFlow = "10",
                                        const std::string& bundle = "1") {
  return {"1000", "0.01", maxFlow, segment, bundle, ""};
}

// A run of segcurve in the current folder: its exit status and what the backend saw.
struct ProgramRun {
  explicit ProgramRun(const std::vector<std::string>& typed) : backend(typed) {
    status = console::runProgram(backend, segcurve::run);
  }
  RecordingBackend backend;
  int status = -1;
};

// The bytes of a golden file of the worked chain ("trub4.bas", "HPOT4.BAS").
inline std::string fixture(const std::string& name) {
  return testsupport::goldenBytes("chain/" + name);
}

// The segment data file of the worked example (segment 4: one pipe of 1000 m, 100 mm, 0.1 mm;
// one resistance zeta 2 behind 100 mm; elevations 0 and 10 m; 500 and 100 kPa), with the number
// in its header record replaced by n.
inline std::string workedSegmentFile(int n = 4) {
  std::string bytes = fixture("trub4.bas");
  const std::size_t at = bytes.find("\",4\r\n");
  bytes.replace(at, 5, "\"," + std::to_string(n) + "\r\n");
  return bytes;
}

// The number of curve files "HPOT*.BAS" in the current folder.
inline int curveFilesHere() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().starts_with("HPOT")) ++n;
  return n;
}

}  // namespace segcurve::scripted
