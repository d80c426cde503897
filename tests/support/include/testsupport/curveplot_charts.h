// What the tests of curveplot share: curves made from literal rows, the chain's curve files, the
// sample pump, and a screen of the chart as text and colours for its golden files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "chart.h"
#include "chart_raster.h"
#include "numbers/cp866.h"
#include "testsupport/golden.h"
#include "testsupport/screen_file.h"

namespace curveplot::test {

// A curve of literal rows (Q, Hpotr) with Hw and Hrasp 0, numbered 1, 2, ..., named as the file
// would be.
inline PlotCurve curveOf(const std::string& name, const std::vector<hydraulics::FlowHead>& rows) {
  PlotCurve c;
  c.file = name;
  c.title = numbers::cp866("кривая");
  for (const hydraulics::FlowHead& r : rows)
    c.rows.push_back({r.Q, 0, r.H, 0, static_cast<int>(c.rows.size()) + 1});
  return c;
}

// A curve file of the worked chain (tests/golden/chain/), read by the program's loader.
inline PlotCurve chainCurve(const std::string& name) {
  return loadPlotCurve(testsupport::golden("chain/" + name).string());
}

// The worked chain's pipeline with the feed line (segment 3) computed to 8 l/s only, as netcurve
// wrote it (tests/golden/curveplot/feed-8ls/): rows 18 ... 21 (8.5 ... 10 l/s) lie beyond section
// 2's curve and hold 0 for both heads.
inline PlotCurve feedTo8Curve() {
  return loadPlotCurve(testsupport::golden("curveplot/feed-8ls/HPTSUM.BAS").string());
}

// The sample pump's points (curveplot/examples/pump.txt).
inline std::vector<hydraulics::FlowHead> samplePump() {
  return {{0, 70}, {4, 66}, {8, 56}, {10, 40}, {12, 20}};
}

// The chart of the curves with a pump of the given kind, count and connection.
inline Chart chartWithPump(std::vector<PlotCurve> curves, std::vector<hydraulics::FlowHead> points,
                           hydraulics::PumpCurveKind kind = hydraulics::PumpCurveKind::kPoints,
                           int count = 1, PumpJoin join = PumpJoin::kSingle) {
  PumpChoice choice{std::move(points), kind, count, join, ""};
  auto made = makePumpCurve(choice);
  EXPECT_TRUE(std::holds_alternative<hydraulics::PumpCurve>(made));
  return makeChart(std::move(curves), choice, std::get<hydraulics::PumpCurve>(made));
}

// The cells of a screen as the golden files hold them (testsupport/screen_file.h): the 25 rows as
// UTF-8 text (trailing blanks cut), an empty line, the foreground of every cell as a hex digit (25
// lines of 80), an empty line and the background likewise; then the line "cursor ROW COL".
inline std::string screenText(const ChartScreen& s) {
  return testsupport::screenFileText({s.cells, s.cursorRow, s.cursorCol});
}

// Compares the screen with its golden file under tests/golden/curveplot/. With the environment
// variable CURVEPLOT_SAVE_GOLDEN=1 the file is written instead, to be checked by hand.
inline void expectGoldenScreen(const ChartScreen& s, const std::string& name) {
  const std::string text = screenText(s);
  const std::string path = testsupport::golden("curveplot/" + name).string();
  if (const char* save = std::getenv("CURVEPLOT_SAVE_GOLDEN"); save && std::string(save) == "1") {
    std::ofstream(path, std::ios::binary) << text;
    return;
  }
  EXPECT_EQ(text, testsupport::readBytes(path)) << "the screen differs from " << path;
}

}  // namespace curveplot::test
