// The curves of a network, computed in memory the way the programs compute them: each segment's
// curve as segcurve tabulates it, each connection's as joincurve combines its pipes' curves (a
// connection loaded as a pipe keeps its curve, not its rise), and the pipeline's as netcurve lays
// the sections out. The values are the programs' before their files round them to four decimals.
// They are the first estimate of the state solved on the model, and the "curves" that the model's
// operating point is set beside.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "datafiles/curve.h"
#include "hydraulics/network.h"

namespace hydraulics {

struct NetworkCurves {
  // Segment k's curve (21 rows), with the elevations Z1 and Z2 of its data, as joincurve loads it.
  std::vector<datafiles::Curve> segments;
  // Connection k's curve: the columns its type computes, the others 0; Z1 = Z2 = 0, as a
  // connection saved as a segment loads again.
  std::vector<datafiles::Curve> connections;
  // The head bound Hmin that connection k's grid was laid on (parallel and diverging), else 0.
  std::vector<float> bounds;
  // The pipeline's curve (Q, Hpotr and, with two sections, Hrasp), when the network has one.
  std::optional<datafiles::Curve> pipeline;
  // The rows 1 ... pipelineRows of the pipeline's curve lie within every section's curve; the
  // rows after them are netcurve's zeros for flow rates beyond a section's curve.
  int pipelineRows = 0;
};

// Why a network cannot be computed or solved: where ("connection 2"), and why in one sentence.
struct NetworkFault {
  std::string where;
  std::string why;
};

using NetworkCurvesOutcome = std::variant<NetworkCurves, NetworkFault>;

// The curves of every segment and connection and of the pipeline. A fault of the network's
// structure (a connection of no pipe or of more than 4, a parallel or branched connection of one
// pipe, a pipe that refers to a later connection or to none, a bundle count below 1, a pipeline
// of fewer than 2 or more than 4 sections), a connection that joincurve ends with a stop, and a
// head bound that joincurve would ask for and the network does not hold, are a NetworkFault. A
// fault of the model's arithmetic passes through as numbers::Fault, where the programs' fatal
// error report would end the calculation.
NetworkCurvesOutcome networkCurves(const Network& network);

// How a curve passes from the program that computes it to the one that loads it. The programs
// keep their curves in files, which round them (datafiles/stored_curve.h); in memory nothing
// rounds them (no keeping at all).
class CurveKeeping {
 public:
  virtual ~CurveKeeping() = default;
  // A segment's curve (with its Z1 and Z2) as joincurve loads it as a pipe.
  virtual datafiles::Curve segment(const datafiles::Curve& curve) const = 0;
  // A connection's curve as the next run loads it: as a section (netcurve), or saved as a
  // segment and loaded as a pipe (joincurve).
  virtual datafiles::Curve connection(const datafiles::Curve& curve, bool asSection) const = 0;
  // The pipeline's curve as it is read back.
  virtual datafiles::Curve pipeline(const datafiles::Curve& curve) const = 0;
};

// Segment s's curve as networkCurves computes it: segmentCurve over its largest flow rate with
// its bundle count, its Z1 and Z2 those of its data. A bundle count below 1 is the caller's to
// refuse (networkCurves does).
datafiles::Curve networkSegmentCurve(const NetworkSegment& segment);

// networkCurves with each segment's curve given (`segmentCurves[s]`, networkSegmentCurve of
// segment s computed before for the same segment), and each curve kept as `keeping` says where
// one program hands it to the next (none: as in memory). The curves handed back are the curves
// as kept: what the loading program holds.
NetworkCurvesOutcome networkCurves(const Network& network,
                                   std::span<const datafiles::Curve> segmentCurves,
                                   const CurveKeeping* keeping);

}  // namespace hydraulics
