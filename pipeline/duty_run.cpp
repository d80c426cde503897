// The duty run: the operating point on the curve and on the model, the state there, the pump's
// side and the findings.
#include "duty_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "calculation/segcurve.h"
#include "datafiles/pipeline_file.h"
#include "network_of.h"
#include "numbers/fault.h"

namespace pipeline {

namespace {

// Writes a fixed number of decimals, so 5 becomes "5.0000" in the notes. The buffer takes at most
// 47 characters; snprintf cuts a longer text and still ends it with a null.
std::string fixed(double v, int digits = 4) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

// Both ends carry four decimals and share one unit, as in "0.0000 ... 10.0000 l/s".
std::string range(const hydraulics::FlowRange& r) {
  return fixed(r.lo) + " ... " + fixed(r.hi) + " l/s";
}

// The computed rows of the pipeline's curve file as curveplot takes them: every row up to the
// first whose heads are both 0 after a row with a head (netcurve's mark of a flow rate beyond a
// later section's curve); and the first rows where no branch of a diverging section 1 takes flow
// yet left out, as curveplot leaves them out of a connection's file.
std::vector<hydraulics::FlowHead> computedRows(const datafiles::Curve& c) {
  std::vector<hydraulics::FlowHead> rows;
  bool headSeen = false;
  // The rows are numbered from 1, and Nint intervals have Nint + 1 of them. With heads 0, 0, 12,
  // 15, 0, 0 the loop keeps four rows: the leading zeros pass because no head has been seen yet,
  // and the fifth row ends it.
  for (int i = 1; i <= c.Nint + 1; ++i) {
    // Both heads must be 0 for the end mark. A row where Hpotr alone is 0 is still a computed row
    // and is kept.
    if (headSeen && c.Hpotr(i) == 0 && c.Hrasp(i) == 0) break;
    headSeen = headSeen || c.Hpotr(i) != 0 || c.Hrasp(i) != 0;
    // Hpotr alone is handed on as the required head; Hrasp serves only to recognise the end mark.
    rows.push_back({c.Q(i), c.Hpotr(i)});
  }
  return withoutIdleRows(std::move(rows));
}

// Why the pump has no operating point on the curve, in one sentence.
std::string noCrossing(const hydraulics::NoOperatingPoint& no) {
  using R = hydraulics::NoCrossingReason;
  // Where the flow ranges do not touch, the text names both of them; where they share a part, it
  // names the overlap, over which the heads were compared.
  switch (no.reason) {
    case R::kBadRequiredHeadCurve:
      return "the pipeline's curve holds fewer than 2 computed rows: the pump cannot be met on it";
    case R::kPumpFlowsBelowCurve:
      return "the pump's flow rates (" + range(no.pump) + ") end below the curve's first (" +
             range(no.pipeline) + ")";
    case R::kPumpFlowsAboveCurve:
      return "the pump's flow rates (" + range(no.pump) + ") begin above the curve's computed " +
             "range (" + range(no.pipeline) + ")";
    case R::kPumpAbove:
      return "the pump's head is above the pipeline's required head over the whole of " +
             range(no.overlap) + ": the pump and the curve do not meet within its computed range";
    case R::kPumpBelow:
      return "the pump's head falls short of the pipeline's required head over the whole of " +
             range(no.overlap) + ": the pump cannot deliver into this pipeline";
    case R::kHeadsNotComputable:
      return "the heads of the pump and the curve are lost in rounding over " + range(no.overlap) +
             ": no crossing can be told";
  }
  // Reached only by a reason that none of the cases names; a new reason needs its own case above
  // to be told properly.
  return "the pump and the curve do not meet";
}

// The texts have no capital and no full stop because runDutyOn sets them between "m required
// there: " and "; the pumps run at their rated speed". A bad request leaves the switch for the
// general text at the end.
const char* speedFaultText(hydraulics::SpeedFault f) {
  switch (f) {
    case hydraulics::SpeedFault::kHeadBeyondReach:
      return "at every speed ratio up to 10 that keeps the flow within the pump's points, its head "
             "falls short of the required head";
    case hydraulics::SpeedFault::kHeadBelowAll:
      return "at every speed ratio that keeps the flow within the pump's points its head is above "
             "the required head: a slower pump would leave its points";
    case hydraulics::SpeedFault::kBadRequest:
      break;
  }
  return "the flow rate or its required head cannot be used";
}

// The segment of the description with the number, or none.
std::optional<std::size_t> segmentNumbered(const Description& d, double number) {
  // The number held by the description is rounded to a whole one, the wanted number is not: 4
  // finds segment 4, 4.4 finds none. The result is an index into d.segments, not the segment's
  // number, and the first match wins.
  for (std::size_t s = 0; s < d.segments.size(); ++s)
    if (static_cast<double>(std::nearbyint(d.segments[s].number.value)) == number) return s;
  return std::nullopt;
}

}  // namespace

// Builds the network and its curves, then leaves the checks to the overload below. A failure is
// not thrown: it comes back as a text in `why` with network and curves empty, which runDutyOn
// turns into a note.
DutyModel dutyModel(const Description& description) {
  NetworkOfResult built = networkOf(description);
  if (const auto* e = std::get_if<NetworkOfError>(&built)) return {{}, {}, e->message};
  hydraulics::Network network = std::get<hydraulics::Network>(std::move(built));
  // The curves are computed from the network before it is moved away on the next line; the order
  // cannot be turned round.
  hydraulics::NetworkCurvesOutcome curves = hydraulics::networkCurves(network);
  return dutyModel(std::move(network), std::move(curves));
}

// For a caller that already holds the network and its curves: both are taken over, and the same
// checks apply as for a model built from the description.
DutyModel dutyModel(hydraulics::Network network, hydraulics::NetworkCurvesOutcome curves) {
  if (const auto* f = std::get_if<hydraulics::NetworkFault>(&curves))
    return {{}, {}, f->where + ": " + f->why};
  // An empty `why` marks the model as usable, and only then are network and curves both filled.
  DutyModel m{std::move(network), std::get<hydraulics::NetworkCurves>(std::move(curves)), ""};
  // A check that the model can solve the pipeline at all (a converging section 1 it cannot).
  const auto check = hydraulics::pipelineRequiredHead(*m.network, *m.curves, 0);
  // The finished model is dropped here, so a network that fails the check at flow rate 0 never
  // reaches the run half usable.
  if (const auto* f = std::get_if<hydraulics::NetworkFault>(&check))
    return {{}, {}, f->where + ": " + f->why};
  return m;
}

// The full report from a pipeline file. A model that cannot be built does not stop the run, as its
// reason travels in onModel. Crossings handed over in `model` spare the search on the model.
DutyRun runDuty(const Description& description, const DutyPump& pump,
                const std::string& pipelineFile, std::vector<LargestFlow> chosen,
                const std::optional<std::vector<hydraulics::ModelPoint>>& model) {
  // The model first, then the file, as the run has always met their faults.
  DutyModel onModel = dutyModel(description);
  datafiles::Curve curve = datafiles::readPipelineFile(pipelineFile);
  return runDutyOn(description, pump, std::move(curve), std::move(chosen), model,
                   std::move(onModel), DutyScope::kReport);
}

// Works through a fixed chain: liquid, model, curve rows, speed, crossings, duty point, state and
// suction side, findings. Each step uses what the earlier ones left in `run`. What cannot be
// computed leaves its optional empty and, in most cases, a note. With kVariant the search for
// covering flows and the findings are left out.
DutyRun runDutyOn(const Description& description, const DutyPump& pump,
                  datafiles::Curve pipelineCurve, std::vector<LargestFlow> chosen,
                  const std::optional<std::vector<hydraulics::ModelPoint>>& model,
                  DutyModel onModel, DutyScope scope) {
  // The run holds its own pump, so the speed ratio found below can be set in it while the caller's
  // stays as it was.
  DutyRun run(pump);
  run.chosen = std::move(chosen);
  run.notes = pump.notes;
  run.limits.lowestVelocity = description.duty.limits.velocityMin.value;
  run.limits.highestVelocity = description.duty.limits.velocityMax.value;

  // The pumped liquid: the suction line's, else [liquid]'s, else the first segment's.
  const std::optional<SuctionTable>& suction = description.duty.suction;
  // Stays empty without a [suction] table, without a segment in it, or where no described segment
  // has that number. The liquid then comes from the next source in line.
  std::optional<std::size_t> suctionSegment;
  if (suction && suction->segment)
    suctionSegment = segmentNumbered(description, suction->segment->value);
  // The last choice calls front(), so a description without [liquid] must hold at least one
  // segment by the time it gets here.
  const Liquid* liquid = suctionSegment       ? &description.segments[*suctionSegment].liquid
                         : description.liquid ? &*description.liquid
                                              : &description.segments.front().liquid;
  const hydraulics::FluidProperties fluid = calculation::liquid(
      numbers::toReal(liquid->density.value), numbers::toReal(liquid->viscosity.value));
  run.rho = fluid.rho;
  run.g = fluid.g;

  // The model of the pipeline and its curves in memory.
  if (!onModel.why.empty()) {
    // run.network stays empty in this case, and the steps below test it to fall back to the curve
    // of the file.
    run.notes.push_back("the state cannot be solved on the model: " + onModel.why);
  } else {
    run.network = std::move(onModel.network);
    run.curves = std::move(onModel.curves);
  }

  // The pipeline's curve as written, as curveplot reads it.
  run.pipelineCurve = std::move(pipelineCurve);
  run.fileRows = run.pipelineCurve.Nint + 1;
  run.rows = computedRows(run.pipelineCurve);
  // Finds where the kept rows begin in the file, counted from 1: with two idle rows left out,
  // firstRow becomes 3. The exact comparison holds because the kept rows are copies of these same
  // values. Without kept rows firstRow is not set.
  for (int i = 1; i <= run.fileRows && !run.rows.empty(); ++i) {
    if (run.pipelineCurve.Q(i) == run.rows.front().Q &&
        run.pipelineCurve.Hpotr(i) == run.rows.front().H) {
      run.firstRow = i;
      break;
    }
  }

  // The speed ratio for a wanted flow rate, against the required head there: on the model, else
  // on the curve.
  if (pump.speedForFlow) {
    const double Q = *pump.speedForFlow;
    std::optional<double> required;
    if (run.network) {
      required = std::get<double>(hydraulics::pipelineRequiredHead(*run.network, *run.curves, Q));
    } else {
      required = hydraulics::headOnRows(run.rows, Q);
    }
    // Without the model the required head is read from the rows, which give none for a flow they
    // do not reach. The speed then stays as it is, and the run goes on.
    if (!required) {
      run.notes.push_back("no speed ratio is found for " + fixed(Q) +
                          " l/s: the flow lies beyond the curve's computed range, and the model "
                          "cannot be used; the pumps run at their rated speed");
    } else {
      // Recorded before the ratio is sought, so that pumpFindings at the end knows the wanted flow
      // even when no speed delivers it.
      run.wanted = hydraulics::WantedFlow{Q, *required};
      // The search starts from the pump set at ratio 1, so the ratio found is relative to the
      // rated speed and not to a speed already in the set.
      hydraulics::PumpSet rated = run.pump.set;
      rated.speed = 1;
      const auto n = hydraulics::speedForFlow(setCurve(rated), Q, *required);
      if (const double* ratio = std::get_if<double>(&n)) {
        run.speedFound = *ratio;
        run.pump.set.speed = *ratio;
      } else {
        run.speedFault = std::get<hydraulics::SpeedFault>(n);
        run.notes.push_back("no speed ratio delivers " + fixed(Q) + " l/s against the " +
                            fixed(*required) +
                            " m required there: " + speedFaultText(*run.speedFault) +
                            "; the pumps run at their rated speed");
      }
    }
  }
  // Taken only now, after the speed is settled: the crossings below must be those of the pumps at
  // the speed they run at.
  const hydraulics::PumpCurve set = setCurve(run.pump.set);

  // The operating point on the curve (curveplot's) and on the model.
  if (run.network && model) {
    // The crossings on the model are already known here, so only those on the file's rows are
    // computed.
    run.onCurves = hydraulics::operatingPoints(set, run.rows);
    run.onModel = *model;
  } else if (run.network) {
    auto found = hydraulics::operatingPointsOnModel(*run.network, *run.curves, set, run.rows);
    auto& op = std::get<hydraulics::OperatingPointsOnModel>(found);
    run.onCurves = op.curves;
    run.onModel = op.model;
  } else {
    run.onCurves = hydraulics::operatingPoints(set, run.rows);
  }
  // Points into run.onCurves, which must therefore not be assigned again while this pointer is in
  // use. It is null where the pump and the curve do not meet.
  const auto* curvePoints = std::get_if<std::vector<hydraulics::FlowHead>>(&run.onCurves);
  if (const auto* no = std::get_if<hydraulics::NoOperatingPoint>(&run.onCurves))
    run.notes.push_back("no operating point on the pipeline's curve: " + noCrossing(*no));

  if (!run.onModel.empty()) {
    // The last point is the one with the highest flow rate, the one that the note on several
    // crossings names.
    const hydraulics::ModelPoint& m = run.onModel.back();
    run.duty = m.point;
    run.dutyOnModel = true;
    // A point that has not converged still becomes the duty; the note gives both heads so that the
    // reader can judge the gap.
    if (!m.converged)
      run.notes.push_back("the search on the model ended at " + fixed(m.point.Q) +
                          " l/s with the pump's head " + fixed(m.point.H) +
                          " m against the required " + fixed(m.requiredH) +
                          " m: the model's heads do not meet to the printed digits there");
  } else if (curvePoints) {
    // Without a crossing on the model the curve's last one serves. dutyOnModel stays false, and so
    // no state is solved further down.
    run.duty = curvePoints->back();
    if (run.network)
      run.notes.push_back(
          "the pump and the pipeline do not meet on the model within the pump's "
          "points: the duty is given at the curve's operating point");
  }
  // Counted in the list the duty was taken from, since the model and the curve may cross the pump
  // a different number of times.
  const std::size_t crossings = run.dutyOnModel ? run.onModel.size()
                                : curvePoints   ? curvePoints->size()
                                                : 0;
  if (crossings > 1)
    run.notes.push_back("the pump meets the pipeline at " + std::to_string(crossings) +
                        " points: where its curve rises with the flow the duty is unstable; the "
                        "state is given at the highest flow rate, " +
                        fixed(run.duty->Q) + " l/s");

  // A crossing on the model beyond the curve's computed range: the largest flows that cover it.
  if (run.dutyOnModel && (run.rows.empty() || run.duty->Q > run.rows.back().Q || !curvePoints)) {
    // With rows ending at 10 l/s and a duty at 12.3, the text tells both figures. Where there are
    // no rows at all, the part about their end is left out.
    std::string text =
        "the pump meets the pipeline on the model at " + fixed(run.duty->Q) +
        " l/s, beyond the curve's computed range" +
        (run.rows.empty() ? std::string() : " (it ends at " + fixed(run.rows.back().Q) + " l/s)");
    // Only a report pays for this search. A variant gets an empty Coverage in its place and takes
    // the first branch below, which refers to its run alone.
    auto cover = scope == DutyScope::kReport ? coveringFlows(description, set, CoverMode::kRaise)
                                             : std::variant<Coverage, std::string>(Coverage{});
    if (scope == DutyScope::kVariant) {
      text +=
          ": its largest flow rates are to be raised (its run alone says how far), or "
          "largest_flow = \"auto\" written";
    } else if (const auto* c = std::get_if<Coverage>(&cover); c && !c->flows.empty()) {
      run.raise = *c;
      text += ": raise the largest flow rate of ";
      // Joins the segments as in a sentence: the first without a joiner, the last with " and ",
      // those between with ", ". A single segment reads "segment 4 from 10 to 15 l/s".
      for (std::size_t k = 0; k < c->flows.size(); ++k) {
        const LargestFlow& f = c->flows[k];
        text += (k == 0                     ? ""
                 : k + 1 == c->flows.size() ? " and "
                                            : ", ") +
                std::string("segment ") +
                std::to_string(static_cast<int>(
                    std::nearbyint(description.segments[f.segment].number.value))) +
                " from " + f.was.text + " to " + f.chosen.text + " l/s";
      }
      text += ", or write largest_flow = \"auto\"";
    } else if (const auto* why = std::get_if<std::string>(&cover)) {
      text += "; no largest flow rates that cover it are found: " + *why;
    }
    run.notes.push_back(text);
  }

  // The state at the duty point and the pump's side.
  if (run.duty) {
    const double Q = run.duty->Q;
    if (run.network && run.dutyOnModel) {
      auto st = hydraulics::pipelineState(*run.network, *run.curves, Q);
      // A fault here leaves run.state empty but keeps the duty point, so the pump's side is still
      // computed.
      if (auto* state = std::get_if<hydraulics::NetworkState>(&st))
        run.state = std::move(*state);
      else
        run.notes.push_back("the state cannot be solved on the model: " +
                            std::get<hydraulics::NetworkFault>(st).where + ": " +
                            std::get<hydraulics::NetworkFault>(st).why);
    }
    // Needs only the flow and head of the duty point, so it is given even when the model cannot be
    // used.
    run.pumpDuty = hydraulics::pumpDuty(run.pump.set, run.rho, run.g, Q, run.duty->H);
    if (suction) {
      SuctionSide side;
      side.suction.staticHead = suction->staticHead.value;
      side.suction.atmosphericKPa = suction->atmospheric.value;
      if (suction->vapourPressure) {
        side.suction.vapourKPa = suction->vapourPressure->value;
      } else {
        // The water's own vapour pressure stands in for the missing key. This relies on the
        // reader, which refuses [suction] without vapour_pressure for a liquid that is not water
        // given by its temperature.
        side.vapourOfWater = true;
        side.suction.vapourKPa = static_cast<double>(liquid->water->vapourPressure);
        side.waterTemperature = liquid->water->temperature.text;
      }
      if (suctionSegment) {
        side.line = "segment " + suction->segment->text;
        // At zero flow no loss is computed and no note is written; the note below is for a model
        // that is not there.
        if (run.network && Q > 0) {
          // The suction line carries the pumps' flow, as the model computes a segment with it.
          const hydraulics::NetworkSegment& g = run.network->segments[*suctionSegment];
          // From l/s to m3/s, shared among the g.bundle chains: 20 l/s with a bundle of 2 gives
          // 0.01 in each.
          const auto chain = static_cast<float>(Q / (1000.0 * g.bundle));
          hydraulics::SegmentState line;
          line.segment = *suctionSegment;
          // Worked back from the single-precision chain flow, so that the flow reported is the one
          // the detail beside it was computed with, rounding included.
          line.Q = static_cast<double>(chain) * 1000.0 * g.bundle;
          line.detail = hydraulics::segmentDetail(g.fluid, g.data, chain);
          side.suction.loss = line.detail.heads.Hw;
          side.lineState = line;
        } else if (!run.network)
          run.notes.push_back(
              "the suction line's head loss is left out of the NPSH available: "
              "the model cannot be used");
      }
      run.suction = side;
      // Comes after the loss has been put into side.suction, as the check would otherwise leave
      // out the suction line.
      run.npsh = hydraulics::npshCheck(side.suction, run.rho, run.g, *run.pumpDuty);
    }
  }

  // The findings.
  if (scope == DutyScope::kVariant) return run;
  // A state is solved only with a network in place, so the network can be dereferenced wherever
  // run.state is filled.
  if (run.state) run.findings = hydraulics::stateFindings(*run.network, *run.state, run.limits);
  if (run.suction && run.suction->lineState) {
    // The suction line is wrapped as a state of one segment, so that it goes through the same
    // checks and limits as the pipeline. The words added to `where` tell its findings from those
    // of the pipeline.
    hydraulics::NetworkState line;
    line.segments.push_back(*run.suction->lineState);
    for (hydraulics::Finding f : hydraulics::stateFindings(*run.network, line, run.limits)) {
      f.where += " (the suction line)";
      run.findings.push_back(std::move(f));
    }
  }
  // These depend on the network alone and are listed even when the pump and the pipeline do not
  // meet.
  if (run.network) {
    const auto left = hydraulics::leftOutFindings(*run.network);
    run.findings.insert(run.findings.end(), left.begin(), left.end());
  }
  // The NPSH result and the wanted flow are handed over as they stand, and are empty without a
  // [suction] table or without a flow to find the speed for.
  if (run.pumpDuty) {
    const auto p = hydraulics::pumpFindings(run.pump.set, *run.pumpDuty, run.npsh, run.wanted);
    run.findings.insert(run.findings.end(), p.begin(), p.end());
  }
  return run;
}

}  // namespace pipeline
