// Benchmark of the state solved on the model for the worked chain (pipeline/examples/chain.toml)
// with the sample pump (curveplot/examples/pump.txt): the curves in memory that give the first
// estimates, one evaluation of the pipeline's required head on the model (the parallel
// connection's node solved), the whole state with every pipe's detail at the duty flow, the
// operating point on the model from the curve's point, and all of it for one variant from its
// network; and the village (pipeline/examples/village.toml, a parallel connection nested in a
// series one in a diverging one) with its two pumps: one evaluation of its required head, its
// state and its operating point on the model, where the nested searches multiply.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datafiles/pump_point_file.h"
#include "hydraulics/duty_point.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/network_state.h"
#include "network_of.h"

namespace {

// The sample pump's points as the model takes them.
std::vector<hydraulics::FlowHead> flowHeads(const std::string& text) {
  const datafiles::PumpPointsResult read = datafiles::parsePumpPoints(text);
  std::vector<hydraulics::FlowHead> points;
  for (const datafiles::PumpPoint& p : std::get<std::vector<datafiles::PumpPoint>>(read))
    points.push_back({p.Q, p.H});
  return points;
}

// The worked chain's operating point on the model, l/s.
constexpr double kDuty = 8.8144;

const hydraulics::Network& chain() {
  static const hydraulics::Network net = std::get<hydraulics::Network>(pipeline::networkOf(
      std::get<pipeline::Description>(pipeline::readDescription(PIPELINE_EXAMPLES "/chain.toml"))));
  return net;
}

const hydraulics::NetworkCurves& curves() {
  static const hydraulics::NetworkCurves c =
      std::get<hydraulics::NetworkCurves>(hydraulics::networkCurves(chain()));
  return c;
}

const hydraulics::PumpCurve& pump() {
  static const hydraulics::PumpCurve p = [] {
    std::ifstream in(PUMP_EXAMPLE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::get<hydraulics::PumpCurve>(hydraulics::lineThroughPoints(flowHeads(text)));
  }();
  return p;
}

void BM_ChainCurves(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(hydraulics::networkCurves(chain()));
}

void BM_ChainRequiredHead(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(hydraulics::pipelineRequiredHead(chain(), curves(), kDuty));
}

void BM_ChainState(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(hydraulics::pipelineState(chain(), curves(), kDuty));
}

void BM_ChainOperatingPoint(benchmark::State& state) {
  const std::vector<hydraulics::FlowHead> rows = hydraulics::requiredHeadRows(curves());
  for (auto _ : state)
    benchmark::DoNotOptimize(hydraulics::operatingPointsOnModel(chain(), curves(), pump(), rows));
}

// One variant from its network: its curves, the operating point on the model, the state there.
void BM_ChainVariant(benchmark::State& state) {
  for (auto _ : state) {
    const auto c = std::get<hydraulics::NetworkCurves>(hydraulics::networkCurves(chain()));
    const auto op = std::get<hydraulics::OperatingPointsOnModel>(
        hydraulics::operatingPointsOnModel(chain(), c, pump(), hydraulics::requiredHeadRows(c)));
    benchmark::DoNotOptimize(hydraulics::pipelineState(chain(), c, op.model.front().point.Q));
  }
}

// The village with the largest flow rates that the program chooses for its pumps (segments 1, 2,
// 3, 4, 5, 6 and 10), and its pumps.
const hydraulics::Network& village() {
  static const hydraulics::Network net = [] {
    std::string text;
    std::ifstream in(PIPELINE_EXAMPLES "/village.toml");
    text.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string automatic = "\nlargest_flow = \"auto\"";
    text.replace(text.find(automatic), automatic.size(), "\nlargest_flow = 37");
    hydraulics::Network n = std::get<hydraulics::Network>(pipeline::networkOf(
        std::get<pipeline::Description>(pipeline::parseDescription(text, "village.toml"))));
    const float chosen[] = {37, 37, 17, 8.8f, 11, 20, 37};
    for (std::size_t s = 0; s < n.segments.size(); ++s) n.segments[s].largestFlow = chosen[s];
    return n;
  }();
  return net;
}

const hydraulics::NetworkCurves& villageCurves() {
  static const hydraulics::NetworkCurves c =
      std::get<hydraulics::NetworkCurves>(hydraulics::networkCurves(village()));
  return c;
}

// Its two pumps in parallel: the quadratic through their points.
const hydraulics::PumpCurve& villagePumps() {
  static const hydraulics::PumpCurve p = hydraulics::inParallel(
      std::get<hydraulics::PumpCurve>(hydraulics::fittedQuadratic(
          std::vector<hydraulics::FlowHead>{{0, 84}, {4, 82.5}, {8, 78}, {12, 70}, {16, 58}})),
      2);
  return p;
}

constexpr double kVillageDuty = 26.285;

void BM_VillageRequiredHead(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        hydraulics::pipelineRequiredHead(village(), villageCurves(), kVillageDuty));
}

void BM_VillageState(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(hydraulics::pipelineState(village(), villageCurves(), kVillageDuty));
}

void BM_VillageOperatingPoint(benchmark::State& state) {
  // Its curve from the row where flow begins (the first rows, where no branch takes flow yet,
  // left out as the program leaves them out).
  std::vector<hydraulics::FlowHead> rows = hydraulics::requiredHeadRows(villageCurves());
  while (rows.size() > 2 && rows[1].Q == rows[0].Q) rows.erase(rows.begin());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        hydraulics::operatingPointsOnModel(village(), villageCurves(), villagePumps(), rows));
}

BENCHMARK(BM_ChainCurves);
BENCHMARK(BM_ChainRequiredHead);
BENCHMARK(BM_ChainState);
BENCHMARK(BM_ChainOperatingPoint);
BENCHMARK(BM_ChainVariant);
BENCHMARK(BM_VillageRequiredHead);
BENCHMARK(BM_VillageState);
BENCHMARK(BM_VillageOperatingPoint);

}  // namespace
