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
