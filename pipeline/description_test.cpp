// The description reader: the sample chain read into its values, literals kept as they are
// written wherever they stand, the fallbacks and defaults, and every refusal with its exact
// message and position.
#include "description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/temp_dir.h"

namespace {

using pipeline::ConnectionType;
using pipeline::Description;
using pipeline::DescriptionError;
using pipeline::Number;
using pipeline::Save;

// The description read from `text`, or a test failure naming the error.
Description parsed(const std::string& text) {
  // The name "calc.toml" goes in only as text: nothing is written to disk here, and the name comes
  // back as the prefix of the error messages that the tests below compare, as in "calc.toml:2:14:
  // ...".
  pipeline::DescriptionResult result = pipeline::parseDescription(text, "calc.toml");
  if (const auto* error = std::get_if<DescriptionError>(&result)) {
    ADD_FAILURE() << "refused: " << pipeline::errorText(*error);
    // The failure recorded above doesn't stop the test, since this function returns a value and
    // gtest's fatal checks work only in functions returning void. The caller gets an empty
    // Description and goes on, so a test that indexes into segments, connections or pipes must
    // first assert their count, or it would read past the end of an empty vector.
    return {};
  }
  // The result is a variant whose other alternative was ruled out above, so this get cannot throw.
  // The local is left non-const so that the description can be moved out of it instead of copied.
  return std::get<Description>(std::move(result));
}

// The print form of the error that `text` is refused with, or "read" when it is not refused.
std::string refusal(const std::string& text) {
  const pipeline::DescriptionResult result = pipeline::parseDescription(text, "calc.toml");
  const auto* error = std::get_if<DescriptionError>(&result);
  // "read" is the mark of success that the edge-value checks below compare with. It can't be
  // confused with an error, whose print form starts with the file name.
  return error ? pipeline::errorText(*error) : "read";
}

// "text@line:column", what a test compares of a number besides its value.
std::string at(const Number& n) {
  return n.text + "@" + std::to_string(n.line) + ":" + std::to_string(n.column);
}

// The texts of a segment's numbers: its number, then segdata's answers group by group, then the
// liquid that segcurve is given.
std::string answers(const pipeline::Segment& s) {
  // The groups are divided by bars and each item brings its own leading blank, so an empty group
  // leaves two bars with one blank between them. A segment 1 without pipes gives "1 | 0 0 0 0 | |
  // 1/50 | 850 0.01 10 3". The texts are joined, not the values, so 4 and 4.0 would compare as
  // different.
  std::string out = s.number.text + " | " + s.z1.text + " " + s.z2.text + " " + s.p1.text + " " +
                    s.p2.text + " |";
  for (const pipeline::Pipe& p : s.pipes)
    out += " " + p.length.text + "/" + p.diameter.text + "/" + p.roughness.text;
  out += " |";
  for (const pipeline::Resistance& r : s.resistances)
    out += " " + r.zeta.text + "/" + r.diameter.text;
  out += " | " + s.liquid.density.text + " " + s.liquid.viscosity.text + " " +
         s.liquid.largestFlow.text + " " + s.liquid.bundle.text;
  return out;
}

// Goes through the file on disk, not a text in memory, so it covers readDescription as well as the
// parser. The lines and columns expected below are places in chain.toml: adding or removing a line
// there shifts those after it, and this test must then be changed with it.
TEST(DescriptionTest, ReadsTheWorkedChain) {
  // PIPELINE_EXAMPLES must be a macro that expands to a string literal, because it is joined to
  // "/chain.toml" by the compiler.
  const std::string path = PIPELINE_EXAMPLES "/chain.toml";
  pipeline::DescriptionResult result = pipeline::readDescription(path);
  // The get on the next line runs only when the assertion fails, as gtest evaluates the streamed
  // message just then. On success it would throw, since the variant holds no error.
  ASSERT_TRUE(std::holds_alternative<Description>(result))
      << pipeline::errorText(std::get<DescriptionError>(result));
  const Description& d = std::get<Description>(result);
  EXPECT_EQ(d.fileName, path);

  ASSERT_TRUE(d.liquid);
  EXPECT_EQ(at(d.liquid->density), "1000@9:11");
  EXPECT_EQ(at(d.liquid->viscosity), "0.01@10:13");
  EXPECT_EQ(at(d.liquid->largestFlow), "10@11:16");
  // The common liquid in the file gives no bundle, so the reader supplies 1 and marks it with
  // place 0:0. The other three liquid values carry the places where they are written.
  EXPECT_EQ(at(d.liquid->bundle), "1@0:0");

  ASSERT_EQ(d.segments.size(), 4u);
  // The last group is the liquid after the merge with [liquid], not what the segment itself
  // writes. For this segment the four texts equal those of the common liquid, default bundle
  // included.
  EXPECT_EQ(answers(d.segments[0]), "1 | 0 0 0 0 | 500/80/0.1 | 3/80 | 1000 0.01 10 1");
  EXPECT_EQ(answers(d.segments[1]),
            "2 | 0 0 0 0 | 300/100/0.2 400/80/0.2 | 1/100 4/80 | 1000 0.01 10 1");
  EXPECT_EQ(answers(d.segments[2]), "3 | 0 5 0 0 | 800/125/0.1 | 0.5/125 1.5/125 | 1000 0.01 12 1");
  EXPECT_EQ(answers(d.segments[3]), "4 | 0 10 500 100 | 1000/100/0.1 | 2/100 | 1000 0.01 10 1");
  EXPECT_EQ(d.segments[0].line, 13);
  EXPECT_EQ(d.segments[1].line, 22);
  EXPECT_EQ(d.segments[2].line, 32);
  EXPECT_EQ(d.segments[3].line, 43);
  EXPECT_EQ(at(d.segments[1].number), "2@23:10");
  EXPECT_EQ(d.segments[1].pipes[0].line, 28);
  EXPECT_EQ(d.segments[1].pipes[1].line, 29);
  EXPECT_EQ(at(d.segments[1].pipes[1].length), "400@29:22");
  EXPECT_EQ(d.segments[2].resistances[1].line, 39);
  EXPECT_EQ(at(d.segments[2].resistances[1].zeta), "1.5@39:58");
  // Segment 3's largest flow rate is its own; the rest of its liquid comes from [liquid].
  EXPECT_EQ(at(d.segments[2].liquid.largestFlow), "12@41:27");
  // The merge keeps the place of the number it takes over. An inherited density points into
  // [liquid] at 9:11, so an error about it would lead to the line that has to be edited, not to
  // the segment using it.
  EXPECT_EQ(at(d.segments[2].liquid.density), "1000@9:11");
  // The checks by text say nothing about conversion, so a few values are compared too. 10, 500 and
  // 0.5 have exact binary forms, which makes plain equality sound here.
  EXPECT_EQ(d.segments[3].z2.value, 10);
  EXPECT_EQ(d.segments[3].p1.value, 500);
  EXPECT_EQ(d.segments[2].resistances[0].zeta.value, 0.5);

  ASSERT_EQ(d.connections.size(), 3u);
  const pipeline::Connection& parallel = d.connections[0];
  EXPECT_EQ(parallel.type, ConnectionType::kParallel);
  ASSERT_EQ(parallel.pipes.size(), 2u);
  EXPECT_EQ(at(parallel.pipes[0]), "1@54:10");
  EXPECT_EQ(at(parallel.pipes[1]), "2@54:13");
  EXPECT_EQ(parallel.save.kind, Save::Kind::kSegment);
  EXPECT_EQ(at(parallel.save.number), "5@55:20");
  // A connection saved as a segment takes status 1 when none is written. A saved section gets 0
  // instead, as checked below, and the refusal tests show that a status that rounds to 0 may not
  // be written together with a segment.
  EXPECT_EQ(at(parallel.save.status), "1@0:0");
  EXPECT_EQ(parallel.save.status.value, 1);
  // A parallel connection may have a bound but need not. Its absence is kept as an empty optional,
  // not as a number 0, which would be a bound somebody could have typed.
  EXPECT_FALSE(parallel.bound);
  EXPECT_EQ(parallel.line, 52);

  const pipeline::Connection& series = d.connections[1];
  EXPECT_EQ(series.type, ConnectionType::kSeries);
  ASSERT_EQ(series.pipes.size(), 2u);
  EXPECT_EQ(series.pipes[0].text + " " + series.pipes[1].text, "4 5");
  EXPECT_EQ(series.save.kind, Save::Kind::kSection);
  EXPECT_EQ(at(series.save.number), "1@60:20");
  EXPECT_EQ(at(series.save.status), "0@0:0");
  EXPECT_EQ(series.line, 57);

  const pipeline::Connection& single = d.connections[2];
  // A connection of one pipe is a series connection. Its type may be left out, as the one-pipe
  // texts in the refusal tests do, while two or more pipes need it written.
  EXPECT_EQ(single.type, ConnectionType::kSeries);
  ASSERT_EQ(single.pipes.size(), 1u);
  EXPECT_EQ(at(single.pipes[0]), "3@63:10");
  EXPECT_EQ(single.save.kind, Save::Kind::kSection);
  EXPECT_EQ(single.save.number.text, "2");
  EXPECT_EQ(single.line, 62);

  ASSERT_TRUE(d.pipeline);
  EXPECT_EQ(at(d.pipeline->sections), "2@67:12");
  EXPECT_EQ(at(d.pipeline->type), "1@68:8");
  EXPECT_EQ(at(d.pipeline->za), "2@69:6");
  EXPECT_EQ(at(d.pipeline->zb), "7@70:6");
  EXPECT_EQ(d.pipeline->line, 66);
}

// Numbers in every place a number stands: a key of a table, of an inline table, of an inline table
// in an array, and an array item; each followed by another ending of a TOML value.
const char* const kLiterals =
    "[[segment]]\n"
    "number = +4\n"
    "z1 = 0.10\n"
    "z2 = 1e-3# no blank before the comment\n"
    "p1 = -5\n"
    "p2 = 1E+5\n"
    "pipes = [ { length = 2.50, diameter = 1e05, roughness = 0.01 } ]\n"
    "resistances = [{zeta=7,diameter=0.5}]\n"
    "liquid = { density = 1000, viscosity = 0.01, largest_flow = 10\t}\n"
    "\n"
    "[[connection]]\n"
    "type = \"parallel\"\n"
    "pipes = [4,+5 ,\t6]\n"
    "save = { segment = 30.5, status = -2 }\n"
    "bound = 42.5\n"
    "\n"
    "[pipeline]\n"
    "sections = 2\n"
    "type = 2.0\n"
    "za = -0.0\n"
    "zb = -3.75";  // the end of the text ends the last value

// Shared by three runs over the same text, with different line ends and with a byte order mark, so
// none of these may shift a line, a column or a literal. It returns void because of the ASSERT
// checks. A failed one leaves only this function, and the calling test goes on with its next run.
void expectLiteralsKept(const Description& d) {
  ASSERT_EQ(d.segments.size(), 1u);
  const pipeline::Segment& s = d.segments[0];
  EXPECT_EQ(at(s.number), "+4@2:10");
  EXPECT_EQ(s.number.value, 4);
  EXPECT_EQ(at(s.z1), "0.10@3:6");
  // The suffix L matters: 0.1 has no exact binary form, so where long double is wider than double,
  // the double 0.1 is a different number from the one expected here. Values such as 2.5 or -3.75
  // are exact and are compared without it.
  EXPECT_EQ(s.z1.value, 0.1L);
  EXPECT_EQ(at(s.z2), "1e-3@4:6");
  EXPECT_EQ(s.z2.value, 1e-3L);
  EXPECT_EQ(at(s.p1), "-5@5:6");
  // The sign belongs to the literal and to its column: "-5" starts at column 6, where the minus
  // stands. A leading plus is kept in the text as well and has no effect on the value, as with the
  // segment number "+4".
  EXPECT_EQ(s.p1.value, -5);
  EXPECT_EQ(at(s.p2), "1E+5@6:6");
  EXPECT_EQ(s.p2.value, 100000);
  ASSERT_EQ(s.pipes.size(), 1u);
  EXPECT_EQ(at(s.pipes[0].length), "2.50@7:22");
  EXPECT_EQ(s.pipes[0].length.value, 2.5);
  // "1e05" and the earlier "1E+5" have the same value, 100000, but keep their different spellings.
  // A text rebuilt from the value would lose this.
  EXPECT_EQ(at(s.pipes[0].diameter), "1e05@7:39");
  EXPECT_EQ(s.pipes[0].diameter.value, 100000);
  EXPECT_EQ(at(s.pipes[0].roughness), "0.01@7:57");
  EXPECT_EQ(s.pipes[0].roughness.value, 0.01L);
  ASSERT_EQ(s.resistances.size(), 1u);
  EXPECT_EQ(at(s.resistances[0].zeta), "7@8:22");
  EXPECT_EQ(at(s.resistances[0].diameter), "0.5@8:33");
  EXPECT_EQ(at(s.liquid.largestFlow), "10@9:61");

  ASSERT_EQ(d.connections.size(), 1u);
  const pipeline::Connection& c = d.connections[0];
  ASSERT_EQ(c.pipes.size(), 3u);
  // The line is "pipes = [4,+5 ,<tab>6]". The opening part takes 9 characters, so 4 stands at 10
  // and +5 at 12. A blank, a comma and the tab fill 14 to 16, which puts 6 at 17: a tab counts as
  // one column and is not widened to a tab stop.
  EXPECT_EQ(at(c.pipes[0]), "4@13:10");
  EXPECT_EQ(at(c.pipes[1]), "+5@13:12");
  EXPECT_EQ(at(c.pipes[2]), "6@13:17");
  EXPECT_EQ(at(c.save.number), "30.5@14:20");
  // The value stays 30.5, although the number of a new segment is a whole one of at most 30.
  // Rounding is part of the range check, where 30.5 goes to the even 30 and passes. It does not
  // change the number that is kept.
  EXPECT_EQ(c.save.number.value, 30.5);
  EXPECT_EQ(at(c.save.status), "-2@14:35");
  ASSERT_TRUE(c.bound);
  EXPECT_EQ(at(*c.bound), "42.5@15:9");

  ASSERT_TRUE(d.pipeline);
  EXPECT_EQ(at(d.pipeline->type), "2.0@19:8");
  EXPECT_EQ(at(d.pipeline->za), "-0.0@20:6");
  // Comparing with -0.0 would prove nothing, since -0.0 == 0.0 is true in floating point. Only the
  // sign bit shows that the minus was carried into the value.
  EXPECT_TRUE(std::signbit(d.pipeline->za.value));
  // This literal ends at the end of the text, with no line break after it, so finding where it
  // stops must not depend on one.
  EXPECT_EQ(at(d.pipeline->zb), "-3.75@21:6");
  EXPECT_EQ(d.pipeline->zb.value, -3.75);
}

TEST(DescriptionTest, KeepsEveryLiteralAsWritten) { expectLiteralsKept(parsed(kLiterals)); }

TEST(DescriptionTest, KeepsLiteralsWithCrLfLineEndsAndAByteOrderMark) {
  std::string text;
  for (const char* p = kLiterals; *p != '\0'; ++p) {
    // The carriage return goes in front of the line feed, which gives CR LF. It stands after the
    // last character of its line, so the columns expected for the plain text stay right, and it
    // must not end up as part of a literal.
    if (*p == '\n') text += '\r';
    text += *p;
  }
  expectLiteralsKept(parsed(text));
  expectLiteralsKept(parsed("\xEF\xBB\xBF" + text));
  // The mark is no column of the first line.
  const Description d =
      parsed("\xEF\xBB\xBFpipeline = { sections = 2, type = 1, za = 0.10, zb = -5 }\r\n");
  // The shared text has no number on its first line, so it can't show what the mark does to
  // columns there; this one-line text can. Counted from the p of "pipeline", 0.10 starts at column
  // 43. It would be 44 with the mark counted as one character and 46 with its three bytes.
  ASSERT_TRUE(d.pipeline);
  EXPECT_EQ(at(d.pipeline->za), "0.10@1:43");
  EXPECT_EQ(at(d.pipeline->zb), "-5@1:54");
}

// Columns count characters: a number after a Cyrillic key on its line is found at its place,
// and so is an unknown key after it.
TEST(DescriptionTest, CountsColumnsInCharacters) {
  // The five Cyrillic letters take two bytes each in UTF-8, so the number at column 37 starts at
  // byte 42. The unknown key comes earlier on the line, yet the refusal is about the number: a bad
  // literal in a key that the reader takes is reported before keys it does not know.
  EXPECT_EQ(refusal("segment = [ { \"длина\" = 1, number = 1_0 } ]"),
            "calc.toml:1:37: '1_0': a typed answer has no digit separators '_'");
  EXPECT_EQ(refusal("segment = [ { number = 1, \"длина\" = 1, \"ширина\" = 1 } ]"),
            "calc.toml:1:27: unknown key 'длина' in segment 1");
}

// The two segments give their liquid in the two ways TOML offers: an inline table, and a
// [segment.liquid] header, which belongs to the last [[segment]] above it. Each gives only some of
// the keys, and different ones, so a merge that swapped whole tables instead of single keys would
// show. Both have an empty list of pipes, which is allowed; an empty list of resistances is not.
const char* const kTwoSegments =
    "[liquid]\n"
    "density = 1000\n"
    "viscosity = 0.01\n"
    "largest_flow = 10\n"
    "bundle = 2\n"
    "\n"
    "[[segment]]\n"
    "number = 1\n"
    "z1 = 0\nz2 = 0\np1 = 0\np2 = 0\n"
    "pipes = []\n"
    "resistances = [ { zeta = 1, diameter = 50 } ]\n"
    "liquid = { density = 850, bundle = 3 }\n"
    "\n"
    "[[segment]]\n"
    "number = 2\n"
    "z1 = 0\nz2 = 0\np1 = 0\np2 = 0\n"
    "pipes = []\n"
    "resistances = [ { zeta = 1, diameter = 50 } ]\n"
    "[segment.liquid]\n"
    "viscosity = 0.05\n";

TEST(DescriptionTest, TakesEachLiquidKeyFromTheSegmentElseFromTheCommonLiquid) {
  const Description d = parsed(kTwoSegments);
  ASSERT_EQ(d.segments.size(), 2u);
  // Segment 1 replaces density (1000 by 850) and bundle (2 by 3) and takes viscosity 0.01 and
  // largest flow 10 from [liquid]. Segment 2 replaces only viscosity, 0.01 by 0.05. The bundle of
  // 2 it inherits is the written one, so the default of 1 is used only when neither place gives a
  // bundle.
  EXPECT_EQ(answers(d.segments[0]), "1 | 0 0 0 0 | | 1/50 | 850 0.01 10 3");
  EXPECT_EQ(answers(d.segments[1]), "2 | 0 0 0 0 | | 1/50 | 1000 0.05 10 2");
  EXPECT_EQ(at(d.segments[0].liquid.bundle), "3@15:36");
  EXPECT_EQ(at(d.segments[1].liquid.bundle), "2@5:10");
  EXPECT_EQ(at(d.segments[1].liquid.viscosity), "0.05@26:13");
}

TEST(DescriptionTest, NeedsNoCommonLiquidWhereEverySegmentGivesItsOwn) {
  const Description d = parsed(
      "[[segment]]\nnumber = 7\nz1 = 0\nz2 = 0\np1 = 0\np2 = 0\npipes = []\n"
      "resistances = [ { zeta = 1, diameter = 50 } ]\n"
      "liquid = { density = 850, viscosity = 0.05, largest_flow = 12 }\n");
  EXPECT_FALSE(d.liquid);
  ASSERT_EQ(d.segments.size(), 1u);
  EXPECT_EQ(answers(d.segments[0]), "7 | 0 0 0 0 | | 1/50 | 850 0.05 12 1");
  EXPECT_EQ(d.segments[0].liquid.bundle.line, 0);
}

// Any one of the three kinds of element makes a complete description. The pipes 11, 12 and 13 name
// segments that this text does not describe, and it is still read: the numbers are checked for
// their range, not looked up among the described segments.
TEST(DescriptionTest, ReadsADescriptionOfOnlyConnectionsOrOnlyThePipeline) {
  const Description joins = parsed(
      "[[connection]]\ntype = \"diverging\"\npipes = [11, 12, 13]\n"
      "save = { segment = -1, status = 3 }\nbound = 0.5\n"
      "[[connection]]\ntype = \"converging\"\npipes = [1, 2, 3, 4]\nsave = { section = 15 }\n");
  EXPECT_TRUE(joins.segments.empty());
  ASSERT_EQ(joins.connections.size(), 2u);
  EXPECT_EQ(joins.connections[0].type, ConnectionType::kDiverging);
  // A new segment number may be below 0, unlike the numbers of described segments and of pipes,
  // which start at 1. The other connection uses both upper limits: four pipes and section 15.
  EXPECT_EQ(at(joins.connections[0].save.number), "-1@4:20");
  EXPECT_EQ(at(joins.connections[0].save.status), "3@4:33");
  EXPECT_EQ(joins.connections[1].type, ConnectionType::kConverging);
  EXPECT_EQ(joins.connections[1].pipes.size(), 4u);
  EXPECT_FALSE(joins.pipeline);

  const Description lay = parsed("[pipeline]\nsections = 3\ntype = 1\nza = 0\nzb = 0\n");
  EXPECT_TRUE(lay.connections.empty());
  ASSERT_TRUE(lay.pipeline);
  EXPECT_EQ(lay.pipeline->sections.value, 3);
}

// A valid segment 4 without its liquid; the cases below change one piece of it.
const std::string kSegment =
    "[[segment]]\n"                                                     // 1
    "number = 4\n"                                                      // 2
    "z1 = 0\n"                                                          // 3
    "z2 = 10\n"                                                         // 4
    "p1 = 500\n"                                                        // 5
    "p2 = 100\n"                                                        // 6
    "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]\n"  // 7
    "resistances = [ { zeta = 2, diameter = 100 } ]\n";                 // 8
const std::string kLiquid = "[liquid]\ndensity = 1000\nviscosity = 0.01\nlargest_flow = 10\n";

// `text` with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // A `from` that is not found is recorded as a failure. Without this, a case whose pattern no
  // longer fits the base text would run on the unchanged, valid text, and a check that expects
  // "read" would pass without testing its value.
  const std::size_t i = text.find(from);
  EXPECT_NE(i, std::string::npos) << from;
  if (i != std::string::npos) text.replace(i, from.size(), to);
  return text;
}

// kSegment with its first `from` replaced by `to`, followed by [liquid].
std::string segmentWith(const std::string& from, const std::string& to) {
  // The liquid goes last, so a change in the segment leaves the lines in front of it alone. Only
  // the first match is replaced: "diameter = 100," changes the pipe, and a case about the diameter
  // of the resistance has to include "zeta = 2" in its pattern.
  return replaced(kSegment, from, to) + kLiquid;
}

// A 'pipes' line of `count` pipes, each 34 characters after the 9 of "pipes = [".
std::string pipes(int count) {
  // The fixed width makes the place of an item too many easy to work out: the eleventh pipe starts
  // at 9 + 10 * 34 + 1 = 350. The comma left after the last item is valid in a TOML array.
  std::string line = "pipes = [";
  for (int i = 0; i < count; ++i) line += "{length=1,diameter=2,roughness=3},";
  return line + "]";
}

// A 'resistances' line of `count` resistances, each 20 characters after the 15 of
// "resistances = [".
std::string resistances(int count) {
  // Likewise the twenty-first resistance starts at 15 + 20 * 20 + 1 = 416, the column expected
  // where the limit of 20 is passed.
  std::string line = "resistances = [";
  for (int i = 0; i < count; ++i) line += "{zeta=1,diameter=2},";
  return line + "]";
}

// A connection with the given lines, after a line of its header.
std::string connectionOf(const std::string& lines) { return "[[connection]]\n" + lines; }

const std::string kPipeline = "[pipeline]\nsections = 2\ntype = 1\nza = 10\nzb = 25\n";

std::string pipelineWith(const std::string& from, const std::string& to) {
  return replaced(kPipeline, from, to);
}

// One row of a table of refusals: a whole description and the one error it must give. Reading
// stops at the first error, so a text with several mistakes also fixes which of them is reported.
struct RefusalCase {
  std::string text;
  std::string expected;  // print form of the error
};

void expectRefusals(const std::vector<RefusalCase>& cases) {
  for (const RefusalCase& c : cases) {
    // The trace adds the description to the message of a failed check, since the line number in
    // this loop is the same for all cases. The check is not a fatal one, so the cases after a
    // failure still run.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(refusal(c.text), c.expected);
  }
}

// toml++ places some of its errors where it stopped reading: just after the literal.
TEST(DescriptionErrorTest, SyntaxErrorsKeepTheTomlReadersPositionAndMessage) {
  // These messages are toml++'s own wording, so a change of that library can break this test with
  // no change in the reader. In "sections = 02" the literal takes columns 12 and 13 and the error
  // is at 14; a redefined key is placed at its second value, column 12. 1e400 fails here because
  // it exceeds a double; 1e307 does not, and so gets as far as the reader's own checks below.
  expectRefusals({
      {"[pipeline]\nsections = 02\n",
       "calc.toml:2:14: Error while parsing decimal integer: leading zeroes are prohibited"},
      {"[pipeline]\nsections = 2\nsections = 3\n",
       "calc.toml:3:12: Error while parsing key-value pair: cannot redefine existing integer "
       "'sections'"},
      {"[liquid]\ndensity = 1e400\n",
       "calc.toml:2:16: Error while parsing floating-point: '1e400' could not be interpreted as "
       "a value"},
      {"[pipeline\n", "calc.toml:1:10: Error while parsing table header: expected ']', saw '\\n'"},
  });
}

TEST(DescriptionErrorTest, LiteralsThatATypedAnswerReadsOtherwise) {
  // All these literals are valid TOML, so the reader has to refuse them by their written form:
  // 0x4, 0o4 and 0b100 all mean 4, a good segment number. The exponent is judged as a number, so
  // "0307" counts as 307. 1e307 is beyond single precision too, but the message about the exponent
  // comes first.
  expectRefusals({
      {segmentWith("z2 = 10", "z2 = 1_000"),
       "calc.toml:4:6: '1_000': a typed answer has no digit separators '_'"},
      {segmentWith("z2 = 10", "z2 = 1.5e1_0"),
       "calc.toml:4:6: '1.5e1_0': a typed answer has no digit separators '_'"},
      {segmentWith("number = 4", "number = 0x4"),
       "calc.toml:2:10: '0x4': a typed answer has no 0x, 0o or 0b prefix; write it in decimal"},
      {segmentWith("number = 4", "number = 0o4"),
       "calc.toml:2:10: '0o4': a typed answer has no 0x, 0o or 0b prefix; write it in decimal"},
      {segmentWith("number = 4", "number = 0b100"),
       "calc.toml:2:10: '0b100': a typed answer has no 0x, 0o or 0b prefix; write it in decimal"},
      {segmentWith("p1 = 500", "p1 = inf"), "calc.toml:5:6: 'inf' is no number that can be typed"},
      {segmentWith("p1 = 500", "p1 = -inf"),
       "calc.toml:5:6: '-inf' is no number that can be typed"},
      {segmentWith("p1 = 500", "p1 = +nan"),
       "calc.toml:5:6: '+nan' is no number that can be typed"},
      {segmentWith("p1 = 500", "p1 = 1e307"),
       "calc.toml:5:6: '1e307': a typed answer reads an exponent beyond +-306 as 0"},
      {segmentWith("p1 = 500", "p1 = 5E-0307"),
       "calc.toml:5:6: '5E-0307': a typed answer reads an exponent beyond +-306 as 0"},
  });
  // The largest written exponent is read.
  EXPECT_EQ(refusal(segmentWith("p1 = 500", "p1 = 1e-306")), "read");
}

TEST(DescriptionErrorTest, NumbersBeyondTheRangesTheDialogueStores) {
  // The limit is decided after rounding to single precision. The largest single is about
  // 3.4028235e38, and values from about 3.40282357e38 on round up out of the range, so
  // 3.40282357e38 is refused and 3.40282356e38 is read. Whole numbers are rounded to the nearest,
  // halves to the even one, and must fit 16 bits before the narrower limits of their key are
  // checked.
  expectRefusals({
      {segmentWith("z1 = 0", "z1 = 1e39"),
       "calc.toml:3:6: '1e39' is beyond the single-precision range"},
      {segmentWith("z1 = 0", "z1 = -3.40282357e38"),
       "calc.toml:3:6: '-3.40282357e38' is beyond the single-precision range"},
      {segmentWith("number = 4", "number = 32768"),
       "calc.toml:2:10: '32768' is beyond the whole numbers -32768 ... 32767"},
      // 32767.5 rounds to the even 32768.
      {segmentWith("number = 4", "number = 32767.5"),
       "calc.toml:2:10: '32767.5' is beyond the whole numbers -32768 ... 32767"},
      // -32768.5 rounds to the even -32768, a whole number but no segment number.
      {segmentWith("number = 4", "number = -32768.5"),
       "calc.toml:2:10: segment number '-32768.5' (-32768 when rounded) is outside 1 ... 30"},
      {kLiquid + "bundle = 40000\n",
       "calc.toml:5:10: '40000' is beyond the whole numbers -32768 ... 32767"},
  });
  // Just above the largest single, but rounding down to it.
  EXPECT_EQ(refusal(segmentWith("z1 = 0", "z1 = 3.40282356e38")), "read");
}

TEST(DescriptionErrorTest, KeysUnknownMissingOrOfTheWrongType) {
  // A misspelt key is reported as unknown, not as the missing one it stands for: "lenght" leaves
  // the pipe without a length, but the misspelling is what has to be corrected. Of two unknown
  // keys the first in the text is named, velocity before bundle. A missing key has no place, so
  // the error points at its table: the header at 1:1, or the brace of an inline table, as at 7:11.
  // A segment without a number is called just "segment".
  expectRefusals({
      {segmentWith("length", "lenght"),
       "calc.toml:7:13: unknown key 'lenght' in segment 4, pipe 1"},
      {segmentWith("p2 = 100\n", "p2 = 100\nvelocity = 1\nbundle = 1\n"),
       "calc.toml:7:1: unknown key 'velocity' in segment 4"},
      {segmentWith("zeta = 2, ", "zeta = 2, d = 1, "),
       "calc.toml:8:29: unknown key 'd' in segment 4, resistance 1"},
      {"[segments]\n", "calc.toml:1:2: unknown key 'segments' in the description"},
      {kLiquid + "velocity = 3\n", "calc.toml:5:1: unknown key 'velocity' in liquid"},
      {segmentWith("z2 = 10\n", ""), "calc.toml:1:1: segment 4: missing 'z2'"},
      {segmentWith("number = 4\n", ""), "calc.toml:1:1: segment: missing 'number'"},
      {segmentWith(", roughness = 0.1", ""),
       "calc.toml:7:11: segment 4, pipe 1: missing 'roughness'"},
      {segmentWith("resistances = [ { zeta = 2, diameter = 100 } ]\n", ""),
       "calc.toml:1:1: segment 4: missing 'resistances'"},
      {"[liquid]\ndensity = 1000\nlargest_flow = 10\n",
       "calc.toml:1:1: liquid: missing 'viscosity'"},
      {kSegment, "calc.toml:1:1: segment 4: missing 'density' (in its liquid or in [liquid])"},
      {kSegment + "liquid = { density = 1000, viscosity = 0.01 }\n",
       "calc.toml:1:1: segment 4: missing 'largest_flow' (in its liquid or in [liquid])"},
      // A text is a number with its unit.
      {segmentWith("z1 = 0", "z1 = \"0\""),
       "calc.toml:3:6: '0' gives no unit: write the number bare, without quotes, in m, or with "
       "one of the units of an elevation or head: m"},
      {segmentWith("z1 = 0", "z1 = true"), "calc.toml:3:6: 'z1' must be a number"},
      {"[liquid]\ndensity = 1979-05-27\n", "calc.toml:2:11: 'density' must be a number"},
      {segmentWith("pipes = [", "pipes = [ 5, "),
       "calc.toml:7:11: 'pipes' must hold tables { length, diameter, roughness }"},
      {segmentWith("resistances = [ {", "resistances = [ [] , {"),
       "calc.toml:8:17: 'resistances' must hold tables { zeta, diameter }"},
      {segmentWith("pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]", "pipes = 1"),
       "calc.toml:7:9: 'pipes' must be an array"},
      {kSegment + "liquid = 850\n" + kLiquid, "calc.toml:9:10: 'liquid' must be a table"},
      {"liquid = [1]\n", "calc.toml:1:10: 'liquid' must be a table"},
      {"[segment]\nnumber = 1\n",
       "calc.toml:1:1: 'segment' must be an array of tables: write "
       "[[segment]]"},
      {"connection = [ 1 ]\n",
       "calc.toml:1:16: 'connection' must be an array of tables: write [[connection]]"},
      {"[[pipeline]]\nsections = 2\n", "calc.toml:1:1: 'pipeline' must be a table"},
  });
}

TEST(DescriptionErrorTest, SegmentsOutOfTheDialoguesRange) {
  const std::string onePipe = "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]";
  const std::string oneResistance = "resistances = [ { zeta = 2, diameter = 100 } ]";
  expectRefusals({
      {segmentWith("number = 4", "number = 0"),
       "calc.toml:2:10: segment number '0' is outside 1 ... 30"},
      {segmentWith("number = 4", "number = 31"),
       "calc.toml:2:10: segment number '31' is outside 1 ... 30"},
      {segmentWith("number = 4", "number = 0.5"),
       "calc.toml:2:10: segment number '0.5' (0 when rounded) is outside 1 ... 30"},
      {segmentWith("number = 4", "number = 30.51"),
       "calc.toml:2:10: segment number '30.51' (31 when rounded) is outside 1 ... 30"},
      {segmentWith(onePipe, pipes(11)), "calc.toml:7:350: segment 4: more than 10 pipes"},
      {segmentWith(oneResistance, "resistances = []"),
       "calc.toml:8:15: segment 4: no resistances; the dialogue asks at least one"},
      {segmentWith(oneResistance, resistances(21)),
       "calc.toml:8:416: segment 4: more than 20 resistances"},
      {kSegment + kLiquid + replaced(kSegment, "number = 4", "number = 4.0"),
       "calc.toml:14:10: segment 4 is described twice (first at line 1)"},
  });
  // The dialogue's own edges: 30.5 is stored as 30, ten pipes and twenty resistances fit.
  EXPECT_EQ(refusal(segmentWith("number = 4", "number = 30.5")), "read");
  // Exactly ten pipes, the most that are allowed. Together with the refusal of eleven this fixes
  // the limit from both sides.
  EXPECT_EQ(refusal(segmentWith(onePipe, pipes(10))), "read");
  EXPECT_EQ(refusal(segmentWith(oneResistance, resistances(20))), "read");
}

// The values that segcurve's model will refuse are refused at their place, in the words of the
// calculation library's checks: a pipe of -200 mm and one of -1500 m, a diameter or roughness that
// the segment data file holds as 0, a diameter behind a resistance of 0 or below, a liquid that no
// liquid is (below 0) and a bundle of no chain. Their edges read: a length of 0, the smallest
// roughness the file keeps, 0.001 mm.
TEST(DescriptionErrorTest, ValuesThatSegcurveRefuses) {
  // The error number depends on the value: a pipe measure below 0 gives 5, one that is 0 or is
  // stored as 0 gives 11. A text with a unit is converted before the check, so "-0.2 m" is
  // reported as -200 mm at the place of the text. A bundle is rounded first, -1.6 to -2, and is
  // refused with 5 even when it is 0. An error in the segment's own liquid names the segment; one
  // in [liquid] does not.
  expectRefusals({
      {segmentWith("diameter = 100,", "diameter = -200,"),
       "calc.toml:7:39: segment 4, pipe 1: the diameter -200 mm is not above 0: segcurve will "
       "refuse it (error 5)"},
      {segmentWith("length = 1000", "length = -1500"),
       "calc.toml:7:22: segment 4, pipe 1: the length -1500 m is below 0: segcurve will refuse it "
       "(error 5)"},
      {segmentWith("diameter = 100,", "diameter = 0,"),
       "calc.toml:7:39: segment 4, pipe 1: the diameter 0 mm is not above 0: segcurve will refuse "
       "it (error 11)"},
      {segmentWith("diameter = 100,", "diameter = 0.0004,"),
       "calc.toml:7:39: segment 4, pipe 1: the diameter 0.0004 mm is stored as 0 (0.0005 mm and "
       "less is): segcurve will refuse it (error 11)"},
      {segmentWith("diameter = 100,", "diameter = \"-0.2 m\","),
       "calc.toml:7:39: segment 4, pipe 1: the diameter -200 mm is not above 0: segcurve will "
       "refuse it (error 5)"},
      {segmentWith("roughness = 0.1", "roughness = 0"),
       "calc.toml:7:56: segment 4, pipe 1: the roughness 0 mm is stored as 0 (0.0005 mm and less "
       "is): segcurve will refuse it (error 11); the smoothest pipes have about 0.0015 mm"},
      {segmentWith("roughness = 0.1", "roughness = 0.0005"),
       "calc.toml:7:56: segment 4, pipe 1: the roughness 0.0005 mm is stored as 0 (0.0005 mm and "
       "less is): segcurve will refuse it (error 11); the smoothest pipes have about 0.0015 mm"},
      {segmentWith("roughness = 0.1", "roughness = -0.1"),
       "calc.toml:7:56: segment 4, pipe 1: the roughness -0.1 mm is below 0: segcurve will refuse "
       "it (error 5)"},
      {segmentWith("zeta = 2, diameter = 100", "zeta = 2, diameter = -100"),
       "calc.toml:8:40: segment 4, resistance 1: the diameter behind it, -100 mm, is not above 0: "
       "segcurve will refuse it (error 5)"},
      {segmentWith("zeta = 2, diameter = 100", "zeta = 2, diameter = 0"),
       "calc.toml:8:40: segment 4, resistance 1: the diameter behind it, 0 mm, is not above 0: "
       "segcurve will refuse it (error 11)"},
      {replaced(kSegment + kLiquid, "density = 1000", "density = -1000"),
       "calc.toml:10:11: liquid: the density -1000 kg/m3 is below 0: segcurve will refuse it "
       "(error 5)"},
      {replaced(kSegment + kLiquid, "viscosity = 0.01", "viscosity = -0.01"),
       "calc.toml:11:13: liquid: the viscosity -0.01 St is below 0: segcurve will refuse it "
       "(error 5)"},
      {replaced(kSegment + kLiquid, "largest_flow = 10", "largest_flow = -10"),
       "calc.toml:12:16: liquid: the largest flow rate -10 l/s is below 0: segcurve will refuse "
       "it (error 5)"},
      {replaced(kSegment + kLiquid, "largest_flow = 10", "largest_flow = 10\nbundle = 0"),
       "calc.toml:13:10: liquid: the bundle count 0 is below 1: segcurve will refuse it (error "
       "5)"},
      {replaced(kSegment, "resistances", "liquid = { bundle = -1.6 }\nresistances") + kLiquid,
       "calc.toml:8:21: segment 4, liquid: the bundle count -2 is below 1: segcurve will refuse "
       "it (error 5)"},
  });
  // A length of 0 is allowed, unlike a diameter or roughness of 0. The next two checks use 0.001
  // mm, which is not stored as 0, while 0.0005 mm was refused above.
  EXPECT_EQ(refusal(segmentWith("length = 1000", "length = 0")), "read");
  EXPECT_EQ(refusal(segmentWith("roughness = 0.1", "roughness = 0.001")), "read");
  EXPECT_EQ(refusal(segmentWith("diameter = 100,", "diameter = 0.001,")), "read");
  // The sign of zeta is not restricted; of a resistance only the diameter behind it must be above
  // 0.
  EXPECT_EQ(refusal(segmentWith("zeta = 2,", "zeta = -0.5,")), "read");
}

TEST(DescriptionErrorTest, ConnectionsOutOfTheDialoguesRange) {
  expectRefusals({
      {connectionOf("type = \"paralel\"\npipes = [1, 2]\nsave = { section = 1 }\n"),
       "calc.toml:2:8: connection type \"paralel\" is none of series, parallel, diverging, "
       "converging"},
      {connectionOf("type = 2\npipes = [1, 2]\nsave = { section = 1 }\n"),
       "calc.toml:2:8: 'type' must be a string"},
      {connectionOf("pipes = [1, 2]\nsave = { section = 1 }\n"),
       "calc.toml:1:1: connection 1: missing 'type'"},
      {connectionOf("type = \"parallel\"\npipes = [3]\nsave = { section = 1 }\n"),
       "calc.toml:2:8: connection 1: one pipe is computed as a series connection; its type can "
       "only be \"series\""},
      {connectionOf("type = \"series\"\npipes = []\nsave = { section = 1 }\n"),
       "calc.toml:3:9: connection 1: 'pipes' is empty"},
      {connectionOf("type = \"series\"\npipes = [1, 2, 3, 4, 5]\nsave = { section = 1 }\n"),
       "calc.toml:3:22: connection 1: more than 4 pipes"},
      {connectionOf("type = \"series\"\npipes = [1, 0.4]\nsave = { section = 1 }\n"),
       "calc.toml:3:13: connection 1: pipe number '0.4' (0 when rounded) is outside 1 ... 30"},
      {connectionOf("type = \"series\"\npipes = [1, -2]\nsave = { section = 1 }\n"),
       "calc.toml:3:13: connection 1: pipe number '-2' is outside 1 ... 30"},
      {connectionOf("type = \"series\"\npipes = [31, 1]\nsave = { section = 1 }\n"),
       "calc.toml:3:10: connection 1: pipe number '31' is outside 1 ... 30"},
      {connectionOf("type = \"series\"\npipes = [\"4\"]\nsave = { section = 1 }\n"),
       "calc.toml:3:10: 'pipes' must hold segment numbers"},
      {connectionOf("pipes = [1]\nsave = { section = 1 }\n") +
           connectionOf("pipes = [2]\nsave = { section = 16 }\n"),
       "calc.toml:6:20: section number '16' is outside 1 ... 15"},
      {connectionOf("pipes = [1]\nsave = { section = 0.5 }\n"),
       "calc.toml:3:20: section number '0.5' (0 when rounded) is outside 1 ... 15"},
      {connectionOf("pipes = [1]\nsave = { segment = 31 }\n"),
       "calc.toml:3:20: new segment number '31' is above 30"},
      {connectionOf("pipes = [1]\nsave = { segment = 5, status = 0 }\n"),
       "calc.toml:3:32: status '0' saves a section: write save = { section = m }"},
      {connectionOf("pipes = [1]\nsave = { segment = 5, status = -0.5 }\n"),
       "calc.toml:3:32: status '-0.5' (0 when rounded) saves a section: write save = { section = "
       "m }"},
      {connectionOf("pipes = [1]\nsave = { section = 1, status = 0 }\n"),
       "calc.toml:3:32: connection 1, save: 'status' goes only with 'segment'"},
      {connectionOf("pipes = [1]\nsave = { section = 1, segment = 5 }\n"),
       "calc.toml:3:8: connection 1, save: give either 'section' or 'segment', not both"},
      {connectionOf("pipes = [1]\nsave = { status = 1 }\n"),
       "calc.toml:3:8: connection 1, save: missing 'section' or 'segment'"},
      {connectionOf("pipes = [1]\nsave = { sektion = 1 }\n"),
       "calc.toml:3:10: unknown key 'sektion' in connection 1, save"},
      {connectionOf("pipes = [1]\nsave = 1\n"), "calc.toml:3:8: 'save' must be a table"},
      {connectionOf("pipes = [1]\n"), "calc.toml:1:1: connection 1: missing 'save'"},
      {connectionOf("type = \"series\"\npipes = [1, 2]\nsave = { section = 1 }\nbound = 3\n"),
       "calc.toml:5:9: connection 1: 'bound' is asked only for a parallel or a diverging "
       "connection"},
      {connectionOf("type = \"converging\"\npipes = [1, 2]\nsave = { section = 1 }\nbound = 3\n"),
       "calc.toml:5:9: connection 1: 'bound' is asked only for a parallel or a diverging "
       "connection"},
      {connectionOf("type = \"parallel\"\npipes = [1, 2]\nsave = { section = 1 }\nbound = 1e39\n"),
       "calc.toml:5:9: '1e39' is beyond the single-precision range"},
  });
  // A new segment number of 0 or below is "APP.BAS", as in the dialogue.
  EXPECT_EQ(refusal(connectionOf("pipes = [1]\nsave = { segment = -5 }\n")), "read");
}

TEST(DescriptionErrorTest, PipelineOutOfTheDialoguesRange) {
  // The count of sections is rounded before it is compared with 2 and 4: 4.51 becomes 5 and 1.49
  // becomes 1, both refused, while 4.5 becomes 4 and 1.5 becomes 2, both read. The type is handled
  // in the same way, so 2.51 becomes 3 and is refused.
  expectRefusals({
      {pipelineWith("sections = 2", "sections = 5"),
       "calc.toml:2:12: section count '5' is above 4"},
      {pipelineWith("sections = 2", "sections = 4.51"),
       "calc.toml:2:12: section count '4.51' (5 when rounded) is above 4"},
      // netcurve stops for a count of 1 or less, which would lay out a SOED2.BAS never meant.
      {pipelineWith("sections = 2", "sections = 1"),
       "calc.toml:2:12: section count '1' is below 2: a pipeline lays out 2 ... 4 sections"},
      {pipelineWith("sections = 2", "sections = 0"),
       "calc.toml:2:12: section count '0' is below 2: a pipeline lays out 2 ... 4 sections"},
      {pipelineWith("sections = 2", "sections = 1.49"),
       "calc.toml:2:12: section count '1.49' (1 when rounded) is below 2: a pipeline lays out 2 "
       "... 4 sections"},
      {pipelineWith("type = 1", "type = 3"), "calc.toml:3:8: pipeline type '3' is neither 1 nor 2"},
      {pipelineWith("type = 1", "type = 0"), "calc.toml:3:8: pipeline type '0' is neither 1 nor 2"},
      {pipelineWith("type = 1", "type = 2.51"),
       "calc.toml:3:8: pipeline type '2.51' (3 when rounded) is neither 1 nor 2"},
      {pipelineWith("za = 10\n", ""), "calc.toml:1:1: pipeline: missing 'za'"},
      {pipelineWith("zb = 25\n", "zb = 25\nzc = 1\n"),
       "calc.toml:6:1: unknown key 'zc' in pipeline"},
  });
  // 4.5 is stored as 4, 1.5 as 2.
  EXPECT_EQ(refusal(pipelineWith("sections = 2", "sections = 4.5")), "read");
  EXPECT_EQ(refusal(pipelineWith("sections = 2", "sections = 1.5")), "read");
  EXPECT_EQ(refusal(pipelineWith("type = 1", "type = 1.5")), "read");
}

TEST(DescriptionErrorTest, ADescriptionThatComputesNothing) {
  // With no element to point at, the error is placed at 1:1, even for an empty text. A valid
  // [liquid] alone is not enough, since it only serves segments, and empty arrays count as if they
  // were not there.
  const std::string nothing =
      "calc.toml:1:1: the description computes nothing: it needs a [[segment]], a [[connection]] "
      "or a [pipeline]";
  expectRefusals({{"", nothing},
                  {"# only a comment\n", nothing},
                  {kLiquid, nothing},
                  {"segment = []\nconnection = []\n", nothing}});
}

TEST(DescriptionErrorTest, AFileThatCannotBeRead) {
  const testsupport::TempDir dir;
  const pipeline::DescriptionResult missing = pipeline::readDescription("none.toml");
  ASSERT_TRUE(std::holds_alternative<DescriptionError>(missing));
  // A file that could not be opened has no place in it to report, so the print form leaves out
  // line and column. The reason after the colon is the system's own text for a file that does not
  // exist.
  EXPECT_EQ(pipeline::errorText(std::get<DescriptionError>(missing)),
            "none.toml: cannot be read: No such file or directory");

  // A folder does exist, so the system's message for a missing file would not fit, and the reader
  // is expected to give a reason of its own.
  std::filesystem::create_directory("folder.toml");
  const pipeline::DescriptionResult folder = pipeline::readDescription("folder.toml");
  ASSERT_TRUE(std::holds_alternative<DescriptionError>(folder));
  EXPECT_EQ(pipeline::errorText(std::get<DescriptionError>(folder)),
            "folder.toml: cannot be read: a folder, not a file of text");

  testsupport::writeBytes("calc.toml", "[pipeline]\nsections = 2\n");
  const pipeline::DescriptionResult refused = pipeline::readDescription("calc.toml");
  ASSERT_TRUE(std::holds_alternative<DescriptionError>(refused));
  const DescriptionError& error = std::get<DescriptionError>(refused);
  // The fields are checked one by one here, where other tests compare the joined print form: the
  // message holds neither the file name nor the position, which errorText adds. The text lacks
  // type, za and zb, and the first of them is the one reported, at the line of the [pipeline]
  // header.
  EXPECT_EQ(error.fileName, "calc.toml");
  EXPECT_EQ(error.line, 1);
  EXPECT_EQ(error.column, 1);
  EXPECT_EQ(error.message, "pipeline: missing 'type'");
}

}  // namespace
