// The duty run of a description with a pump, after its calculation: the pump met on the pipeline's
// curve as curveplot meets it (the rows of HPTSUM.BAS as written) and on the model; the state of
// the pipeline at the operating point (every segment, pipe, connection and node); the pump's side
// (powers, energy, NPSH); the limits flagged; and where the crossing lies beyond the curve's
// computed range, the largest flow rates that would cover it. Everything the tables, the CSV files
// and the report show comes from here; nothing is computed again there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datafiles/curve.h"
#include "description.h"
#include "duty_pump.h"
#include "hydraulics/duty_findings.h"
#include "hydraulics/duty_point.h"
#include "hydraulics/network_state.h"
#include "hydraulics/pump_speed.h"
#include "largest_flows.h"

namespace pipeline {

// The suction side as computed.
struct SuctionSide {
  hydraulics::Suction suction;  // static head (m), suction line loss (m), pressures (kPa)
  std::string line;             // "segment 10", or "" where no suction line is named
  // The suction line at the pumps' flow, where it is named and the model can be used (its path
  // empty: it stands in no section), and its findings (velocities, zones).
  std::optional<hydraulics::SegmentState> lineState;
  bool vapourOfWater = false;    // the vapour pressure is that of the water at its temperature
  std::string waterTemperature;  // as written, where it is
};

struct DutyRun {
  explicit DutyRun(DutyPump p) : pump(std::move(p)) {}

  DutyPump pump;  // the set at the speed ratio used
  // The speed ratio for a wanted flow rate: found, or why not (the set then runs at its rated
  // speed), with the required head on the model at that flow.
  std::optional<double> speedFound;
  std::optional<hydraulics::SpeedFault> speedFault;
  std::optional<hydraulics::WantedFlow> wanted;

  // The pipeline's curve as curveplot reads HPTSUM.BAS: its computed rows (Q, Hpotr), the rows
  // of the file, and the pump met on them.
  datafiles::Curve pipelineCurve;
  std::vector<hydraulics::FlowHead> rows;
  int firstRow = 1;  // the file's row that rows[0] is
  int fileRows = 0;
  hydraulics::OperatingPoints onCurves;
  // The model (none where it cannot take the description's pipeline: the note says why).
  std::optional<hydraulics::Network> network;
  std::optional<hydraulics::NetworkCurves> curves;
  std::vector<hydraulics::ModelPoint> onModel;

  // The operating point the state and the pump's side are given at: the model's crossing of the
  // highest flow rate, or where the model cannot be used the curve's.
  std::optional<hydraulics::FlowHead> duty;
  bool dutyOnModel = false;
  std::optional<hydraulics::NetworkState> state;
  float rho = 0;  // the pumped liquid's density (kg/m³) and g (m/s²)
  float g = 0;
  std::optional<hydraulics::PumpDuty> pumpDuty;
  std::optional<SuctionSide> suction;
  std::optional<hydraulics::NpshCheck> npsh;

  hydraulics::DutyLimits limits;
  std::vector<hydraulics::Finding> findings;
  // What the user must know, one sentence each: no crossing and why, a crossing beyond the
  // computed curve (with the largest flow rates that cover it), several crossings, a speed that
  // cannot be found, the model that cannot be used.
  std::vector<std::string> notes;
  std::optional<Coverage> raise;    // the largest flow rates that would cover the crossing
  std::vector<LargestFlow> chosen;  // those chosen for largest_flow = "auto"
};

// The duty run of the description as calculated (its "auto" largest flows already chosen, as
// `chosen` tells) with the pump, the pipeline's curve read from `pipelineFile` (HPTSUM.BAS where
// the calculation wrote it). `model`, where given, holds the pump's crossings on the model found
// before (while the largest flows were chosen): they are not searched for again. A fault of the
// model's arithmetic, or of reading the file, passes through as numbers::Fault.
DutyRun runDuty(const Description& description, const DutyPump& pump,
                const std::string& pipelineFile, std::vector<LargestFlow> chosen,
                const std::optional<std::vector<hydraulics::ModelPoint>>& model = std::nullopt);

// The description's pipeline on the model, made before the duty run: the network with its curves
// in memory, or, where the model cannot take it, none and why ("the state cannot be solved on the
// model: ...").
struct DutyModel {
  std::optional<hydraulics::Network> network;
  std::optional<hydraulics::NetworkCurves> curves;
  std::string why;  // "" where the model can be used
};

// The model of the description: networkOf, its curves (networkCurves) and a first solve at no
// flow (a converging section 1, say, cannot be solved). A fault of the arithmetic passes through.
DutyModel dutyModel(const Description& description);

// The model of a network and its curves made before (networkOf of the description and
// networkCurves of that network): the first solve at no flow decides whether it can be used.
DutyModel dutyModel(hydraulics::Network network, hydraulics::NetworkCurvesOutcome curves);

// How much the duty run computes: all that the report shows, or what a variant of a sweep prints
// (the findings and the largest flow rates that would cover a crossing beyond the curve left out:
// the note on such a crossing says so without them).
enum class DutyScope { kReport, kVariant };

// The duty run as runDuty, on the pipeline's curve as the calculation's files hold it (read back,
// or kept in memory: kept_curves.h) and on the model made before.
DutyRun runDutyOn(const Description& description, const DutyPump& pump,
                  datafiles::Curve pipelineCurve, std::vector<LargestFlow> chosen,
                  const std::optional<std::vector<hydraulics::ModelPoint>>& model,
                  DutyModel onModel, DutyScope scope);

}  // namespace pipeline
