// The program pipeline on its command line, in a temporary folder: the worked chain's files and
// table, the answers of --answers, the options, and a table of the ways a calculation fails, each
// explained in one line that names its place, with its exit status and the files it leaves.
#include "program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "datafiles/curve_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"
#include "testsupport/golden.h"
#include "testsupport/pipeline_run.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

using testsupport::Ran;
using testsupport::run;

// The names of the files in a folder, sorted ("" for a folder that does not exist).
std::string filesIn(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    names.insert(entry.path().filename().string());
  std::string s;
  for (const std::string& name : names) s += (s.empty() ? "" : " ") + name;
  return s;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The worked example segment 4 with its own liquid, on lines 1 ... 9, and a blank line 10.
const std::string kSegment4 =
    "[[segment]]\n"
    "number = 4\n"
    "z1 = 0\n"
    "z2 = 10\n"
    "p1 = 500\n"
    "p2 = 100\n"
    "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]\n"
    "resistances = [ { zeta = 2, diameter = 100 } ]\n"
    "liquid = { density = 1000, viscosity = 0.01, largest_flow = 10 }\n"
    "\n";

// Segment 4 alone as section 1 (from line 11 on).
const std::string kSection1 =
    "[[connection]]\n"
    "pipes = [4]\n"
    "save = { section = 1 }\n"
    "\n";

TEST(PipelineProgramTest, TheWorkedChainWritesTheChainsFilesAndPrintsThePipelineCurve) {
  const TempDir dir;
  const Ran r = run({"--out", "calc", PIPELINE_EXAMPLES "/chain.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string chain =
      "HPOT1.BAS HPOT2.BAS HPOT3.BAS HPOT4.BAS HPOT5.BAS HPTSUM.BAS SOED1.BAS SOED2.BAS "
      "trub1.bas trub2.bas trub3.bas trub4.bas";
  ASSERT_EQ(filesIn("calc"), chain);
  for (const auto& entry : fs::directory_iterator("calc")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(readBytes(entry.path()), testsupport::goldenBytes("chain/" + name)) << name;
  }
  // The rows checked by hand in tests/golden/chain/README.md.
  EXPECT_TRUE(r.out.starts_with(
      "HPTSUM.BAS: the required-head curve of the pipeline, 2 sections, distributing, Za = 2 m, "
      "Zb = 7 m\n\n   I     Q (l/s)   Hpotr (m)   Hrasp (m)\n"))
      << r.out;
  EXPECT_NE(r.out.find("\n  11      5.0000     33.6005     27.5616\n"), std::string::npos);
  // The static head at zero flow in its parts, by the rule of Za and Zb: Zb - Za is the feed
  // line's rise, section 1 counts the last pipe's 10 m and its 100 kPa.
  EXPECT_NE(r.out.find("\n  21     10.0000     56.1225      5.0395\n\n"
                       "The static head at zero flow (row 1, Q = 0 l/s): Hpotr = 25.1937 m, of "
                       "which\n"
                       "     20.1937 m  section 1's required head at its first row\n"
                       "     10.0000 m    of it the rise that section 1 counts\n"
                       "     10.1937 m    of it the pressure head at its far end (segment 4's p2 "
                       "= 100 kPa)\n"
                       "      0.0000 m    of it head losses and velocity heads at next to no "
                       "flow\n"
                       "      0.0000 m  the head loss of section 2 at that flow\n"
                       "      5.0000 m  zb - za, the rise that no section counts\n"
                       "\n12 files written in " +
                       fs::absolute("calc").string() +
                       ":\n  trub1.bas HPOT1.BAS trub2.bas HPOT2.BAS trub3.bas HPOT3.BAS "
                       "trub4.bas\n  HPOT4.BAS HPOT5.BAS SOED1.BAS SOED2.BAS HPTSUM.BAS\n"),
            std::string::npos)
      << r.out;
}

// The converging example: in both of its connections the total flow into the node rises row by
// row as the node's head falls, every branch being read on its own curve.
TEST(PipelineProgramTest, TheConvergingExamplesTotalFlowRisesAsTheHeadFalls) {
  const TempDir dir;
  const Ran r = run({"--quiet", "--out", "calc", PIPELINE_EXAMPLES "/converging.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const datafiles::Curve& c :
       {datafiles::readSectionFile("calc/SOED1.BAS"), datafiles::readCurveFile("calc/HPOT7.BAS")}) {
    ASSERT_EQ(c.Nint, 20);
    for (int i = 2; i <= c.Nint + 1; ++i) {
      EXPECT_LT(c.Hrasp(i), c.Hrasp(i - 1)) << "row " << i;
      EXPECT_GT(c.Q(i), c.Q(i - 1)) << "row " << i;
    }
  }
}

// The worked chain with the feed line (section 2) computed only up to 8 l/s: rows 18 ... 21 of
// section 1 lie beyond it. HPTSUM.BAS keeps their 0 as netcurve writes it; the table says
// instead that they are not computed, and standard error says why and what to do; exit status 0.
TEST(PipelineProgramTest, RowsBeyondASectionsCurveAreMarkedAndExplained) {
  const TempDir dir;
  writeBytes("chain8.toml",
             replaced(readBytes(PIPELINE_EXAMPLES "/chain.toml"), "liquid = { largest_flow = 12 }",
                      "liquid = { largest_flow = 8 }"));
  const Ran r = run({"--out", "calc", "chain8.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "pipeline: pipeline (line 66): note: rows 18 ... 21 of HPTSUM.BAS (8.5 ... 10 l/s) lie "
            "beyond the curve of section 2, which ends at 8 l/s: their Hpotr and Hrasp of 0 are "
            "not computed heads; compute section 2's segments with a largest flow rate of at "
            "least 10 l/s\n");
  EXPECT_NE(r.out.find("\n  17      8.0000     45.4309     15.7312\n"
                       "  18      8.5000   not computed: beyond the curve of section 2\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n  21     10.0000   not computed: beyond the curve of section 2\n\n"),
            std::string::npos)
      << r.out;
  const datafiles::Curve written = datafiles::readPipelineFile("calc/HPTSUM.BAS");
  for (int I = 18; I <= 21; ++I) {
    EXPECT_EQ(written.Hpotr(I), 0) << I;
    EXPECT_EQ(written.Hrasp(I), 0) << I;
  }
}

// Two branches rising 5 m, combined in parallel and saved as segment 5, then used upstream in a
// series: the connection segment file keeps no elevations, so the 5 m drop out of the series, as
// the note on saving says. The same series with branch a itself as the upstream pipe counts them:
// at the first row, where the head losses are next to nothing, its required head is 5 m higher.
TEST(PipelineProgramTest, ARiseThatASavedConnectionLosesIsNoted) {
  const TempDir dir;
  const std::string branch =
      "z1 = 0\nz2 = 5\np1 = 0\np2 = 0\n"
      "pipes = [ { length = 500, diameter = 80, roughness = 0.1 } ]\n"
      "resistances = [ { zeta = 3, diameter = 80 } ]\n";
  writeBytes("calc.toml",
             "[liquid]\ndensity = 1000\nviscosity = 0.01\nlargest_flow = 10\n"  // 1 ... 4
             "[[segment]]\nnumber = 1\n" +
                 branch +                                // 5 ... 12
                 "[[segment]]\nnumber = 2\n" + branch +  // 13 ... 20
                 "[[segment]]\nnumber = 4\nz1 = 0\nz2 = 10\np1 = 500\np2 = 100\n"
                 "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]\n"
                 "resistances = [ { zeta = 2, diameter = 100 } ]\n"  // 21 ... 28
                 "[[connection]]\ntype = \"parallel\"\npipes = [1, 2]\nsave = { segment = 5 }\n"
                 "[[connection]]\ntype = \"series\"\npipes = [4, 5]\nsave = { section = 1 }\n"
                 "[[connection]]\ntype = \"series\"\npipes = [4, 1]\nsave = { section = 2 }\n");
  const Ran r = run({"--quiet", "--out", "calc", "calc.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "pipeline: connection 1 (line 29): note: the parallel connection's Hpotr and Hrasp "
            "count pipe 1's rise of 5 m twice (in pipe 1's first-row heads, and again as Z2 - "
            "Z1): as section 1, or as pipe 1 of a series, its required head is 5 m too high; take "
            "the 5 m off netcurve's Zb - Za\n"
            "pipeline: connection 1 (line 29): note: HPOT5.BAS does not keep this connection's "
            "rise of 5 m (its last line holds words where a segment's curve file "
            "holds the elevations, read back as 0): where segment 5, or a connection that holds "
            "it as pipe 1, is used upstream in a series connection (pipe 2 or 3), add the 5 m to "
            "netcurve's Zb - Za instead\n");
  const datafiles::Curve lost = datafiles::readSectionFile("calc/SOED1.BAS");
  const datafiles::Curve counted = datafiles::readSectionFile("calc/SOED2.BAS");
  EXPECT_NEAR(counted.Hpotr(1) - lost.Hpotr(1), 5, 0.001);
}

// Za and Zb by the rule: netcurve adds Zb - Za and the head losses of sections 2 ... 4 to section
// 1's required head, which counts section 1's own rise. The shipped examples keep it and nothing
// is said; a Zb at the far end of a rising section 1 counts that rise twice, and a Zb - Za that is
// not the rise of the feed sections is off by the difference: each is a warning that names zb and
// says by how much the static head is off; the exit status stays 0.
TEST(PipelineProgramTest, ZaAndZbAreCheckedAgainstTheSectionsOwnElevations) {
  const std::string series = readBytes(PIPELINE_EXAMPLES "/series.toml");
  const std::string chain = readBytes(PIPELINE_EXAMPLES "/chain.toml");
  struct Case {
    const char* what;
    std::string text;
    std::string err;
  };
  const Case cases[] = {
      {"the series example", series, ""},
      {"the worked chain", chain, ""},
      {"the series example with Zb at the far end of its rising section 1",
       replaced(replaced(series, "za = -1 ", "za = 0  "), "zb = 0 ", "zb = 15"),
       "pipeline: pipeline (line 90): warning: zb = 15 m is the far end of section 1 (segment 1's "
       "z2, line 18), whose required head counts its own rise of 15 m: zb - za = 15 m, but the "
       "rise that no section counts is 1 m (sections 2 ... 4 rise 1 m and add only their head "
       "loss), so the static head comes out 14 m too high; make zb - za 1 m (za where the flow "
       "enters sections 2 ... 4, zb where section 1 begins)\n"},
      {"the worked chain with the elevations of the end nodes, 2 and 17 m",
       replaced(chain, "zb = 7", "zb = 17"),
       "pipeline: pipeline (line 66): warning: zb - za = 15 m, but the rise that no section counts "
       "is 5 m (section 2 rises 5 m and adds only its head loss), so the static head comes out 10 "
       "m too high; make zb - za 5 m (za where the flow enters section 2, zb where section 1 "
       "begins)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir;
    writeBytes("calc.toml", c.text);
    const Ran r = run({"--quiet", "calc.toml"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
  }
}

// Heads near the end of the real range (Zb - Za of 1E+38 m) keep the table's columns apart, in
// the form 1.0000e+38 where four decimals do not fit.
TEST(PipelineProgramTest, HeadsNearTheEndOfTheRealsKeepTheColumnsApart) {
  const TempDir dir;
  writeBytes("calc.toml", kSegment4 + kSection1 +
                              replaced(kSection1, "section = 1", "section = 2") +
                              "[pipeline]\nsections = 2\ntype = 1\nza = -2e38\nzb = 1e38\n");
  const Ran r = run({"calc.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n   1      0.0000  3.0000e+38 -3.0000e+38\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  21     10.0000  3.0000e+38 -3.0000e+38\n"), std::string::npos) << r.out;
}

// A file written twice in one calculation ends as its last version, and the steps after the second
// writing read that one: the worked chain with two connections before its own that first save a
// copy of segment 4 as segment 5 (which the chain's parallel connection saves again, and its
// series connection reads) and segment 3 as section 1 (saved again by the series connection)
// gives exactly the chain's files.
TEST(PipelineProgramTest, AFileWrittenTwiceEndsAsItsLastVersion) {
  const TempDir dir;
  const std::string chain = replaced(readBytes(PIPELINE_EXAMPLES "/chain.toml"),
                                     "[[connection]]            # the two branches",
                                     "[[connection]]\npipes = [4]\nsave = { segment = 5 }\n\n"
                                     "[[connection]]\npipes = [3]\nsave = { section = 1 }\n\n"
                                     "[[connection]]            # the two branches");
  writeBytes("calc.toml", chain);
  const Ran r = run({"--quiet", "--out", "calc", "calc.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(filesIn("calc"),
            "HPOT1.BAS HPOT2.BAS HPOT3.BAS HPOT4.BAS HPOT5.BAS HPTSUM.BAS SOED1.BAS SOED2.BAS "
            "trub1.bas trub2.bas trub3.bas trub4.bas");
  for (const auto& entry : fs::directory_iterator("calc")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(readBytes(entry.path()), testsupport::goldenBytes("chain/" + name)) << name;
  }
}

TEST(PipelineProgramTest, AnswersAreTheLiteralsOfTheDescriptionRunByRunAndWriteNothing) {
  const TempDir dir;
  writeBytes("calc.toml", replaced(kSegment4, "roughness = 0.1", "roughness = 0.10") +
                              "[[connection]]\n"  // line 11
                              "type = \"series\"\n"
                              "pipes = [4, 4]\n"
                              "save = { section = 1 }\n"
                              "\n" +
                              replaced(kSection1, "section = 1", "section = 2") +  // line 16
                              "[pipeline]\n"
                              "sections = 2\n"
                              "type = 1\n"
                              "za = 0\n"
                              "zb = 5e0\n");
  const Ran r = run({"--answers", "--out", "out", "calc.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "# segdata: segment 4 (line 1)\n"
            "0\n10\n500\n100\n1\n1000\n100\n0.10\n1\n2\n100\n4\n"
            "# segcurve: segment 4\n"
            "1000\n0.01\n10\n4\n1\n\n"
            "# joincurve: connection 1 (line 11)\n"
            "2\n4\n4\n1\n0\n1\n\n"
            "# joincurve: connection 2 (line 16)\n"
            "1\n4\n0\n2\n\n"
            "# netcurve\n"
            "2\n1\n0\n5e0\n\n");
  // Segment 4 as section 2 breaks the rule of Za and Zb, which --answers says too.
  EXPECT_EQ(r.err,
            "pipeline: pipeline (line 20): warning: section 2 ends at segment 4, whose end "
            "pressure p2 = 100 kPa (line 6) netcurve does not count: sections 2 ... 4 add only "
            "their head loss, so the section that delivers at that pressure must be section 1\n"
            "pipeline: pipeline (line 20): warning: zb - za = 5 m, but the rise that no section "
            "counts is 10 m (section 2 rises 10 m and adds only its head loss), so the static "
            "head comes out 5 m too low; make zb - za 10 m (za where the flow enters section 2, "
            "zb where section 1 begins)\n");
  EXPECT_FALSE(fs::exists("out"));
  EXPECT_EQ(filesIn("."), "calc.toml");
}

TEST(PipelineProgramTest, AnswersReadTheCurvesAlreadyInTheOutputFolderAndLeaveThemAsTheyAre) {
  const TempDir dir;
  fs::create_directory("out");
  testsupport::useGolden("chain/HPOT4.BAS", "out/HPOT4.BAS");
  writeBytes("calc.toml", kSection1);
  const Ran r = run({"--answers", "--out", "out", "calc.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "# joincurve: connection 1 (line 1)\n1\n4\n0\n1\n\n");
  EXPECT_EQ(filesIn("out"), "HPOT4.BAS");
}

TEST(PipelineProgramTest, AManualBoundIsAnsweredOnlyWhereJoincurveAsksForIt) {
  const TempDir dir;
  const Ran asked = run({"--answers", PIPELINE_EXAMPLES "/manual_bound.toml"});
  ASSERT_EQ(asked.status, 0) << asked.err;
  EXPECT_NE(asked.out.find("# joincurve: connection 1 (line 28)\n2\n1\n2\n2\n0.006\n0\n1\n\n"
                           "# joincurve: connection 2 (line 34)\n2\n1\n2\n3\n0.005\n0\n2\n\n"),
            std::string::npos)
      << asked.out;

  // Where the curves give a bound of their own, the description's is not answered, and a note
  // says so.
  writeBytes("calc.toml", kSegment4 +
                              "[[connection]]\n"
                              "type = \"parallel\"\n"
                              "pipes = [4, 4]\n"
                              "save = { section = 1 }\n"
                              "bound = 3\n");
  const Ran unused = run({"--answers", "calc.toml"});
  ASSERT_EQ(unused.status, 0) << unused.err;
  EXPECT_TRUE(unused.out.ends_with("# joincurve: connection 1 (line 11)\n2\n4\n4\n2\n0\n1\n\n"))
      << unused.out;
  EXPECT_EQ(unused.err,
            "pipeline: connection 1 (line 11): note: 'bound' (line 15) is not used: the curves "
            "give the head bound Hmin = 18.1529, which joincurve takes without asking\n"
            "pipeline: connection 1 (line 11): note: the parallel connection's Hpotr and Hrasp "
            "count pipe 1's rise of 10 m twice (in pipe 1's first-row heads, and again as Z2 - "
            "Z1): as section 1, or as pipe 1 of a series, its required head is 10 m too high; "
            "take the 10 m off netcurve's Zb - Za\n");
}

// A viscosity that no liquid has (typed in m²/s, most likely) is computed as given, and noted as
// segcurve notes it.
TEST(PipelineProgramTest, AViscosityNoLiquidHasIsNoted) {
  const TempDir dir;
  writeBytes("calc.toml", replaced(kSegment4, "viscosity = 0.01", "viscosity = 0.000001"));
  const Ran r = run({"calc.toml", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "pipeline: segment 4 (line 1): note: the viscosity 1e-06 St is far below any liquid's "
            "(water: 0.01 St); it is asked in stokes (1 St = 1E-4 m2/s), and a value in m2/s "
            "gives head losses that are too low\n");
  EXPECT_EQ(filesIn("."), "HPOT4.BAS calc.toml trub4.bas");
}

// The unusual answers that segdata and segcurve note (a loss coefficient below 0, a density that
// no liquid has, a largest flow rate of 0) are computed as given and noted in the same words.
TEST(PipelineProgramTest, UnusualAnswersAreNotedAsTheDialoguesNoteThem) {
  const TempDir dir;
  writeBytes("calc.toml", replaced(replaced(replaced(kSegment4, "zeta = 2", "zeta = -0.5"),
                                            "density = 1000", "density = 1"),
                                   "largest_flow = 10", "largest_flow = 0"));
  const Ran r = run({"calc.toml", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "pipeline: segment 4 (line 1): note: resistance 1: the loss coefficient -0.5 is below "
            "0: the resistance gains head instead of losing it, which only the through flow of "
            "some junctions does\n"
            "pipeline: segment 4 (line 1): note: the density 1 kg/m3 is no liquid's (about 400 "
            "for liquefied gases up to 13546 for mercury; water: 1000); it is asked in kg/m3, and "
            "the pressure heads P / (rho g) change with it\n"
            "pipeline: segment 4 (line 1): note: the largest flow rate 0 l/s puts all 21 points "
            "of the curve at next to no flow: a curve of one point, on which joincurve and "
            "netcurve cannot interpolate\n");
  EXPECT_EQ(filesIn("."), "HPOT4.BAS calc.toml trub4.bas");
}

// What a description looks up is printed before the result, and is what the dialogues are
// given: the same segment written with those answers as plain numbers gives the same answers
// and the same files, byte for byte.
TEST(PipelineProgramTest, WhatIsLookedUpIsShownAndIsTheAnswerOfThePlainNumbers) {
  const TempDir dir;
  writeBytes(
      "looked.toml",
      "[[segment]]\n"
      "number = 4\n"
      "z1 = 0\n"
      "z2 = \"10 m\"\n"
      "p1 = \"5 bar\"\n"
      "p2 = 100\n"
      "pipes = [ { length = \"1 km\", pipe = \"114x7\", roughness = \"steel, in service\" } ]\n"
      "fittings = [ { kind = \"bend 90\", count = 6 }, { kind = \"gate valve\" } ]\n"
      "liquid = { water = { temperature = 10 }, largest_flow = 10 }\n");
  writeBytes("plain.toml",
             "[[segment]]\n"
             "number = 4\n"
             "z1 = 0\n"
             "z2 = 10\n"
             "p1 = 500\n"
             "p2 = 100\n"
             "pipes = [ { length = 1000, diameter = 100, roughness = 0.5 } ]\n"
             "resistances = [ { zeta = 2.04, diameter = 100 }, { zeta = 0.136, diameter = 100 } ]\n"
             "liquid = { density = 999.70154, viscosity = 0.013062913, largest_flow = 10 }\n");
  const Ran looked = run({"--out", "looked", "looked.toml"});
  ASSERT_EQ(looked.status, 0) << looked.err;
  EXPECT_EQ(
      looked.out,
      "Looked up and converted, as the dialogues are given it:\n"
      "  line 5, segment 4: p1 \"5 bar\" = 500 kPa\n"
      "  line 7, segment 4, pipe 1: length \"1 km\" = 1000 m\n"
      "  line 7, segment 4, pipe 1: 114x7: d = 100.0 mm\n"
      "  line 7, segment 4, pipe 1: steel, in service: \u0394 = 0.5 mm (SP 124.13330: steel "
      "lines of water networks, 0.5 mm)\n"
      "  line 8, segment 4: 6 \u00D7 bend 90 at 100 mm: \u03B6 = 2.04 (20 fT, fT = 0.017)\n"
      "  line 8, segment 4: gate valve at 100 mm: \u03B6 = 0.136 (8 fT, fT = 0.017)\n"
      "  line 9, segment 4, liquid: water at 10 \u00B0C: \u03C1 = 999.70 kg/m\u00B3, \u03BD = "
      "0.013063 St, vapour pressure 1.228 kPa\n"
      "\n"
      "2 files written in " +
          fs::absolute("looked").string() + ":\n  trub4.bas HPOT4.BAS\n");
  const Ran plain = run({"--quiet", "--out", "plain", "plain.toml"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const char* file : {"trub4.bas", "HPOT4.BAS"})
    EXPECT_EQ(readBytes(fs::path("looked") / file), readBytes(fs::path("plain") / file)) << file;
  const Ran answers = run({"--answers", "looked.toml"});
  EXPECT_EQ(answers.out, run({"--answers", "plain.toml"}).out);
  EXPECT_NE(answers.out.find("\n1000\n100\n0.5\n2\n2.04\n100\n0.136\n100\n4\n"), std::string::npos)
      << answers.out;
}

TEST(PipelineProgramTest, QuietPrintsNothingAndTheOutputFolderIsMadeWhenMissing) {
  const TempDir dir;
  writeBytes("calc.toml", kSegment4);
  const Ran r = run({"calc.toml", "--quiet", "--out=a/b"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(filesIn("a/b"), "HPOT4.BAS trub4.bas");
  EXPECT_EQ(readBytes("a/b/HPOT4.BAS"), testsupport::goldenBytes("chain/HPOT4.BAS"));

  // Without a [pipeline] the program says what it wrote.
  const Ran told = run({"calc.toml"});
  EXPECT_EQ(told.out,
            "2 files written in " + fs::current_path().string() + ":\n  trub4.bas HPOT4.BAS\n");
}

TEST(PipelineProgramTest, CommandLine) {
  const TempDir dir;
  const Ran version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "pipeline 2.0.0\n");
  const Ran help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--answers"), std::string::npos);

  const std::string usage =
      "usage: pipeline [--out DIR] [--quiet] [--answers] [--pump FILE] [--csv DIR] [--report "
      "FILE.html] DESCRIPTION\n"
      "       pipeline --vary [--best N] [--jobs N] [--max-variants N] [--pump FILE] [--csv DIR] "
      "[--report FILE.html] [--quiet] DESCRIPTION\n"
      "       pipeline --help | --version\n"
      "Try 'pipeline --help' for more information.\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{}, "pipeline: no description file named\n"},
      {{"a.toml", "b.toml"}, "pipeline: one description file at a time\n"},
      {{"--verbose", "a.toml"}, "pipeline: unknown option '--verbose'\n"},
      {{"a.toml", "--out"}, "pipeline: --out needs a folder\n"},
      {{"a.toml", "--pump"}, "pipeline: --pump needs a file\n"},
      {{"a.toml", "--csv"}, "pipeline: --csv needs a folder\n"},
      {{"a.toml", "--report"}, "pipeline: --report needs a file\n"},
  };
  for (const Case& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err, c.err + usage);
  }

  writeBytes("calc.toml", kSegment4);
  writeBytes("file", "");
  const Ran notAFolder = run({"--out", "file", "calc.toml"});
  EXPECT_EQ(notAFolder.status, 2);
  EXPECT_EQ(notAFolder.err,
            "pipeline: the output folder file cannot be used: it is not a folder\n");
}

// A description that cannot be read: its error names the file, the line and the column (64).
TEST(PipelineProgramTest, DescriptionErrorsNameTheirPlace) {
  const TempDir dir;
  std::string elevenPipes = "pipes = [";
  for (int i = 0; i < 11; ++i) elevenPipes += " { length = 10, diameter = 100, roughness = 0.1 },";
  elevenPipes.back() = ' ';
  elevenPipes += "]";
  struct Case {
    const char* what;
    std::string text;
    std::string err;
  };
  const Case cases[] = {
      {"TOML syntax", "[[segment]\n",
       "calc.toml:1:11: Error while parsing table header: expected ']', saw '\\n'\n"},
      {"missing key", replaced(kSegment4, "z2 = 10\n", ""),
       "calc.toml:1:1: segment 4: missing 'z2'\n"},
      {"segment number above 30", replaced(kSegment4, "number = 4", "number = 31"),
       "calc.toml:2:10: segment number '31' is outside 1 ... 30\n"},
      {"eleven pipes",
       replaced(kSegment4, "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]",
                elevenPipes),
       "calc.toml:7:511: segment 4: more than 10 pipes\n"},
      {"five pipes in a connection", "[[connection]]\ntype = \"series\"\npipes = [1, 2, 3, 4, 5]\n",
       "calc.toml:3:22: connection 1: more than 4 pipes\n"},
      {"a fifth section", "[pipeline]\nsections = 5\ntype = 1\nza = 0\nzb = 0\n",
       "calc.toml:2:12: section count '5' is above 4\n"},
      {"section number above 15", replaced(kSection1, "section = 1", "section = 16"),
       "calc.toml:3:20: section number '16' is outside 1 ... 15\n"},
      {"a pipe of -200 mm", replaced(kSegment4, "diameter = 100,", "diameter = -200,"),
       "calc.toml:7:39: segment 4, pipe 1: the diameter -200 mm is not above 0: segcurve will "
       "refuse it (error 5)\n"},
      {"a pipe of -1500 m", replaced(kSegment4, "length = 1000", "length = -1500"),
       "calc.toml:7:22: segment 4, pipe 1: the length -1500 m is below 0: segcurve will refuse it "
       "(error 5)\n"},
      {"one section", "[pipeline]\nsections = 1\ntype = 1\nza = 0\nzb = 0\n",
       "calc.toml:2:12: section count '1' is below 2: a pipeline lays out 2 ... 4 sections\n"},
  };
  for (const Case& c : cases) {
    writeBytes("calc.toml", c.text);
    const Ran r = run({"--out", "out", "calc.toml"});
    EXPECT_EQ(r.status, 64) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_FALSE(fs::exists("out")) << c.what;
  }
  const Ran missing = run({"none.toml"});
  EXPECT_EQ(missing.status, 64);
  EXPECT_EQ(missing.err, "none.toml: cannot be read: No such file or directory\n");
}

// A step that stops or faults: the line names the step and its place, the status is the programs'
// and the files of the steps before it stay. "{out}" stands for the output folder.
TEST(PipelineProgramTest, RunErrorsNameTheStepAndItsLine) {
  const std::string manualBound = readBytes(PIPELINE_EXAMPLES "/manual_bound.toml");
  struct Case {
    const char* what;
    std::string text;
    int status;
    std::string err;
    std::string files;
  };
  const Case cases[] = {
      {"a pressure beyond the real range in Pa", replaced(kSegment4, "p1 = 500", "p1 = 1e36"), 2,
       "pipeline: segment 4 (line 1): error 6, overflow: the pressures in pascals (a result "
       "beyond the single-precision range) — reals must lie within about -3.4E+38 ... 3.4E+38 "
       "and whole numbers within -32768 ... 32767\n",
       ""},
      {"a viscosity of zero", replaced(kSegment4, "viscosity = 0.01", "viscosity = 0"), 2,
       "pipeline: segment 4 (line 1): error 11, division by zero: the friction loss of a pipe — "
       "a zero where the calculation divides: a density, viscosity, diameter or roughness of 0 "
       "(a roughness of 0.0005 mm or less is stored as 0), or two rows of a curve with equal "
       "flow rates or heads\n",
       "trub4.bas"},
      {"a pipe without a curve",
       kSegment4 + replaced(kSection1, "pipes = [4]", "type = \"parallel\"\npipes = [4, 7]"), 2,
       "pipeline: connection 1 (line 11): error 53, file not found: HPOT7.BAS in {out} — "
       "describe segment 7 as a [[segment]], or save a connection before this one as segment 7 "
       "(save = { segment = 7 }), or put HPOT7.BAS into the output folder\n",
       "HPOT4.BAS trub4.bas"},
      {"four pipes in series",
       kSegment4 + replaced(kSection1, "pipes = [4]", "type = \"series\"\npipes = [4, 4, 4, 4]"), 1,
       "pipeline: connection 1 (line 11): stop: a series connection combines at most 3 pipes, 4 "
       "were given; nothing was written\n",
       "HPOT4.BAS trub4.bas"},
      {"a manual bound beyond the pipes' head losses",
       replaced(manualBound, "bound = 0.006", "bound = 1"), 1,
       "pipeline: connection 1 (line 28): stop: the head bound Hmin = 1 reaches beyond the head "
       "losses of pipe 1: a grid head lies beyond its curve; nothing was written\n",
       "HPOT1.BAS HPOT2.BAS trub1.bas trub2.bas"},
      {"no manual bound where joincurve asks for one",
       replaced(manualBound, "bound = 0.006", "# no bound"), 3,
       "pipeline: connection 1 (line 28): the curves give the head bound Hmin = 0.0044, too "
       "close to zero for a grid (|Hmin| <= 0.01), so joincurve asks for the bound by hand: give "
       "it as 'bound' in the connection\n",
       "HPOT1.BAS HPOT2.BAS trub1.bas trub2.bas"},
      {"a pipeline of a section that was not saved",
       kSegment4 + kSection1 + "[pipeline]\nsections = 2\ntype = 1\nza = 0\nzb = 0\n", 2,
       "pipeline: pipeline (line 15): error 53, file not found: SOED2.BAS in {out} — save a "
       "connection as section 2 (save = { section = 2 }), or put SOED2.BAS into the output "
       "folder; the pipeline lays out sections 1 ... 'sections'\n",
       "HPOT4.BAS SOED1.BAS trub4.bas"},
  };
  for (const Case& c : cases) {
    const TempDir dir;
    writeBytes("calc.toml", c.text);
    const Ran r = run({"--out", "out", "calc.toml"});
    EXPECT_EQ(r.status, c.status) << c.what;
    std::string err = c.err;
    if (const std::size_t at = err.find("{out}"); at != std::string::npos)
      err.replace(at, 5, fs::absolute("out").string());
    EXPECT_EQ(r.err, err) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(filesIn("out"), c.files) << c.what;

    // --answers ends the same way, after the answers up to the failing step.
    const Ran answers = run({"--answers", "--out", "out", "calc.toml"});
    EXPECT_EQ(answers.status, c.status) << c.what;
    EXPECT_EQ(answers.err, r.err) << c.what;
  }
}

}  // namespace
