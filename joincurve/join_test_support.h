// Helpers of the joincurve tests: scripted runs of the whole program in a temporary folder, curve
// files written from tables of values, fixtures, and the screens that a run showed.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "screen/console.h"
#include "numbers/cp866.h"
#include "testsupport/scripted_backend.h"
#include "datafiles/curve_file.h"
#include "datafiles/section_file.h"
#include "joincurve/joincurve.h"
#include "testsupport/temp_dir.h"

namespace joincurve::test {

// A scripted backend that also keeps every page (the screen just before each clear) and the
// screen shown at each pause.
class RecordingBackend : public testsupport::ScriptedBackend, public console::ScreenObserver {
 public:
  explicit RecordingBackend(testsupport::ScriptedBackend keys) : ScriptedBackend(std::move(keys)) {}

  void attach(console::Screen& screen) override {
    screen_ = &screen;
    screen.setObserver(this);
  }
  void beforeClear() override { pages.push_back(*screen_); }
  void rowScrolledOff(const std::array<console::Cell, 80>&) override {}
  void sleepUntil(double tick) override {
    atSleeps.push_back(screen());
    ScriptedBackend::sleepUntil(tick);
  }

  std::vector<console::Screen> pages;
  std::vector<console::Screen> atSleeps;

 private:
  console::Screen* screen_ = nullptr;
};

// One run of joincurve with the answers typed one a line.
struct Session {
  explicit Session(const std::vector<std::string>& answers)
      : backend(testsupport::ScriptedBackend::answering(answers)),
        status(console::runProgram(backend, joincurve::run)) {}
  RecordingBackend backend;
  int status;

  const console::Screen& screen() const { return backend.screen(); }
  // The 800 Hz tones of the beeps.
  int beeps() const {
    int n = 0;
    for (const auto& t : backend.tones()) n += t.hz == 800;
    return n;
  }
};

// Row r of a screen as UTF-8, trailing blanks cut.
inline std::string row(const console::Screen& s, int r) {
  return console::toUtf8(s.rowTextTrimmed(r));
}

// The cells of row r from column c on, as many as the CP866 text has, as UTF-8: what the screen
// shows where that text should stand.
inline std::string at(const console::Screen& s, int r, int c, const std::string& utf8) {
  return console::toUtf8(s.rowText(r).substr(c - 1, console::cp866(utf8).size()));
}

// The text of a whole screen as UTF-8 lines (to search in).
inline std::string text(const console::Screen& s) {
  std::string t;
  for (int r = 1; r <= console::Screen::kRows; ++r) t += row(s, r) + "\n";
  return t;
}

// Whether some page, pause screen or the final screen of a run shows the UTF-8 text.
inline bool shown(const Session& run, const std::string& utf8) {
  auto has = [&](const console::Screen& s) { return text(s).find(utf8) != std::string::npos; };
  for (const auto& p : run.backend.pages)
    if (has(p)) return true;
  for (const auto& p : run.backend.atSleeps)
    if (has(p)) return true;
  return has(run.screen());
}

// One row of a curve: Q, Hw, Hpotr, Hrasp.
using Row = std::array<float, 4>;

// Writes "HPOT<n>.BAS" as segcurve would, with Nint = rows - 1 unless given.
inline void writePipe(int n, const std::vector<Row>& rows, float Z1 = 0, float Z2 = 0,
                      int Nint = -1) {
  datafiles::CharacteristicCurve c;
  c.title = "T";
  c.segment = static_cast<std::int16_t>(n);
  c.Nint = static_cast<std::int16_t>(Nint >= 0 ? Nint : static_cast<int>(rows.size()) - 1);
  c.columnHeader = datafiles::segmentColumnHeader();
  for (std::size_t i = 0; i < rows.size(); ++i)
    c.points.push_back(
        {static_cast<std::int16_t>(i + 1), rows[i][0], rows[i][1], rows[i][2], rows[i][3]});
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

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(JOINCURVE_TESTDATA) / name;
}

// Copies a fixture into the current folder under the given name.
inline void useFixture(const std::string& name, const std::string& as) {
  std::filesystem::copy_file(fixture(name), as, std::filesystem::copy_options::overwrite_existing);
}

// The bytes of a file written by the run and of the golden fixture it must equal.
inline void expectFileIsFixture(const std::string& name, const std::string& golden) {
  EXPECT_EQ(testsupport::readBytes(name), testsupport::readBytes(fixture(golden)))
      << name << " differs from " << golden;
}

// The rows of a section file written by the run.
inline std::vector<datafiles::CurvePoint> sectionRows(const std::string& name) {
  return datafiles::readSectionFile(name).points;
}

// The names of the files in the current folder.
inline std::vector<std::string> filesHere() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace joincurve::test
