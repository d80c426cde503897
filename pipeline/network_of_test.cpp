// The network of a description against what the calculation itself writes: the segment data the
// model computes with is segcurve's, bit for bit, and the curves in memory are the files' to their
// four decimals, for every example description; the pipes and sections that the description does
// not describe are refused by name; every node of every example balances over its curve's range;
// and on the worked chain with the sample pump the operating point on the model stands beside
// the curves' point that curveplot prints.
#include "network_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/pump_point_file.h"
#include "datafiles/section_file.h"
#include "datafiles/segment_file.h"
#include "hydraulics/duty_point.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/network_state.h"
#include "hydraulics/pump_speed.h"
#include "kept_curves.h"
#include "runner.h"
#include "testsupport/temp_dir.h"

namespace {

// The sample pump's points as the model takes them.
std::vector<hydraulics::FlowHead> flowHeads(const std::string& text) {
  const datafiles::PumpPointsResult read = datafiles::parsePumpPoints(text);
  std::vector<hydraulics::FlowHead> points;
  for (const datafiles::PumpPoint& p : std::get<std::vector<datafiles::PumpPoint>>(read))
    points.push_back({p.Q, p.H});
  return points;
}

using testsupport::TempDir;

const char* const kExamples[] = {"chain",  "parallel", "diverging",   "converging",
                                 "series", "nested",   "manual_bound"};

pipeline::Description description(const std::string& example) {
  pipeline::DescriptionResult read =
      pipeline::readDescription(std::string(PIPELINE_EXAMPLES) + "/" + example + ".toml");
  if (const auto* error = std::get_if<pipeline::DescriptionError>(&read))
    ADD_FAILURE() << pipeline::errorText(*error);
  return std::get<pipeline::Description>(std::move(read));
}

hydraulics::Network built(const pipeline::Description& d) {
  pipeline::NetworkOfResult r = pipeline::networkOf(d);
  if (const auto* error = std::get_if<pipeline::NetworkOfError>(&r))
    ADD_FAILURE() << error->message;
  return std::get<hydraulics::Network>(std::move(r));
}

hydraulics::NetworkCurves curvesOf(const hydraulics::Network& net) {
  hydraulics::NetworkCurvesOutcome c = hydraulics::networkCurves(net);
  if (const auto* fault = std::get_if<hydraulics::NetworkFault>(&c))
    ADD_FAILURE() << fault->where << ": " << fault->why;
  return std::get<hydraulics::NetworkCurves>(std::move(c));
}

// The calculation of the description in the current folder, as the program runs it.
void calculate(const pipeline::Description& d) {
  pipeline::Folder folder(std::filesystem::current_path().string());
  const pipeline::Outcome outcome = pipeline::runCalculation(d, folder);
  ASSERT_EQ(outcome.status, 0) << outcome.explanation;
}

void expectRowsNear(const datafiles::Curve& memory, const datafiles::Curve& file, double tolerance,
                    const std::string& what) {
  ASSERT_EQ(memory.Nint, file.Nint) << what;
  for (int i = 1; i <= file.Nint + 1; ++i) {
    EXPECT_NEAR(memory.Q(i), file.Q(i), tolerance) << what << " row " << i;
    EXPECT_NEAR(memory.Hw(i), file.Hw(i), tolerance) << what << " row " << i;
    EXPECT_NEAR(memory.Hpotr(i), file.Hpotr(i), tolerance) << what << " row " << i;
    EXPECT_NEAR(memory.Hrasp(i), file.Hrasp(i), tolerance) << what << " row " << i;
  }
}

// Every example: each segment's data is, field for field and bit for bit, the data file that the
// calculation writes and segcurve reads back; each segment's curve in memory is its curve file to
// the file's four decimals; each connection's, and the pipeline's, within 0.001 of its file
// (joincurve and netcurve compute from the rounded files).
TEST(NetworkOf, TheModelComputesWithWhatTheCalculationWrites) {
  for (const char* example : kExamples) {
    SCOPED_TRACE(example);
    const pipeline::Description d = description(example);
    const hydraulics::Network net = built(d);
    const hydraulics::NetworkCurves curves = curvesOf(net);
    const TempDir dir;
    calculate(d);

    // The file each curve last went to: a segment's HPOT file unless a connection replaced it.
    std::map<std::string, int> lastWriter;  // file name: segment index + 1, or -(connection + 1)
    for (std::size_t s = 0; s < net.segments.size(); ++s)
      lastWriter[datafiles::curveFileName(net.segments[s].data.N)] = static_cast<int>(s) + 1;
    std::map<int, std::string> connectionFile;
    for (std::size_t k = 0; k < d.connections.size(); ++k) {
      const pipeline::Save& save = d.connections[k].save;
      const int number = static_cast<int>(std::lround(save.number.value));
      const std::string file = save.kind == pipeline::Save::Kind::kSection
                                   ? datafiles::sectionFileName(number)
                                   : datafiles::connectionSegmentFileName(number);
      lastWriter[file] = -static_cast<int>(k) - 1;
      connectionFile[static_cast<int>(k)] = file;
    }

    for (std::size_t s = 0; s < net.segments.size(); ++s) {
      const datafiles::SegmentData& m = net.segments[s].data;
      const datafiles::SegmentData f = datafiles::readSegmentFile(datafiles::segmentFileName(m.N));
      SCOPED_TRACE(net.segments[s].name);
      EXPECT_EQ(m.header, f.header);
      EXPECT_EQ(m.N, f.N);
      ASSERT_EQ(m.Ntr, f.Ntr);
      ASSERT_EQ(m.M, f.M);
      EXPECT_EQ(m.Nref, f.Nref);
      for (int i = 1; i <= m.Ntr; ++i) {
        EXPECT_EQ(m.L(i), f.L(i));
        EXPECT_EQ(m.d(i), f.d(i));
        EXPECT_EQ(m.Delta(i), f.Delta(i));
      }
      for (int j = 1; j <= m.M; ++j) {
        EXPECT_EQ(m.zeta(j), f.zeta(j));
        EXPECT_EQ(m.dz(j), f.dz(j));
      }
      EXPECT_EQ(m.Z1, f.Z1);
      EXPECT_EQ(m.Z2, f.Z2);
      EXPECT_EQ(m.P1, f.P1);
      EXPECT_EQ(m.P2, f.P2);
      const std::string file = datafiles::curveFileName(m.N);
      if (lastWriter[file] == static_cast<int>(s) + 1)
        expectRowsNear(curves.segments[s], datafiles::readCurveFile(file), 0.000051, file);
    }
    for (const auto& [k, file] : connectionFile) {
      // manual_bound's heads of a few millimetres lose their precision in the files' four
      // decimals, and joincurve's flows on them move by up to 0.004 l/s.
      if (lastWriter[file] != -k - 1 || std::string(example) == "manual_bound") continue;
      const datafiles::Curve f = file.starts_with("SOED")
                                     ? datafiles::readSectionFile(file)
                                     : datafiles::readConnectionSegmentFile(file);
      expectRowsNear(curves.connections[static_cast<std::size_t>(k)], f, 0.001, file);
    }
    if (net.pipeline) {
      const datafiles::Curve f = datafiles::readPipelineFile(datafiles::kPipelineFileName);
      expectRowsNear(*curves.pipeline, f, 0.001, "HPTSUM.BAS");
      EXPECT_EQ(curves.pipelineRows, f.Nint + 1);
    }
  }
}

// The curves kept as the calculation's files keep them, computed in memory, are the files the
// calculation writes, bit for bit: every segment's, every connection's that a later step loads,
// and the pipeline's, so that a run in memory meets the pump on the rows that HPTSUM.BAS holds.
TEST(NetworkOf, TheCurvesKeptAsTheFilesKeepThemAreTheFiles) {
  const auto same = [](const datafiles::Curve& memory, const datafiles::Curve& file,
                       const std::string& what) {
    ASSERT_EQ(memory.Nint, file.Nint) << what;
    for (int i = 1; i <= file.Nint + 1; ++i) {
      EXPECT_EQ(memory.Q(i), file.Q(i)) << what << " row " << i;
      EXPECT_EQ(memory.Hw(i), file.Hw(i)) << what << " row " << i;
      EXPECT_EQ(memory.Hpotr(i), file.Hpotr(i)) << what << " row " << i;
      EXPECT_EQ(memory.Hrasp(i), file.Hrasp(i)) << what << " row " << i;
    }
    EXPECT_EQ(memory.Z1, file.Z1) << what;
    EXPECT_EQ(memory.Z2, file.Z2) << what;
  };
  std::vector<std::string> examples(std::begin(kExamples), std::end(kExamples));
  examples.push_back("handbook");
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    const pipeline::Description d = description(example);
    const hydraulics::Network net = built(d);
    hydraulics::NetworkCurvesOutcome kept = pipeline::keptCurves(net);
    ASSERT_TRUE(std::holds_alternative<hydraulics::NetworkCurves>(kept));
    const hydraulics::NetworkCurves& curves = std::get<hydraulics::NetworkCurves>(kept);
    const TempDir dir;
    calculate(d);
    // Each file as the step after the last one that wrote it reads it.
    std::map<std::string, std::pair<bool, std::size_t>> lastWriter;  // segment?, index
    for (std::size_t s = 0; s < net.segments.size(); ++s)
      lastWriter[datafiles::curveFileName(net.segments[s].data.N)] = {true, s};
    for (std::size_t k = 0; k < d.connections.size(); ++k) {
      const pipeline::Save& save = d.connections[k].save;
      const int number = static_cast<int>(std::lround(save.number.value));
      lastWriter[save.kind == pipeline::Save::Kind::kSection
                     ? datafiles::sectionFileName(number)
                     : datafiles::connectionSegmentFileName(number)] = {false, k};
    }
    for (const auto& [file, writer] : lastWriter) {
      if (writer.first) {
        same(curves.segments[writer.second], datafiles::readCurveFile(file), file);
      } else {
        const datafiles::Curve read = file.starts_with("SOED") ? datafiles::readSectionFile(file)
                                                               : datafiles::readCurveFile(file);
        const bool section = file.starts_with("SOED");
        same(pipeline::FileKeeping().connection(curves.connections[writer.second], section), read,
             file);
      }
    }
    if (net.pipeline)
      same(*curves.pipeline, datafiles::readPipelineFile(datafiles::kPipelineFileName),
           "HPTSUM.BAS");
  }
}

// A pipe number or a section that no step of the description computes (a file already in the
// folder) cannot be solved on the model: the builder names the place and what to describe.
TEST(NetworkOf, WhatTheDescriptionDoesNotComputeIsRefusedByName) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const std::string liquid = "[liquid]\ndensity = 1000\nviscosity = 0.01\nlargest_flow = 10\n";
  const std::string segment4 =
      "[[segment]]\nnumber = 4\nz1 = 0\nz2 = 10\np1 = 500\np2 = 100\n"
      "pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]\n"
      "resistances = [ { zeta = 2, diameter = 100 } ]\n";
  const Case cases[] = {
      {"a curve in the folder",
       "[[connection]]\ntype = \"series\"\npipes = [4, 7]\nsave = { section = 1 }\n",
       "connection 1 (line 13): pipe 2 is segment 7, whose curve the description does not "
       "compute (HPOT7.BAS would be a file already in the folder): the model has no data for "
       "it, so the state cannot be solved; describe segment 7 as a [[segment]]"},
      {"a section in the folder",
       "[[connection]]\npipes = [4]\nsave = { section = 1 }\n"
       "[pipeline]\nsections = 2\ntype = 1\nza = 0\nzb = 0\n",
       "pipeline (line 16): section 2 is saved by no connection of the description (SOED2.BAS "
       "would be a file already in the folder): the state cannot be solved; save a connection "
       "as section 2"},
      {"a connection saved as APP.BAS is no pipe",
       "[[connection]]\npipes = [4]\nsave = { segment = 0 }\n"
       "[[connection]]\npipes = [4, 9]\ntype = \"parallel\"\nsave = { section = 1 }\n",
       "connection 2 (line 16): pipe 2 is segment 9, whose curve the description does not "
       "compute (HPOT9.BAS would be a file already in the folder): the model has no data for "
       "it, so the state cannot be solved; describe segment 9 as a [[segment]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pipeline::DescriptionResult read =
        pipeline::parseDescription(liquid + segment4 + c.text, "calc.toml");
    ASSERT_TRUE(std::holds_alternative<pipeline::Description>(read))
        << pipeline::errorText(std::get<pipeline::DescriptionError>(read));
    const pipeline::NetworkOfResult r = pipeline::networkOf(std::get<pipeline::Description>(read));
    ASSERT_TRUE(std::holds_alternative<pipeline::NetworkOfError>(r));
    EXPECT_EQ(std::get<pipeline::NetworkOfError>(r).message, c.message);
  }
}

// Connections saved as a segment and loaded again are the connections that saved them, the last
// one to save a number winning; sections likewise.
TEST(NetworkOf, PipesAndSectionsAreWhatTheirFilesHoldWhenLoaded) {
  const hydraulics::Network nested = built(description("nested"));
  using Kind = hydraulics::NetworkPipe::Kind;
  ASSERT_EQ(nested.connections.size(), 5u);
  EXPECT_EQ(nested.connections[1].pipes[0], (hydraulics::NetworkPipe{Kind::kConnection, 0}));
  EXPECT_EQ(nested.connections[1].pipes[1], (hydraulics::NetworkPipe{Kind::kSegment, 2}));
  EXPECT_EQ(nested.connections[2].pipes[1], (hydraulics::NetworkPipe{Kind::kConnection, 1}));
  ASSERT_TRUE(nested.pipeline);
  EXPECT_EQ(nested.pipeline->sections, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(nested.connections[4].name, "connection 5");
  EXPECT_EQ(nested.segments[3].name, "segment 4");
  EXPECT_FLOAT_EQ(nested.segments[3].data.P2, 200000);
  EXPECT_FLOAT_EQ(nested.segments[3].fluid.nu, 1e-6f);
  EXPECT_FLOAT_EQ(nested.segments[4].largestFlow, 25);
}

// Over each example's curve, every node of the state balances: at every connection the pipes'
// flows add up to its flow and, for parallel and branched connections, the pipes' heads that the
// node compares agree, both within the state's tolerances (1e-5 l/s and 1e-5 m, far below the
// printed digits); a parallel connection's pipes that are segments are checked on the model
// itself. The converging example, which lays out no pipeline, is checked at its three-branch
// connection. manual_bound's segments flow at the edge of the laminar zone, where the model's
// head loss jumps by 65 %: there a node may not balance, and then says which pipe stands there.
TEST(NetworkOf, EveryNodeOfEveryExampleBalances) {
  for (const char* example : kExamples) {
    SCOPED_TRACE(example);
    const hydraulics::Network net = built(description(example));
    const hydraulics::NetworkCurves curves = curvesOf(net);
    const datafiles::Curve& curve = net.pipeline ? *curves.pipeline : curves.connections[0];
    for (int row = 2; row <= curve.Nint + 1; row += 4) {
      const double Q = curve.Q(row);
      SCOPED_TRACE("at " + std::to_string(Q) + " l/s");
      const hydraulics::NetworkStateOutcome outcome =
          net.pipeline ? hydraulics::pipelineState(net, curves, Q)
                       : hydraulics::connectionState(net, curves, 0, Q);
      ASSERT_TRUE(std::holds_alternative<hydraulics::NetworkState>(outcome));
      const hydraulics::NetworkState& st = std::get<hydraulics::NetworkState>(outcome);
      const bool laminarEdge = std::string(example) == "manual_bound";
      EXPECT_TRUE(st.balanced || laminarEdge);
      for (const hydraulics::ConnectionState& c : st.connections) {
        const hydraulics::NetworkConnection& nc = net.connections[c.connection];
        SCOPED_TRACE(nc.name);
        if (!c.balanced && laminarEdge) {
          EXPECT_NE(c.why.find("stands at the edge of the laminar zone"), std::string::npos)
              << c.why;
          continue;
        }
        EXPECT_TRUE(c.balanced) << c.why;
        double sum = 0;
        for (double q : c.pipeFlows) sum += q;
        if (nc.type != hydraulics::ConnectionKind::kSeries) {
          EXPECT_NEAR(sum, c.Q, hydraulics::flowTolerance(c.Q));
          for (std::size_t p = 0; p < c.pipeFlows.size(); ++p) {
            if (c.pipeFlows[p] > 0) {
              EXPECT_NEAR(c.pipeHeads[p], c.nodeHead, hydraulics::headTolerance(c.nodeHead));
            }
          }
        }
      }
      for (const hydraulics::SegmentState& s : st.segments) {
        if (s.path.empty()) continue;
        const hydraulics::Place& at = s.path.back();
        if (net.connections[at.connection].type != hydraulics::ConnectionKind::kParallel) continue;
        for (const hydraulics::ConnectionState& c : st.connections) {
          if (c.balanced && c.connection == at.connection && c.path.size() + 1 == s.path.size()) {
            EXPECT_NEAR(s.detail.heads.Hw, c.nodeHead, hydraulics::headTolerance(c.nodeHead))
                << net.segments[s.segment].name;
          }
        }
      }
    }
  }
}

// The worked chain with the sample pump: the curves' point is curveplot's, 8.8111 l/s and
// 49.5114 m, on the rows of the HPTSUM.BAS that the calculation writes; the model's point,
// 8.8144 l/s and 49.4845 m, lies 0.0034 l/s higher and 0.027 m lower, which is what the curves'
// interpolation costs there (the parallel connection's grid of 21 head losses most of it); at
// the model's point the pump's head equals the pipeline's required head on the model and every
// node balances.
TEST(NetworkOf, TheChainsOperatingPointOnTheModelBesideTheCurves) {
  const pipeline::Description d = description("chain");
  const hydraulics::Network net = built(d);
  const hydraulics::NetworkCurves curves = curvesOf(net);
  const TempDir dir;
  calculate(d);
  const datafiles::Curve file = datafiles::readPipelineFile(datafiles::kPipelineFileName);
  std::vector<hydraulics::FlowHead> rows;
  for (int i = 1; i <= file.Nint + 1; ++i) rows.push_back({file.Q(i), file.Hpotr(i)});

  std::ifstream in(PUMP_EXAMPLE);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto points = flowHeads(text);
  const hydraulics::PumpCurve pump =
      std::get<hydraulics::PumpCurve>(hydraulics::lineThroughPoints(points));

  const auto found = hydraulics::operatingPointsOnModel(net, curves, pump, rows);
  ASSERT_TRUE(std::holds_alternative<hydraulics::OperatingPointsOnModel>(found));
  const hydraulics::OperatingPointsOnModel& op =
      std::get<hydraulics::OperatingPointsOnModel>(found);
  const auto& onCurves = std::get<std::vector<hydraulics::FlowHead>>(op.curves);
  ASSERT_EQ(onCurves.size(), 1u);
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.4f l/s %.4f m", onCurves[0].Q, onCurves[0].H);
  EXPECT_STREQ(printed, "8.8111 l/s 49.5114 m");

  ASSERT_EQ(op.model.size(), 1u);
  const hydraulics::ModelPoint& m = op.model[0];
  EXPECT_TRUE(m.converged);
  EXPECT_NEAR(m.point.H, m.requiredH, hydraulics::headTolerance(m.point.H));
  EXPECT_NEAR(m.point.Q, 8.8144, 0.00005);
  EXPECT_NEAR(m.point.H, 49.4845, 0.00005);

  const auto st = hydraulics::pipelineState(net, curves, m.point.Q);
  const hydraulics::NetworkState& state = std::get<hydraulics::NetworkState>(st);
  EXPECT_TRUE(state.balanced);
  EXPECT_NEAR(state.heads.Hpotr, m.point.H, hydraulics::headTolerance(m.point.H));

  // The curve in memory gives the same point as the file, to the printed digits.
  const auto inMemory = hydraulics::operatingPoints(pump, hydraulics::requiredHeadRows(curves));
  const auto& memoryPoints = std::get<std::vector<hydraulics::FlowHead>>(inMemory);
  ASSERT_EQ(memoryPoints.size(), 1u);
  EXPECT_NEAR(memoryPoints[0].Q, onCurves[0].Q, 0.0001);
  EXPECT_NEAR(memoryPoints[0].H, onCurves[0].H, 0.0001);
}

// The speed ratio that delivers a wanted 10 l/s on the worked chain, from the required head there
// on the model (and on the curve): the pump at that speed meets the pipeline at 10 l/s on the
// model, to the search's precision.
TEST(NetworkOf, TheSpeedThatDeliversAWantedFlowOnTheChain) {
  const hydraulics::Network net = built(description("chain"));
  const hydraulics::NetworkCurves curves = curvesOf(net);
  std::ifstream in(PUMP_EXAMPLE);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const hydraulics::PumpCurve pump =
      std::get<hydraulics::PumpCurve>(hydraulics::lineThroughPoints(flowHeads(text)));

  const double required = std::get<double>(hydraulics::pipelineRequiredHead(net, curves, 10));
  const double n = std::get<double>(hydraulics::speedForFlow(pump, 10, required));
  EXPECT_GT(n, 1);  // 10 l/s lies above the pump's own 8.81 l/s
  const hydraulics::PumpCurve faster =
      std::get<hydraulics::PumpCurve>(hydraulics::atSpeed(pump, n));
  const auto op = std::get<hydraulics::OperatingPointsOnModel>(hydraulics::operatingPointsOnModel(
      net, curves, faster, hydraulics::requiredHeadRows(curves)));
  ASSERT_EQ(op.model.size(), 1u);
  EXPECT_NEAR(op.model[0].point.Q, 10, 1e-5);

  const std::optional<double> onCurve =
      hydraulics::headOnRows(hydraulics::requiredHeadRows(curves), 10);
  ASSERT_TRUE(onCurve);
  const double nCurve = std::get<double>(hydraulics::speedForFlow(pump, 10, *onCurve));
  EXPECT_NEAR(nCurve, n, 0.002);  // what the curve's interpolation costs in the speed
}

}  // namespace
