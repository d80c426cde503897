// The curves of a description's calculation as its files keep them, computed in memory: each
// segment's, connection's and the pipeline's curve rounded where the file that one program writes
// and the next one reads would round it (datafiles/stored_curve.h), so that the pipeline's curve is
// what HPTSUM.BAS holds after the calculation, bit for bit, without a file written. A run that
// must give the numbers of the one made through the files (a variant of a sweep) meets the pump
// on these rows; the model keeps the curves unrounded (networkCurves).
#pragma once

#include <span>

#include "datafiles/curve.h"
#include "hydraulics/network.h"
#include "hydraulics/network_curves.h"

namespace pipeline {

// The keeping of the calculation's files: a segment's curve as HPOT<n>.BAS holds it, a connection's
// as SOED<m>.BAS or as the connection segment file, the pipeline's as HPTSUM.BAS.
class FileKeeping final : public hydraulics::CurveKeeping {
 public:
  datafiles::Curve segment(const datafiles::Curve& curve) const override;
  datafiles::Curve connection(const datafiles::Curve& curve, bool asSection) const override;
  datafiles::Curve pipeline(const datafiles::Curve& curve) const override;
};

// The curves of the network as the calculation's files keep them, from the segments' curves
// computed before (hydraulics::networkSegmentCurve of each; empty: computed here). What joincurve
// stops for, and a head bound it would ask for and the network does not hold, are the
// NetworkFault of networkCurves; a fault of the arithmetic passes through as numbers::Fault, as
// the calculation's step would end with it.
hydraulics::NetworkCurvesOutcome keptCurves(const hydraulics::Network& network,
                                            std::span<const datafiles::Curve> segmentCurves = {});

}  // namespace pipeline
