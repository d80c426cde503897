// The texts of a chart against hand calculations: the operating points in every way the pump and
// the first curve meet or miss each other, and the pump's own line, fitted and combined.
#include "chart.h"

#include <gtest/gtest.h>

#include "testsupport/curveplot_charts.h"

namespace curveplot {
namespace {

using hydraulics::FlowHead;
using hydraulics::PumpCurveKind;
using test::chartWithPump;
using test::curveOf;

// Every case: the first curve's rows, the pump's points (the line through them), the line.
TEST(ChartTexts, OperatingLine) {
  struct Case {
    const char* what;
    std::vector<FlowHead> curve;
    std::vector<FlowHead> pump;
    const char* line;
  };
  const Case cases[] = {
      // 20 − 2Q = 10 + 2Q at 2.5 (H 15); 6Q − 20 = 10 + 2Q at 7.5 (H 25).
      {"two crossings",
       {{0, 10}, {10, 30}},
       {{0, 20}, {5, 10}, {10, 40}},
       "Рабочие точки: Q = 2.500 л/с, H = 15.00 м; Q = 7.500 л/с, H = 25.00 м"},
      // The pump's break point (5, 20) lies on the curve's row (5, 20).
      {"at a row",
       {{0, 10}, {5, 20}, {10, 40}},
       {{0, 30}, {5, 20}, {10, 0}},
       "Рабочая точка: Q = 5.000 л/с, H = 20.00 м"},
      {"pump below",
       {{0, 50}, {10, 60}},
       {{0, 40}, {10, 20}},
       "Нет пересечения: кривая насоса ниже кривой A.BAS при Q 0 ... 10 л/с"},
      {"pump above over its shorter range",
       {{0, 10}, {10, 20}},
       {{0, 60}, {5, 50}},
       "Нет пересечения: кривая насоса выше кривой A.BAS при Q 0 ... 5 л/с"},
      {"pump flows below the curve's",
       {{5, 10}, {10, 20}},
       {{0, 30}, {4, 20}},
       "Нет пересечения: подачи насоса до 4 л/с, кривая A.BAS с 5 л/с"},
      {"pump flows above the curve's",
       {{0, 10}, {10, 20}},
       {{12, 30}, {20, 10}},
       "Нет пересечения: подачи насоса от 12 л/с, кривая A.BAS до 10 л/с"},
  };
  for (const Case& c : cases) {
    const Chart chart = chartWithPump({curveOf("A.BAS", c.curve)}, c.pump);
    EXPECT_EQ(operatingLine(chart), c.line) << c.what;
  }
}

// The script mode's words for a pump that falls short everywhere, and none when it crosses.
TEST(ChartTexts, NoOperatingPointInEnglish) {
  const Chart below =
      chartWithPump({curveOf("HPTSUM.BAS", {{0, 50}, {10, 60}})}, {{0, 40}, {10, 20}});
  EXPECT_EQ(noOperatingPointEnglish(below),
            "no operating point: the pump curve lies below the required-head curve of HPTSUM.BAS "
            "over the whole common flow range 0 ... 10 l/s (a static head above the pump's "
            "shut-off head, for example)");
  const Chart crossing = chartWithPump({curveOf("A.BAS", {{0, 10}, {10, 30}})}, {{0, 20}, {10, 0}});
  EXPECT_EQ(noOperatingPointEnglish(crossing), "");
  EXPECT_EQ(operatingPointTexts(crossing),
            std::vector<std::string>{"Q = 2.500 л/с, H = 15.00 м"});  // 20 − 2Q = 10 + 2Q
  EXPECT_EQ(operatingLine(makeChart({curveOf("A.BAS", {{0, 10}, {10, 30}})})), "");
}

// Points on H = 60 − 0.5 Q² (0, 60), (4, 52), (8, 28): the fit is exact (R² = 1). Two in series
// double the heads, H = 120 − Q²; three in parallel give H = 60 − 0.5 (Q / 3)² = 60 − 0.05556 Q²;
// the line through them is named by its points. The zero linear term is left out.
TEST(ChartTexts, PumpLine) {
  const std::vector<FlowHead> points{{0, 60}, {4, 52}, {8, 28}};
  const PlotCurve curve = curveOf("A.BAS", {{0, 10}, {30, 40}});
  EXPECT_EQ(
      pumpText(chartWithPump({curve}, points, PumpCurveKind::kQuadratic, 2, PumpJoin::kSeries)),
      "Насос: H = 120 - 1 Q², R² = 1.0000, 2 последовательно");
  EXPECT_EQ(
      pumpText(chartWithPump({curve}, points, PumpCurveKind::kQuadratic, 3, PumpJoin::kParallel)),
      "Насос: H = 60 - 0.05556 Q², R² = 1.0000, 3 параллельно");
  EXPECT_EQ(pumpText(chartWithPump({curve}, points)), "Насос: по 3 точкам");
  // 120 − Q² = 10 + Q on 0 ... 8 (the series pump's domain): Q² + Q − 110 = 0, Q = 10 — beyond
  // 8, so the pump is above over the whole overlap.
  EXPECT_EQ(operatingLine(
                chartWithPump({curve}, points, PumpCurveKind::kQuadratic, 2, PumpJoin::kSeries)),
            "Нет пересечения: кривая насоса выше кривой A.BAS при Q 0 ... 8 л/с");
  // In parallel the domain is 0 ... 24: 60 − Q² / 18 = 10 + Q, Q² + 18 Q − 900 = 0,
  // Q = −9 + √981 = 22.321, H = 32.32.
  EXPECT_EQ(operatingLine(
                chartWithPump({curve}, points, PumpCurveKind::kQuadratic, 3, PumpJoin::kParallel)),
            "Рабочая точка: Q = 22.321 л/с, H = 32.32 м");
}

// The pipeline of the feed line computed to 8 l/s (its rows 18 ... 21 beyond section 2): a pump
// is met on the computed rows only. A flat pump of 100 m, which before met the drop to the
// zeros of row 18, and the sample pump, which crosses the whole chain's curve at 8.8 l/s, have no
// operating point there, said plainly; a flat pump of 20 m lies below the static head of 25.19 m
// (before it met the drop at 8.251 l/s); a pump that crosses twice and lies above again where the
// curve ends is reported with the note that a further point may lie beyond.
TEST(ChartTexts, WhereTheFirstCurveEnds) {
  struct Case {
    const char* what;
    std::vector<FlowHead> pump;
    const char* line;
    const char* english;
    const char* beyond;
  };
  const Case cases[] = {
      {"flat 100 m",
       {{0, 100}, {20, 100}},
       "Нет рабочей точки в вычисленной части: кривая HPTSUM.BAS вычислена до 8 л/с",
       "no operating point within the computed range (the curve ends at 8 l/s): the pump curve "
       "lies above the required-head curve of HPTSUM.BAS over 0 ... 8 l/s, so that the crossing "
       "would lie beyond the curve's end",
       ""},
      {"the sample pump", test::samplePump(),
       "Нет рабочей точки в вычисленной части: кривая HPTSUM.BAS вычислена до 8 л/с",
       "no operating point within the computed range (the curve ends at 8 l/s): the pump curve "
       "lies above the required-head curve of HPTSUM.BAS over 0 ... 8 l/s, so that the crossing "
       "would lie beyond the curve's end",
       ""},
      {"pump flows beyond the end",
       {{9, 60}, {12, 20}},
       "Нет рабочей точки в вычисленной части: кривая HPTSUM.BAS вычислена до 8 л/с",
       "no operating point within the computed range (the curve ends at 8 l/s): the pump's flow "
       "rates 9 ... 12 l/s start beyond the end of the required-head curve of HPTSUM.BAS",
       ""},
      {"flat 20 m",
       {{0, 20}, {10, 20}},
       "Нет пересечения: кривая насоса ниже кривой HPTSUM.BAS при Q 0 ... 8 л/с",
       "no operating point: the pump curve lies below the required-head curve of HPTSUM.BAS over "
       "the whole common flow range 0 ... 8 l/s (a static head above the pump's shut-off head, for "
       "example)",
       ""},
      // 28 m at 4 l/s against 29.28: below; 45 m at 8 l/s against 40.16: above again.
      {"twice, above at the end",
       {{0, 30}, {4, 28}, {8, 45}, {10, 45}},
       nullptr,
       "",
       "the pump lies above the curve of HPTSUM.BAS where the curve ends (8 l/s): a further "
       "operating point may lie beyond the computed range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Chart chart = chartWithPump({test::feedTo8Curve()}, c.pump);
    if (c.line != nullptr) {
      EXPECT_EQ(operatingLine(chart), c.line);
    } else {
      EXPECT_EQ(operatingPointTexts(chart).size(), 2u);
    }
    EXPECT_EQ(noOperatingPointEnglish(chart), c.english);
    EXPECT_EQ(beyondTheEndEnglish(chart), c.beyond);
    // No operating point on the rows beyond the end.
    for (const std::string& t : operatingPointTexts(chart)) EXPECT_EQ(t.find("Q = 8.2"), t.npos);
  }
  EXPECT_EQ(curveEndLine(makeChart({test::feedTo8Curve()})),
            "Кривая HPTSUM.BAS до 8 л/с: строки 18 ... 21 за концом кривой участка 2");
  EXPECT_EQ(curveEndText(test::feedTo8Curve()),
            "вычислена до Q = 8 л/с; строки 18 ... 21 (8.5 ... 10 л/с) за концом кривой участка 2");
  EXPECT_EQ(curveEndLine(makeChart({test::chainCurve("HPTSUM.BAS")})), "");
}

// A converging connection's file holds the available head only: the pump is met on it, and the
// scales hold it. 30 − 0.8 · Q / 2.5 = 20 at Q = 31.25.
TEST(ChartTexts, ConvergingConnectionIsMetOnItsAvailableHead) {
  PlotCurve converging = curveOf("SOED4.BAS", {{0, 0}, {50, 0}});
  converging.rows[0].Hrasp = 30;
  converging.rows[1].Hrasp = 14;
  converging.hasHpotr = false;
  converging.hasHrasp = true;
  const Chart chart = chartWithPump({converging}, {{0, 20}, {60, 20}});
  EXPECT_EQ(operatingLine(chart), "Рабочая точка: Q = 31.250 л/с, H = 20.00 м");
  EXPECT_EQ(chart.head.min, 0);
  EXPECT_EQ(chart.head.max, 30);
  const Chart below = chartWithPump({converging}, {{0, 10}, {60, 10}});
  EXPECT_EQ(noOperatingPointEnglish(below),
            "no operating point: the pump curve lies below the available-head curve of SOED4.BAS "
            "over the whole common flow range 0 ... 50 l/s (a static head above the pump's "
            "shut-off head, for example)");
}

// Two curves of one name from two folders are told apart by the files as given; names that
// differ stay names.
TEST(ChartTexts, LegendNamesTellFilesOfOneNameApart) {
  const Chart two = makeChart(
      {curveOf("run1/HPTSUM.BAS", {{0, 1}, {1, 2}}), curveOf("run2/HPTSUM.BAS", {{0, 1}, {1, 3}})});
  EXPECT_EQ(legendName(two, 0), "run1/HPTSUM.BAS");
  EXPECT_EQ(legendName(two, 1), "run2/HPTSUM.BAS");
  const Chart other = makeChart(
      {curveOf("run1/HPTSUM.BAS", {{0, 1}, {1, 2}}), curveOf("run2/SOED1.BAS", {{0, 1}, {1, 3}})});
  EXPECT_EQ(legendName(other, 0), "HPTSUM.BAS");
  EXPECT_EQ(legendName(other, 1), "SOED1.BAS");
}

// The scales hold every curve's flow rates and heads, Hrasp only where a curve has it, and the
// pump's heads: the sample pump's 70 m raises the pipeline's head axis from 0 ... 60 to 0 ... 70,
// its 12 l/s the flow axis from 0 ... 10 to 0 ... 12.
TEST(ChartScales, HoldTheCurvesAndThePump) {
  const PlotCurve pipeline = test::chainCurve("HPTSUM.BAS");
  const Chart alone = makeChart({pipeline});
  EXPECT_EQ(alone.flow.max, 10);
  EXPECT_EQ(alone.head.max, 60);  // Hpotr up to 56.12
  const Chart withPump = chartWithPump({pipeline}, test::samplePump());
  EXPECT_EQ(withPump.flow.max, 12);
  EXPECT_EQ(withPump.flow.step, 2);
  EXPECT_EQ(withPump.head.max, 70);
  EXPECT_EQ(withPump.head.step, 10);
  // Hrasp below zero takes the axis below zero; a curve without Hrasp leaves its zeros out.
  PlotCurve negative = curveOf("B.BAS", {{0, 10}, {5, 20}});
  negative.rows[1].Hrasp = -20;
  negative.hasHrasp = true;
  EXPECT_EQ(makeChart({negative}).head.min, -20);
  EXPECT_EQ(makeChart({curveOf("C.BAS", {{0, 10}, {5, 20}})}).head.min, 0);
}

}  // namespace
}  // namespace curveplot
