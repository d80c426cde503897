// The state of a pipeline at one flow rate, solved on the model: which flow each connection's
// pipes carry, what the head model computes in every segment and every pipe of it, and the head
// at every node. The connections' curves are inverted, not interpolated: sections in series carry
// the flow; in a series connection every pipe carries it; in a parallel connection the pipes'
// flows are those whose head losses are equal and add up to the flow; in a diverging (converging)
// connection the branches' flows are those whose required (available) heads equal the node's
// head and add up to the flow; a pipe that is a saved connection is opened in turn at its flow.
//
// What each connection's curve means is the programs' curve algebra, kept exactly, with what it
// leaves out:
//   segment     its three heads at the flow of one chain, the flow / bundle (segmentHeads);
//   series      Hw the pipes' head losses added; Hpotr pipe 1's required head plus each upstream
//               pipe's head loss and rise Z2 - Z1 (a saved connection has no rise); Hrasp pipe
//               1's available head less the same;
//   parallel    Hw the common head loss h; Hpotr and Hrasp pipe 1's first-row required and
//               available heads plus and minus h;
//   diverging   Hpotr the node head (Hw and Hrasp are not computed: 0);
//   converging  Hrasp the node head (Hw and Hpotr are not computed: 0);
//   pipeline    Hpotr section 1's required head plus the head losses of sections 2 ... 4 plus
//               Zb - Za; Hrasp (two sections only) section 1's available head less section 2's
//               head loss plus Za - Zb.
// But every segment is evaluated on the model at its own flow, so that nothing is interpolated (the
// segments' single-precision heads are composed in double precision);
// the first-row heads of a parallel connection's pipe 1 are the curve's, which the model computes
// at that row's flow (10^-9 m³/s a chain). The curves give the first estimate of every solve; a
// node solved again within one evaluation of the pipeline (a node nested in a branch whose flow is
// being searched for) starts from the curves' estimate moved by as much as it missed the last
// time, and a segment evaluated again at a flow of one chain that single precision cannot tell
// from an earlier one gives the heads it gave then. Neither changes where a search converges to
// its tolerance; both shorten the nested searches, which multiply with the depth of the nesting.
//
// Each node is solved by a bracketed one-dimensional search (bracketed_root.h): the node head h
// (the common head loss of a parallel connection) between the lowest head at which a branch takes
// flow and the highest head a branch needs for the whole flow; at each trial h each branch's flow
// is the flow at which its head equals h, itself a bracketed search between 0 and the whole flow.
// A branch whose zero-flow head lies beyond h (a diverging branch whose required head at zero flow
// is above the node's head) takes no flow, as the curves' algebra clamps it to 0. The heads are
// monotone in the flow where the curves are; where the model's head jumps (the friction factor
// jumps up where a pipe enters the smooth or the rough zone) or does not rise with the flow, no
// flow may give equal heads: the search then ends at the jump, and the state says the node is not
// balanced, by how much and why. A state is never handed back as balanced when it is not.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hydraulics/network.h"
#include "hydraulics/network_curves.h"
#include "hydraulics/segment_detail.h"

namespace hydraulics {

// The balance the state is solved to, far below the four decimals that the tables print: at every
// node the pipes' flows add up to the flow within flowTolerance(Q), and the pipes' heads at the
// node agree within headTolerance(H). Both are 1e-5 (l/s, m), or 2.5e-7 of the value where that
// is larger (above 40 l/s or 40 m): two steps of single precision, the finest the model's
// arithmetic resolves.
double flowTolerance(double Q);
double headTolerance(double H);

// The three columns of a curve at one flow rate, as the curve algebra defines them (m).
struct ColumnHeads {
  double Hw = 0;
  double Hpotr = 0;
  double Hrasp = 0;
};

// Where a pipe stands: pipe `pipe` (1 ... 4) of connection `connection`.
struct Place {
  std::size_t connection = 0;
  int pipe = 0;
};

// One segment where it stands in the pipeline (a segment used twice stands twice).
struct SegmentState {
  std::size_t segment = 0;  // index in Network::segments
  std::vector<Place> path;  // the connections around it, the outermost (a section) first
  int section = 0;          // the section it lies in, 1 ... 4; 0 in a connection solved alone
  double Q = 0;             // flow through the segment, all its chains, l/s: the flow the model
                            // computes with (the flow of one chain in single precision, times
                            // the bundle count)
  bool flowing = true;      // false: a branch that takes no flow; its detail is at the curve's
                            // first flow (10^-9 m³/s a chain), its velocities and losses ~0
  double startHead = 0;     // the required head at its start, as its connection's algebra
                            // composes it (a node head), m
  SegmentDetail detail;     // the head model at the flow of one chain
};

// One connection where it stands in the pipeline.
struct ConnectionState {
  std::size_t connection = 0;  // index in Network::connections
  std::vector<Place> path;     // the connections around it; empty for a section
  int section = 0;             // the section it is or lies in, 1 ... 4; 0 in one solved alone
  double Q = 0;                // flow through the connection, l/s
  ColumnHeads heads;           // its curve's columns at Q
  double startHead = 0;        // the required head at its start, as the connection around it (or
                               // the pipeline) composes it, m
  // Parallel: the common head loss; diverging: the node's required head; converging: the node's
  // available head (each as the connection's own curve gives it); series: the required head at
  // its start in the pipeline, startHead (m).
  double nodeHead = 0;
  // For each pipe taking part (pipes 1, 2, ... of the connection): its flow (l/s) and the head its
  // curve's column gives there that the node compares (Hw, Hpotr or Hrasp; series: the required
  // head at the pipe's start in the pipeline, m).
  std::vector<double> pipeFlows;
  std::vector<double> pipeHeads;
  double flowImbalance = 0;  // the pipes' flows added, less Q (0 for a series connection)
  double headSpread = 0;     // the largest difference between a flowing pipe's head and nodeHead
  bool balanced = true;      // both within their tolerances
  std::string why;           // where not balanced: by how much, and what the model does there
  std::vector<std::string> notes;  // what the reader should know although it balanced
};

// A head at a node of the pipeline, for the report.
struct NodeHead {
  std::string where;       // "connection 2 (series): start of pipe 2"
  double head = 0;         // m
  bool available = false;  // an available head (a converging node); else a required head
};

// The whole state: the pipeline's (or one connection's) flow and heads, every segment and
// connection where it stands in depth-first order (a connection before its pipes), every node.
struct NetworkState {
  double Q = 0;                           // l/s
  std::optional<std::size_t> connection;  // the connection solved alone; none for the pipeline
  ColumnHeads heads;                      // the pipeline's (the connection's) columns at Q
  std::vector<ConnectionState> connections;
  std::vector<SegmentState> segments;
  std::vector<NodeHead> nodes;
  bool balanced = true;  // every connection balanced
};

using NetworkStateOutcome = std::variant<NetworkState, NetworkFault>;

// The state of the pipeline at the flow rate Q (l/s, 0 or above) into section 1, with the curves
// of networkCurves(network) as the first estimate. A network without a pipeline, and a column that
// a solve needs but that a pipe's curve does not hold (a diverging connection, which keeps no head
// loss, as a pipe of a parallel connection; a converging one, which keeps no required head, as a
// diverging branch; a converging one as section 1, ...), are a NetworkFault. A fault of the
// model's arithmetic passes through as numbers::Fault.
NetworkStateOutcome pipelineState(const Network& network, const NetworkCurves& curves, double Q);

// The state of connection `connection` alone at the flow rate Q through it.
NetworkStateOutcome connectionState(const Network& network, const NetworkCurves& curves,
                                    std::size_t connection, double Q);

// The pipeline's required head Hpotr at Q on the model (the pump's side of the operating point),
// without the state: the same solve as pipelineState's, whose heads.Hpotr it equals.
std::variant<double, NetworkFault> pipelineRequiredHead(const Network& network,
                                                        const NetworkCurves& curves, double Q);

// The pipeline's required head at flow after flow on one network, as a search of the operating
// point asks for it: each evaluation is the solve of pipelineRequiredHead, but its nested
// searches start from where the last evaluation's ended (by as much as they missed the curves'
// estimates then), which at nearby flows shortens them. Each head is so that of a solve to the
// same tolerances, within them of pipelineRequiredHead's at the same flow, not always the same
// to the bit; the same flows evaluated in the same order give the same heads. The network and
// its curves must outlive it.
class RequiredHeads {
 public:
  RequiredHeads(const Network& network, const NetworkCurves& curves);
  ~RequiredHeads();
  RequiredHeads(const RequiredHeads&) = delete;
  RequiredHeads& operator=(const RequiredHeads&) = delete;
  std::variant<double, NetworkFault> at(double Q);

 private:
  struct Kept;
  std::unique_ptr<Kept> kept_;
};

// The head loss Hw of a segment at the flow Q (l/s, above 0) through all its chains, on the model:
// the loss of a suction line at the flow it carries.
double segmentLoss(const NetworkSegment& segment, double Q);

// How a place reads in a report: "pipe 2 of connection 1 (parallel), in pipe 1 of connection 3
// (series), in section 1"; "section 1" for a section itself; "" for a connection solved alone.
std::string placeText(const Network& network, const std::vector<Place>& path, int section);

// The connection type's name: "series", "parallel", "diverging", "converging".
const char* connectionKindName(ConnectionKind kind);

}  // namespace hydraulics
