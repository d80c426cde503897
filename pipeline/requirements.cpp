// The requirements of a duty point, checked on the printed values.
#include "requirements.h"

#include <cmath>
#include <cstdlib>

#include "duty_tables.h"
#include "hydraulics/pump_speed.h"

namespace pipeline {

namespace {

// These decimals decide verdicts as well as looks: each check is compared at its digits and keeps
// them for shownValue and failureText, so changing one can turn a pass into a failure.
constexpr int kFlowDigits = 4;
constexpr int kVelocityDigits = 3;
constexpr int kHeadDigits = 4;

// The value as it is printed, read back.
double printed(double value, int digits) {
  // The comparison runs on the text turned back into a number: a velocity printed as 1.500 meets a
  // limit of 1.5, whatever further decimals the model gave.
  return std::strtod(decimals(value, digits).c_str(), nullptr);
}

// Leaves holds false and by 0, so a check without a value fails by default; the caller then has to
// fill in why.
RequirementCheck made(std::string name, const DutyValue& limit, std::string unit,
                      std::optional<double> value, int digits) {
  RequirementCheck c;
  c.name = std::move(name);
  c.limit = limit.text;
  c.unit = std::move(unit);
  c.value = value;
  c.digits = digits;
  return c;
}

RequirementCheck atLeast(std::string name, const DutyValue& limit, std::string unit,
                         std::optional<double> value, int digits) {
  RequirementCheck c = made(std::move(name), limit, std::move(unit), value, digits);
  if (value) {
    const double shown = printed(*value, digits);
    c.holds = shown >= limit.value;
    // The shortfall is taken from the printed value, so it agrees with the figures shown: 0.482
    // against a limit of 0.5 gives 0.018.
    c.by = c.holds ? 0 : limit.value - shown;
  }
  return c;
}

RequirementCheck atMost(std::string name, const DutyValue& limit, std::string unit,
                        std::optional<double> value, int digits) {
  RequirementCheck c = made(std::move(name), limit, std::move(unit), value, digits);
  if (value) {
    const double shown = printed(*value, digits);
    c.holds = shown <= limit.value;
    c.by = c.holds ? 0 : shown - limit.value;
  }
  return c;
}

}  // namespace

std::string placeName(const hydraulics::Network& network, const PipePlace& place) {
  // Pipes are counted from 0 in the state and from 1 in the text. The place must come from a run
  // on this same network, as its segment is used as an index unchecked.
  return network.segments[place.segment].name + ", pipe " + std::to_string(place.pipe + 1) +
         (place.flowing ? "" : " (no flow)") + (place.suction ? " (the suction line)" : "");
}

std::optional<VelocityExtremes> velocityExtremes(const DutyRun& run) {
  // The network is required too, because the places found here are indices into its segments;
  // checkRequirements relies on that when it names them.
  if (!run.state || !run.network) return std::nullopt;
  std::optional<VelocityExtremes> out;
  const auto look = [&](const hydraulics::SegmentState& s, bool suction) {
    for (std::size_t j = 0; j < s.detail.pipes.size(); ++j) {
      const double v = s.detail.pipes[j].v;
      const PipePlace at{s.segment, j, s.flowing, suction};
      // The first pipe sets both extremes. Starting from the struct's zeros instead would report a
      // lowest velocity of 0 that no pipe has.
      if (!out) {
        out = VelocityExtremes{v, at, v, at};
        continue;
      }
      if (v > out->highest) out->highest = v, out->highestAt = at;
      if (v < out->lowest) out->lowest = v, out->lowestAt = at;
    }
  };
  // Segments without flow are looked at as well, so one of them can set the lowest velocity. The
  // suction line comes last and so loses a tie.
  for (const hydraulics::SegmentState& s : run.state->segments) look(s, false);
  if (run.suction && run.suction->lineState) look(*run.suction->lineState, true);
  return out;
}

HeadMargin headMargin(const DutyRun& run, double flow, const RequiredHeadOnModel& onModel) {
  HeadMargin m;
  m.flow = flow;
  const hydraulics::PumpCurve set = setCurve(run.pump.set);
  const hydraulics::FlowRange domain = set.domain();
  // Both ends of the range still count as within it. Outside it m.margin stays empty, which
  // callers must test before using the heads.
  if (flow < domain.lo || flow > domain.hi) {
    m.why = "the pump's points reach " + decimals(domain.lo, kFlowDigits) + " ... " +
            decimals(domain.hi, kFlowDigits) + " l/s only";
    return m;
  }
  m.pumpHead = set.headAt(flow);
  // onModel is consulted only when the run has both network and curves; otherwise the rows are
  // used even if it is given. Without onModel, std::get expects a head and throws
  // std::bad_variant_access on any other result.
  if (run.network && run.curves) {
    m.requiredHead =
        onModel
            ? onModel(flow)
            : std::get<double>(hydraulics::pipelineRequiredHead(*run.network, *run.curves, flow));
  } else {
    m.requiredHead = hydraulics::headOnRows(run.rows, flow);
    if (!m.requiredHead) {
      m.why =
          "the flow lies beyond the pipeline curve's computed range, and the model cannot be used";
      return m;
    }
  }
  // Negative where the pump gives less than the pipeline needs: 38 m against 40 m is -2 m.
  m.margin = *m.pumpHead - *m.requiredHead;
  return m;
}

std::vector<RequirementCheck> checkRequirements(const RequireTable& require, const DutyRun& run,
                                                const RequiredHeadOnModel& onModel) {
  std::vector<RequirementCheck> checks;
  const std::string noDuty = "the pump and the pipeline do not meet: there is no duty point";
  if (require.flowMin) {
    RequirementCheck c =
        atLeast("flow_min", *require.flowMin, "l/s",
                run.duty ? std::optional<double>(run.duty->Q) : std::nullopt, kFlowDigits);
    if (!run.duty) c.why = noDuty;
    checks.push_back(std::move(c));
  }
  // Worked out once for both velocity checks, and not at all when neither is asked for.
  const std::optional<VelocityExtremes> v =
      require.velocityMax || require.velocityMin ? velocityExtremes(run) : std::nullopt;
  const std::string noState = run.duty ? "the state at the duty point is not known: the model "
                                         "cannot be used"
                                       : noDuty;
  if (require.velocityMax) {
    RequirementCheck c =
        atMost("velocity_max", *require.velocityMax, "m/s",
               v ? std::optional<double>(v->highest) : std::nullopt, kVelocityDigits);
    if (v)
      c.where = placeName(*run.network, v->highestAt);
    else
      c.why = noState;
    checks.push_back(std::move(c));
  }
  if (require.velocityMin) {
    RequirementCheck c =
        atLeast("velocity_min", *require.velocityMin, "m/s",
                v ? std::optional<double>(v->lowest) : std::nullopt, kVelocityDigits);
    if (v)
      c.where = placeName(*run.network, v->lowestAt);
    else
      c.why = noState;
    checks.push_back(std::move(c));
  }
  // The margin is measured at the flow that flow_min names, not at the duty point, so this check
  // needs both keys and can be made without a duty point.
  if (require.headMarginMin && require.flowMin) {
    const HeadMargin m = headMargin(run, require.flowMin->value, onModel);
    RequirementCheck c =
        atLeast("head_margin_min", *require.headMarginMin, "m", m.margin, kHeadDigits);
    if (m.margin)
      c.where = "at " + decimals(m.flow, kFlowDigits) + " l/s: the pump's " +
                decimals(*m.pumpHead, kHeadDigits) + " m against the required " +
                decimals(*m.requiredHead, kHeadDigits) + " m";
    else
      c.why = m.why;
    checks.push_back(std::move(c));
  }
  return checks;
}

std::string shownValue(const RequirementCheck& c) {
  return c.value ? decimals(*c.value, c.digits) + " " + c.unit : "-";
}

std::string failureText(const RequirementCheck& c) {
  if (c.holds) return "";
  if (!c.value) return c.name + ": not known (" + c.why + ")";
  // The direction is told by the name alone, so this text must stay the same as the one
  // checkRequirements passes to atMost.
  const bool most = c.name == "velocity_max";
  return c.name + ": " + shownValue(c) + ", " + decimals(c.by, c.digits) +
         (most ? " above " : " below ") + c.limit;
}

}  // namespace pipeline
