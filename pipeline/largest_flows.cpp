// The largest flow rates that cover a pump's operating point, found on the curves and the state
// in memory.
#include "largest_flows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "handbook/answer_text.h"
#include "hydraulics/duty_point.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/network_state.h"
#include "network_of.h"
#include "numbers/fault.h"

namespace pipeline {

namespace {

// The first margin above the flow a segment carries, its growth each time the curves still fall
// short, and how often they are raised.
constexpr double kFirstMargin = 1.1;
constexpr double kMarginGrowth = 1.25;
constexpr int kMostRounds = 8;

std::string faultText(const hydraulics::NetworkFault& f) { return f.where + ": " + f.why; }

// Whether the curves cover the flow: the pipeline's computed rows reach it, and where the pump
// meets the pipeline on the model, the curves give a crossing too.
bool covers(const hydraulics::PumpCurve& pump, const std::vector<hydraulics::FlowHead>& rows,
            double flow, bool onModel) {
  if (rows.size() < 2 || rows.back().Q < flow) return false;
  if (!onModel) return true;
  return std::holds_alternative<std::vector<hydraulics::FlowHead>>(
      hydraulics::operatingPoints(pump, rows));
}

}  // namespace

std::vector<hydraulics::FlowHead> withoutIdleRows(std::vector<hydraulics::FlowHead> rows) {
  std::size_t idle = 0;
  while (idle + 1 < rows.size() && rows[idle + 1].Q == rows[idle].Q) ++idle;
  if (idle + 1 < rows.size()) rows.erase(rows.begin(), rows.begin() + static_cast<long>(idle));
  return rows;
}

double roundUp(double flow) {
  if (!(flow > 0)) return 0;
  // Whole steps of 10^e, e the power of the second digit; a flow already round stays (within the
  // rounding of the division), and 10^-e divides, so that 97 steps of 0.1 give 9.7 itself.
  const int e = static_cast<int>(std::floor(std::log10(flow))) - 1;
  const double scale = std::pow(10.0, std::abs(e));
  const double steps = std::ceil((e >= 0 ? flow / scale : flow * scale) * (1 - 1e-12));
  return e >= 0 ? steps * scale : steps / scale;
}

std::variant<Coverage, std::string> coveringFlows(const Description& description,
                                                  const hydraulics::PumpCurve& pump, CoverMode mode,
                                                  std::optional<double> wanted) {
  NetworkOfResult built = networkOf(description);
  if (const auto* e = std::get_if<NetworkOfError>(&built)) return e->message;
  hydraulics::Network net = std::get<hydraulics::Network>(std::move(built));
  const std::size_t n = net.segments.size();

  // "auto" starts from the pump's largest flow (or the wanted one), which every segment's curve
  // then reaches.
  const double pumpTop = std::max({pump.domain().hi, wanted.value_or(0), 1e-3});
  std::vector<bool> chosen(n, false);
  for (std::size_t s = 0; s < n; ++s) {
    chosen[s] = mode == CoverMode::kAuto && description.segments[s].liquid.autoLargestFlow;
    if (chosen[s])
      net.segments[s].largestFlow =
          static_cast<float>(roundUp(pumpTop / std::max<int>(net.segments[s].bundle, 1)));
  }
  std::vector<bool> changed = chosen;

  Coverage cover;
  std::vector<double> carries(n, 0);       // one chain's flow at the crossing, l/s
  std::vector<bool> inPipeline(n, false);  // where the state has the segment
  double margin = kFirstMargin;
  for (int round = 0; round <= kMostRounds; ++round) {
    hydraulics::NetworkCurvesOutcome c = hydraulics::networkCurves(net);
    if (const auto* f = std::get_if<hydraulics::NetworkFault>(&c)) return faultText(*f);
    const hydraulics::NetworkCurves& curves = std::get<hydraulics::NetworkCurves>(c);
    const std::vector<hydraulics::FlowHead> rows =
        withoutIdleRows(hydraulics::requiredHeadRows(curves));

    if (round == 0) {
      // The crossing on the model and what each segment carries there.
      auto found = hydraulics::operatingPointsOnModel(net, curves, pump, rows);
      if (const auto* f = std::get_if<hydraulics::NetworkFault>(&found)) return faultText(*f);
      const auto& op = std::get<hydraulics::OperatingPointsOnModel>(found);
      cover.model = op.model;
      cover.onModel = !op.model.empty();
      cover.crossing = cover.onModel ? op.model.back().point.Q : pumpTop;
      if (wanted) {
        cover.onModel = false;  // the crossing moves there with the speed: only the flow counts
        cover.crossing = *wanted;
      }
      if (!cover.onModel && mode == CoverMode::kRaise) return cover;
      auto st = hydraulics::pipelineState(net, curves, cover.crossing);
      if (const auto* f = std::get_if<hydraulics::NetworkFault>(&st)) return faultText(*f);
      for (const hydraulics::SegmentState& s : std::get<hydraulics::NetworkState>(st).segments) {
        inPipeline[s.segment] = true;
        if (s.flowing)
          carries[s.segment] =
              std::max(carries[s.segment], s.Q / std::max<int>(net.segments[s.segment].bundle, 1));
      }
    }

    if ((round > 0 || mode == CoverMode::kRaise) &&
        covers(pump, rows, cover.crossing, cover.onModel)) {
      cover.curveEnd = rows.back().Q;
      for (std::size_t s = 0; s < n; ++s) {
        if (!changed[s]) continue;
        LargestFlow& f = cover.flows.emplace_back();
        f.segment = s;
        f.carries = carries[s];
        f.inPipeline = inPipeline[s];
        f.was = description.segments[s].liquid.largestFlow;
        const handbook::Answer a = handbook::answerOf(net.segments[s].largestFlow);
        f.chosen = Number{a.text, f.was.line, f.was.column, a.value};
      }
      return cover;
    }

    // Each segment's largest flow rate a margin above what it carries (a segment that carries
    // none, or stands in no section, the crossing's flow: a suction line carries the pumps').
    for (std::size_t s = 0; s < n; ++s) {
      const double need =
          carries[s] > 0 ? carries[s] : cover.crossing / std::max<int>(net.segments[s].bundle, 1);
      const auto target = static_cast<float>(roundUp(need * margin));
      if (chosen[s]) {
        net.segments[s].largestFlow = target;
      } else if (mode == CoverMode::kRaise && inPipeline[s] && carries[s] > 0 &&
                 net.segments[s].largestFlow < need * margin) {
        net.segments[s].largestFlow = std::max(net.segments[s].largestFlow, target);
        changed[s] = true;
      }
    }
    margin *= kMarginGrowth;
  }
  char flow[32];
  std::snprintf(flow, sizeof flow, "%.4f", cover.crossing);
  return std::string("the curves do not cover the pump's operating point at ") + flow +
         " l/s even with the largest flow rates raised " + std::to_string(kMostRounds) +
         " times, to " + std::to_string(margin / kMarginGrowth) + " times the flows carried";
}

Description withLargestFlows(const Description& description, const Coverage& coverage) {
  Description d = description;
  for (const LargestFlow& f : coverage.flows) {
    Liquid& l = d.segments[f.segment].liquid;
    l.largestFlow = f.chosen;
    l.autoLargestFlow = false;
  }
  return d;
}

}  // namespace pipeline
