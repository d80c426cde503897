// The chart on the screen as cells and colours: the golden screens of the worked segment's curve
// and of the pipeline's curve with the sample pump, and the cells that the scales put where a hand
// calculation says.
#include "chart_raster.h"

#include <gtest/gtest.h>

#include "testsupport/curveplot_charts.h"

namespace curveplot {
namespace {

using console::Attr;
using console::Cell;
using test::chainCurve;

Cell at(const ChartScreen& s, int row, int col) { return s.cells[row - 1][col - 1]; }

std::string rowText(const ChartScreen& s, int row) {
  std::string bytes;
  for (const Cell& c : s.cells[row - 1]) bytes.push_back(static_cast<char>(c.ch));
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return numbers::toUtf8(bytes);
}

// "HPOT4.BAS" alone: Q 0 ... 10 l/s on an axis of step 2 (step 1 would need 11 ticks), H up to
// 40.97 (Hrasp of row 1) on 0 ... 50 of step 10 (step 5 would need 10). Row 21 (Q 10, Hpotr
// 38.3465) stands in plot column 72 (screen column 80) at half-row round(38.3465 / 50 · 37) = 28,
// the lower half of screen row 20 − 14 = 6; its Hrasp 22.8155 at half-row round(16.88) = 17, the
// upper half of row 12, dotted columns being the even ones. The cursor on row 1 (Q 0, Hpotr
// 20.1937, half-row round(14.94) = 15, the upper half of row 13) lights its cell.
TEST(ChartScreen, SegmentCurveAlone) {
  const Chart chart = makeChart({chainCurve("HPOT4.BAS")});
  const ChartScreen s = chartScreen(chart, 1);
  test::expectGoldenScreen(s, "HPOT4.chart");

  EXPECT_EQ(at(s, 6, 80), (Cell{0xDC, Attr::of(11, 0)}));
  EXPECT_EQ(at(s, 12, 80), (Cell{0xDF, Attr::of(11, 0)}));
  EXPECT_EQ(at(s, 13, 8), (Cell{0xDF, Attr::of(11, 7)}));
  EXPECT_EQ(s.cursorRow, 13);
  EXPECT_EQ(s.cursorCol, 8);
  EXPECT_EQ(rowText(s, 1),
            "H, м   █ HPOT4.BAS                                 сплошная Hпотр, пунктир Hрасп");
  EXPECT_TRUE(rowText(s, 2).starts_with("    50┤"));
  EXPECT_TRUE(rowText(s, 20).starts_with("     0┤"));
  // Ticks 0, 2, ... 10 in plot columns round(Q / 10 · 72): 0, 14, 29, 43, 58 and 72 (screen
  // columns 8, 22, 37, 51, 66, 80); the last label ends in column 80.
  EXPECT_EQ(rowText(s, 22),
            "Q,л/с  0             2              4             6              8            10");
  EXPECT_EQ(rowText(s, 23), "");
  EXPECT_EQ(rowText(s, 24), "");
  EXPECT_EQ(rowText(s, 25),
            "Точка 1: Q=0.0000 Hw=0.0000 Hпотр=20.1937 Hрасп=40.9684              Esc - выход");
}

// "HPTSUM.BAS" with the sample pump: Q 0 ... 12 (the pump's last point) of step 2, H 0 ... 70 of
// step 10. The operating point (8.8111 l/s, 49.5114 m) is marked in plot column
// round(8.8111 / 12 · 72) = 53 (screen column 61) at half-row round(49.5114 / 70 · 37) = 26,
// screen row 7; the pump's first point (0, 70) is the upper half of row 2 in yellow. The cursor on
// row 11 (Q 5, Hpotr 33.6005) stands in column 8 + 30 at half-row round(17.76) = 18, row 11.
TEST(ChartScreen, PipelineCurveWithThePump) {
  const Chart chart = test::chartWithPump({chainCurve("HPTSUM.BAS")}, test::samplePump());
  const ChartScreen s = chartScreen(chart, 11);
  test::expectGoldenScreen(s, "HPTSUM-pump.chart");

  EXPECT_EQ(at(s, 7, 61), (Cell{0xFE, Attr::of(15, 0)}));
  EXPECT_EQ(at(s, 2, 8), (Cell{0xDF, Attr::of(14, 0)}));
  EXPECT_EQ(s.cursorRow, 11);
  EXPECT_EQ(s.cursorCol, 38);
  EXPECT_EQ(at(s, 11, 38).attr.background(), 7);
  EXPECT_EQ(rowText(s, 23), "Насос: по 5 точкам");
  EXPECT_EQ(at(s, 23, 1).attr, Attr::of(14, 0));
  EXPECT_EQ(rowText(s, 24), "■ Рабочая точка: Q = 8.811 л/с, H = 49.51 м");
  EXPECT_EQ(at(s, 24, 3).attr, Attr::of(15, 0));
  EXPECT_EQ(rowText(s, 25),
            "Точка 11: Q=5.0000 Hw=0.0000 Hпотр=33.6005 Hрасп=27.5616             Esc - выход");
}

// The feed line computed to 8 l/s with the sample pump: the curve ends at row 17 (8 l/s, plot
// column round(8 / 12 · 72) = 48, screen column 56) and nothing of it is drawn to the right, where
// the zeros of rows 18 ... 21 stood; the legend says where it ends, row 24 that the pump has no
// operating point on the computed rows, the status row of row 17 that it is the curve's end.
// Without the pump, row 24 names the rows beyond.
TEST(ChartScreen, CurveThatEndsEarly) {
  const Chart chart = test::chartWithPump({test::feedTo8Curve()}, test::samplePump());
  const ChartScreen s = chartScreen(chart, 17);
  test::expectGoldenScreen(s, "HPTSUM-8ls-pump.chart");
  EXPECT_TRUE(rowText(s, 1).starts_with("H, м   █ HPTSUM.BAS до 8 л/с "));
  for (int row = 2; row <= 20; ++row)
    for (int col = 57; col <= 80; ++col) EXPECT_NE(at(s, row, col).attr.foreground(), 11) << row;
  EXPECT_EQ(rowText(s, 24),
            "Нет рабочей точки в вычисленной части: кривая HPTSUM.BAS вычислена до 8 л/с");
  EXPECT_EQ(rowText(s, 25),
            "Точка 17: Q=8.0000 Hw=0.0000 Hпотр=40.1636 Hрасп=20.9985 конец кривой");
  EXPECT_EQ(s.cursorCol, 56);
  const ChartScreen alone = chartScreen(makeChart({test::feedTo8Curve()}), 99);
  EXPECT_EQ(rowText(alone, 23), "");
  EXPECT_EQ(rowText(alone, 24),
            "Кривая HPTSUM.BAS до 8 л/с: строки 18 ... 21 за концом кривой участка 2");
  EXPECT_TRUE(rowText(alone, 25).starts_with("Точка 17: Q=8.0000 "));
}

// A converging connection's file holds only its available head: it is drawn dotted and nothing
// solid, its cursor stands on it and the status row leaves out the required head.
TEST(ChartScreen, ConvergingConnectionShowsItsAvailableHeadOnly) {
  PlotCurve converging = test::curveOf("SOED4.BAS", {{0, 0}, {50, 0}});
  converging.rows[0].Hrasp = 30;
  converging.rows[1].Hrasp = 14;
  converging.hasHpotr = false;
  converging.hasHrasp = true;
  const ChartScreen s = chartScreen(makeChart({converging}), 1);
  EXPECT_TRUE(rowText(s, 25).starts_with("Точка 1: Q=0.0000 Hw=0.0000 Hрасп=30.0000 "));
  EXPECT_EQ(s.cursorRow, 2);           // 30 m, the top of the axis 0 ... 30
  for (int col = 8; col <= 80; ++col)  // no line at 0 m, where the file's Hpotr stands
    EXPECT_NE(at(s, 20, col).attr.foreground(), 11) << col;
}

// Four curves: one colour each in the order chosen, the names in the legend in those colours; the
// line-style note needs more room than is left and is left out.
TEST(ChartScreen, FourCurvesHaveTheirColoursInTheLegend) {
  const Chart chart = makeChart({chainCurve("HPTSUM.BAS"), chainCurve("SOED1.BAS"),
                                 chainCurve("SOED2.BAS"), chainCurve("HPOT4.BAS")});
  const ChartScreen s = chartScreen(chart, 1);
  EXPECT_EQ(rowText(s, 1), "H, м   █ HPTSUM.BAS  █ SOED1.BAS  █ SOED2.BAS  █ HPOT4.BAS");
  const int columns[] = {8, 22, 35, 48};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(at(s, 1, columns[k]), (Cell{0xDB, Attr::of(kCurveColours[k], 0)})) << k;
    EXPECT_EQ(at(s, 1, columns[k] + 2).attr, Attr::of(kCurveColours[k], 0)) << k;
  }
}

// Two curves through one cell, one in each half: the upper half's colour on the lower half's as
// background. Curves on 0 ... 10 l/s and 0 ... 37 m (axis 0 ... 40 of step 5: step 5 gives 9 ticks,
// more than 8, so step 10 and 0 ... 40): heads 0 ... 37 · 40 / 37 ... chosen so that at Q 0 the
// first lies at half-row 1 (upper half of row 20) and the second at half-row 0 (lower half).
TEST(ChartScreen, TwoColoursInOneCell) {
  // Half-row of H on 0 ... 40 with 38 positions: round(H / 40 · 37); 1.1 → 1, 0 → 0.
  const Chart chart = makeChart(
      {test::curveOf("A.BAS", {{0, 1.1}, {10, 40}}), test::curveOf("B.BAS", {{0, 0}, {10, 30}})});
  const ChartScreen s = chartScreen(chart, 2);
  EXPECT_EQ(at(s, 20, 8), (Cell{0xDF, Attr::of(11, 10 & 7)}));
}

// The cursor is held inside the first curve's rows.
TEST(ChartScreen, CursorStaysOnTheRows) {
  const Chart chart = makeChart({chainCurve("HPOT4.BAS")});
  EXPECT_TRUE(rowText(chartScreen(chart, 0), 25).starts_with("Точка 1: Q=0.0000 "));
  EXPECT_TRUE(rowText(chartScreen(chart, 99), 25).starts_with("Точка 21: Q=10.0000 "));
}

}  // namespace
}  // namespace curveplot
