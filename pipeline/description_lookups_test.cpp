// The description in the forms an engineer has from the handbook: water at a temperature,
// numbers with their units, pipes by size, roughness by name, fittings by name with counts. Each
// becomes the number text that its dialogue is given, at the place of the value; each look-up is
// listed; every refusal stands at its value with its message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "description.h"
#include "handbook/tables.h"
#include "testsupport/temp_dir.h"

namespace {

using pipeline::Description;
using pipeline::DescriptionError;
using pipeline::Number;

// Builds a new handbook::Tables for each call, because parsing adds the description's own
// catalogues to the tables it is given; one case's catalogues so cannot reach the next. A refusal
// is recorded as a test failure but does not stop the test: the caller gets an empty Description,
// and must assert the segment count or an optional's presence before it indexes or dereferences.
Description parsed(const std::string& text) {
  handbook::Tables tables(HANDBOOK_TABLES);
  pipeline::DescriptionResult result = pipeline::parseDescription(text, "calc.toml", tables);
  if (const auto* error = std::get_if<DescriptionError>(&result)) {
    ADD_FAILURE() << "refused: " << pipeline::errorText(*error);
    return {};
  }
  // Moved out of the variant, which is why result is not const here as it is in refusal().
  return std::get<Description>(std::move(result));
}

// The counterpart of parsed() for texts that should be refused. A text that is accepted gives the
// word "read", so a comparison with the expected message fails with a readable difference instead
// of reading an error that is not there. The file name is fixed to "calc.toml", which therefore
// begins the expected messages and has no folder part when catalogues are searched for.
std::string refusal(const std::string& text) {
  handbook::Tables tables(HANDBOOK_TABLES);
  const pipeline::DescriptionResult result = pipeline::parseDescription(text, "calc.toml", tables);
  const auto* error = std::get_if<DescriptionError>(&result);
  return error ? pipeline::errorText(*error) : "read";
}

std::string at(const Number& n) {
  return n.text + "@" + std::to_string(n.line) + ":" + std::to_string(n.column);
}

// A segment's pipes and resistances as the dialogue is given them: "L/d/Delta ... | zeta/d ...".
std::string pipesAndResistances(const pipeline::Segment& s) {
  // Each pipe ends with a space and each resistance begins with one, so the bar has a space on
  // either side whenever both lists are filled: "1000/100/0.1 " + "|" + " 2/100". A segment
  // without pipes begins with the bar itself.
  std::string out;
  for (const pipeline::Pipe& p : s.pipes)
    out += p.length.text + "/" + p.diameter.text + "/" + p.roughness.text + " ";
  out += "|";
  for (const pipeline::Resistance& r : s.resistances)
    out += " " + r.zeta.text + "/" + r.diameter.text;
  return out;
}

// Every number is the value that a typed answer reads from its text.
void expectValuesOfTheirTexts(const Description& d) {
  // Reads the number's text again as za of a minimal description and compares the two stored
  // values exactly, without a tolerance. This shows that a converted or looked-up number holds
  // just what its text gives. The elevation za is used because it takes zero and negative numbers,
  // where a diameter or length would be refused for its sign.
  auto check = [](const Number& n) {
    // The text goes in without quotes, as a plain number, so this parse has nothing to look up or
    // convert and needs no handbook tables.
    handbook::Tables none("");
    pipeline::DescriptionResult r = pipeline::parseDescription(
        "[pipeline]\nsections = 2\ntype = 1\nza = " + n.text + "\nzb = 0\n", "x.toml", none);
    // A failed ASSERT returns from the lambda only, so the loops below go on to the remaining
    // numbers.
    ASSERT_TRUE(std::holds_alternative<Description>(r)) << n.text;
    EXPECT_EQ(std::get<Description>(r).pipeline->za.value, n.value) << n.text;
  };
  for (const pipeline::Segment& s : d.segments) {
    // The liquid compared is the one resolved for the segment, so values taken over from [liquid]
    // are covered as well. The whole-number answers, such as the segment number and the bundle
    // count, are not compared here.
    for (const Number* n : {&s.z1, &s.z2, &s.p1, &s.p2, &s.liquid.density, &s.liquid.viscosity,
                            &s.liquid.largestFlow})
      check(*n);
    for (const pipeline::Pipe& p : s.pipes)
      for (const Number* n : {&p.length, &p.diameter, &p.roughness}) check(*n);
    for (const pipeline::Resistance& r : s.resistances)
      for (const Number* n : {&r.zeta, &r.diameter}) check(*n);
  }
}

// Checks one example file from reading to listing. The expected lines and columns are places in
// handbook.toml itself, so inserting or moving a line there shifts the numbers below.
TEST(DescriptionLookupsTest, ReadsTheHandbookExample) {
  handbook::Tables tables(HANDBOOK_TABLES);
  const std::string path = PIPELINE_EXAMPLES "/handbook.toml";
  pipeline::DescriptionResult result = pipeline::readDescription(path, tables);
  ASSERT_TRUE(std::holds_alternative<Description>(result))
      << pipeline::errorText(std::get<DescriptionError>(result));
  const Description& d = std::get<Description>(result);

  // Water at 10 °C, its numbers at the temperature.
  ASSERT_TRUE(d.liquid);
  // One temperature yields two answers, and both carry the place of that temperature, 15:25, since
  // neither density nor viscosity is written in the file.
  EXPECT_EQ(at(d.liquid->density), "999.70154@15:25");
  EXPECT_EQ(at(d.liquid->viscosity), "0.013062913@15:25");
  // Written as "36 m3/h": 36000 litres in 3600 seconds is 10 l/s.
  EXPECT_EQ(at(d.liquid->largestFlow), "10@16:16");
  ASSERT_TRUE(d.liquid->water);
  EXPECT_EQ(at(d.liquid->water->temperature), "10@15:25");
  // The vapour pressure is a computed value with no answer text of its own, hence the tolerance
  // instead of a comparison of text.
  EXPECT_NEAR(static_cast<double>(d.liquid->water->vapourPressure), 1.2282, 1e-4);

  // An ASSERT, since the lines below index the segments up to 3.
  ASSERT_EQ(d.segments.size(), 4u);
  // The segment's own fittings at its one pipe's diameter, then the pipe's.
  EXPECT_EQ(pipesAndResistances(d.segments[0]), "500/79.2/0.01 | 0.144/79.2 1.08/79.2 1.44/79.2");
  // The pipe is given by its size, 90 x 5.4, so the inside diameter is 90 - 2 * 5.4 = 79.2 mm,
  // placed where the size is written.
  EXPECT_EQ(at(d.segments[0].pipes[0].diameter), "79.2@27:8");
  EXPECT_EQ(at(d.segments[0].pipes[0].roughness), "0.01@28:13");
  EXPECT_EQ(at(d.segments[0].resistances[2].zeta), "1.44@29:14");
  // The written resistance first; each pipe's fittings at its diameter, alike ones combined.
  EXPECT_EQ(pipesAndResistances(d.segments[1]),
            "300/105/1 400/78.5/1 | 2.5/78.5 0.68/105 1.08/78.5 0.144/78.5");
  EXPECT_EQ(pipesAndResistances(d.segments[2]), "800/150/0.5 | 0.5/150 1.8/150 1.5/150 0.12/150");
  EXPECT_EQ(pipesAndResistances(d.segments[3]), "1000/100/0.1 | 0.272/100 0.714/100 1/100");
  EXPECT_EQ(d.segments[3].p1.text + " " + d.segments[3].p2.text, "500 100");
  // Segment 3 has its own largest flow rate and the common water.
  EXPECT_EQ(at(d.segments[2].liquid.largestFlow), "12@60:27");
  // Only largest_flow is the segment's own; density and viscosity fall back to [liquid] key by
  // key. As both still come from the same water, the water is kept for the segment too.
  EXPECT_EQ(d.segments[2].liquid.density.text, "999.70154");
  EXPECT_TRUE(d.segments[2].liquid.water);
  ASSERT_TRUE(d.pipeline);
  EXPECT_EQ(at(d.pipeline->za), "2@89:6");
  expectValuesOfTheirTexts(d);

  // What was looked up, in the order of the lines, each where it stands.
  ASSERT_GE(d.lookedUp.size(), 9u);
  // Puts an entry into one string, "line where: what", so that place and wording are compared
  // together.
  auto line = [](const pipeline::LookedUp& l) {
    return std::to_string(l.line) + " " + l.where + ": " + l.what;
  };
  EXPECT_EQ(line(d.lookedUp[0]),
            "15 liquid: water at 10 \u00B0C: \u03C1 = 999.70 kg/m\u00B3, \u03BD = 0.013063 St, "
            "vapour pressure 1.228 kPa");
  EXPECT_EQ(line(d.lookedUp[1]), "16 liquid: largest_flow \"36 m3/h\" = 10 l/s");
  EXPECT_EQ(line(d.lookedUp[2]),
            "24 segment 1: gate valve at 79.2 mm: \u03B6 = 0.144 (8 fT, fT = 0.018)");
  EXPECT_EQ(line(d.lookedUp[3]),
            "24 segment 1: tee, branch at 79.2 mm: \u03B6 = 1.08 (60 fT, fT = 0.018)");
  EXPECT_EQ(line(d.lookedUp[4]), "26 segment 1, pipe 1: length \"0.5 km\" = 500 m");
  EXPECT_EQ(line(d.lookedUp[5]),
            "27 segment 1, pipe 1: 90 SDR17 PE100: 90 x 5.4, d = 79.2 mm (GOST 18599-2001, "
            "polyethylene PE100 pressure pipes for water, SDR 17 and SDR 11)");
  // Only the beginning is compared; what follows in the brackets is descriptive text that this
  // test leaves open.
  EXPECT_TRUE(
      line(d.lookedUp[6])
          .starts_with("28 segment 1, pipe 1: polyethylene: \u0394 = 0.01 mm (Design value"))
      << line(d.lookedUp[6]);
  EXPECT_EQ(line(d.lookedUp[7]),
            "29 segment 1: 4 \u00D7 bend 90 at 79.2 mm: \u03B6 = 1.44 (20 fT, fT = 0.018)");
  for (std::size_t i = 1; i < d.lookedUp.size(); ++i)
    EXPECT_LE(d.lookedUp[i - 1].line, d.lookedUp[i].line);
}

// A segment 4 with one pipe of 100 mm and [liquid]; the cases below change one piece of it.
const std::string kSegment =
    "[liquid]\n"                                                        // 1
    "density = 1000\n"                                                  // 2
    "viscosity = 0.01\n"                                                // 3
    "largest_flow = 10\n"                                               // 4
    "[[segment]]\n"                                                     // 5
    "number = 4\n"                                                      // 6
    "z1 = 0\n"                                                          // 7
    "z2 = 10\n"                                                         // 8
    "p1 = 500\n"                                                        // 9
    "p2 = 100\n"                                                        // 10
    "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]\n"  // 11
    "resistances = [ { zeta = 2, diameter = 100 } ]\n";                 // 12

// Replaces the first occurrence only. The comma in "diameter = 100," picks the pipe's diameter,
// since the one in resistances is followed by a brace; to change the latter, the search text must
// include "zeta = 2, ". A search text that is not found is reported as a failure and leaves the
// description unchanged. Replacing text with the same number of line breaks keeps the line numbers
// noted beside kSegment valid for the expected positions.
std::string with(const std::string& from, const std::string& to) {
  std::string text = kSegment;
  const std::size_t i = text.find(from);
  EXPECT_NE(i, std::string::npos) << from;
  if (i != std::string::npos) text.replace(i, from.size(), to);
  return text;
}

// Compares only the texts handed to the dialogues, not their positions. Keys appended to kSegment
// belong to segment 4, because [[segment]] is the last table opened in it.
TEST(DescriptionLookupsTest, EveryFormBecomesTheAnswerOfItsDialogue) {
  struct Case {
    std::string text;
    std::string segment;  // pipesAndResistances of segment 4
  };
  for (const Case& c : {
           // The size is outside diameter x wall, and the wall counts twice: 159 - 2 * 4.5 = 150
           // mm. In the case with four fittings further down, the bends at 100 mm, 6 and 1 of
           // them, become one resistance of 7 * 0.34 = 2.38. The default count is 1, and "100 mm"
           // is the same diameter as the pipe's 100, while the bend at 80 mm stays separate. The
           // order follows the first fitting of each kind and diameter.
           Case{with("diameter = 100,", "pipe = \"159x4.5\","), "1000/150/0.1 | 2/100"},
           Case{with("diameter = 100,", "pipe = \"DN100 water-gas\","), "1000/105/0.1 | 2/100"},
           Case{with("diameter = 100,", "diameter = \"0.1 m\","), "1000/100/0.1 | 2/100"},
           Case{with("length = 1000", "length = \"1.2 km\""), "1200/100/0.1 | 2/100"},
           Case{with("roughness = 0.1", "roughness = \"cast iron, old\""), "1000/100/1 | 2/100"},
           Case{with("roughness = 0.1", "roughness = \"100 um\""), "1000/100/0.1 | 2/100"},
           Case{with("zeta = 2, diameter = 100", "zeta = 2, diameter = \"10 cm\""),
                "1000/100/0.1 | 2/100"},
           // Fittings beside resistances: after them; the same kind at one diameter combined,
           // at another diameter one of its own.
           Case{kSegment + "fittings = [ { kind = \"bend 90\", count = 6 }, { kind = \"gate "
                           "valve\" }, { kind = \"bend 90\", diameter = \"100 mm\" }, { kind = "
                           "\"bend 90\", diameter = 80 } ]\n",
                "1000/100/0.1 | 2/100 2.38/100 0.136/100 0.36/80"},
           // Only fittings: no resistances needed.
           Case{with("resistances = [ { zeta = 2, diameter = 100 } ]",
                     "fittings = [ { kind = \"exit\" } ]"),
                "1000/100/0.1 | 1/100"},
           Case{with("roughness = 0.1 }",
                     "roughness = 0.1, fittings = [ { kind = \"elbow 90\", "
                     "count = 2 } ] }"),
                "1000/100/0.1 | 2/100 1.02/100"},
       }) {
    SCOPED_TRACE(c.text);
    const Description d = parsed(c.text);
    // A refused text leaves no segments, so this ends the test before segments[0] is read; the
    // cases after it are then not run.
    ASSERT_EQ(d.segments.size(), 1u);
    EXPECT_EQ(pipesAndResistances(d.segments[0]), c.segment);
  }
}

// Puts units on values of the liquid, the segment, the connection and the pipeline in one text.
// The connection is parallel because a bound is refused for series and converging ones. Its pipe 2
// is not described here, which is allowed, as a connection may use curves already in the folder.
TEST(DescriptionLookupsTest, NumbersWithTheirUnitsWhereverTheyStand) {
  const Description d = parsed(
      "[liquid]\ndensity = \"0.85 g/cm3\"\nviscosity = \"1.31 mm2/s\"\nlargest_flow = \"36 m3/h\"\n"
      "[[segment]]\nnumber = 1\nz1 = \"12 m\"\nz2 = 0\np1 = \"2.5 bar\"\np2 = \"250 kPa\"\n"
      "pipes = []\nresistances = [ { zeta = 1, diameter = 50 } ]\n"
      "[[connection]]\ntype = \"parallel\"\npipes = [1, 2]\nsave = { section = 1 }\n"
      "bound = \"0.5 m\"\n"
      "[pipeline]\nsections = 2\ntype = 1\nza = \"2 m\"\nzb = 7\n");
  ASSERT_TRUE(d.liquid);
  // The unit is converted to the dialogue's own: 0.85 g/cm3 is 850 kg/m³. For the viscosity, 1 St
  // is 100 mm2/s, so 1.31 mm2/s becomes 0.0131 St. The column is that of the opening quote.
  EXPECT_EQ(at(d.liquid->density), "850@2:11");
  EXPECT_EQ(at(d.liquid->viscosity), "0.0131@3:13");
  EXPECT_EQ(at(d.liquid->largestFlow), "10@4:16");
  EXPECT_FALSE(d.liquid->water);
  ASSERT_EQ(d.segments.size(), 1u);
  // A value already in the dialogue's unit just loses the unit: "12 m" becomes "12". It is not
  // listed as looked up, and neither are p2, the bound and za.
  EXPECT_EQ(at(d.segments[0].z1), "12@7:6");
  EXPECT_EQ(at(d.segments[0].p1), "250@9:6");
  EXPECT_EQ(at(d.segments[0].p2), "250@10:6");
  ASSERT_TRUE(d.connections.at(0).bound);
  EXPECT_EQ(at(*d.connections[0].bound), "0.5@17:9");
  EXPECT_EQ(at(d.pipeline->za), "2@21:6");
  // Only what changed its unit is listed.
  std::string listed;
  // The list is joined whole and compared at once, so an additional entry fails the test just as a
  // missing or reordered one does.
  for (const pipeline::LookedUp& l : d.lookedUp) listed += l.where + ": " + l.what + "\n";
  EXPECT_EQ(listed,
            "liquid: density \"0.85 g/cm3\" = 850 kg/m\u00B3\n"
            "liquid: viscosity \"1.31 mm2/s\" = 0.0131 St\n"
            "liquid: largest_flow \"36 m3/h\" = 10 l/s\n"
            "segment 1: p1 \"2.5 bar\" = 250 kPa\n");
}

// The water is kept for a segment only while both density and viscosity come from it. In the
// second case the segment's own density of 1010 replaces the water's, the viscosity stays that of
// water at 20 °C, and the water is dropped. In the third, the segment's water replaces both values
// of [liquid]. The last has no [liquid] at all and uses 0 °C, the lowest temperature accepted.
TEST(DescriptionLookupsTest, TheWaterOfASegmentIsTheOneThatGivesItsDensityAndViscosity) {
  const std::string segment =
      "[[segment]]\nnumber = 1\nz1 = 0\nz2 = 0\np1 = 0\np2 = 0\npipes = []\n"
      "resistances = [ { zeta = 1, diameter = 50 } ]\n";
  struct Case {
    std::string text;
    std::string liquid;  // density, viscosity, water temperature or "-"
  };
  for (const Case& c : {
           Case{"[liquid]\nwater = { temperature = 20 }\nlargest_flow = 5\n" + segment,
                "998.2061 0.010033969 20"},
           Case{"[liquid]\nwater = { temperature = 20 }\nlargest_flow = 5\n" + segment +
                    "liquid = { density = 1010 }\n",
                "1010 0.010033969 -"},
           Case{"[liquid]\ndensity = 1000\nviscosity = 0.01\nlargest_flow = 5\n" + segment +
                    "liquid = { water = { temperature = 80.5 } }\n",
                "971.4905 0.0036218434 80.5"},
           Case{segment + "liquid = { water = { temperature = 0 }, largest_flow = 5 }\n",
                "999.8443 0.017920299 0"},
       }) {
    SCOPED_TRACE(c.text);
    const Description d = parsed(c.text);
    ASSERT_EQ(d.segments.size(), 1u);
    const pipeline::Liquid& l = d.segments[0].liquid;
    // The short form is density, viscosity and temperature; "-" stands for a liquid that holds no
    // water.
    EXPECT_EQ(
        l.density.text + " " + l.viscosity.text + " " + (l.water ? l.water->temperature.text : "-"),
        c.liquid);
  }
}

TEST(DescriptionLookupsTest, AUsersCatalogueBesideTheDescription) {
  const testsupport::TempDir dir;
  std::filesystem::create_directory("site");
  // The catalogue is called by its file name without the extension, so "A1 mine" is size A1 of
  // mine.csv, with its inside diameter of 81.7 mm given directly.
  testsupport::writeBytes("site/mine.csv", "source,\"Drawing 7\"\nsize,inside_mm\nA1,81.7\n");
  testsupport::writeBytes("site/calc.toml", "catalogues = [\"mine.csv\"]\n" +
                                                with("diameter = 100,", "pipe = \"A1 mine\","));
  handbook::Tables tables(HANDBOOK_TABLES);
  // Must go through the path "site/calc.toml": mine.csv is searched for beside the description, in
  // site, not in the working folder.
  const pipeline::DescriptionResult result = pipeline::readDescription("site/calc.toml", tables);
  ASSERT_TRUE(std::holds_alternative<Description>(result))
      << pipeline::errorText(std::get<DescriptionError>(result));
  const Description& d = std::get<Description>(result);
  EXPECT_EQ(at(d.segments.at(0).pipes.at(0).diameter), "81.7@12:35");
  // Here the description is named "calc.toml" without a folder, so the catalogue path is taken as
  // written and appears unchanged in the message. The position is that of the file name inside the
  // array.
  EXPECT_EQ(refusal("catalogues = [\"site/none.csv\"]\n" + kSegment),
            "calc.toml:1:15: site/none.csv: cannot be read: No such file or directory");
}

// The position tells what is at fault: a bad value is reported at the value, an unknown key at the
// key, and a missing key at the table that lacks it. For example, in a fittings line the table
// opens at column 14, the value of 'kind' stands at 23, and the value of a 'count' after "exit" at
// 39. Where the segment as a whole has no resistances, the error stands at its header, 5:1.
TEST(DescriptionLookupsTest, EachLookUpIsRefusedAtItsValue) {
  // The messages name the table file that was searched, so the expected texts are built from the
  // same folder that refusal() passes to the tables.
  const std::string tables = HANDBOOK_TABLES;
  const std::string noResistances = "resistances = [ { zeta = 2, diameter = 100 } ]";
  struct Case {
    std::string text;
    std::string expected;
  };
  for (const Case& c : {
           Case{with("p1 = 500", "p1 = \"2.5 psi\""),
                "calc.toml:9:6: unknown unit 'psi' for a pressure; known: kPa, Pa, MPa, bar, "
                "kgf/cm2"},
           Case{with("viscosity = 0.01", "viscosity = \"1 mPa s\""),
                "calc.toml:3:13: unknown unit 'mPa s' for a kinematic viscosity; known: St, cSt, "
                "mm2/s, cm2/s, m2/s"},
           Case{with("roughness = 0.1", "roughness = \"steel, rusty\""),
                "calc.toml:11:56: no material 'steel, rusty' in " + tables +
                    "/roughness.csv; the nearest: 'steel, new', 'steel, old', 'steel, in "
                    "service'"},
           Case{with("diameter = 100,", "pipe = \"DN105 water-gas\","),
                "calc.toml:11:35: no size 'DN105' in the catalogue water-gas (" + tables +
                    "/catalogues/water-gas.csv); the nearest: 'DN100', 'DN90', 'DN125'"},
           Case{with("diameter = 100,", "pipe = 150,"),
                "calc.toml:11:35: 'pipe' must be a text: outside x wall (\"159x4.5\") or a size "
                "and its catalogue (\"DN100 water-gas\")"},
           Case{with("diameter = 100,", "diameter = 100, pipe = \"159x4.5\","),
                "calc.toml:11:51: segment 4, pipe 1: give either 'diameter' or 'pipe', not both"},
           Case{with("diameter = 100,", ""),
                "calc.toml:11:11: segment 4, pipe 1: missing 'diameter' (or 'pipe')"},
           Case{kSegment + "fittings = [ { kind = \"bend 95\" } ]\n",
                "calc.toml:13:23: no fitting 'bend 95' in " + tables +
                    "/fittings.csv; the nearest: 'bend 90', 'elbow 90', 'elbow 45'"},
           Case{kSegment + "fittings = [ { kind = 90 } ]\n",
                "calc.toml:13:23: 'kind' must be a text: the name of a fitting (\"bend 90\")"},
           Case{kSegment + "fittings = [ { count = 2 } ]\n",
                "calc.toml:13:14: segment 4, fitting 1: missing 'kind'"},
           Case{kSegment + "fittings = [ { kind = \"exit\", zeta = 2 } ]\n",
                "calc.toml:13:31: unknown key 'zeta' in segment 4, fitting 1"},
           Case{kSegment + "fittings = [ { kind = \"exit\", count = 0 } ]\n",
                "calc.toml:13:39: 'count' must be a whole number of 1 ... 32767"},
           Case{kSegment + "fittings = [ { kind = \"exit\", count = 2.5 } ]\n",
                "calc.toml:13:39: 'count' must be a whole number of 1 ... 32767"},
           Case{kSegment + "fittings = [ \"exit\" ]\n",
                "calc.toml:13:14: 'fittings' must hold tables { kind, count, diameter }"},
           Case{with("pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]",
                     "pipes = []\nfittings = [ { kind = \"exit\" } ]"),
                "calc.toml:12:14: segment 4, fitting 1: give its 'diameter': the segment has no "
                "pipe"},
           Case{with("roughness = 0.1 }",
                     "roughness = 0.1 }, { length = 1, diameter = 80, roughness = 0.1 }") +
                    "fittings = [ { kind = \"exit\" } ]\n",
                "calc.toml:13:14: segment 4, fitting 1: give its 'diameter': the segment's pipes "
                "differ in diameter"},
           Case{with(noResistances, "fittings = []"),
                "calc.toml:5:1: segment 4: no resistances; the dialogue asks at least one"},
           Case{with("density = 1000\nviscosity = 0.01\n", "water = { temperature = 100 }\n"),
                "calc.toml:2:25: water at 100 \u00B0C: the handbook knows liquid water at "
                "atmospheric pressure at 0 ... 99 \u00B0C"},
           Case{with("density = 1000\n", "density = 1000\nwater = { temperature = 10 }\n"),
                "calc.toml:2:11: liquid: give either 'water' or 'density' and 'viscosity', not "
                "both"},
           Case{with("density = 1000\nviscosity = 0.01\n", "water = { temp = 10 }\n"),
                "calc.toml:2:11: unknown key 'temp' in liquid, water"},
           Case{with("density = 1000\nviscosity = 0.01\n", "water = { }\n"),
                "calc.toml:2:9: liquid, water: missing 'temperature'"},
           Case{with("density = 1000\nviscosity = 0.01\n", "water = 10\n"),
                "calc.toml:2:9: 'water' must be a table"},
           Case{with("density = 1000\nviscosity = 0.01\n", "water = { temperature = \"10\" }\n"),
                "calc.toml:2:25: 'temperature' must be a number"},
           Case{"catalogues = [1]\n" + kSegment,
                "calc.toml:1:15: 'catalogues' must hold the names of catalogue files"},
           Case{"[pipeline]\nsections = 2\ntype = 1\nza = \"2 ft\"\nzb = 0\n",
                "calc.toml:4:6: unknown unit 'ft' for an elevation or head; known: m"},
       }) {
    SCOPED_TRACE(c.text);
    // An EXPECT, so a case that differs does not keep the following ones from being checked.
    EXPECT_EQ(refusal(c.text), c.expected);
  }
}

// Checks the limit from both sides. The 19 written resistances and the two entries of "exit",
// which are combined because they share kind and diameter, make exactly 20. A fitting of a second
// kind makes 21 and is refused.
TEST(DescriptionLookupsTest, FittingsCountAgainstTheDialoguesTwentyResistances) {
  std::string nineteen = "resistances = [";
  // The comma after the last table is valid in a TOML array, so the loop needs no special case for
  // its end.
  for (int i = 0; i < 19; ++i) nineteen += "{zeta=1,diameter=100},";
  nineteen += "]";
  const std::string oneMore =
      with("resistances = [ { zeta = 2, diameter = 100 } ]", nineteen) +
      "fittings = [ { kind = \"exit\", count = 4 }, { kind = \"exit\" } ]\n";
  const Description d = parsed(oneMore);
  ASSERT_EQ(d.segments.size(), 1u);
  ASSERT_EQ(d.segments[0].resistances.size(), 20u);
  // The combined exits come after the written resistances, at index 19: the coefficient 1 times
  // the counts 4 and 1 gives 5.
  EXPECT_EQ(d.segments[0].resistances[19].zeta.text, "5");
  // Cuts the last three characters, the space, the bracket and the line break, so that the new
  // fitting can follow the closing brace of the last one in the same array. The message counts 2
  // of fittings, not 3, since the two exits are still one resistance.
  EXPECT_EQ(refusal(oneMore.substr(0, oneMore.size() - 3) + ", { kind = \"gate valve\" } ]\n"),
            "calc.toml:5:1: segment 4: more than 20 resistances: 19 written and 2 of fittings "
            "(fittings of one kind at one diameter make one)");
}

}  // namespace
