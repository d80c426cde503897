// The pipeline of a description as the model sees it: each segment's data as its data file holds
// it, with its liquid and bundle count; each connection with its pipes resolved to what the curve
// file of that number holds when joincurve loads it (a segment of the description, or a
// connection saved before it as that segment); the sections resolved the same way to the
// connections saved as them. The state of the pipeline is then solved on the model itself.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "description.h"
#include "hydraulics/network.h"

namespace pipeline {

// Why the description's pipeline cannot be solved on the model, in one sentence that names the
// place: "connection 2 (line 30): pipe 2 is segment 7, whose curve the description does not
// compute (...)".
struct NetworkOfError {
  std::string message;
};

using NetworkOfResult = std::variant<hydraulics::Network, NetworkOfError>;

// The network of the description. Segments are named "segment N", connections "connection K" by
// their place. A pipe number or a section that the description does not describe (a curve file
// already in the folder, which the model has no data for) is an error, and so is a pipeline of
// fewer than 2 or more than 4 sections, which netcurve stops for. A value that
// the unit conversions fault on passes through as numbers::Fault, as the calculation's own step
// would end with it.
NetworkOfResult networkOf(const Description& description);

// Segment `segment` as the model sees it: its data as its data file holds it, its liquid, its
// largest flow rate and bundle count, named "segment N".
hydraulics::NetworkSegment networkSegment(const Segment& segment);

// The network of the description with its segments made before (`segments[s]` is
// networkSegment of segment s, or one that equals it).
NetworkOfResult networkOf(const Description& description,
                          std::span<const hydraulics::NetworkSegment> segments);

}  // namespace pipeline
