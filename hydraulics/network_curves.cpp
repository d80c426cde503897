// The curves of a network in memory, through the same functions as the programs: segmentCurve, the
// four connections with their bounds, and the pipeline's rows.
#include "hydraulics/network_curves.h"

#include <algorithm>

#include "hydraulics/converging.h"
#include "hydraulics/diverging.h"
#include "hydraulics/parallel.h"
#include "hydraulics/pipeline_assembly.h"
#include "hydraulics/segment_curve.h"
#include "hydraulics/series.h"

namespace hydraulics {

namespace {

// joincurve combines at most four pipes; netcurve lays out two to four sections.
constexpr std::size_t kMostPipes = 4;
constexpr std::size_t kFewestSections = 2;
constexpr std::size_t kMostSections = 4;

// What a stop of joincurve means, in a few words.
const char* stopMeaning(ConnectionStop::Kind kind) {
  switch (kind) {
    case ConnectionStop::kSeriesFourPipes:
      return "a series connection combines at most 3 pipes";
    case ConnectionStop::kParallelPipe1:
    case ConnectionStop::kParallelPipe2:
    case ConnectionStop::kParallelPipe3:
      return "a head of its grid lies beyond a pipe's head losses";
    case ConnectionStop::kDivergingBranch1:
    case ConnectionStop::kDivergingBranch2:
    case ConnectionStop::kDivergingBranch3:
      return "a head of its grid lies beyond a branch's required heads";
    case ConnectionStop::kConvergingStep:
    case ConnectionStop::kConvergingBranch2:
    case ConnectionStop::kConvergingBranch3:
      break;
  }
  // The three converging kinds break out of the switch to reach this text. The switch has no
  // default label, so a compiler that warns about unhandled enumerators can point out a kind added
  // later.
  return "its head range is too small, or a head of its grid lies beyond a branch's available "
         "heads";
}

// One pass over a network: the segments' curves first, then the connections in their listed order,
// then the pipeline, because each stage picks its inputs by index from the results already in
// out_. The first NetworkFault ends the pass and the partial results are not returned. The
// network, the given curves and the keeping object are only referred to, so they must outlive
// run(), which is to be called once since it moves out_ away.
class Computation {
 public:
  Computation(const Network& network, std::span<const datafiles::Curve> given,
              const CurveKeeping* keeping)
      : net_(network), given_(given), keeping_(keeping) {}

  NetworkCurvesOutcome run() {
    for (std::size_t k = 0; k < net_.segments.size(); ++k) {
      const NetworkSegment& s = net_.segments[k];
      // Tested even when the curve is given. For a computed one it also comes before segmentCurve,
      // which would raise code 5 instead of returning a fault that names the segment.
      if (s.bundle < 1)
        return NetworkFault{s.name, "the bundle count " + std::to_string(s.bundle) +
                                        " is below 1: no chain carries the flow"};
      // Given curves are matched by position, and segments past their end are computed: with 3
      // segments and 2 given curves, only k = 2 is. The const reference keeps a computed temporary
      // alive until it is stored.
      const datafiles::Curve& c = k < given_.size() ? given_[k] : networkSegmentCurve(s);
      out_.segments.push_back(keeping_ ? keeping_->segment(c) : c);
    }
    for (std::size_t k = 0; k < net_.connections.size(); ++k) {
      if (auto fault = connection(k)) return *fault;
    }
    if (net_.pipeline) {
      if (auto fault = pipeline(*net_.pipeline)) return *fault;
    }
    return std::move(out_);
  }

 private:
  // The curve of a pipe as joincurve loads it.
  std::optional<datafiles::Curve> pipeCurve(const NetworkPipe& p, std::size_t before) const {
    if (p.kind == NetworkPipe::Kind::kSegment) {
      if (p.index >= out_.segments.size()) return std::nullopt;
      return out_.segments[p.index];
    }
    // Here before is the index of the connection being built, so connection 2 may use 0 and 1 but
    // not itself or a later one. That rules out cycles and keeps the index inside
    // out_.connections.
    if (p.index >= before) return std::nullopt;
    datafiles::Curve c = keeping_ ? keeping_->connection(out_.connections[p.index], false)
                                  : out_.connections[p.index];
    // connectSeries adds the rise Z2 - Z1 of pipes 2 and 3, so zeros make an earlier connection
    // add none. Only this copy is changed; the stored curve keeps its values.
    c.Z1 = 0;
    c.Z2 = 0;
    return c;
  }

  std::optional<NetworkFault> connection(std::size_t k) {
    const NetworkConnection& c = net_.connections[k];
    const std::size_t n = c.pipes.size();
    if (n < 1 || n > kMostPipes)
      return NetworkFault{c.name, "a connection combines 1 ... 4 pipes, not " + std::to_string(n)};
    // A series of one pipe is let through: connectSeries then copies that pipe's curve.
    if (c.type != ConnectionKind::kSeries && n < 2)
      return NetworkFault{c.name, "a parallel or branched connection needs at least 2 pipes"};
    Pipes pipes;
    for (std::size_t i = 0; i < n; ++i) {
      std::optional<datafiles::Curve> curve = pipeCurve(c.pipes[i], k);
      if (!curve)
        return NetworkFault{c.name, "pipe " + std::to_string(i + 1) +
                                        " is neither a segment nor an earlier connection"};
      pipes[i] = std::move(*curve);
    }
    const auto Nt = static_cast<std::int16_t>(n);
    const std::int16_t Nint = pipes[n - 1].Nint;
    // Stays 0 for series and converging connections, yet is stored for them too, so that bounds
    // and connections share their indices.
    float bound = 0;
    ConnectionOutcome outcome;
    switch (c.type) {
      case ConnectionKind::kSeries:
        outcome = connectSeries(pipes, Nt, Nint);
        break;
      case ConnectionKind::kParallel:
      case ConnectionKind::kDiverging: {
        const bool parallel = c.type == ConnectionKind::kParallel;
        bound = parallel ? parallelBound(pipes, Nt, Nint) : divergingBound(pipes, Nt, Nint);
        // The network's own bound is used only when the computed one is refused; otherwise it is
        // ignored, even if given.
        if (needsManualBound(bound)) {
          if (!c.bound)
            return NetworkFault{c.name,
                                "its curves give a head bound too close to zero for a grid, and "
                                "no bound is given"};
          bound = *c.bound;
        }
        outcome = parallel ? connectParallel(pipes, Nt, Nint, bound)
                           : connectDiverging(pipes, Nt, Nint, bound);
        break;
      }
      case ConnectionKind::kConverging:
        outcome = connectConverging(pipes, Nt, Nint, convergingRange(pipes, Nt, Nint));
        break;
    }
    // A series of four pipes ends here as well, although connectSeries computes a three-pipe curve
    // for it.
    if (const auto* stop = std::get_if<ConnectionStop>(&outcome))
      return NetworkFault{c.name, std::string("joincurve stops here: ") + stopMeaning(stop->kind)};
    out_.connections.push_back(std::get<datafiles::Curve>(std::move(outcome)));
    out_.bounds.push_back(bound);
    return std::nullopt;
  }

  std::optional<NetworkFault> pipeline(const NetworkPipeline& p) {
    const std::size_t n = p.sections.size();
    if (n < kFewestSections || n > kMostSections)
      return NetworkFault{"the pipeline",
                          "a pipeline lays out 2 ... 4 sections, not " + std::to_string(n)};
    Sections sections;
    std::int16_t Nint = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (p.sections[k] >= out_.connections.size())
        return NetworkFault{"the pipeline", "section " + std::to_string(k + 1) +
                                                " is no connection of the network"};
      sections[k] = keeping_ ? keeping_->connection(out_.connections[p.sections[k]], true)
                             : out_.connections[p.sections[k]];
      // Overwritten on each turn, so the last section's interval count sets the number of rows.
      Nint = sections[k].Nint;
    }
    const auto Nuch = static_cast<std::int16_t>(n);
    datafiles::Curve curve;
    curve.Nint = Nint;
    curve.number = Nuch;
    out_.pipelineRows = 0;
    for (int I = 1; I <= Nint + 1; ++I) {
      // Must come before the check below, which reads this row's flow from curve.Q(I).
      assembleRow(sections, Nuch, Nint, p.Za, p.Zb, I, curve);
      bool within = true;
      for (std::size_t k = 1; k < n; ++k)
        within = within && headLossAt(sections[k], curve.Q(I), Nint).has_value();
      // Counts only the unbroken run from row 1: if rows 1 to 5 and 7 pass but row 6 fails, the
      // count stays 5, since at I = 7 it is not 6. Later rows are still assembled and kept in the
      // curve.
      if (within && out_.pipelineRows == I - 1) out_.pipelineRows = I;
    }
    out_.pipeline = keeping_ ? keeping_->pipeline(curve) : curve;
    return std::nullopt;
  }

  const Network& net_;
  std::span<const datafiles::Curve> given_;
  const CurveKeeping* keeping_;
  NetworkCurves out_;
};

}  // namespace

// segmentCurve leaves the elevations unset, so they are copied here for connectSeries to take the
// segment's rise from.
datafiles::Curve networkSegmentCurve(const NetworkSegment& s) {
  datafiles::Curve c = segmentCurve(s.fluid, s.data, s.largestFlow, s.bundle);
  c.Z1 = s.data.Z1;
  c.Z2 = s.data.Z2;
  return c;
}

NetworkCurvesOutcome networkCurves(const Network& network) {
  return Computation(network, {}, nullptr).run();
}

NetworkCurvesOutcome networkCurves(const Network& network,
                                   std::span<const datafiles::Curve> segmentCurves,
                                   const CurveKeeping* keeping) {
  return Computation(network, segmentCurves, keeping).run();
}

}  // namespace hydraulics
