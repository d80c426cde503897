// A pipeline as the model sees it: the segments with their data, liquid and bundle count, the
// connections that joincurve combines them into (each pipe of a connection a segment, or a
// connection saved as a segment and loaded again, so that the nesting is a tree), the sections
// that netcurve lays one after another, and the elevations Za and Zb of its two end nodes. It
// holds what the dialogues are given, resolved to what each program run reads: the segment whose
// curve file a pipe number loads, the connection whose section file a section number loads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/segment_data.h"
#include "hydraulics/segment_model.h"

namespace hydraulics {

// One segment: its data as its data file holds it (SI units, each value as segcurve reads it
// back) and the answers that segcurve is given for it.
struct NetworkSegment {
  std::string name;             // how findings and tables name it: "segment 4"
  datafiles::SegmentData data;  // pipes, resistances, elevations (m), pressures (Pa)
  FluidProperties fluid;        // ρ (kg/m³), ν in m²/s, g
  float largestFlow = 0;        // largest flow rate of one chain, l/s: the range of its curve
  std::int16_t bundle = 1;      // chains laid side by side, each carrying the flow / bundle
};

// A pipe of a connection, or a section of the pipeline: a segment or a connection, by its index in
// Network::segments or Network::connections.
struct NetworkPipe {
  enum class Kind { kSegment, kConnection };
  Kind kind = Kind::kSegment;
  std::size_t index = 0;
  friend bool operator==(const NetworkPipe&, const NetworkPipe&) = default;
};

// The connection types, numbered as joincurve's menu numbers them.
enum class ConnectionKind { kSeries = 1, kParallel = 2, kDiverging = 3, kConverging = 4 };

// One joincurve run. A pipe that is a connection refers to one earlier in Network::connections:
// a connection saved as a segment carries its curve but not its rise (the file keeps no
// elevations).
struct NetworkConnection {
  std::string name;  // "connection 2"
  ConnectionKind type = ConnectionKind::kSeries;
  // The pipes in the dialogue's order, 1 ... 4 of them: pipes[0] is pipe 1, in a series connection
  // the most downstream. A single pipe is the series pass-through.
  std::vector<NetworkPipe> pipes;
  // The head bound Hmin typed by hand, used only where joincurve asks for one (a parallel or
  // diverging connection whose curves give |Hmin| <= 0.01).
  std::optional<float> bound;
};

// The netcurve run: the sections laid one after another, section 1 the most downstream, and the
// elevation difference of the end nodes. Sections 2 ... 4 add only their head loss.
struct NetworkPipeline {
  std::vector<std::size_t> sections;  // 2 ... 4 connection indices: sections 1, 2, ...
  float Za = 0;                       // elevation of the node asked first, m
  float Zb = 0;                       // elevation of the node asked second, m
};

struct Network {
  std::vector<NetworkSegment> segments;
  std::vector<NetworkConnection> connections;
  std::optional<NetworkPipeline> pipeline;  // none where the description lays out no pipeline
};

}  // namespace hydraulics
