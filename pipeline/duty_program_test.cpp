// The duty point through the program pipeline itself, read back from the CSV files it writes (the
// digits it prints): the model's hand-worked case of two branches in parallel after a main; on
// every example with a pipeline the flows of each connection add up and the compared heads agree
// to the printed digits; largest_flow = "auto" finds the crossing that a fixed largest flow rate
// leaves beyond the curve, and the advice for the fixed one covers it; the pump of a point file;
// what cannot be done, said plainly; and the committed report of the village example is what the
// program makes now, but for its date.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "description.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/network_state.h"
#include "network_of.h"
#include "program.h"
#include "testsupport/csv_rows.h"
#include "testsupport/pipeline_run.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

using testsupport::Ran;
using testsupport::run;

using Rows = testsupport::CsvRows;
using testsupport::cellOf;

Rows csv(const fs::path& file) { return testsupport::readCsv(file); }

double value(const std::string& cell) { return std::stod(cell); }

std::string exampleText(const std::string& name) {
  return readBytes(fs::path(PIPELINE_EXAMPLES) / (name + ".toml"));
}

// The model's hand-worked case (hydraulics/network_state_test.cpp) as a description: branches of
// 400 m and 800 m of 100 mm (0.01 mm, no local loss, delivering at 100 kPa) in parallel after a
// main of 500 m of 150 mm (0.1 mm, ζ = 2, rising 5 m), section 1; a feed line as section 2. The
// pumps' speed is found for 10 l/s, so that the state is the one worked by hand at 10 l/s.
const std::string kHandWorked =
    "[liquid]\ndensity = 1000\nviscosity = 0.01\nlargest_flow = 12\n"
    "[[segment]]\nnumber = 1\nz1 = 0\nz2 = 0\np1 = 0\np2 = 100\n"
    "pipes = [ { length = 400, diameter = 100, roughness = 0.01 } ]\n"
    "resistances = [ { zeta = 0, diameter = 100 } ]\n"
    "[[segment]]\nnumber = 2\nz1 = 0\nz2 = 0\np1 = 0\np2 = 100\n"
    "pipes = [ { length = 800, diameter = 100, roughness = 0.01 } ]\n"
    "resistances = [ { zeta = 0, diameter = 100 } ]\n"
    "[[segment]]\nnumber = 3\nz1 = 0\nz2 = 5\np1 = 0\np2 = 0\n"
    "pipes = [ { length = 500, diameter = 150, roughness = 0.1 } ]\n"
    "resistances = [ { zeta = 2, diameter = 150 } ]\n"
    "[[segment]]\nnumber = 4\nz1 = 0\nz2 = 0\np1 = 0\np2 = 0\n"
    "pipes = [ { length = 300, diameter = 150, roughness = 0.1 } ]\n"
    "resistances = [ { zeta = 1, diameter = 150 } ]\n"
    "[[connection]]\ntype = \"parallel\"\npipes = [1, 2]\nsave = { segment = 5 }\n"
    "[[connection]]\ntype = \"series\"\npipes = [5, 3]\nsave = { section = 1 }\n"
    "[[connection]]\npipes = [4]\nsave = { section = 2 }\n"
    "[pipeline]\nsections = 2\ntype = 1\nza = 0\nzb = 3\n"
    "[pump]\nflow = [0, 5, 10, 15]\nhead = [40, 38, 34, 26]\nspeed_for_flow = 10\n";

// By hand (network_state_test.cpp): Q_A = 5.977465 and Q_B = 4.022535 l/s; branch A's velocity
// 0.761073 m/s, Re 76107, λ = 0.0190253, its loss 2.246693 m (branch B's the same, λ = 0.0210056);
// the node after the main 12.440373 m; the main's velocity 0.565883 m/s, λ = 0.0215307, friction
// 1.171360 m and local 0.032643 m; its start 18.644376 m.
TEST(DutyProgram, TheHandWorkedCaseThroughThePipeline) {
  const TempDir dir;
  writeBytes("calc.toml", kHandWorked);
  const Ran r = run({"--out", "calc", "--csv", "tables", "calc.toml"});
  ASSERT_EQ(r.status, 0) << r.err;

  const Rows op = csv("tables/operating_point.csv");
  EXPECT_EQ(cellOf(op, {"on the model"}, "Q (l/s)"), "10.0000");
  const Rows segments = csv("tables/segments.csv");
  EXPECT_EQ(cellOf(segments, {"segment 1"}, "Q (l/s)"), "5.9775");
  EXPECT_EQ(cellOf(segments, {"segment 2"}, "Q (l/s)"), "4.0225");
  EXPECT_EQ(cellOf(segments, {"segment 1"}, "local losses (m)"), "0.0000");
  EXPECT_EQ(cellOf(segments, {"segment 1"}, "head loss Hw (m)"), "2.2467");
  EXPECT_EQ(cellOf(segments, {"segment 2"}, "head loss Hw (m)"), "2.2467");
  EXPECT_EQ(cellOf(segments, {"segment 1"}, "required head at its start (m)"), "12.4404");
  EXPECT_EQ(cellOf(segments, {"segment 3"}, "friction loss (m)"), "1.1714");
  EXPECT_EQ(cellOf(segments, {"segment 3"}, "local losses (m)"), "0.0326");
  EXPECT_EQ(cellOf(segments, {"segment 3"}, "required head at its start (m)"), "18.6444");

  const Rows pipes = csv("tables/pipes.csv");
  EXPECT_EQ(cellOf(pipes, {"segment 1", "1"}, "velocity (m/s)"), "0.761");
  EXPECT_EQ(cellOf(pipes, {"segment 1", "1"}, "Re"), "76107");
  EXPECT_EQ(cellOf(pipes, {"segment 1", "1"}, "zone"), "smooth (Blasius)");
  EXPECT_EQ(cellOf(pipes, {"segment 1", "1"}, "λ"), "0.019025");
  EXPECT_EQ(cellOf(pipes, {"segment 1", "1"}, "friction loss (m)"), "2.2467");
  EXPECT_EQ(cellOf(pipes, {"segment 2", "1"}, "λ"), "0.021006");
  EXPECT_EQ(cellOf(pipes, {"segment 3", "1"}, "velocity (m/s)"), "0.566");
  EXPECT_EQ(cellOf(pipes, {"segment 3", "1"}, "λ"), "0.021531");
  EXPECT_EQ(cellOf(pipes, {"segment 3", "1"}, "zone"), "rough (Altshul)");

  // The node, the common head loss, the branch flows adding up.
  const Rows nodes = csv("tables/nodes.csv");
  EXPECT_EQ(cellOf(nodes, {"connection 1 (parallel): start"}, "head (m)"), "12.4404");
  const Rows connections = csv("tables/connections.csv");
  EXPECT_EQ(cellOf(connections, {"connection 1"}, "node head (m)"), "2.2467");
  EXPECT_EQ(cellOf(connections, {"connection 1"}, "flows added less Q (l/s)"), "0.0000");
  EXPECT_EQ(cellOf(connections, {"connection 1"}, "balanced"), "yes");
  const Rows branches = csv("tables/connection_pipes.csv");
  EXPECT_EQ(cellOf(branches, {"connection 1", "1"}, "is"), "segment 1");
  EXPECT_EQ(cellOf(branches, {"connection 1", "2"}, "head (m)"), "2.2467");
}

// A pump that meets the example's pipeline about 60 % along its computed curve, as the model
// gives its required head there: a straight line falling 2 m a l/s... through that point.
std::string pumpCrossingMidway(const std::string& text) {
  pipeline::DescriptionResult read = pipeline::parseDescription(text, "x.toml");
  const auto& d = std::get<pipeline::Description>(read);
  const auto net = std::get<hydraulics::Network>(pipeline::networkOf(d));
  const auto curves = std::get<hydraulics::NetworkCurves>(hydraulics::networkCurves(net));
  const datafiles::Curve& c = *curves.pipeline;
  const double Q = 0.6 * c.Q(curves.pipelineRows);
  const double H = std::get<double>(hydraulics::pipelineRequiredHead(net, curves, Q));
  char pump[200];
  std::snprintf(pump, sizeof pump, "\n[pump]\nflow = [0, %.6f]\nhead = [%.6f, %.6f]\n", 2 * Q,
                H + 20, H - 20);
  return pump;
}

// On every example with a pipeline, at the pump's operating point: at each parallel or branched
// connection the printed flows of its pipes add up to its printed flow, and the printed heads
// that the node compares agree with its node head, each to the printed digits (the rounding of
// the values printed, and the solve's 1e-5); a branch that takes no flow has its head beyond.
TEST(DutyProgram, FlowsAddUpAndHeadsAgreeToThePrintedDigits) {
  for (const char* example : {"chain", "parallel", "diverging", "series", "nested", "village"}) {
    SCOPED_TRACE(example);
    const TempDir dir;
    std::string text = exampleText(example);
    if (text.find("[pump]") == std::string::npos) text += pumpCrossingMidway(text);
    writeBytes("calc.toml", text);
    const Ran r = run({"--quiet", "--out", "calc", "--csv", "tables", "calc.toml"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("not balanced"), std::string::npos) << r.err;

    const Rows connections = csv("tables/connections.csv");
    const Rows branches = csv("tables/connection_pipes.csv");
    ASSERT_GT(connections.size(), 1u);
    for (std::size_t k = 1; k < connections.size(); ++k) {
      const std::vector<std::string>& c = connections[k];
      SCOPED_TRACE(c[0]);
      EXPECT_EQ(c[6], "yes");
      const double Q = value(c[2]);
      const double node = value(c[3]);
      double sum = 0;
      int pipes = 0;
      for (std::size_t b = 1; b < branches.size(); ++b) {
        if (branches[b][0] != c[0]) continue;
        ++pipes;
        const double q = value(branches[b][3]);
        const double h = value(branches[b][4]);
        sum += q;
        if (c[1] == "series") {
          EXPECT_EQ(branches[b][3], c[2]);
        } else if (q > 0) {
          EXPECT_NEAR(h, node, 0.0001 + 1e-9) << "pipe " << branches[b][1];
        } else {
          EXPECT_GT(h, node) << "pipe " << branches[b][1];
        }
      }
      ASSERT_GE(pipes, 1);
      if (c[1] != "series") {
        EXPECT_NEAR(sum, Q, (pipes + 1) * 0.00005 + 1e-5 + 1e-9);
      }
    }
  }
}

// The worked chain with its curves computed to 5 l/s only: the pump meets the pipeline on the
// model at 8.8144 l/s, beyond them; the run says so, and which largest flows to raise to what.
// Raised as it says, the curve holds the crossing; with largest_flow = "auto" too, its values
// printed before the table and given to the dialogues (--answers).
TEST(DutyProgram, AutoFindsTheCrossingThatAFixedLargestFlowLeavesBeyond) {
  const TempDir dir;
  const std::string pump = "\n[pump]\nflow = [0, 4, 8, 10, 12]\nhead = [70, 66, 56, 40, 20]\n";
  std::string chain = exampleText("chain") + pump;
  chain.replace(chain.find("largest_flow = 10 "), 18, "largest_flow = 5  ");
  chain.replace(chain.find("liquid = { largest_flow = 12 }"), 30, "liquid = { largest_flow = 6 }");
  writeBytes("fixed.toml", chain);
  const Ran fixed = run({"--out", "fixed", "--csv", "fixed/tables", "fixed.toml"});
  ASSERT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_NE(fixed.err.find("pipeline: note: no operating point on the pipeline's curve: the "
                           "pump's head is above the pipeline's required head over the whole of "
                           "0.0000 ... 5.0000 l/s"),
            std::string::npos)
      << fixed.err;
  const std::string advice =
      "pipeline: note: the pump meets the pipeline on the model at 8.8144 l/s, beyond the "
      "curve's computed range (it ends at 5.0000 l/s): raise the largest flow rate of segment 3 "
      "from 6 to 9.7 l/s and segment 4 from 5 to 9.7 l/s, or write largest_flow = \"auto\"\n";
  EXPECT_NE(fixed.err.find(advice), std::string::npos) << fixed.err;
  EXPECT_EQ(cellOf(csv("fixed/tables/operating_point.csv"),
                   {"on the pipeline's curve (HPTSUM.BAS): none"}, "Q (l/s)"),
            "");
  const Rows raise = csv("fixed/tables/largest_flows.csv");
  EXPECT_EQ(cellOf(raise, {"segment 3"}, "largest flow (l/s)"), "9.7");

  // Raised as advised: the branches (segments 1 and 2, at 4.54 and 4.28 l/s) keep their 5 l/s.
  std::string raised = chain;
  raised.replace(raised.find("liquid = { largest_flow = 6 }"), 29,
                 "liquid = { largest_flow = 9.7 }");
  const std::string last = "resistances = [ { zeta = 2, diameter = 100 } ]\n";
  raised.replace(raised.find(last), last.size(), last + "liquid = { largest_flow = 9.7 }\n");
  writeBytes("raised.toml", raised);
  const Ran fine = run({"--out", "raised", "--csv", "raised/tables", "raised.toml"});
  ASSERT_EQ(fine.status, 0) << fine.err;
  EXPECT_EQ(fine.err, "");
  EXPECT_NE(cellOf(csv("raised/tables/operating_point.csv"),
                   {"on the pipeline's curve (HPTSUM.BAS), as curveplot meets it"}, "Q (l/s)"),
            "");

  std::string automatic = chain;
  automatic.replace(automatic.find("largest_flow = 5  "), 18, "largest_flow = \"auto\"");
  automatic.replace(automatic.find("liquid = { largest_flow = 6 }"), 29, "");
  writeBytes("auto.toml", automatic);
  const Ran a = run({"--out", "auto", "--csv", "auto/tables", "auto.toml"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err, "");
  EXPECT_NE(a.out.find("  line 11, segment 3: largest_flow \"auto\" = 9.7 l/s: segment 3 carries "
                       "8.8144 l/s at the pumps' 8.8144 l/s\n"),
            std::string::npos)
      << a.out;
  const Rows op = csv("auto/tables/operating_point.csv");
  const double onCurve =
      value(cellOf(op, {"on the pipeline's curve (HPTSUM.BAS), as curveplot meets it"}, "Q (l/s)"));
  EXPECT_NEAR(onCurve, 8.8144, 0.01);
  EXPECT_EQ(cellOf(op, {"on the model"}, "Q (l/s)"), "8.8144");
  const Rows chosen = csv("auto/tables/largest_flows.csv");
  EXPECT_EQ(cellOf(chosen, {"segment 1"}, "largest flow described (l/s)"), "auto");

  // --answers gives segcurve the chosen flows: segment 3's third answer.
  const Ran answers = run({"--answers", "auto.toml"});
  ASSERT_EQ(answers.status, 0) << answers.err;
  EXPECT_NE(answers.out.find("# segcurve: segment 3\n1000\n0.01\n9.7\n"), std::string::npos)
      << answers.out;
}

// The pump's points from a point file with its efficiency and NPSH columns, in place of the
// [pump] table's (which is said); without a [pump] table, one pump at its rated speed.
TEST(DutyProgram, ThePumpOfAPointFile) {
  const TempDir dir;
  writeBytes("pump.txt",
             "# Q H eta NPSHr\n0 70 0 1\n4 66 45 1.4\n8 56 62 2.2\n10 40 60 3\n"
             "12 20 50 4.2\n");
  writeBytes("plain.toml", exampleText("chain"));
  const Ran plain = run({"--out", "calc", "--pump", "pump.txt", "--csv", "tables", "plain.toml"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const Rows side = csv("tables/pump_side.csv");
  EXPECT_EQ(cellOf(side, {"efficiency"}, "value"), "61.2");
  EXPECT_EQ(cellOf(side, {"NPSH required"}, "value"), "2.53");
  EXPECT_EQ(cellOf(csv("tables/pump.csv"), {"points from"}, "value"), "pump.txt (--pump)");

  writeBytes("table.toml",
             exampleText("chain") + "[pump]\nflow = [0, 12]\nhead = [90, 10]\nname = \"P\"\n");
  const Ran both = run({"--out", "calc", "--pump", "pump.txt", "table.toml"});
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_NE(both.err.find("pipeline: note: the pump's points are those of pump.txt (--pump), not "
                          "those of [pump] (line 71)"),
            std::string::npos)
      << both.err;
  EXPECT_NE(both.out.find("8.8144"), std::string::npos);
}

// What the run cannot do, in one line that names the place: the inputs before anything is
// written (64), and what it meets after the calculation, said as a note (0).
TEST(DutyProgram, WhatCannotBeDoneIsSaidPlainly) {
  const TempDir dir;
  const std::string chain = exampleText("chain");
  struct Case {
    std::string text;
    std::vector<std::string> options;
    int status;
    std::string err;  // a line of standard error
  };
  const Case cases[] = {
      {chain + "[pump]\ncount = 1\n",
       {},
       64,
       "calc.toml:71:1: pump: no points: give 'flow' and 'head' (or 'points'), or name a pump "
       "point file with --pump FILE\n"},
      {chain,
       {"--pump", "none.txt"},
       64,
       "none.txt: cannot be opened: No such file or directory\n"},
      {chain,
       {"--report", "r.html"},
       64,
       "pipeline: --report writes the duty point's tables: the description needs a [pump] (or "
       "--pump FILE)\n"},
      {[&] {
         std::string t = chain;
         t.replace(t.find("largest_flow = 10 "), 18, "largest_flow = \"auto\"");
         return t;
       }(),
       {},
       64,
       "calc.toml:11:16: largest_flow \"auto\" is chosen to cover the pump's operating point: the "
       "description needs a [pump] (or --pump FILE)\n"},
      {chain + "[pump]\nflow = [0, 5, 10]\nhead = [20, 18, 15]\n",
       {},
       0,
       "pipeline: note: no operating point on the pipeline's curve: the pump's head falls short "
       "of the pipeline's required head over the whole of 0.0000 ... 10.0000 l/s: the pump cannot "
       "deliver into this pipeline\n"},
      {chain + "[pump]\nflow = [0, 5, 10]\nhead = [60, 58, 50]\nspeed_for_flow = 30\n",
       {},
       0,
       "pipeline: note: no speed ratio delivers 30.0000 l/s against the "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    writeBytes("calc.toml", c.text);
    std::vector<std::string> args{"--out", "calc"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("calc.toml");
    const Ran r = run(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.status == 64) {
      EXPECT_FALSE(fs::exists("calc/HPTSUM.BAS"));
    }
    fs::remove_all("calc");
  }

  // The report never goes over an input: the description is kept, and the run ends with the
  // fatal error report's code 75 after the calculation's files.
  writeBytes("calc.toml", chain + "[pump]\nflow = [0, 12]\nhead = [90, 10]\n");
  const Ran over = run({"--out", "calc", "--report", "calc.toml", "calc.toml"});
  EXPECT_EQ(over.status, 2);
  EXPECT_NE(over.err.find("pipeline: duty point: error 75"), std::string::npos) << over.err;
  EXPECT_EQ(readBytes("calc.toml"), chain + "[pump]\nflow = [0, 12]\nhead = [90, 10]\n");
  EXPECT_TRUE(fs::exists("calc/HPTSUM.BAS"));
}

// The report and the tables committed beside the village example are what the program makes of
// it now: the page byte for byte but for its date line, every CSV file byte for byte. (Made again
// as the README says, when the program's output changes on purpose.)
TEST(DutyProgram, TheCommittedReportIsWhatTheProgramMakes) {
  const TempDir dir;
  const fs::path examples(PIPELINE_EXAMPLES);
  const Ran r = run({"--quiet", "--out", "village", "--csv", "village/tables", "--report",
                     "village.html", (examples / "village.toml").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto withoutDate = [](std::string page) {
    const std::size_t at = page.find("<p class=\"made\">");
    if (at != std::string::npos) page.erase(at, page.find('\n', at) - at);
    return page;
  };
  EXPECT_EQ(withoutDate(readBytes("village.html")),
            withoutDate(readBytes(examples / "village.html")));
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator("village/tables")) {
    ++files;
    EXPECT_EQ(readBytes(entry.path()),
              readBytes(examples / "village-tables" / entry.path().filename()))
        << entry.path().filename();
  }
  std::size_t committed = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(examples / "village-tables"))
    ++committed;
  EXPECT_EQ(files, committed);
}

}  // namespace
