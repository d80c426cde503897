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

#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

Ran run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  Ran r;
  r.status = pipeline::runCommandLine(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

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
  EXPECT_NE(r.out.find("\n  21     10.0000     56.1225      5.0395\n\n12 files written in " +
                       fs::absolute("calc").string() +
                       ":\n  trub1.bas HPOT1.BAS trub2.bas HPOT2.BAS trub3.bas HPOT3.BAS "
                       "trub4.bas\n  HPOT4.BAS HPOT5.BAS SOED1.BAS SOED2.BAS HPTSUM.BAS\n"),
            std::string::npos)
      << r.out;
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
  EXPECT_EQ(r.err, "");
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
            "give the head bound Hmin = 18.1529, which joincurve takes without asking\n");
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
      "usage: pipeline [--out DIR] [--quiet] [--answers] DESCRIPTION | --help | --version\n"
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
