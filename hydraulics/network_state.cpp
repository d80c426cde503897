// The state of a pipeline on the model: each connection's curve algebra evaluated at a flow, with
// the flows of parallel and branched connections solved node by node.
#include "hydraulics/network_state.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <utility>

#include "hydraulics/bracketed_root.h"

namespace hydraulics {

namespace {

// The flow of one chain at which a segment's heads stand for zero flow: the first row of its
// curve (the model cannot take a flow of 0).
const float kZeroFlow = static_cast<float>(1e-9);
// l/s per m³/s.
constexpr double kLitres = 1000;
// A series connection adds at most pipes 2 and 3 to pipe 1.
constexpr std::size_t kMostSeriesPipes = 3;
// The relative step of the flow at which a branch's slope is taken, one step of a flow in single
// precision (relative), and half a unit of the fourth decimal that the tables print.
constexpr double kSlopeStep = 1e-3;
constexpr double kFloatStep = 1.2e-7;
constexpr double kHalfPrinted = 5e-5;

enum class Column { kHw, kHpotr, kHrasp };

double columnOf(const ColumnHeads& h, Column c) {
  switch (c) {
    case Column::kHw:
      return h.Hw;
    case Column::kHpotr:
      return h.Hpotr;
    case Column::kHrasp:
      break;
  }
  return h.Hrasp;
}

const char* columnName(Column c) {
  switch (c) {
    case Column::kHw:
      return "head loss";
    case Column::kHpotr:
      return "required head";
    case Column::kHrasp:
      break;
  }
  return "available head";
}

const char* columnNames(Column c) {
  switch (c) {
    case Column::kHw:
      return "head losses";
    case Column::kHpotr:
      return "required heads";
    case Column::kHrasp:
      break;
  }
  return "available heads";
}

const datafiles::CurveColumn& curveColumn(const datafiles::Curve& curve, Column c) {
  switch (c) {
    case Column::kHw:
      return curve.Hw;
    case Column::kHpotr:
      return curve.Hpotr;
    case Column::kHrasp:
      break;
  }
  return curve.Hrasp;
}

// The branches that a parallel, diverging or converging connection of n pipes combines, as
// joincurve sums them: pipes 1 and 2, and pipe 3 from three pipes on.
std::size_t branchesOf(std::size_t n) { return n <= 2 ? 2 : 3; }

// Interpolation on a curve in the square of the flow, which is exact for heads that grow with the
// flow squared (local losses, the rough zone) and close for the rest: the first estimates.
// The head of column c at flow Q (l/s), beyond the rows continued from the end rows.
double estimateHead(const datafiles::Curve& curve, Column c, double Q) {
  const datafiles::CurveColumn& H = curveColumn(curve, c);
  const int last = curve.Nint + 1;
  if (last < 2) return H(1);
  int j = 1;
  while (j + 1 < last && curve.Q(j + 1) < Q) ++j;
  const double q0 = curve.Q(j), q1 = curve.Q(j + 1);
  const double s0 = q0 * q0, s1 = q1 * q1;
  if (s1 == s0) return H(j);
  return H(j) + (Q * Q - s0) / (s1 - s0) * (static_cast<double>(H(j + 1)) - H(j));
}

// The flow (l/s) at which column c of the curve reaches head h: the first interval of rows that
// holds h, else continued from the end nearer to it; never below 0.
double estimateFlow(const datafiles::Curve& curve, Column c, double h) {
  const datafiles::CurveColumn& H = curveColumn(curve, c);
  const int last = curve.Nint + 1;
  if (last < 2) return 0;
  int j = 1;
  for (int i = 1; i < last; ++i) {
    const double a = H(i), b = H(i + 1);
    if ((a <= h && h <= b) || (b <= h && h <= a)) {
      j = i;
      break;
    }
    if (i + 1 == last) j = std::abs(h - H(last)) < std::abs(h - H(1)) ? last - 1 : 1;
  }
  const double a = H(j), b = H(j + 1);
  const double s0 = static_cast<double>(curve.Q(j)) * curve.Q(j);
  const double s1 = static_cast<double>(curve.Q(j + 1)) * curve.Q(j + 1);
  if (a == b) return curve.Q(j);
  const double s = s0 + (h - a) / (b - a) * (s1 - s0);
  return s > 0 ? std::sqrt(s) : 0;
}

// How finely a node head about h is solved. The branches' heads are the model's floats (or sums of
// floats no larger), so the node's sum of flows is a step function of the head, the steps no
// closer than the floats about h: a bracket narrower than some of those steps holds at most one
// step of every branch, and narrowing it further moves the head without bringing the flows closer
// to the sum. An eighth of the spacing (a sixteenth where h may lie in the binade below), and
// never finer than 10^-10 of the head (and 10^-10 m), as every node head was solved before.
double nodeHeadTolerance(double h) {
  const float f = static_cast<float>(0.5 * std::abs(h));
  return std::max(1e-10 * (1 + std::abs(h)), 0.25 * (f - std::nextafter(f, 0.0F)));
}

// Whether column c of the curve rises (falls, for a falling column) strictly from row to row.
bool monotone(const datafiles::Curve& curve, Column c, bool rising) {
  const datafiles::CurveColumn& H = curveColumn(curve, c);
  for (int i = 1; i <= curve.Nint; ++i)
    if (rising ? !(H(i + 1) > H(i)) : !(H(i + 1) < H(i))) return false;
  return true;
}

std::string number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

// What a pipe evaluated with a recorder left there: its record in the state.
struct Record {
  NetworkPipe::Kind kind = NetworkPipe::Kind::kSegment;
  std::size_t index = 0;
};

// Where the solve writes the state, when it keeps one: the state, the place being evaluated, and
// for each connection recorded the records of its pipes.
struct Recorder {
  NetworkState& state;
  std::vector<Place> path;
  int section = 0;
  std::vector<std::vector<Record>> pipesOf;
};

class Solver {
 public:
  Solver(const Network& network, const NetworkCurves& curves)
      : net_(network),
        curves_(curves),
        flowMiss_(3 * (network.segments.size() + network.connections.size())),
        headMiss_(network.connections.size()) {
    prepared_.reserve(network.segments.size());
    for (const NetworkSegment& seg : network.segments) prepared_.emplace_back(seg.fluid, seg.data);
  }

  // Why a column that a solve needs is not held by a pipe's curve, if one is not.
  std::optional<NetworkFault> check(const NetworkPipe& p, std::vector<bool>& checked) const {
    if (p.kind == NetworkPipe::Kind::kSegment) return std::nullopt;
    if (checked[p.index]) return std::nullopt;
    checked[p.index] = true;
    const NetworkConnection& c = net_.connections[p.index];
    const std::size_t used = c.type == ConnectionKind::kSeries
                                 ? std::min(c.pipes.size(), kMostSeriesPipes)
                                 : branchesOf(c.pipes.size());
    for (std::size_t k = 0; k < used && k < c.pipes.size(); ++k) {
      if (auto fault = check(c.pipes[k], checked)) return fault;
      if (c.type == ConnectionKind::kSeries) continue;
      const Column col = solveColumn(c.type);
      if (!holds(c.pipes[k], col))
        return NetworkFault{c.name, "pipe " + std::to_string(k + 1) + " (" + name(c.pipes[k]) +
                                        ") is a " + connectionKindName(kindOf(c.pipes[k])) +
                                        " connection, whose curve holds no " + columnName(col) +
                                        ": the " + connectionKindName(c.type) +
                                        " connection cannot be solved on it"};
    }
    return std::nullopt;
  }

  std::optional<NetworkFault> checkPipeline() const {
    if (!net_.pipeline) return NetworkFault{"the pipeline", "the network lays out no pipeline"};
    std::vector<bool> checked(net_.connections.size(), false);
    for (std::size_t s : net_.pipeline->sections)
      if (auto fault = check({NetworkPipe::Kind::kConnection, s}, checked)) return fault;
    const NetworkPipe first{NetworkPipe::Kind::kConnection, net_.pipeline->sections.front()};
    if (!holds(first, Column::kHpotr))
      return NetworkFault{"the pipeline", "section 1 is a " +
                                              std::string(connectionKindName(kindOf(first))) +
                                              " connection, whose curve holds no required head"};
    return std::nullopt;
  }

  // The curve algebra of a pipe at flow Q (l/s); with a recorder, its state is written too.
  ColumnHeads pipe(const NetworkPipe& p, double Q, Recorder* rec, Record* record = nullptr) {
    if (p.kind == NetworkPipe::Kind::kSegment) return segment(p.index, Q, rec, record);
    return connection(p.index, Q, rec, record);
  }

  // The segments' heads known so far forgotten (the flows of another evaluation seldom meet
  // them again, and a smaller table is quicker to look in); the misses of the nested searches,
  // where the next evaluation's start, are kept.
  void forgetHeads() { heads_ = KnownHeads(); }

  // The pipeline's columns at Q.
  ColumnHeads pipeline(double Q, Recorder* rec) {
    const NetworkPipeline& pl = *net_.pipeline;
    ColumnHeads out;
    std::vector<Record> records(pl.sections.size());
    std::vector<ColumnHeads> heads;
    for (std::size_t k = 0; k < pl.sections.size(); ++k) {
      if (rec) {
        rec->section = static_cast<int>(k + 1);
        rec->path.clear();
      }
      heads.push_back(pipe({NetworkPipe::Kind::kConnection, pl.sections[k]}, Q, rec, &records[k]));
    }
    double start = heads[0].Hpotr;
    double losses = 0;
    std::vector<double> starts;
    for (std::size_t k = 0; k < heads.size(); ++k) {
      if (k > 0) {
        losses += heads[k].Hw;
        start += heads[k].Hw;
      }
      starts.push_back(start);
    }
    const double dZ = static_cast<double>(pl.Zb) - pl.Za;
    out.Hpotr = heads[0].Hpotr + losses + dZ;
    if (heads.size() == 2) out.Hrasp = heads[0].Hrasp - heads[1].Hw - dZ;
    if (rec) {
      for (std::size_t k = 0; k < heads.size(); ++k)
        rec->state.connections[records[k].index].startHead = starts[k];
      finish(*rec);
      for (std::size_t k = 0; k < heads.size(); ++k)
        rec->state.nodes.push_back(
            {"pipeline: start of section " + std::to_string(k + 1), starts[k], false});
      rec->state.nodes.push_back({"pipeline: start", out.Hpotr, false});
    }
    return out;
  }

  // Turns the start heads that each connection's own algebra gives its pipes into heads in the
  // whole pipeline, from the outermost connections in: a connection's pipes stand on what lies
  // downstream of it, its start head less its own required head (a converging connection keeps no
  // required head: its branches keep their own). Then lists the heads of its nodes.
  void finish(Recorder& rec) const {
    NetworkState& st = rec.state;
    for (std::size_t i = 0; i < st.connections.size(); ++i) {
      ConnectionState& c = st.connections[i];
      const NetworkConnection& con = net_.connections[c.connection];
      const double offset =
          con.type == ConnectionKind::kConverging ? 0 : c.startHead - c.heads.Hpotr;
      for (const Record& r : rec.pipesOf[i]) {
        double& head = r.kind == NetworkPipe::Kind::kSegment ? st.segments[r.index].startHead
                                                             : st.connections[r.index].startHead;
        head += offset;
      }
      if (con.type == ConnectionKind::kSeries) {
        for (double& head : c.pipeHeads) head += offset;
        c.nodeHead += offset;
      }
      const std::string where = con.name + " (" + connectionKindName(con.type) + "): ";
      switch (con.type) {
        case ConnectionKind::kSeries:
          for (std::size_t p = 0; p < rec.pipesOf[i].size(); ++p) {
            const Record& r = rec.pipesOf[i][p];
            const double head = r.kind == NetworkPipe::Kind::kSegment
                                    ? st.segments[r.index].startHead
                                    : st.connections[r.index].startHead;
            st.nodes.push_back(
                {where + "start of pipe " + std::to_string(p + 1) + " (" + name(con.pipes[p]) + ")",
                 head, false});
          }
          break;
        case ConnectionKind::kParallel:
          st.nodes.push_back({where + "start", c.startHead, false});
          break;
        case ConnectionKind::kDiverging:
          st.nodes.push_back({where + "node", c.startHead, false});
          break;
        case ConnectionKind::kConverging:
          st.nodes.push_back({where + "node", c.nodeHead, true});
          break;
      }
    }
  }

 private:
  static Column solveColumn(ConnectionKind type) {
    switch (type) {
      case ConnectionKind::kParallel:
        return Column::kHw;
      case ConnectionKind::kDiverging:
        return Column::kHpotr;
      case ConnectionKind::kSeries:
      case ConnectionKind::kConverging:
        break;
    }
    return Column::kHrasp;
  }

  ConnectionKind kindOf(const NetworkPipe& p) const { return net_.connections[p.index].type; }

  std::string name(const NetworkPipe& p) const {
    return p.kind == NetworkPipe::Kind::kSegment ? net_.segments[p.index].name
                                                 : net_.connections[p.index].name;
  }

  // Whether the curve of a pipe holds column c: a branched connection computes only one, and a
  // series connection holds a head loss where one of its pipes does (the others' it leaves out)
  // and the required and available heads where its pipe 1 does.
  bool holds(const NetworkPipe& p, Column c) const {
    if (p.kind == NetworkPipe::Kind::kSegment) return true;
    const NetworkConnection& con = net_.connections[p.index];
    switch (con.type) {
      case ConnectionKind::kSeries: {
        if (c != Column::kHw) return holds(con.pipes[0], c);
        const std::size_t used = std::min(con.pipes.size(), kMostSeriesPipes);
        for (std::size_t k = 0; k < used; ++k)
          if (holds(con.pipes[k], Column::kHw)) return true;
        return false;
      }
      case ConnectionKind::kParallel:
        return c == Column::kHw || holds(con.pipes[0], c);
      case ConnectionKind::kDiverging:
        return c == Column::kHpotr;
      case ConnectionKind::kConverging:
        break;
    }
    return c == Column::kHrasp;
  }

  const datafiles::Curve& curveOf(const NetworkPipe& p) const {
    return p.kind == NetworkPipe::Kind::kSegment ? curves_.segments[p.index]
                                                 : curves_.connections[p.index];
  }

  ColumnHeads segment(std::size_t s, double Q, Recorder* rec, Record* record) {
    const NetworkSegment& seg = net_.segments[s];
    const float chain = Q > 0 ? static_cast<float>(Q / (kLitres * seg.bundle)) : kZeroFlow;
    const bool flowing = Q > 0 && chain > 0;
    const float q = flowing ? chain : kZeroFlow;
    ColumnHeads out;
    if (!rec) {
      // The nested searches come back to a flow of one chain that single precision cannot tell
      // from one already evaluated: its heads are taken from then.
      if (const std::optional<ColumnHeads> known = heads_.find(s, q)) return *known;
      const SegmentHeads h = prepared_[s].heads(q);
      heads_.add(s, q, h);
      return {h.Hw, h.Hpotr, h.Hrasp};
    }
    SegmentState st;
    st.segment = s;
    st.path = rec->path;
    st.section = rec->section;
    st.flowing = flowing;
    st.Q = flowing ? static_cast<double>(q) * kLitres * seg.bundle : 0;
    st.detail = segmentDetail(seg.fluid, seg.data, q);
    out = {st.detail.heads.Hw, st.detail.heads.Hpotr, st.detail.heads.Hrasp};
    rec->state.segments.push_back(std::move(st));
    if (record) *record = {NetworkPipe::Kind::kSegment, rec->state.segments.size() - 1};
    return out;
  }

  // The flow that a pipe carries at Q as the model computes with it.
  static double flowOf(const Recorder& rec, const Record& r) {
    return r.kind == NetworkPipe::Kind::kSegment ? rec.state.segments[r.index].Q
                                                 : rec.state.connections[r.index].Q;
  }
  static void setStart(Recorder& rec, const Record& r, double head) {
    if (r.kind == NetworkPipe::Kind::kSegment)
      rec.state.segments[r.index].startHead = head;
    else
      rec.state.connections[r.index].startHead = head;
  }

  ColumnHeads connection(std::size_t k, double Q, Recorder* rec, Record* record) {
    const NetworkConnection& c = net_.connections[k];
    std::size_t mine = 0;
    if (rec) {
      ConnectionState st;
      st.connection = k;
      st.path = rec->path;
      st.section = rec->section;
      st.Q = Q;
      rec->state.connections.push_back(std::move(st));
      rec->pipesOf.emplace_back();
      mine = rec->state.connections.size() - 1;
      if (record) *record = {NetworkPipe::Kind::kConnection, mine};
    }
    const ColumnHeads out =
        c.type == ConnectionKind::kSeries ? series(k, Q, rec, mine) : branched(k, Q, rec, mine);
    if (rec) rec->state.connections[mine].heads = out;
    return out;
  }

  double riseOf(const NetworkPipe& p) const {
    if (p.kind == NetworkPipe::Kind::kConnection) return 0;
    const datafiles::SegmentData& d = net_.segments[p.index].data;
    return static_cast<double>(d.Z2) - d.Z1;
  }

  ColumnHeads series(std::size_t k, double Q, Recorder* rec, std::size_t mine) {
    const NetworkConnection& c = net_.connections[k];
    const std::size_t n = std::min(c.pipes.size(), kMostSeriesPipes);
    ColumnHeads out;
    double added = 0;
    double start = 0;
    for (std::size_t p = 0; p < n; ++p) {
      Record r;
      if (rec) rec->path.push_back({k, static_cast<int>(p + 1)});
      const ColumnHeads h = pipe(c.pipes[p], Q, rec, &r);
      if (rec) rec->path.pop_back();
      out.Hw += h.Hw;
      if (p == 0) {
        out.Hpotr = h.Hpotr;
        out.Hrasp = h.Hrasp;
        start = h.Hpotr;
      } else {
        added += h.Hw + riseOf(c.pipes[p]);
        start += h.Hw + riseOf(c.pipes[p]);
      }
      if (rec) {
        setStart(*rec, r, start);
        rec->pipesOf[mine].push_back(r);
        ConnectionState& st = rec->state.connections[mine];
        st.pipeFlows.push_back(flowOf(*rec, r));
        st.pipeHeads.push_back(start);
      }
    }
    out.Hpotr += added;
    out.Hrasp -= added;
    if (rec) rec->state.connections[mine].nodeHead = out.Hpotr;
    return out;
  }

  // The flow of a branch whose column reaches h, between 0 and Qcap; zero and full are the
  // column's values at 0 and at Qcap. s is +1 for a rising column, -1 for a falling one. Beyond
  // Qcap the flow is continued along the chord from zero to full flow, so that the node's sum
  // keeps rising with s·h, as steeply as the branch does, while a branch is held at Qcap.
  double branchFlow(const NetworkPipe& p, Column col, double s, double h, double Qcap, double zero,
                    double full) {
    if (s * (zero - h) >= 0) return 0;
    if (s * (full - h) <= 0) return Qcap * s * (h - zero) / std::max(s * (full - zero), 1e-12);
    auto f = [&](double x) { return s * (columnOf(pipe(p, x, nullptr), col) - h); };
    int calls = 0;
    Bracket b{0, s * (zero - h), Qcap, s * (full - h)};
    // The curve's estimate, moved by as much as it missed the last flow solved on this pipe.
    const double curve = estimateFlow(curveOf(p), col, h);
    Miss& miss =
        flowMiss_[3 * (p.kind == NetworkPipe::Kind::kSegment ? p.index
                                                             : net_.segments.size() + p.index) +
                  static_cast<std::size_t>(col)];
    const double estimate = std::clamp(curve + miss.by, 0.0, Qcap);
    b = narrowBracket(f, b, estimate, miss.step(1e-4 * estimate, 1e-7 * estimate) + 1e-9, calls);
    // To the resolution of the flow of one chain in single precision.
    const Root r = findRoot(f, b, {6e-8 * Qcap + 1e-12, 0}, calls);
    miss.update(r.x - curve);
    return r.x;
  }

  ColumnHeads branched(std::size_t k, double Q, Recorder* rec, std::size_t mine) {
    const NetworkConnection& c = net_.connections[k];
    const Column col = solveColumn(c.type);
    const double s = col == Column::kHrasp ? -1 : 1;
    const std::size_t n = branchesOf(c.pipes.size());
    std::vector<double> zero(n), full(n);
    for (std::size_t i = 0; i < n; ++i) {
      zero[i] = columnOf(pipe(c.pipes[i], 0, nullptr), col);
      full[i] = Q > 0 ? columnOf(pipe(c.pipes[i], Q, nullptr), col) : zero[i];
    }
    // The node head at which the first branch takes flow, and the one at which every branch
    // alone would carry the whole flow (in the rising sense of s).
    double hLow = s * zero[0], hHigh = s * full[0];
    for (std::size_t i = 1; i < n; ++i) {
      hLow = std::min(hLow, s * zero[i]);
      hHigh = std::max(hHigh, s * full[i]);
    }
    hLow *= s;
    hHigh *= s;
    double h = hLow;
    Root root;
    root.converged = true;
    if (Q > 0) {
      auto G = [&](double x) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
          sum += branchFlow(c.pipes[i], col, s, x, Q, zero[i], full[i]);
        return sum - Q;
      };
      // G rises with s·h: search in t = s·h.
      auto Gt = [&](double t) { return G(s * t); };
      const double tLow = s * hLow, tHigh = s * hHigh;
      int calls = 0;
      Bracket b{tLow, -Q, tHigh, static_cast<double>(n - 1) * Q};
      // The curve's estimate, moved by as much as it missed the last node head solved here.
      const double curve = estimateHead(curves_.connections[k], col, Q);
      Miss& miss = headMiss_[k];
      const double estimate = s * (curve + miss.by);
      b = narrowBracket(Gt, b, estimate,
                        miss.step(1e-4 * std::abs(estimate) + 1e-6, 1e-8 * std::abs(estimate)),
                        calls);
      root = findRoot(Gt, b, {nodeHeadTolerance(estimate), 0.1 * flowTolerance(Q)}, calls);
      h = s * root.x;
      miss.update(h - curve);
    }
    ColumnHeads out;
    const datafiles::Curve& first = curveOf(c.pipes[0]);
    switch (c.type) {
      case ConnectionKind::kParallel:
        out.Hw = h;
        out.Hpotr = first.Hpotr(1) + h;
        out.Hrasp = first.Hrasp(1) - h;
        break;
      case ConnectionKind::kDiverging:
        out.Hpotr = h;
        break;
      case ConnectionKind::kSeries:
      case ConnectionKind::kConverging:
        out.Hrasp = h;
        break;
    }
    if (!rec) return out;

    // The state at the node head found: each branch at its flow, and the node's balance.
    std::vector<double> flows(n);
    for (std::size_t i = 0; i < n; ++i)
      flows[i] = Q > 0 ? branchFlow(c.pipes[i], col, s, h, Q, zero[i], full[i]) : 0;
    double sum = 0, spread = 0;
    // The finest steps that single precision resolves at this node: the flow step that one step
    // of a branch's head makes where the head hardly changes with the flow, and the head step that
    // one step of a branch's flow makes where it changes steeply.
    double flowStep = 0, headStep = 0;
    const std::size_t firstSegment = rec->state.segments.size();
    for (std::size_t i = 0; i < n; ++i) {
      Record r;
      rec->path.push_back({k, static_cast<int>(i + 1)});
      const ColumnHeads ph = pipe(c.pipes[i], flows[i], rec, &r);
      rec->path.pop_back();
      const double q = flowOf(*rec, r);
      const double head = columnOf(ph, col);
      sum += q;
      if (q > 0) {
        const double slope =
            std::abs(columnOf(pipe(c.pipes[i], q * (1 + kSlopeStep), nullptr), col) -
                     columnOf(pipe(c.pipes[i], q * (1 - kSlopeStep), nullptr), col)) /
            (2 * kSlopeStep * q);
        const float f = static_cast<float>(std::abs(head));
        const double headUlp = std::nextafter(f, std::numeric_limits<float>::infinity()) - f;
        flowStep += slope > 0 ? 2 * headUlp / slope : std::numeric_limits<double>::infinity();
        headStep = std::max(headStep, 2 * (slope * kFloatStep * q + headUlp));
      }
      if (q > 0)
        spread = std::max(spread, std::abs(head - h));
      else if (s * (head - h) < -headTolerance(h))
        spread = std::max(spread, std::abs(head - h));
      setStart(*rec, r,
               c.type == ConnectionKind::kConverging ? ph.Hpotr
               : c.type == ConnectionKind::kParallel ? out.Hpotr
                                                     : h);
      rec->pipesOf[mine].push_back(r);
      ConnectionState& st = rec->state.connections[mine];
      st.pipeFlows.push_back(q);
      st.pipeHeads.push_back(head);
      if (!monotone(curveOf(c.pipes[i]), col, s > 0))
        st.notes.push_back("the " + std::string(columnName(col)) + " of pipe " +
                           std::to_string(i + 1) + " does not " + (s > 0 ? "rise" : "fall") +
                           " with the flow everywhere on its curve, so more than one flow may give "
                           "the node head: the one nearest the curves' estimate is taken");
    }
    ConnectionState& st = rec->state.connections[mine];
    st.nodeHead = h;
    st.flowImbalance = sum - Q;
    st.headSpread = spread;
    bool flowsAgree = std::abs(st.flowImbalance) <= flowTolerance(Q);
    bool headsAgree = spread <= headTolerance(h);
    if (!flowsAgree && std::abs(st.flowImbalance) <= std::min(flowStep, kHalfPrinted)) {
      flowsAgree = true;
      st.notes.push_back("its pipes' flows add up to within " + number(std::abs(st.flowImbalance)) +
                         " l/s, the finest step that single precision resolves where a head of " +
                         number(h) + " m hardly changes with a branch's flow");
    }
    if (!headsAgree && spread <= std::min(headStep, kHalfPrinted)) {
      headsAgree = true;
      st.notes.push_back("its pipes' " + std::string(columnNames(col)) + " agree to within " +
                         number(spread) +
                         " m, the finest step that single precision resolves where a head "
                         "changes steeply with a branch's flow");
    }
    st.balanced = flowsAgree && headsAgree && root.converged;
    std::string why;
    if (!flowsAgree)
      why = "its pipes' flows add up to " + number(sum) + " l/s, not " + number(Q) + " l/s";
    if (!headsAgree)
      why += (why.empty() ? "its pipes' " : "; their ") + std::string(columnNames(col)) +
             " differ from the node's by up to " + number(spread) + " m";
    if (!st.balanced) {
      if (why.empty()) why = "the search stopped before it converged";
      const std::string edge = zoneEdge(*rec, firstSegment);
      why += edge.empty()
                 ? ": no flow balances the node closer, where the model's head jumps (a pipe "
                   "entering another friction zone) or does not " +
                       std::string(s > 0 ? "rise" : "fall") + " with the flow"
                 : ": no flow balances the node closer, because " + edge +
                       ", where the friction factor, and so the head loss, jumps";
    }
    st.why = why;
    if (!st.balanced) rec->state.balanced = false;
    return out;
  }

  // The first pipe of the segments recorded from `first` on that stands at the edge of a friction
  // zone (its Reynolds number within 10⁻⁴ of 2320 or of its smooth-zone limit), in words, or "".
  std::string zoneEdge(const Recorder& rec, std::size_t first) const {
    constexpr double kLaminarLimit = 2320;
    constexpr double kNear = 1e-4;
    for (std::size_t i = first; i < rec.state.segments.size(); ++i) {
      const SegmentState& st = rec.state.segments[i];
      const datafiles::SegmentData& data = net_.segments[st.segment].data;
      for (std::size_t j = 0; j < st.detail.pipes.size(); ++j) {
        const double Re = st.detail.pipes[j].Re;
        const int pipe = static_cast<int>(j + 1);
        const double limit = roughnessOf(data.d(pipe), data.Delta(pipe)).smoothLimit;
        const char* edge = std::abs(Re - kLaminarLimit) <= kNear * kLaminarLimit ? "laminar zone"
                           : limit > kLaminarLimit && std::abs(Re - limit) <= kNear * limit
                               ? "smooth zone"
                               : nullptr;
        if (edge)
          return "pipe " + std::to_string(pipe) + " of " + net_.segments[st.segment].name +
                 " stands at the edge of the " + edge + " (Re = " + number(Re) + ")";
      }
    }
    return "";
  }

  const Network& net_;
  const NetworkCurves& curves_;
  // Each segment's model with its constants worked out (the same heads to the bit).
  std::vector<PreparedSegment> prepared_;

  // How far the curves' first estimate missed the last solve of a pipe's flow (by pipe and
  // column) and of a connection's node head: a nested search solves the same node again and
  // again at nearby flows, where the curves' interpolation misses by nearly the same, so the
  // next search starts close to its root. The solve is bracketed and converges to its tolerance
  // whatever it starts from: the memory only shortens it. It lives as long as one evaluation of
  // the pipeline, or the evaluations of one search (RequiredHeads). The first step from the
  // estimate is twice as far as the miss moved from the solve before to the last (within the
  // bounds given): where the misses settle, the root is bracketed close about the estimate.
  struct Miss {
    double by = 0;
    double moved = -1;  // |change of by| at the last solve; below 0 before the first
    double step(double widest, double narrowest) const {
      return moved < 0 ? widest : std::clamp(2 * moved, narrowest, widest);
    }
    void update(double missed) {
      moved = std::abs(missed - by);
      by = missed;
    }
  };
  // By pipe (the segments, then the connections) and column; by connection.
  std::vector<Miss> flowMiss_;
  std::vector<Miss> headMiss_;
  // The heads of the segments evaluated without a recorder, by segment and flow of one chain
  // (a flow above 0: the bits of the float tell it, and none is 0, the mark of a free slot): a
  // table of open addressing that doubles before it is half full. The heads are floats (the
  // model's), kept as such. One evaluation of a pipeline adds a hundred or two: the table starts
  // with room for them.
  class KnownHeads {
   public:
    std::optional<ColumnHeads> find(std::size_t segment, float q) const {
      if (entries_.empty()) return std::nullopt;
      const std::uint32_t bits = std::bit_cast<std::uint32_t>(q);
      for (std::size_t i = slot(segment, bits);; i = (i + 1) & (entries_.size() - 1)) {
        const Entry& e = entries_[i];
        if (e.bits == 0) return std::nullopt;
        if (e.bits == bits && e.segment == segment) return ColumnHeads{e.Hw, e.Hpotr, e.Hrasp};
      }
    }
    void add(std::size_t segment, float q, const SegmentHeads& h) {
      if (2 * (count_ + 1) > entries_.size()) grow();
      ++count_;
      place({static_cast<std::uint32_t>(segment), std::bit_cast<std::uint32_t>(q), h.Hw, h.Hpotr,
             h.Hrasp});
    }

   private:
    struct Entry {
      std::uint32_t segment = 0;
      std::uint32_t bits = 0;  // 0: free
      float Hw = 0, Hpotr = 0, Hrasp = 0;
    };
    std::size_t slot(std::size_t segment, std::uint32_t bits) const {
      const std::uint64_t h =
          (bits ^ (static_cast<std::uint64_t>(segment) << 32)) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(h >> 40) & (entries_.size() - 1);
    }
    void place(const Entry& e) {
      std::size_t i = slot(e.segment, e.bits);
      while (entries_[i].bits != 0) i = (i + 1) & (entries_.size() - 1);
      entries_[i] = e;
    }
    void grow() {
      std::vector<Entry> old = std::move(entries_);
      entries_.assign(old.empty() ? 512 : 2 * old.size(), Entry{});
      for (const Entry& e : old)
        if (e.bits != 0) place(e);
    }
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
  };
  KnownHeads heads_;
};

}  // namespace

double flowTolerance(double Q) { return std::max(1e-5, 2.5e-7 * std::abs(Q)); }
double headTolerance(double H) { return std::max(1e-5, 2.5e-7 * std::abs(H)); }

const char* connectionKindName(ConnectionKind kind) {
  switch (kind) {
    case ConnectionKind::kSeries:
      return "series";
    case ConnectionKind::kParallel:
      return "parallel";
    case ConnectionKind::kDiverging:
      return "diverging";
    case ConnectionKind::kConverging:
      break;
  }
  return "converging";
}

double segmentLoss(const NetworkSegment& segment, double Q) {
  const float chain = static_cast<float>(Q / (kLitres * segment.bundle));
  return segmentHeads(segment.fluid, segment.data, chain > 0 ? chain : kZeroFlow).Hw;
}

std::string placeText(const Network& network, const std::vector<Place>& path, int section) {
  std::string text;
  for (auto p = path.rbegin(); p != path.rend(); ++p) {
    const NetworkConnection& c = network.connections[p->connection];
    if (!text.empty()) text += ", in ";
    text += "pipe " + std::to_string(p->pipe) + " of " + c.name + " (" +
            connectionKindName(c.type) + ")";
  }
  if (section > 0) text += (path.empty() ? "section " : ", in section ") + std::to_string(section);
  return text;
}

NetworkStateOutcome pipelineState(const Network& network, const NetworkCurves& curves, double Q) {
  Solver solver(network, curves);
  if (auto fault = solver.checkPipeline()) return *fault;
  NetworkState state;
  state.Q = Q;
  Recorder rec{state, {}, 0, {}};
  state.heads = solver.pipeline(Q, &rec);
  return state;
}

NetworkStateOutcome connectionState(const Network& network, const NetworkCurves& curves,
                                    std::size_t connection, double Q) {
  Solver solver(network, curves);
  if (connection >= network.connections.size())
    return NetworkFault{"connection", "no connection of that number"};
  std::vector<bool> checked(network.connections.size(), false);
  const NetworkPipe p{NetworkPipe::Kind::kConnection, connection};
  if (auto fault = solver.check(p, checked)) return *fault;
  NetworkState state;
  state.Q = Q;
  state.connection = connection;
  Recorder rec{state, {}, 0, {}};
  state.heads = solver.pipe(p, Q, &rec);
  state.connections.front().startHead = state.heads.Hpotr;
  solver.finish(rec);
  return state;
}

std::variant<double, NetworkFault> pipelineRequiredHead(const Network& network,
                                                        const NetworkCurves& curves, double Q) {
  Solver solver(network, curves);
  if (auto fault = solver.checkPipeline()) return *fault;
  return solver.pipeline(Q, nullptr).Hpotr;
}

struct RequiredHeads::Kept {
  Kept(const Network& network, const NetworkCurves& curves)
      : solver(network, curves), fault(solver.checkPipeline()) {}
  Solver solver;
  std::optional<NetworkFault> fault;
};

RequiredHeads::RequiredHeads(const Network& network, const NetworkCurves& curves)
    : kept_(std::make_unique<Kept>(network, curves)) {}

RequiredHeads::~RequiredHeads() = default;

std::variant<double, NetworkFault> RequiredHeads::at(double Q) {
  if (kept_->fault) return *kept_->fault;
  kept_->solver.forgetHeads();
  return kept_->solver.pipeline(Q, nullptr).Hpotr;
}

}  // namespace hydraulics
