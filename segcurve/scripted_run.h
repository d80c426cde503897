// Test support of segcurve: the whole program run against scripted answers in a temporary working
// folder, with every screen that it showed or cleared kept for inspection, and the segment data
// files of the tests.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "screen/console.h"
#include "numbers/cp866.h"
#include "testsupport/scripted_backend.h"
#include "segcurve/segcurve.h"
#include "testsupport/temp_dir.h"

namespace segcurve::scripted {

// The scripted keyboard and virtual clock, keeping besides every screen as it stood just before
// each clear (the echo of the data file and the dialogue are cleared away before the end).
class RecordingBackend : public testsupport::ScriptedBackend, private console::ScreenObserver {
 public:
  // One answer a line, each followed by Enter (UTF-8 text).
  explicit RecordingBackend(const std::vector<std::string>& answers) {
    for (const std::string& a : answers) type(a + "\n");
  }

  void attach(console::Screen& screen) override {
    screen_ = &screen;
    screen.setObserver(this);
  }
  void finish(const console::Screen& screen) override {
    screen_->setObserver(nullptr);
    ScriptedBackend::finish(screen);
  }

  // The screens as they stood before each clear, in order.
  const std::vector<console::Screen>& beforeClears() const { return cleared_; }

 private:
  void rowScrolledOff(const std::array<console::Cell, 80>&) override {}
  void beforeClear() override { cleared_.push_back(*screen_); }

  console::Screen* screen_ = nullptr;
  std::vector<console::Screen> cleared_;
};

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

// The file of a test's committed data.
inline std::string fixturePath(const std::string& name) {
  return std::string(SEGCURVE_TESTDATA) + "/" + name;
}
inline std::string fixture(const std::string& name) {
  return testsupport::readBytes(fixturePath(name));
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

// Text of one screen row as UTF-8, trailing blanks cut.
inline std::string row(const console::Screen& screen, int r) {
  return console::toUtf8(screen.rowTextTrimmed(r));
}

// A row made of UTF-8 texts placed at the given columns (blanks between them).
inline std::string placed(const std::vector<std::pair<int, std::string>>& items) {
  std::string bytes;
  for (const auto& [col, text] : items) {
    bytes.resize(static_cast<std::size_t>(col - 1), ' ');
    bytes += console::cp866(text);
  }
  return console::toUtf8(bytes);
}

// The first row of the screen that begins with the UTF-8 prefix, 0 when none does.
inline int rowStartingWith(const console::Screen& screen, const std::string& prefix) {
  for (int r = 1; r <= console::Screen::kRows; ++r)
    if (row(screen, r).starts_with(prefix)) return r;
  return 0;
}

// The number of curve files "HPOT*.BAS" in the current folder.
inline int curveFilesHere() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename().string().starts_with("HPOT")) ++n;
  return n;
}

}  // namespace segcurve::scripted
