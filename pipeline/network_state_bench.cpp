// Benchmark of the state solved on the model for the worked chain (pipeline/examples/chain.toml)
// with the sample pump (curveplot/examples/pump.txt): the curves in memory that give the first
// estimates, one evaluation of the pipeline's required head on the model (the parallel
// connection's node solved), the whole state with every pipe's detail at the duty flow, the
// operating point on the model from the curve's point, and all of it for one variant from its
// network.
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

BENCHMARK(BM_ChainCurves);
BENCHMARK(BM_ChainRequiredHead);
BENCHMARK(BM_ChainState);
BENCHMARK(BM_ChainOperatingPoint);
BENCHMARK(BM_ChainVariant);

}  // namespace
