// Helpers of the joincurve dialogue tests: a scripted run of the whole program in the current
// (temporary) folder on the shared recording backend, the curve files of the pipes written from
// rows of values, the golden files of the connections and what a run left in the folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/curve.h"
#include "datafiles/curve_file.h"
#include "datafiles/section_file.h"
#include "joincurve/joincurve.h"
#include "screen/console.h"
#include "testsupport/golden.h"
#include "testsupport/recording_backend.h"
#include "testsupport/temp_dir.h"

namespace joincurve::test {

using testsupport::at;
using testsupport::row;
using testsupport::text;

// One run of joincurve with the answers typed one a line.
struct Session {
  explicit Session(const std::vector<std::string>& answers)
      : backend(answers), status(console::runProgram(backend, joincurve::run)) {}
  testsupport::RecordingBackend backend;
  int status;

  const console::Screen& screen() const { return backend.screen(); }
  // The screen as it stood before the last clear: after a connection, the connection's screen
  // before the saving dialogue clears it.
  const console::Screen& lastPage() const { return backend.pages().back(); }
  // The 800 Hz tones of the beeps.
  int beeps() const {
    int n = 0;
    for (const auto& t : backend.tones()) n += t.hz == 800;
    return n;
  }
};

// Whether some page, some screen at a wait or the final screen of a run shows the UTF-8 text.
inline bool shown(const Session& run, const std::string& utf8) {
  auto has = [&](const console::Screen& s) { return text(s).find(utf8) != std::string::npos; };
  for (const auto& p : run.backend.pages())
    if (has(p)) return true;
  for (const auto& w : run.backend.waits())
    if (has(w.second)) return true;
  return has(run.screen());
}

// One row of a curve: Q, Hw, Hpotr, Hrasp.
struct Row {
  float Q, Hw, Hpotr, Hrasp;
};

// Writes "HPOT<n>.BAS" as segcurve would, with Nint = rows - 1 unless given.
inline void writePipe(int n, const std::vector<Row>& rows, float Z1 = 0, float Z2 = 0,
                      int Nint = -1) {
  datafiles::Curve c;
  c.title = "T";
  c.number = static_cast<std::int16_t>(n);
  c.Nint = static_cast<std::int16_t>(Nint >= 0 ? Nint : static_cast<int>(rows.size()) - 1);
  c.columnHeader = datafiles::segmentColumnHeader();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    c.Q(r) = rows[i].Q;
    c.Hw(r) = rows[i].Hw;
    c.Hpotr(r) = rows[i].Hpotr;
    c.Hrasp(r) = rows[i].Hrasp;
  }
  c.Z1 = Z1;
  c.Z2 = Z2;
  datafiles::writeCurveFile(datafiles::curveFileName(n), c);
}

// Rows i = 0 ... n (row i + 1 of the curve) from a function of i.
template <typename F>
std::vector<Row> rowsOf(int n, F f) {
  std::vector<Row> rows;
  for (int i = 0; i <= n; ++i) rows.push_back(f(i));
  return rows;
}

// Copies the golden curve "tests/golden/joincurve/<name>" into the current folder.
inline void useCurve(const std::string& name) { testsupport::useGolden("joincurve/" + name, name); }

// The file written by the run equals the golden file "tests/golden/joincurve/<golden>" byte for
// byte.
inline void expectFileIsGolden(const std::string& name, const std::string& golden) {
  EXPECT_EQ(testsupport::readBytes(name), testsupport::goldenBytes("joincurve/" + golden))
      << name << " differs from " << golden;
}

// The section file written by the run, its closing lines included.
inline datafiles::Curve readSection(const std::string& name) {
  return datafiles::readSectionFile(name, datafiles::SectionTail::kRead);
}

// The names of the files in the current folder, sorted.
inline std::vector<std::string> filesHere() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace joincurve::test
