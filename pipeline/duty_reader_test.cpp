// The description's [pump], [suction], [limits] and [project] tables and largest_flow = "auto":
// what they give, with units and defaults, and a table of the refusals, each at its place.
#include <gtest/gtest.h>

#include <string>

#include "description.h"

namespace {

// Lines 1 ... 4 the liquid, 5 ... 12 segment 4, 13 ... 17 the pipeline; the duty tables from
// line 18 on.
const std::string kBase =
    "[liquid]\n"
    "water = { temperature = 20 }\n"
    "largest_flow = 10\n"
    "\n"
    "[[segment]]\n"
    "number = 4\n"
    "z1 = 0\n"
    "z2 = 10\n"
    "p1 = 500\n"
    "p2 = 100\n"
    "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]\n"
    "resistances = [ { zeta = 2, diameter = 100 } ]\n"
    "[pipeline]\n"
    "sections = 2\n"
    "type = 1\n"
    "za = 0\n"
    "zb = 0\n";

// A refused text is recorded as a failure with the error's own text, but the test is not stopped:
// the caller gets an empty Description and goes on with it. The file name "calc.toml" given here
// is the one that the messages below begin with.
pipeline::Description described(const std::string& text) {
  pipeline::DescriptionResult r = pipeline::parseDescription(text, "calc.toml");
  if (const auto* e = std::get_if<pipeline::DescriptionError>(&r)) {
    ADD_FAILURE() << pipeline::errorText(*e);
    return {};
  }
  return std::get<pipeline::Description>(std::move(r));
}

// Only the first occurrence of `from` is replaced. If it is not found, the test fails and the text
// comes back unchanged, so a later change of kBase cannot quietly leave a test running on a text
// that it believes edited.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t found = text.find(from);
  EXPECT_NE(found, std::string::npos) << from;
  if (found != std::string::npos) text.replace(found, from.size(), to);
  return text;
}

// Joins the value's text with its line and column, so that one comparison checks both, as in "18
// m3/h@20:12". The text is the one written in the file, not the converted number. A default has no
// place in the file and shows 0:0.
std::string at(const pipeline::DutyValue& v) {
  return v.text + "@" + std::to_string(v.line) + ":" + std::to_string(v.column);
}

// The arrays, the units, every key of the pump; the suction side, the limits and the project.
TEST(DutyTables, EveryKeyIsReadWithItsPlace) {
  // The numbers at the ends of the lines are the lines of the whole text: kBase takes 17, so
  // [pump] falls on 18. The expectations below rest on this count, and a line added to kBase or to
  // these tables shifts them.
  const pipeline::Description d = described(kBase +
                                            "[pump]\n"                             // 18
                                            "name = \"NK 65-200\"\n"               // 19
                                            "flow = [0, \"18 m3/h\", 10]\n"        // 20
                                            "head = [70, 66, 56]\n"                // 21
                                            "efficiency = [0, 55, \"-\"]\n"        // 22
                                            "npsh_required = [1, 1.5, 2.5]\n"      // 23
                                            "fit = \"quadratic\"\n"                // 24
                                            "count = 2\n"                          // 25
                                            "arrangement = \"series\"\n"           // 26
                                            "speed = 0.95\n"                       // 27
                                            "[suction]\n"                          // 28
                                            "static_head = \"-1.5 m\"\n"           // 29
                                            "segment = 4\n"                        // 30
                                            "atmospheric = \"0.98 bar\"\n"         // 31
                                            "[limits]\n"                           // 32
                                            "velocity_max = 2.5\n"                 // 33
                                            "[project]\n"                          // 34
                                            "title = \"Village\"\n"                // 35
                                            "notes = [\"first\", \"second\"]\n");  // 36
  // An assertion, not an expectation, because the next line dereferences the optional table.
  ASSERT_TRUE(d.duty.pump);
  const pipeline::PumpTable& p = *d.duty.pump;
  // The table's own place is that of its header line, not that of its first key.
  EXPECT_EQ(p.line, 18);
  EXPECT_EQ(p.name, "NK 65-200");
  ASSERT_EQ(p.points.size(), 3u);
  EXPECT_EQ(at(p.points[1].flow), "18 m3/h@20:12");
  // Flow rates are held in l/s: 18 m3/h is 18000 l in 3600 s, which gives 5.
  EXPECT_DOUBLE_EQ(p.points[1].flow.value, 5);
  EXPECT_EQ(at(p.points[2].head), "56@21:17");
  ASSERT_TRUE(p.points[1].efficiency);
  EXPECT_DOUBLE_EQ(p.points[1].efficiency->value, 55);
  EXPECT_FALSE(p.points[2].efficiency);  // '-': not known at that point
  EXPECT_DOUBLE_EQ(p.points[2].npshRequired->value, 2.5);
  EXPECT_EQ(p.fit, pipeline::PumpFit::kQuadratic);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(p.arrangement, pipeline::PumpLayout::kSeries);
  // A speed ratio and a flow to find the speed for exclude each other, so the second stays empty
  // where the first is given.
  EXPECT_EQ(at(*p.speed), "0.95@27:9");
  EXPECT_FALSE(p.speedForFlow);

  ASSERT_TRUE(d.duty.suction);
  const pipeline::SuctionTable& s = *d.duty.suction;
  // A negative static head is accepted, and the unit is stripped from the text to give the number.
  EXPECT_DOUBLE_EQ(s.staticHead.value, -1.5);
  EXPECT_EQ(at(*s.segment), "4@30:11");
  // Pressures are held in kPa: 0.98 bar gives 98.
  EXPECT_DOUBLE_EQ(s.atmospheric.value, 98);
  EXPECT_FALSE(s.vapourPressure);  // the water's, at 20 °C
  // Only velocity_max is written under [limits], so the lowest velocity keeps its default. The two
  // limits are filled independently of each other.
  EXPECT_EQ(at(d.duty.limits.velocityMin), "0.5@0:0");
  EXPECT_DOUBLE_EQ(d.duty.limits.velocityMax.value, 2.5);
  ASSERT_TRUE(d.duty.project);
  EXPECT_EQ(d.duty.project->title, "Village");
  EXPECT_EQ(d.duty.project->notes, (std::vector<std::string>{"first", "second"}));
}

// The points as a table, a point without its efficiency; the defaults of the pump, the suction's
// atmosphere and the limits; speed_for_flow; a pump without points (they come from --pump).
TEST(DutyTables, PointsTableDefaultsAndAPumpWithoutPoints) {
  // The second point leaves its efficiency out, while the first gives it as 0. The checks below
  // tell these apart: a written 0 is a known value, a missing key leaves the optional empty.
  const pipeline::Description d =
      described(kBase +
                "[pump]\n"
                "points = [ { flow = 0, head = 70, efficiency = 0 }, { flow = 8, head = 56 } ]\n"
                "speed_for_flow = \"36 m3/h\"\n"
                "[suction]\n"
                "static_head = 2\n"
                "vapour_pressure = 3\n");
  const pipeline::PumpTable& p = *d.duty.pump;
  ASSERT_EQ(p.points.size(), 2u);
  EXPECT_TRUE(p.points[0].efficiency);
  EXPECT_FALSE(p.points[1].efficiency);
  EXPECT_FALSE(p.points[1].npshRequired);
  EXPECT_EQ(p.fit, pipeline::PumpFit::kPoints);
  EXPECT_EQ(p.count, 1);
  // 36 m3/h is 36000 l in 3600 s, so 10 l/s.
  EXPECT_DOUBLE_EQ(p.speedForFlow->value, 10);
  // The default atmosphere is 101.325 kPa; its place 0:0 shows that it was not read from the file.
  EXPECT_EQ(at(d.duty.suction->atmospheric), "101.325@0:0");
  EXPECT_DOUBLE_EQ(d.duty.suction->vapourPressure->value, 3);
  EXPECT_FALSE(d.duty.project);
  EXPECT_EQ(at(d.duty.limits.velocityMax), "3@0:0");

  // A [pump] table without points is accepted, and a single pump needs no arrangement. The last
  // check sets this apart from a description with no [pump] at all, whose optional is empty.
  const pipeline::Description bare = described(kBase + "[pump]\ncount = 1\n");
  ASSERT_TRUE(bare.duty.pump);
  EXPECT_TRUE(bare.duty.pump->points.empty());
  EXPECT_FALSE(described(kBase).duty.pump);
}

// largest_flow = "auto" in [liquid] goes to every segment that takes [liquid]'s; in a segment's
// own liquid to that segment only.
TEST(DutyTables, LargestFlowAuto) {
  // The quotes matter: the plain number 10 is exchanged for the text "auto" on the same line, so
  // the line numbers of kBase stay as they are.
  const pipeline::Description d =
      described(replaced(kBase, "largest_flow = 10", "largest_flow = \"auto\""));
  EXPECT_TRUE(d.liquid->autoLargestFlow);
  EXPECT_TRUE(d.segments[0].liquid.autoLargestFlow);
  EXPECT_EQ(d.segments[0].liquid.largestFlow.text, "auto");
  EXPECT_EQ(d.segments[0].liquid.largestFlow.line, 3);

  const std::string resistances = "resistances = [ { zeta = 2, diameter = 100 } ]\n";
  const pipeline::Description o = described(
      replaced(kBase, resistances, resistances + "liquid = { largest_flow = \"auto\" }\n"));
  // The segment's own "auto" must not travel back to the shared [liquid], which still holds its
  // number.
  EXPECT_FALSE(o.liquid->autoLargestFlow);
  EXPECT_TRUE(o.segments[0].liquid.autoLargestFlow);
  EXPECT_EQ(o.segments[0].liquid.largestFlow.line, 13);
}

TEST(DutyTables, RefusalsNameTheirPlace) {
  struct Case {
    std::string tables;
    const char* message;
  };
  // A fault in a value is placed at that value, an unknown key at the key, and a missing
  // static_head, which has no value to point at, at the header of its table. The line "pump = 3"
  // is refused as a key of pipeline because kBase ends inside that table. Flow rates are compared
  // as numbers: 8.0 repeats 8, at column 15 of its line.
  const Case cases[] = {
      {"[pump]\nflow = [0, 8]\nhead = [70, 56]\nimpeller = 250\n",
       "calc.toml:21:1: unknown key 'impeller' in pump"},
      {"pump = 3\n", "calc.toml:18:1: unknown key 'pump' in pipeline"},
      {"[pump]\nflow = [0, 8]\n", "calc.toml:19:8: pump: missing 'head' beside 'flow'"},
      {"[pump]\nflow = [0, 8]\nhead = [70]\n",
       "calc.toml:20:8: pump: 'head' holds 1 values, 'flow' 2: one for each point"},
      {"[pump]\nflow = [0, 8]\nhead = [70, 56]\nefficiency = [0, 120]\n",
       "calc.toml:21:18: the efficiency '120' is not within 0 ... 100 %"},
      {"[pump]\nflow = [0, 8]\nhead = [70, 56]\nnpsh_required = [1, -2]\n",
       "calc.toml:21:21: the NPSH required '-2' is below 0 m"},
      {"[pump]\nflow = [0, \"8 psi\"]\nhead = [70, 56]\n",
       "calc.toml:19:12: unknown unit 'psi' for a flow rate; known: l/s, m3/s, m3/h"},
      {"[pump]\nflow = [-1, 8]\nhead = [70, 56]\n",
       "calc.toml:19:9: the flow rate '-1' is below 0"},
      {"[pump]\nflow = [0, 8, 8.0]\nhead = [70, 56, 50]\n",
       "calc.toml:19:15: pump: the flow rate '8' of point 3 is that of point 2"},
      {"[pump]\nflow = [0, 8]\nhead = [70, 56]\nfit = \"quadratic\"\n",
       "calc.toml:19:8: pump: 2 points; the quadratic is fitted to at least 3"},
      {"[pump]\npoints = [ { flow = 0, head = 70 } ]\n",
       "calc.toml:19:10: pump: 1 point; the line through the points needs at least 2"},
      {"[pump]\npoints = [ { flow = 0 } ]\n", "calc.toml:19:12: pump, point 1: missing 'head'"},
      {"[pump]\npoints = [ { flow = 0, head = 70 }, { flow = 5, head = 60 } ]\nhead = [1, 2]\n",
       "calc.toml:20:8: pump: give the points either as 'points' or as the arrays 'flow' and "
       "'head', not both"},
      {"[pump]\nflow = [0, 8]\nhead = [70, 56]\nfit = \"cubic\"\n",
       "calc.toml:21:7: fit \"cubic\" is neither \"points\" (the line through the points) nor "
       "\"quadratic\""},
      {"[pump]\ncount = 4\n",
       "calc.toml:19:9: 'count' must be a whole number of 1 ... 3 (identical pumps)"},
      {"[pump]\ncount = 2\n",
       "calc.toml:19:9: pump: 2 pumps need their 'arrangement': \"series\" or \"parallel\""},
      {"[pump]\ncount = 2\narrangement = \"tandem\"\n",
       "calc.toml:20:15: arrangement \"tandem\" is neither \"series\" nor \"parallel\""},
      {"[pump]\nspeed = 0\n", "calc.toml:19:9: the speed ratio '0' is not above 0 and at most 10"},
      {"[pump]\nspeed = 1\nspeed_for_flow = 5\n",
       "calc.toml:20:18: pump: give either 'speed' or 'speed_for_flow', not both"},
      {"[pump]\nspeed = nan\n", "calc.toml:19:9: 'speed' must be a finite number"},
      {"[suction]\nsegment = 4\n", "calc.toml:18:1: suction: missing 'static_head'"},
      {"[suction]\nstatic_head = 1\nsegment = 7\n",
       "calc.toml:20:11: suction: segment 7 is not described: the suction line is a [[segment]] "
       "of the description"},
      {"[suction]\nstatic_head = 1\natmospheric = -5\n",
       "calc.toml:20:15: the atmospheric pressure '-5' is not above 0"},
      {"[limits]\nvelocity_min = 2\nvelocity_max = 1\n",
       "calc.toml:20:16: limits: the highest velocity 1 m/s is not above the lowest, 2 m/s"},
      {"[limits]\nvelocity_min = -1\n", "calc.toml:19:16: the lowest velocity '-1' is below 0"},
      {"[project]\ntitle = 5\n", "calc.toml:19:9: 'title' must be a text"},
      {"[project]\nnotes = [\"a\", 1]\n", "calc.toml:19:15: 'notes' must be a text"},
  };
  for (const Case& c : cases) {
    // Names the tables of the failing case, since the checks below are shared by all of them.
    SCOPED_TRACE(c.tables);
    pipeline::DescriptionResult r = pipeline::parseDescription(kBase + c.tables, "calc.toml");
    // A case that is accepted by mistake ends the whole test here, so the cases after it are not
    // run; the std::get below would throw on it.
    ASSERT_TRUE(std::holds_alternative<pipeline::DescriptionError>(r));
    EXPECT_EQ(pipeline::errorText(std::get<pipeline::DescriptionError>(r)), c.message);
  }
}

// A pump needs a pipeline to meet and a liquid to pump; the suction side needs a vapour pressure
// where the liquid is not water given by its temperature.
TEST(DutyTables, WhatTheRestOfTheDescriptionMustGive) {
  std::string noPipeline = kBase.substr(0, kBase.find("[pipeline]"));
  pipeline::DescriptionResult r =
      pipeline::parseDescription(noPipeline + "[pump]\nflow = [0, 8]\nhead = [70, 56]\n", "c.toml");
  ASSERT_TRUE(std::holds_alternative<pipeline::DescriptionError>(r));
  EXPECT_EQ(pipeline::errorText(std::get<pipeline::DescriptionError>(r)),
            "c.toml:13:1: pump: a pump meets the pipeline's curve, and the description lays out "
            "no [pipeline]");

  r = pipeline::parseDescription(
      "[[connection]]\npipes = [4]\nsave = { section = 1 }\n[pipeline]\nsections = 2\ntype = 1\n"
      "za = 0\nzb = 0\n[pump]\nflow = [0, 8]\nhead = [70, 56]\n",
      "c.toml");
  ASSERT_TRUE(std::holds_alternative<pipeline::DescriptionError>(r));
  EXPECT_EQ(pipeline::errorText(std::get<pipeline::DescriptionError>(r)),
            "c.toml:9:1: pump: the pumped liquid is not described (its density gives the pump's "
            "power): give [liquid]");

  const std::string oil =
      replaced(kBase, "water = { temperature = 20 }", "density = 850\nviscosity = 0.05");
  r = pipeline::parseDescription(oil + "[suction]\nstatic_head = 1\nsegment = 4\n", "c.toml");
  ASSERT_TRUE(std::holds_alternative<pipeline::DescriptionError>(r));
  EXPECT_EQ(pipeline::errorText(std::get<pipeline::DescriptionError>(r)),
            "c.toml:19:1: suction: missing 'vapour_pressure' (kPa): the liquid of segment 4 is "
            "not water given by its temperature, whose vapour pressure is known");
}

}  // namespace
