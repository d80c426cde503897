// The operating point of a pump on a pipeline, solved on the model: the flow rate at which the
// pump's head equals the pipeline's required head as the state of the pipeline gives it
// (pipelineRequiredHead, the same solve as pipelineState), set beside the point that the
// pipeline's curve gives (operatingPoints, as curveplot finds it). Their difference is what the
// curves' interpolation costs.
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "hydraulics/network.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/pump.h"

namespace hydraulics {

// A crossing found on the model.
struct ModelPoint {
  FlowHead point;          // Q (l/s) and the pump's head there (m)
  double requiredH = 0;    // the pipeline's required head at Q on the model (m)
  bool converged = false;  // |pump head − required head| within headTolerance(H)
  int evaluations = 0;     // evaluations of the pipeline on the model that the search took
};

struct OperatingPointsOnModel {
  // What the curve gives: operatingPoints(pump, rows), as curveplot reports it.
  OperatingPoints curves;
  // The crossings on the model, ascending in flow: one near each of the curve's points, found by
  // a search that starts there; where the curve gives none, every crossing that a scan of the
  // pump's points (and the midpoints between them) finds on the model, which may lie beyond the
  // curve's computed range. Empty when the model's required head and the pump's head do not meet
  // over the pump's points.
  std::vector<ModelPoint> model;
};

// The rows 1 ... pipelineRows of the pipeline's curve in memory as (Q, Hpotr): the computed part
// of the curve, which curveplot meets the pump on.
std::vector<FlowHead> requiredHeadRows(const NetworkCurves& curves);

// The operating points of the pump on the network's pipeline, on the curve given by its rows
// (flow rates rising: the file HPTSUM.BAS as curveplot reads it, or requiredHeadRows(curves)) and
// on the model. The search on the model keeps to the pump's domain, where its curve is defined.
// A network that pipelineRequiredHead refuses is a NetworkFault.
std::variant<OperatingPointsOnModel, NetworkFault> operatingPointsOnModel(
    const Network& network, const NetworkCurves& curves, const PumpCurve& pump,
    std::span<const FlowHead> pipelineRows);

}  // namespace hydraulics
