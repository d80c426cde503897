// The pieces the duty point's output is made of: the round largest flow rates, the rows a pump is
// met on, the chart's ticks, the numbers as printed, a table as text and as CSV.
#include <gtest/gtest.h>

#include <sstream>

#include "csv_tables.h"
#include "duty_chart.h"
#include "duty_tables.h"
#include "largest_flows.h"
#include "text_tables.h"

namespace {

TEST(DutyOutput, RoundNumbersAboveAFlow) {
  const std::pair<double, double> cases[] = {
      {12.47, 13}, {0.873, 0.88}, {137, 140},    {14, 14},   {9.7, 9.7},         {9.71, 9.8},
      {1.01, 1.1}, {100, 100},    {0.0994, 0.1}, {28.9, 29}, {0.000123, 0.00013}};
  for (const auto& [flow, round] : cases) EXPECT_EQ(pipeline::roundUp(flow), round) << flow;
  EXPECT_EQ(pipeline::roundUp(0), 0);
}

TEST(DutyOutput, TheRowsAPumpIsMetOnStartWhereFlowBegins) {
  using Rows = std::vector<hydraulics::FlowHead>;
  EXPECT_EQ(pipeline::withoutIdleRows({{0, 16}, {0, 18}, {0, 20}, {5, 25}, {9, 30}}),
            (Rows{{0, 20}, {5, 25}, {9, 30}}));
  EXPECT_EQ(pipeline::withoutIdleRows({{0, 16}, {5, 25}}), (Rows{{0, 16}, {5, 25}}));
  // No flow on any row: left as it is, for the meeting to refuse.
  EXPECT_EQ(pipeline::withoutIdleRows({{0, 16}, {0, 18}}), (Rows{{0, 16}, {0, 18}}));
}

TEST(DutyOutput, TicksAndDecimals) {
  const std::pair<double, double> ticks[] = {{35, 5}, {100, 20}, {1, 0.2}, {0.05, 0.01}, {8, 1}};
  for (const auto& [span, step] : ticks)
    EXPECT_DOUBLE_EQ(pipeline::tickStep(span, 8), step) << span;
  EXPECT_EQ(pipeline::decimals(-0.00001, 4), "0.0000");
  EXPECT_EQ(pipeline::decimals(-0.00006, 4), "-0.0001");
  EXPECT_EQ(pipeline::decimals(2.24669, 4), "2.2467");
}

pipeline::Table sample() {
  pipeline::Table t;
  t.id = "sample";
  t.title = "A sample";
  t.columns = {
      {"segment", "", true}, {"λ", "", false}, {"energy", "kWh/m³", false}, {"where", "", true}};
  t.rows = {{"segment 1", "0.019025", "0.2464", "pipe 1 of connection 1 (parallel), in section 1"},
            {"segment 10", "0.1", "12.5", "say \"no\""}};
  t.notes = {"A note."};
  return t;
}

// Columns aligned by characters (λ and ³ are one each), numbers to the right, words to the left,
// no blanks at a line's end.
TEST(DutyOutput, ATableAsText) {
  std::ostringstream out;
  pipeline::printTables(out, {sample()});
  EXPECT_EQ(
      out.str(),
      "A sample\n"
      "--------\n"
      "  segment           λ energy (kWh/m³) where\n"
      "  segment 1  0.019025          0.2464 pipe 1 of connection 1 (parallel), in section 1\n"
      "  segment 10      0.1            12.5 say \"no\"\n"
      "  A note.\n"
      "\n");
}

// UTF-8 with its byte order mark, CR LF, the units in the heads, a cell with a comma or a quote
// quoted (its quotes doubled); notes are not data.
TEST(DutyOutput, ATableAsCsv) {
  EXPECT_EQ(pipeline::csvText(sample()),
            "\xEF\xBB\xBFsegment,λ,energy (kWh/m³),where\r\n"
            "segment 1,0.019025,0.2464,\"pipe 1 of connection 1 (parallel), in section 1\"\r\n"
            "segment 10,0.1,12.5,\"say \"\"no\"\"\"\r\n");
}

}  // namespace
