// Benchmark of the head-loss model: one evaluation of segmentHeads in each friction zone, for the
// one-pipe segment of the worked example and for a ten-pipe chain with twenty local resistances
// (the largest segment that the data file can hold).
#include <benchmark/benchmark.h>

#include "hydraulics/segment_model.h"
#include "testsupport/segment_test_data.h"

namespace {

using datafiles::SegmentData;
using hydraulics::FluidProperties;

// Ten pipes of the same kind and twenty resistances.
SegmentData fullSegment() {
  SegmentData s = testsupport::workedSegment();
  s.Ntr = 10;
  s.M = 20;
  for (int j = 1; j <= 10; ++j) {
    s.L(j) = 100;
    s.d(j) = 0.1f;
    s.Delta(j) = 0.0001f;
  }
  for (int i = 1; i <= 20; ++i) {
    s.zeta(i) = 0.5f;
    s.dz(i) = 0.1f;
  }
  return s;
}

const FluidProperties kWater{1000, 1e-6f, hydraulics::kGravity};

// Flow rates of one chain in the laminar (Re ≈ 1273), smooth (≈ 12732) and rough (≈ 127324) zone.
constexpr float kZoneFlow[] = {0.0001f, 0.001f, 0.01f};

void BM_SegmentHeadsOnePipe(benchmark::State& state) {
  const SegmentData s = testsupport::workedSegment();
  const float Q = kZoneFlow[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(hydraulics::segmentHeads(kWater, s, Q));
}

void BM_SegmentHeadsTenPipes(benchmark::State& state) {
  const SegmentData s = fullSegment();
  const float Q = kZoneFlow[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(hydraulics::segmentHeads(kWater, s, Q));
}

// Argument: 0 laminar, 1 smooth (Blasius), 2 rough (Altshul).
BENCHMARK(BM_SegmentHeadsOnePipe)->ArgName("zone")->DenseRange(0, 2);
BENCHMARK(BM_SegmentHeadsTenPipes)->ArgName("zone")->DenseRange(0, 2);

}  // namespace
