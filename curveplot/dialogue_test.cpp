// Scripted runs of curveplot's dialogue on the chain's curve files: the list of files, the choice
// of curves and its mistakes, the pump typed or read from a file, the chart with its cursor moved
// by the arrow keys (its cells and colours against the golden screens), the picture written and
// the closing screen.
#include <gtest/gtest.h>

#include "curveplot/curveplot.h"
#include "numbers/cp866.h"
#include "testsupport/curveplot_charts.h"
#include "testsupport/golden.h"
#include "testsupport/recording_backend.h"
#include "testsupport/temp_dir.h"

namespace curveplot {
namespace {

using console::Key;
using testsupport::RecordingBackend;
using testsupport::row;
using testsupport::ScriptedBackend;

// The data folder: the worked segment, section 1 and the pipeline of the chain, and the sample
// pump's point file.
void chainFolder() {
  for (const char* f : {"HPOT4.BAS", "SOED1.BAS", "HPTSUM.BAS"})
    testsupport::useGolden(std::string("chain/") + f, f);
  std::filesystem::copy_file(std::filesystem::path(CURVEPLOT_SOURCE_DIR) / "examples/pump.txt",
                             "pump.txt");
}

struct Outcome {
  int status;
  RecordingBackend backend;
  ending::Ending ending;
};

// The answers, then the chart's keys, then Enter to leave it.
Outcome runWith(const std::vector<std::string>& answers,
                const std::vector<Key::Kind>& chartKeys = {}) {
  ScriptedBackend keys = ScriptedBackend::answering(answers);
  for (Key::Kind k : chartKeys) keys.typeKey(Key{k, 0});
  keys.type("\n");
  RecordingBackend b(std::move(keys));
  ending::Ending ending;
  const int status = console::runProgram(b, curveplot::run, &ending);
  return {status, std::move(b), std::move(ending)};
}

// The chart's page: the last page whose bottom row is the cursor's status.
const console::Screen& chartPage(const Outcome& r) {
  for (auto it = r.backend.pages().rbegin(); it != r.backend.pages().rend(); ++it)
    if (row(*it, 25).starts_with("Точка ")) return *it;
  throw std::runtime_error("no chart page");
}

ChartScreen asChartScreen(const console::Screen& s) {
  ChartScreen c;
  for (int r = 1; r <= 25; ++r) c.cells[r - 1] = s.rowCells(r);
  c.cursorRow = s.cursorRow();
  c.cursorCol = s.cursorCol();
  return c;
}

std::vector<Key::Kind> times(int n, Key::Kind k) { return std::vector<Key::Kind>(n, k); }

// The list shows each file with its title line; the first page asks for the numbers. The pump
// from the point file crosses the pipeline once; after ten steps right the cursor stands on row
// 11 and the chart's cells equal the golden screen of the pipeline with the pump; the picture
// lies beside the data and the closing screen names it with the operating point.
TEST(Dialogue, PipelineWithThePumpFromItsFile) {
  testsupport::TempDir dir;
  chainFolder();
  const Outcome r = runWith({"3", "2", "pump.txt", "1", "1"}, times(10, Key::kRight));
  ASSERT_EQ(r.status, 0);
  const console::Screen& list = r.backend.screensAtKeys().front();
  EXPECT_EQ(row(list, 1), "   ПРОГРАММА ПОСТРОЕНИЯ ГРАФИКОВ ХАРАКТЕРИСТИК");
  EXPECT_EQ(row(list, 2), "     ( и рабочей точки насоса )");
  EXPECT_EQ(row(list, 4), "    1  HPOT4.BAS   Данные по отpезку тpубопpовода N = 4");
  EXPECT_EQ(row(list, 5), "    2  SOED1.BAS   ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА");
  EXPECT_EQ(row(list, 6), "    3  HPTSUM.BAS  Это кривая потребного напора сложного тpубопровода");
  EXPECT_EQ(list.cell(20, 4).attr, console::Attr::of(4, 0));
  EXPECT_EQ(row(list, 21), "   Укажите номера кривых (до 4-х через пробел) ->?");

  test::expectGoldenScreen(asChartScreen(chartPage(r)), "HPTSUM-pump.chart");
  EXPECT_TRUE(testsupport::readBytes("HPTSUM.SVG").find("Q = 8.811 л/с, H = 49.51 м") !=
              std::string::npos);
  const console::Screen& last = r.backend.screen();
  EXPECT_EQ(row(last, 2), "   Рисунок графика записан в файл HPTSUM.SVG");
  EXPECT_EQ(row(last, 4), "   Рабочая точка: Q = 8.811 л/с, H = 49.51 м");
}

// The worked segment alone, no pump: the chart left at once equals its golden screen.
TEST(Dialogue, SegmentCurveAlone) {
  testsupport::TempDir dir;
  chainFolder();
  const Outcome r = runWith({"1", "0"});
  ASSERT_EQ(r.status, 0);
  test::expectGoldenScreen(asChartScreen(chartPage(r)), "HPOT4.chart");
  EXPECT_EQ(row(r.backend.screen(), 2), "   Рисунок графика записан в файл HPOT4.SVG");
  EXPECT_EQ(row(r.backend.screen(), 4), "");
}

// The arrow keys: Right and Left one row, Up five on, Down five back, held at both ends.
TEST(Dialogue, CursorKeys) {
  testsupport::TempDir dir;
  chainFolder();
  struct Case {
    std::vector<Key::Kind> keys;
    const char* status;
  };
  std::vector<Key::Kind> upThenLeft = times(5, Key::kUp);
  upThenLeft.push_back(Key::kLeft);
  const Case cases[] = {
      {{Key::kLeft}, "Точка 1: Q=0.0000 Hw=0.0000 Hпотр=25.1937 Hрасп=35.9684"},
      {{Key::kRight, Key::kRight, Key::kUp}, "Точка 8: Q=3.5000 Hw=0.0000 Hпотр=29.6361"},
      {upThenLeft, "Точка 20: Q=9.5000 Hw=0.0000 Hпотр=53.2296 Hрасп=7.9325"},
      {{Key::kUp, Key::kUp, Key::kDown, Key::kDown, Key::kDown}, "Точка 1: Q=0.0000"},
      {times(25, Key::kRight), "Точка 21: Q=10.0000 Hw=0.0000 Hпотр=56.1225 Hрасп=5.0395"},
  };
  for (const Case& c : cases) {
    const Outcome r = runWith({"3", "0"}, c.keys);
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(row(chartPage(r), 25).starts_with(c.status)) << row(chartPage(r), 25);
  }
}

// Numbers that are not those of listed files, a number twice or five of them are refused in
// white with a low tone, and the list is shown again; two curves are drawn in their colours.
TEST(Dialogue, WrongChoicesAreAskedAgain) {
  testsupport::TempDir dir;
  chainFolder();
  const Outcome r = runWith({"4", "1 1", "1 2 3 1 2", "x", "2 1", "0"});
  ASSERT_EQ(r.status, 0);
  int refusals = 0;
  for (const console::Screen& s : r.backend.pages())
    if (row(s, 23) == "   Неверно указаны номера кривых !") {
      EXPECT_EQ(s.cell(23, 4).attr, console::Attr::of(15, 0));
      ++refusals;
    }
  EXPECT_EQ(refusals, 4);
  EXPECT_EQ(r.backend.tones().size(), 4u);
  EXPECT_TRUE(row(chartPage(r), 1).starts_with("H, м   █ SOED1.BAS  █ HPOT4.BAS "));
  EXPECT_TRUE(std::filesystem::exists("CURVES.SVG"));
}

// Three points typed on H = 60 − 0.5 Q², the fitted quadratic, two pumps in series: the pump's
// line shows the equation and R² (written Q^2 and R^2: CP866 has no '²'), and the status says
// plainly that the pump lies above the pipeline's curve over the whole overlap 0 ... 8 l/s. A point
// count and a pump count out of range are asked again.
TEST(Dialogue, TypedPointsFittedInSeries) {
  testsupport::TempDir dir;
  chainFolder();
  const Outcome r =
      runWith({"3", "1", "2", "3", "0", "60", "4", "52", "8", "28", "2", "4", "2", "1"});
  ASSERT_EQ(r.status, 0);
  bool pointsAsked = false;
  for (const console::Screen& s : r.backend.screensAtKeys())
    if (row(s, 11).starts_with("   Q(3) =?")) {
      pointsAsked = true;
      EXPECT_EQ(row(s, 9), "   Q(1) =? 0                     H(1) =? 60");
      EXPECT_EQ(row(s, 5), "   Подача Q в л/с, напор H в м");
    }
  EXPECT_TRUE(pointsAsked);
  const console::Screen& chart = chartPage(r);
  EXPECT_EQ(row(chart, 23), "Насос: H = 120 - 1 Q^2, R^2 = 1.0000, 2 последовательно");
  EXPECT_EQ(row(chart, 24),
            "Нет пересечения: кривая насоса выше кривой HPTSUM.BAS при Q 0 ... 8 л/с");
  EXPECT_EQ(row(r.backend.screen(), 4),
            "   Нет пересечения: кривая насоса выше кривой HPTSUM.BAS при Q 0 ... 8 л/с");
}

// A point file that cannot be used is named with its fault, and the pump is asked for again.
TEST(Dialogue, UnusablePumpFile) {
  testsupport::TempDir dir;
  chainFolder();
  testsupport::writeBytes("bad.txt", "0 70\n4 abc\n");
  const Outcome r = runWith({"3", "2", "bad.txt", "2", "nofile.txt", "0"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> why;
  for (const console::Screen& s : r.backend.pages())
    if (row(s, 7) == "   Файл не годится:") why.push_back(row(s, 8));
  EXPECT_EQ(why, (std::vector<std::string>{
                     "   bad.txt: line 2: 'abc' is not a number",
                     "   nofile.txt: cannot be opened: No such file or directory"}));
  EXPECT_EQ(row(chartPage(r), 23), "");
}

// A folder without curve files stops with a message; a chosen file the chart cannot draw is the
// fatal error report naming it.
TEST(Dialogue, NoFilesAndDamagedFile) {
  testsupport::TempDir dir;
  Outcome none = runWith({});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(row(none.backend.screen(), 4),
            "   В папке нет файлов кривых HPOT*.BAS, SOED*.BAS, APP.BAS, HPTSUM.BAS !");
  testsupport::writeBytes("HPOT2.BAS",
                          "\"t\",1\r\n 1 \r\n\"h\"\r\n1 5 0 5 0\r\n2 5 0 6 0\r\n0 0\r\n");
  const Outcome damaged = runWith({"1"});
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(row(damaged.backend.screen(), 4), "    1  HPOT2.BAS   (файл повреждён)");
  ASSERT_TRUE(damaged.ending.fault);
  EXPECT_EQ(numbers::fatalReportLine(*damaged.ending.fault), "Error 5  at pgm-ctr: 5010 ");
  EXPECT_FALSE(std::filesystem::exists("HPOT2.SVG"));
}

}  // namespace
}  // namespace curveplot
