// The tables of a description that say how the pipeline is run, beside what the four dialogues
// are given: the pump that meets the pipeline's curve ([pump]), its suction side ([suction]), the
// limits a design report checks ([limits]) and the report's own heading ([project]). None of them
// changes a file of the calculation; each value keeps where it stands, for the messages.
//
//   [pump]                    the maker's points, as arrays of equal length ...
//   name = "NK 65-200"        optional, for the report
//   flow = [0, 5, 10]         Q, l/s (or each a text with its unit, "36 m3/h")
//   head = [82, 81, 78.5]     H, m
//   efficiency = [0, 38, 58]  %, optional
//   npsh_required = [1.8, 1.9, 2.2]   m, optional
//   points = [ { flow = 0, head = 82, efficiency = 0, npsh_required = 1.8 }, ... ]
//                             ... or as a table of points, instead of the arrays; a point may
//                             leave out its efficiency or NPSH required
//   fit = "quadratic"         optional: the least-squares quadratic; default "points", the line
//                             through the points (as curveplot draws them)
//   count = 2                 optional: 1 ... 3 identical pumps (default 1)
//   arrangement = "parallel"  "series" | "parallel", needed where count is 2 or 3
//   speed = 0.95              optional: the speed ratio n (above 0, at most 10) by the affinity
//                             laws (Q with n, H with n², the efficiency kept); default 1
//   speed_for_flow = 20       optional, instead of speed: the speed ratio at which the pumps
//                             deliver this flow rate (l/s) is found
//
//   [suction]                 the suction side, for the NPSH available
//   static_head = 2.5         m: the liquid's level above the pumps' axis (negative: a lift)
//   segment = 10              optional: the segment that is the suction line; its head loss at
//                             the pumps' flow counts
//   atmospheric = 101.325     optional, kPa (or with a unit): the pressure on the liquid's surface
//   vapour_pressure = 2.34    kPa (or with a unit); may be left out where the liquid (of the
//                             suction line, else [liquid]) is water given by its temperature
//
//   [limits]                  optional: the velocities a report flags outside (m/s)
//   velocity_min = 0.5
//   velocity_max = 3
//
//   [project]                 optional: the report's heading
//   title = "..."
//   notes = "..."             a text, or an array of texts (one paragraph each)
//
//   [require]                 optional: what the duty point must give, checked and reported
//   flow_min = 20             l/s (or with a unit): the flow at the duty point at least this
//   velocity_max = 2.0        m/s: no pipe faster (the suction line's included)
//   velocity_min = 0.5        m/s: no pipe slower (a branch that takes no flow is slower)
//   head_margin_min = 5       m: the pump's head at flow_min above the pipeline's required head
//                             there, at least this (needs flow_min)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pipeline {

// A value of these tables: as written ("36 m3/h", "12.5"), where it stands (line 0 for a
// default), and its value in the table's unit (l/s, m, %, kPa, m/s or a ratio).
struct DutyValue {
  std::string text;
  int line = 0;
  int column = 0;
  double value = 0;
};

// One of the maker's points of the pump.
struct PumpPointValue {
  DutyValue flow;                         // l/s
  DutyValue head;                         // m
  std::optional<DutyValue> efficiency;    // %
  std::optional<DutyValue> npshRequired;  // m
};

enum class PumpFit {
  kPoints,     // the line through the maker's points
  kQuadratic,  // the least-squares quadratic over them
};

enum class PumpLayout { kSeries, kParallel };

struct PumpTable {
  int line = 0;  // the [pump] header's
  std::string name;
  std::vector<PumpPointValue> points;  // in the order written; empty: the points come from --pump
  PumpFit fit = PumpFit::kPoints;
  int count = 1;
  PumpLayout arrangement = PumpLayout::kParallel;
  std::optional<DutyValue> speed;         // the speed ratio
  std::optional<DutyValue> speedForFlow;  // l/s
};

struct SuctionTable {
  int line = 0;                                     // the [suction] header's
  DutyValue staticHead;                             // m
  std::optional<DutyValue> segment;                 // the suction line's segment number (1 ... 30)
  DutyValue atmospheric{"101.325", 0, 0, 101.325};  // kPa; at line 0 where not given
  std::optional<DutyValue> vapourPressure;          // kPa, where written
};

struct LimitsTable {
  int line = 0;                             // the [limits] header's, 0 where there is none
  DutyValue velocityMin{"0.5", 0, 0, 0.5};  // m/s; at line 0 where not given
  DutyValue velocityMax{"3", 0, 0, 3};      // m/s; at line 0 where not given
};

struct RequireTable {
  int line = 0;                            // the [require] header's
  std::optional<DutyValue> flowMin;        // l/s
  std::optional<DutyValue> velocityMax;    // m/s
  std::optional<DutyValue> velocityMin;    // m/s
  std::optional<DutyValue> headMarginMin;  // m
};

struct ProjectTable {
  std::string title;               // "" where not given
  std::vector<std::string> notes;  // paragraphs
};

struct DutyTables {
  std::optional<PumpTable> pump;
  std::optional<SuctionTable> suction;
  LimitsTable limits;
  std::optional<ProjectTable> project;
  std::optional<RequireTable> require;
};

}  // namespace pipeline
