// The description's [[vary]] and [require] tables: what a key names (a segment by its number, a
// pipe or resistance by its place), the values with their units and costs, and a table of the
// refusals, each at its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "description.h"
#include "handbook/tables.h"
#include "testsupport/temp_dir.h"

namespace {

// Lines 1 ... 3 the liquid, 4 ... 11 segment 4 (two pipes), 12 ... 16 the pipeline, 17 ... 19 the
// pump; the tables under test from line 20 on.
const std::string kBase =
    "[liquid]\n"
    "water = { temperature = 20 }\n"
    "largest_flow = 10\n"
    "[[segment]]\n"
    "number = 4\n"
    "z1 = 0\n"
    "z2 = 10\n"
    "p1 = 0\n"
    "p2 = 100\n"
    "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 }, { length = 50, pipe = \"89x4\", "
    "roughness = 0.1 } ]\n"
    "resistances = [ { zeta = 2, diameter = 100 } ]\n"
    "[pipeline]\n"
    "sections = 2\n"
    "type = 1\n"
    "za = 0\n"
    "zb = 0\n"
    "[pump]\n"
    "flow = [0, 5, 10]\n"
    "head = [60, 55, 40]\n";

std::string errorOf(const std::string& tables) {
  pipeline::DescriptionResult r = pipeline::parseDescription(kBase + tables, "calc.toml");
  if (!std::holds_alternative<pipeline::DescriptionError>(r)) return "accepted";
  return pipeline::errorText(std::get<pipeline::DescriptionError>(r));
}

// Three keys of different kinds are read together, so that the kind, the unit and the costs of one
// are seen not to leak into the next. The numbers at the right are the lines of the joined text,
// which the checks of 'line' below rely on.
TEST(VaryTables, KeysValuesUnitsAndCosts) {
  pipeline::DescriptionResult r =
      pipeline::parseDescription(kBase +
                                     "[[vary]]\n"                              // 20
                                     "key = \"segment.4.pipes.2.diameter\"\n"  // 21
                                     "pipes = [\"89x4\", \"108x4\"]\n"         // 22
                                     "cost_per_m = [20, 28.5]\n"               // 23
                                     "[[vary]]\n"                              // 24
                                     "key = \"segment.4.z2\"\n"                // 25
                                     "values = [10, \"12 m\"]\n"               // 26
                                     "[[vary]]\n"                              // 27
                                     "key = \"pump.speed\"\n"                  // 28
                                     "values = [0.9, 1]\n"                     // 29
                                     "[require]\n"                             // 30
                                     "flow_min = \"18 m3/h\"\n"                // 31
                                     "velocity_max = 2\n"                      // 32
                                     "head_margin_min = 3\n",                  // 33
                                 "calc.toml");
  // The streamed text is evaluated only when the assertion fails, so the std::get of the error
  // does not run on a good description.
  ASSERT_TRUE(std::holds_alternative<pipeline::Description>(r))
      << pipeline::errorText(std::get<pipeline::DescriptionError>(r));
  const pipeline::Description& d = std::get<pipeline::Description>(r);
  // Fatal, because the elements 0 to 2 are indexed below.
  ASSERT_EQ(d.vary.size(), 3u);

  const pipeline::VaryKey& pipe = d.vary[0];
  EXPECT_EQ(pipe.line, 21);
  EXPECT_EQ(pipe.path.kind, pipeline::KeyPath::Kind::kPipe);
  EXPECT_EQ(pipe.path.segment, 0u);  // segment 4 is the first of the file
  EXPECT_EQ(pipe.path.item, 1u);     // its second pipe
  // Set because the values came as 'pipes', not as 'values'.
  EXPECT_TRUE(pipe.sizes);
  ASSERT_EQ(pipe.values.size(), 2u);
  // The second element is checked in its text, line and cost, which shows that the two arrays are
  // paired by position: "108x4" goes with 28.5.
  EXPECT_EQ(pipe.values[1].shown, "108x4");
  EXPECT_EQ(pipe.values[1].line, 22);
  EXPECT_EQ(pipe.values[1].costPerMetre, 28.5);

  const pipeline::VaryKey& z2 = d.vary[1];
  EXPECT_EQ(z2.path.kind, pipeline::KeyPath::Kind::kSegment);
  EXPECT_EQ(z2.path.leaf, "z2");
  // One value with its own unit is enough: the 10 beside it is bare, yet the key as a whole no
  // longer counts as plain numbers and its unit is left empty.
  EXPECT_FALSE(z2.numbers);  // "12 m" carries its unit
  EXPECT_EQ(z2.unit, "");
  EXPECT_EQ(d.vary[2].path.kind, pipeline::KeyPath::Kind::kPump);
  EXPECT_EQ(d.vary[2].unit, "");

  ASSERT_TRUE(d.duty.require);
  EXPECT_EQ(d.duty.require->line, 30);
  // Tested before the value is read through it on the next line.
  ASSERT_TRUE(d.duty.require->flowMin);
  // 18 m3/h is 18000 litres in 3600 seconds, which is 5 l/s.
  EXPECT_DOUBLE_EQ(d.duty.require->flowMin->value, 5);  // 18 m3/h in l/s
  // Only velocity_max was given; a limit left out stays unset and does not become 0.
  EXPECT_FALSE(d.duty.require->velocityMin);
}

// A user's catalogue that gives the cost of a metre prices its sizes where the key gives no
// 'cost_per_m'; a key given its own costs keeps them; sizes priced and not priced are refused.
TEST(VaryTables, CostsFromAUsersCatalogue) {
  const testsupport::TempDir dir;
  // A125 leaves its cost empty. No key below picks it, but it stands in the file that the first
  // two reads accept, so a missing price alone does not spoil a catalogue.
  testsupport::writeBytes("site.csv",
                          "source,\"Site prices 2026\"\nsize,inside_mm,cost_per_m\n"
                          "A80,81.7,21.5\nA100,102.3,30\nA125,127,\n");
  // Each read with tables of its own: a user's catalogue is named once in a set of tables.
  const auto read = [&](const std::string& vary) {
    testsupport::writeBytes("calc.toml", "catalogues = [\"site.csv\"]\n" + kBase + vary);
    handbook::Tables tables(HANDBOOK_TABLES);
    return pipeline::readDescription("calc.toml", tables);
  };
  const std::string key = "[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\n";

  pipeline::DescriptionResult r = read(key + "pipes = [\"A80 site\", \"A100 site\"]\n");
  ASSERT_TRUE(std::holds_alternative<pipeline::Description>(r))
      << pipeline::errorText(std::get<pipeline::DescriptionError>(r));
  // This refers into r, which the next read overwrites, so it must not be used after that.
  const pipeline::VaryKey& priced = std::get<pipeline::Description>(r).vary.at(0);
  EXPECT_EQ(priced.values.at(0).costPerMetre, 21.5);
  EXPECT_EQ(priced.values.at(1).costPerMetre, 30);

  r = read(key + "pipes = [\"A80 site\", \"A100 site\"]\ncost_per_m = [1, 2]\n");
  ASSERT_TRUE(std::holds_alternative<pipeline::Description>(r))
      << pipeline::errorText(std::get<pipeline::DescriptionError>(r));
  // The catalogue's price for this size is 30; the key's own 2 wins.
  EXPECT_EQ(std::get<pipeline::Description>(r).vary.at(0).values.at(1).costPerMetre, 2);

  // The first size has a price of 21.5 from the catalogue, the second has none, and the key gives
  // no costs to fill the gap.
  r = read(key + "pipes = [\"A80 site\", \"108x4\"]\n");
  ASSERT_TRUE(std::holds_alternative<pipeline::DescriptionError>(r));
  EXPECT_EQ(pipeline::errorText(std::get<pipeline::DescriptionError>(r)),
            "calc.toml:23:22: '108x4' has no cost_per_m in a catalogue, and 'A80 site' has one: "
            "give the key's 'cost_per_m', one for each size");

  testsupport::writeBytes("site.csv", "source,\"x\"\nsize,inside_mm,cost_per_m\nA80,81.7,-2\n");
  handbook::Tables fresh(HANDBOOK_TABLES);
  testsupport::writeBytes(
      "calc.toml", "catalogues = [\"site.csv\"]\n" + kBase + key + "pipes = [\"A80 site\"]\n");
  r = pipeline::readDescription("calc.toml", fresh);
  ASSERT_TRUE(std::holds_alternative<pipeline::DescriptionError>(r));
  // The place named is in the catalogue, not in calc.toml, since the bad number is written there.
  // Only this part of the message is compared.
  EXPECT_NE(pipeline::errorText(std::get<pipeline::DescriptionError>(r))
                .find("site.csv:3: the cost of a metre of 'A80' is below 0"),
            std::string::npos)
      << pipeline::errorText(std::get<pipeline::DescriptionError>(r));
}

// Each case adds one faulty set of tables to the same good base and compares the whole message, so
// a change of wording, line or column shows up here.
TEST(VaryTables, RefusalsNameTheirPlace) {
  struct Case {
    std::string tables;
    const char* message;
  };
  const Case cases[] = {
      {"[[vary]]\nkey = \"segment.4.pipes.1.diametr\"\nvalues = [100]\n",
       "calc.toml:21:7: vary 1: no value 'segment.4.pipes.1.diametr' can vary; the nearest: "
       "'segment.4.pipes.1.diameter', 'segment.4.pipes.2.diameter', 'segment.4.pipes.1.length'"},
      {"[[vary]]\nkey = \"segment.1.z2\"\nvalues = [1]\n",
       "calc.toml:21:7: vary 1: no value 'segment.1.z2' can vary; the nearest: 'segment.4.z2', "
       "'segment.4.z1', 'segment.4.p2'"},
      {"[[vary]]\nkey = \"segment.4.pipes.3.length\"\nvalues = [1]\n",
       "calc.toml:21:7: vary 1: no value 'segment.4.pipes.3.length' can vary; the nearest: "
       "'segment.4.pipes.1.length', 'segment.4.pipes.2.length', 'segment.4.pipes.1.diameter'"},
      {"[[vary]]\nkey = \"pump.head\"\nvalues = [1]\n",
       "calc.toml:21:7: vary 1: no value 'pump.head' can vary; the nearest: 'pump.speed', "
       "'pump.count', 'segment.4.z1'"},
      {"[[vary]]\nkey = 5\nvalues = [1]\n",
       "calc.toml:21:7: 'key' must be a text: the path of the value that varies "
       "(\"segment.3.pipes.1.diameter\")"},
      {"[[vary]]\nvalues = [1]\n", "calc.toml:20:1: vary 1: missing 'key'"},
      {"[[vary]]\nkey = \"segment.4.z2\"\n", "calc.toml:20:1: vary 1: missing 'values'"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\n",
       "calc.toml:20:1: vary 1: missing 'values' (or 'pipes', the sizes of the pipe)"},
      {"[[vary]]\nkey = \"segment.4.z2\"\nvalues = []\n",
       "calc.toml:22:10: vary 1: 'values' is empty"},
      {"[[vary]]\nkey = \"segment.4.z2\"\nvalues = [1]\nunit = \"m\"\n",
       "calc.toml:23:1: unknown key 'unit' in vary 1"},
      {"[[vary]]\nkey = \"segment.4.z2\"\nvalues = [1]\n[[vary]]\nkey = \"segment.4.z2\"\n"
       "values = [2]\n",
       "calc.toml:24:7: vary 2: 'segment.4.z2' varies already (vary 1, line 21)"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\nvalues = [100]\npipes = [\"108x4\"]\n",
       "calc.toml:23:9: vary 1: give either 'values' or 'pipes', not both"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.length\"\npipes = [\"108x4\"]\n",
       "calc.toml:22:9: vary 1: 'pipes' gives pipe sizes, which only a pipe's diameter takes"},
      {"[[vary]]\nkey = \"segment.4.z2\"\nvalues = [1]\ncost_per_m = [3]\n",
       "calc.toml:23:14: vary 1: 'cost_per_m' is the cost of a metre of pipe: it goes with a "
       "pipe's diameter"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\nvalues = [100, 125]\ncost_per_m = [3]\n",
       "calc.toml:23:14: vary 1: 'cost_per_m' holds 1 costs, 'values' 2: one for each"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\nvalues = [100]\ncost_per_m = [-3]\n",
       "calc.toml:23:15: the cost '-3' is below 0"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\nvalues = [100]\ncost_per_m = [3]\n"
       "[[vary]]\nkey = \"segment.4.pipes.2.diameter\"\nvalues = [100]\n",
       "calc.toml:25:7: 'segment.4.pipes.2.diameter' gives no 'cost_per_m' and "
       "'segment.4.pipes.1.diameter' does: give the costs of every diameter that varies, or of "
       "none (then the cost is the pipes' volume)"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\nvalues = [true]\n",
       "calc.toml:22:11: 'values' must hold numbers, or texts of a number and its unit"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\npipes = [108]\n",
       "calc.toml:22:10: 'pipes' must hold pipe sizes as texts (\"159x4.5\", \"DN100 "
       "water-gas\")"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\nvalues = [100, -5]\n",
       "calc.toml:22:16: segment 4, pipe 1: the diameter -5 mm is not above 0: segcurve will "
       "refuse it (error 5)"},
      {"[[vary]]\nkey = \"segment.4.pipes.1.diameter\"\npipes = [\"1x9\"]\n",
       "calc.toml:22:10: '1x9': the wall must be thicker than 0 and thinner than half the outside "
       "diameter (outside x wall, mm)"},
      {"[[vary]]\nkey = \"pump.speed\"\nvalues = [0.9, 0]\n",
       "calc.toml:22:16: the speed ratio '0' is not above 0 and at most 10"},
      {"[[vary]]\nkey = \"pump.count\"\nvalues = [1, 2]\n",
       "calc.toml:22:14: pump: 2 pumps need their 'arrangement': \"series\" or \"parallel\""},
      {"[vary]\nkey = \"segment.4.z2\"\nvalues = [1]\n",
       "calc.toml:20:1: 'vary' must be an array of tables: write [[vary]]"},
      {"[require]\nflow_min = -1\n", "calc.toml:21:12: the flow rate '-1' is below 0"},
      {"[require]\nvelocity_max = 0\n", "calc.toml:21:16: the highest velocity '0' is not above 0"},
      {"[require]\nvelocity_min = 2\nvelocity_max = 1\n",
       "calc.toml:22:16: require: the highest velocity 1 m/s is not above the lowest, 2 m/s"},
      {"[require]\nhead_margin_min = 3\n",
       "calc.toml:21:19: require: the head margin is the pump's head less the required head at the "
       "flow the consumers need: give flow_min"},
      {"[require]\npressure_min = 3\n", "calc.toml:21:1: unknown key 'pressure_min' in require"},
  };
  for (const Case& c : cases) {
    // Adds the tables of the case to a failure's report, as the cases share one line of code.
    SCOPED_TRACE(c.tables);
    // Not fatal, so the remaining cases still run after a mismatch.
    EXPECT_EQ(errorOf(c.tables), c.message);
  }
}

}  // namespace
