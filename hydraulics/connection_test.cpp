// Tests of the four connections on small curves built here: the series sums at the flows of pipe
// 1, the grids of the parallel and branched connections and their sums, and, in tables keyed by
// connection type, what the types share: the bound or range taken from the pipes' last rows, the
// pipes that take part by the count Nt, the grid falling after a typed bound of 0, the stop of each
// pipe or branch, the search past row 60 and the divisions by zero. Expected numbers are worked by
// hand: where a value is rounded to a real, it is written as the exact real that it must be.
#include "hydraulics/connection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "hydraulics/converging.h"
#include "hydraulics/diverging.h"
#include "hydraulics/parallel.h"
#include "hydraulics/series.h"
#include "testsupport/faults.h"

namespace hydraulics {
namespace {

using datafiles::Curve;
using datafiles::CurveColumn;

// One row of a curve: Q, Hw, Hpotr, Hrasp.
struct Row {
  float Q, Hw, Hpotr, Hrasp;
};

// A curve of the given rows, Nint = rows - 1, with its elevations.
Curve curveOf(std::initializer_list<Row> rows, float Z1 = 0, float Z2 = 0) {
  Curve c;
  int i = 1;
  for (const Row& r : rows) {
    c.Q(i) = r.Q;
    c.Hw(i) = r.Hw;
    c.Hpotr(i) = r.Hpotr;
    c.Hrasp(i) = r.Hrasp;
    ++i;
  }
  c.Nint = static_cast<std::int16_t>(i - 2);
  c.Z1 = Z1;
  c.Z2 = Z2;
  return c;
}

// The values of rows 1 ... n of a column.
std::vector<float> valuesOf(const CurveColumn& column, int n) {
  std::vector<float> v;
  for (int i = 1; i <= n; ++i) v.push_back(column(i));
  return v;
}

// The curve of an outcome; a test failure (and an empty curve) when it is a stop.
Curve computed(const ConnectionOutcome& outcome) {
  if (const Curve* c = std::get_if<Curve>(&outcome)) return *c;
  ADD_FAILURE() << "the connection stopped with stop " << std::get<ConnectionStop>(outcome).kind;
  return {};
}

// The stop of an outcome, or none for a curve.
std::optional<ConnectionStop> stopOf(const ConnectionOutcome& outcome) {
  if (const ConnectionStop* s = std::get_if<ConnectionStop>(&outcome)) return *s;
  return std::nullopt;
}

enum class Type { kSeries, kParallel, kDiverging, kConverging };

const char* nameOf(Type type) {
  switch (type) {
    case Type::kSeries:
      return "series";
    case Type::kParallel:
      return "parallel";
    case Type::kDiverging:
      return "diverging";
    case Type::kConverging:
      return "converging";
  }
  return "";
}

// The head column on which a type lays its grid: head loss, required head, available head.
CurveColumn Curve::*gridColumn(Type type) {
  switch (type) {
    case Type::kParallel:
      return &Curve::Hw;
    case Type::kDiverging:
      return &Curve::Hpotr;
    default:
      return &Curve::Hrasp;
  }
}

// The connection of a type as the dialogue computes it: with the typed bound when one is given
// (parallel and diverging), else with the bound or the range that the model takes from the pipes.
ConnectionOutcome connect(Type type, const Pipes& pipes, std::int16_t Nt, std::int16_t Nint,
                          std::optional<float> typed = std::nullopt) {
  switch (type) {
    case Type::kSeries:
      return connectSeries(pipes, Nt, Nint);
    case Type::kParallel:
      return connectParallel(pipes, Nt, Nint, typed ? *typed : parallelBound(pipes, Nt, Nint));
    case Type::kDiverging:
      return connectDiverging(pipes, Nt, Nint, typed ? *typed : divergingBound(pipes, Nt, Nint));
    case Type::kConverging:
      break;
  }
  return connectConverging(pipes, Nt, Nint, convergingRange(pipes, Nt, Nint));
}

// The bound of a type as a range: Hmin of the parallel and diverging connections (Hmax 0), the
// whole range of the converging one.
HeadRange boundOf(Type type, const Pipes& pipes, std::int16_t Nt, std::int16_t Nint) {
  switch (type) {
    case Type::kParallel:
      return {parallelBound(pipes, Nt, Nint), 0};
    case Type::kDiverging:
      return {divergingBound(pipes, Nt, Nint), 0};
    default:
      return convergingRange(pipes, Nt, Nint);
  }
}

// The series connection.

// Pipes of equal flows add pipe 2's head loss row by row, its own row's even in the last row, and
// its rise Z2 - Z1 (3 m) to the required head and from the available head; pipe 1's own rise is
// already in its heads. With Nt 2, pipe 3 takes no part.
TEST(SeriesConnection, EqualFlowsAddTheUpstreamPipeRowByRow) {
  Pipes pipes;
  pipes[0] =
      curveOf({{0, 0, 7, 15}, {1, 1, 8, 14}, {2, 4, 11, 11}, {3, 9, 16, 6}, {4, 16, 23, -1}}, 0, 5);
  pipes[1] = curveOf({{0, 0, 13, 20},
                      {1, 0.5f, 13.5f, 19.5f},
                      {2, 2, 15, 18},
                      {3, 4.5f, 17.5f, 15.5f},
                      {4, 8, 21, 12}},
                     10, 13);
  pipes[2] =
      curveOf({{0, 50, 50, 50}, {1, 50, 50, 50}, {2, 50, 50, 50}, {3, 50, 50, 50}, {4, 50, 50, 50}},
              0, 100);
  const Curve c = computed(connectSeries(pipes, 2, 4));
  EXPECT_EQ(c.Nint, 4);
  EXPECT_EQ(valuesOf(c.Q, 5), (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(valuesOf(c.Hw, 5), (std::vector<float>{0, 1.5f, 6, 13.5f, 24}));
  EXPECT_EQ(valuesOf(c.Hpotr, 5), (std::vector<float>{10, 11.5f, 16, 23.5f, 34}));
  EXPECT_EQ(valuesOf(c.Hrasp, 5), (std::vector<float>{12, 10.5f, 6, -1.5f, -12}));
}

// At a flow of pipe 1 that pipe 2 does not hold, pipe 2's head loss is interpolated in the bracket
// of rows k - 1 and k, and extended from rows Nint - 1 and Nint beyond them: row 5 (2, 8) of pipe 2
// takes no part (with it, the flows 3 and 4 would give 16 and 24).
TEST(SeriesConnection, UpstreamLossInterpolatedInTheBracket) {
  Pipes pipes;
  pipes[0] =
      curveOf({{0, 0, 10, 10}, {1, 0, 10, 10}, {1.75f, 0, 10, 10}, {3, 0, 10, 10}, {4, 0, 10, 10}});
  pipes[1] = curveOf({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 2, 0, 0}, {1.5f, 4, 0, 0}, {2, 8, 0, 0}});
  const Curve c = computed(connectSeries(pipes, 2, 4));
  EXPECT_EQ(valuesOf(c.Q, 5), (std::vector<float>{0, 1, 1.75f, 3, 4}));
  EXPECT_EQ(valuesOf(c.Hw, 5), (std::vector<float>{0, 2, 5, 10, 14}));
  EXPECT_EQ(valuesOf(c.Hpotr, 5), (std::vector<float>{10, 12, 15, 20, 24}));
  EXPECT_EQ(valuesOf(c.Hrasp, 5), (std::vector<float>{10, 8, 5, 0, -4}));
}

// Three pipes: the losses and rises of pipes 2 (3 m) and 3 (-2 m) both count, at pipe 1's flows:
// pipe 2 holds twice the flow at each head loss (interpolated: half pipe 1's flow as head loss),
// pipe 3 the same flows with twice the head loss.
TEST(SeriesConnection, ThreePipesAddBothUpstreamPipes) {
  Pipes pipes;
  pipes[0] = curveOf(
      {{0, 0, 20, 20}, {1, 1, 20, 20}, {2, 2, 20, 20}, {3, 3, 20, 20}, {4, 4, 20, 20}}, 0, 1);
  pipes[1] = curveOf({{0, 0, 0, 0}, {2, 1, 0, 0}, {4, 2, 0, 0}, {6, 3, 0, 0}, {8, 4, 0, 0}}, 4, 7);
  pipes[2] = curveOf({{0, 0, 0, 0}, {1, 2, 0, 0}, {2, 4, 0, 0}, {3, 6, 0, 0}, {4, 8, 0, 0}}, 5, 3);
  const Curve c = computed(connectSeries(pipes, 3, 4));
  EXPECT_EQ(valuesOf(c.Q, 5), (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(valuesOf(c.Hw, 5), (std::vector<float>{0, 3.5f, 7, 10.5f, 14}));
  EXPECT_EQ(valuesOf(c.Hpotr, 5), (std::vector<float>{21, 23.5f, 26, 28.5f, 31}));
  EXPECT_EQ(valuesOf(c.Hrasp, 5), (std::vector<float>{19, 16.5f, 14, 11.5f, 9}));
}

// The bracket is the first row from 2 whose flow exceeds q, at most Nint, and 2 for short curves.
TEST(SeriesConnection, BracketStopsAtRowNint) {
  CurveColumn Q;
  for (int i = 1; i <= 5; ++i) Q(i) = static_cast<float>(2 * (i - 1));  // 0 2 4 6 8
  struct Case {
    float q;
    int Nint;
    int k;
  };
  const Case cases[] = {
      {-1, 4, 2}, {0, 4, 2},  {1, 4, 2}, {2, 4, 3},  {3, 4, 3}, {4, 4, 4},
      {6, 4, 4},  {7, 4, 4},  {8, 4, 4}, {50, 4, 4}, {1, 3, 2}, {2, 3, 3},
      {50, 3, 3}, {50, 2, 2}, {0, 2, 2}, {50, 1, 2}, {0, 1, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seriesBracket(Q, c.q, c.Nint), c.k) << "q " << c.q << " Nint " << c.Nint;
  }
}

// Curves of one or two intervals use their first interval; a one-point curve works while the
// flows agree.
TEST(SeriesConnection, ShortCurvesUseTheFirstInterval) {
  struct Case {
    Curve first, added;
    std::vector<float> Hw;  // of the connection
  };
  const Case cases[] = {
      {curveOf({{0, 0, 0, 0}, {1, 0, 0, 0}, {5, 0, 0, 0}}),
       curveOf({{0, 0, 0, 0}, {2, 4, 0, 0}, {4, 16, 0, 0}}),
       {0, 2, 10}},
      {curveOf({{0, 0, 0, 0}, {3, 0, 0, 0}}), curveOf({{0, 0, 0, 0}, {2, 4, 0, 0}}), {0, 6}},
      {curveOf({{2, 1, 0, 0}}), curveOf({{2, 5, 0, 0}}), {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.Nint);
    const Pipes pipes{c.first, c.added};
    const Curve curve = computed(connectSeries(pipes, 2, c.first.Nint));
    EXPECT_EQ(valuesOf(curve.Hw, c.first.Nint + 1), c.Hw);
  }
}

// A single pipe (Nt 1, and the count 0 or below) is copied row by row; the other pipes take no
// part, and nothing but the rows and Nint is carried over.
TEST(SeriesConnection, SinglePipeIsCopied) {
  Pipes pipes;
  pipes[0] = curveOf({{0, 0, 7, 15}, {1, 1, 8, 14}, {2, 4, 11, 11}}, 2, 5);
  pipes[0].title = "T";
  pipes[0].number = 1;
  pipes[0].segment = 1;
  pipes[1] = curveOf({{0, 9, 9, 9}, {1, 9, 9, 9}, {2, 9, 9, 9}});
  for (const std::int16_t Nt : {1, 0, -1}) {
    SCOPED_TRACE(Nt);
    const Curve c = computed(connectSeries(pipes, Nt, 2));
    EXPECT_EQ(c.Nint, 2);
    EXPECT_EQ(valuesOf(c.Q, 4), (std::vector<float>{0, 1, 2, 0}));
    EXPECT_EQ(valuesOf(c.Hw, 3), (std::vector<float>{0, 1, 4}));
    EXPECT_EQ(valuesOf(c.Hpotr, 3), (std::vector<float>{7, 8, 11}));
    EXPECT_EQ(valuesOf(c.Hrasp, 3), (std::vector<float>{15, 14, 11}));
    EXPECT_EQ(c.title, "");
    EXPECT_EQ(c.number, 0);
    EXPECT_EQ(c.segment, 0);
    EXPECT_EQ(c.Z1, 0);
    EXPECT_EQ(c.Z2, 0);
  }
}

// The grids of the parallel and branched connections.

// Parallel: the grid of head losses dH × (i − 1), dH = 8 / 4 − 0.0001, up to the pipes' last head
// loss; pipe 1 carries half the head loss as flow, pipe 2 a quarter; the heads are pipe 1's
// first-row heads (7 and 13 m, its rise already in them) plus and minus the grid head.
TEST(ParallelConnection, GridOfHeadLossesSumsThePipesFlows) {
  Pipes pipes;
  pipes[0] =
      curveOf({{0, 0, 7, 13}, {1, 2, 9, 11}, {2, 4, 11, 9}, {3, 6, 13, 7}, {4, 8, 15, 5}}, 0, 5);
  pipes[1] = curveOf(
      {{0, 0, 50, 60}, {0.5f, 2, 50, 60}, {1, 4, 50, 60}, {1.5f, 6, 50, 60}, {2, 8, 50, 60}});
  EXPECT_EQ(parallelBound(pipes, 2, 4), 8);
  const Curve c = computed(connectParallel(pipes, 2, 4, 8));
  EXPECT_EQ(c.Nint, 4);
  EXPECT_EQ(valuesOf(c.Hw, 6),
            (std::vector<float>{0, 1.9999f, 3.9998f, 5.9997001f, 7.9995999f, 0}));
  EXPECT_EQ(valuesOf(c.Q, 5), (std::vector<float>{0, 1.499925f, 2.99985f, 4.4997749f, 5.9997001f}));
  EXPECT_EQ(valuesOf(c.Hpotr, 5),
            (std::vector<float>{7, 8.9998999f, 10.9998f, 12.999701f, 14.999599f}));
  EXPECT_EQ(valuesOf(c.Hrasp, 5),
            (std::vector<float>{13, 11.0001f, 9.0002003f, 7.0002999f, 5.0004001f}));
}

// Branched diverging: the grid of required heads dH × (I − 1), dH = 6 / 4 − 0.0001, up to the
// smaller last required head; each branch's flow is 0 below its starting head (2 and 3 m), where
// its line gives a negative flow; head loss and available head stay 0.
TEST(DivergingConnection, GridOfRequiredHeadsFromZero) {
  Pipes pipes;
  pipes[0] = curveOf({{0, 1, 2, 1}, {1, 1, 3, 1}, {2, 1, 4, 1}, {3, 1, 5, 1}, {4, 1, 6, 1}});
  pipes[1] = curveOf({{0, 1, 3, 1}, {2, 1, 4, 1}, {4, 1, 5, 1}, {6, 1, 6, 1}, {8, 1, 7, 1}});
  EXPECT_EQ(divergingBound(pipes, 2, 4), 6);
  const Curve c = computed(connectDiverging(pipes, 2, 4, 6));
  EXPECT_EQ(c.Nint, 4);
  EXPECT_EQ(valuesOf(c.Hpotr, 5),
            (std::vector<float>{0, 1.4999f, 2.9998f, 4.4997001f, 5.9995999f}));
  EXPECT_EQ(valuesOf(c.Q, 5), (std::vector<float>{0, 0, 0.99979997f, 5.4991002f, 9.9988003f}));
  EXPECT_EQ(valuesOf(c.Hw, 5), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_EQ(valuesOf(c.Hrasp, 5), (std::vector<float>{0, 0, 0, 0, 0}));
}

// Branched converging: the grid of available heads Hmax − dH × (I − 1) from the highest first
// head (30 m) to the highest last one (13 m, branch 2's), dH = 17 / 4 − 0.0001, so that both
// branches' curves cover every grid head; branch 2 carries no flow above its first head (25 m);
// head loss and required head stay 0.
TEST(ConvergingConnection, FallingGridOfAvailableHeads) {
  Pipes pipes;
  pipes[0] = curveOf({{0, 1, 1, 30}, {1, 1, 1, 25}, {2, 1, 1, 20}, {3, 1, 1, 15}, {4, 1, 1, 10}});
  pipes[1] = curveOf({{0, 1, 1, 25}, {2, 1, 1, 22}, {4, 1, 1, 19}, {6, 1, 1, 16}, {8, 1, 1, 13}});
  const HeadRange range = convergingRange(pipes, 2, 4);
  EXPECT_EQ(range.Hmin, 13);
  EXPECT_EQ(range.Hmax, 30);
  const Curve c = computed(connectConverging(pipes, 2, 4, range));
  EXPECT_EQ(c.Nint, 4);
  EXPECT_EQ(valuesOf(c.Hrasp, 5),
            (std::vector<float>{30, 25.7500992f, 21.5002003f, 17.2503014f, 13.0004005f}));
  EXPECT_EQ(valuesOf(c.Q, 5),
            (std::vector<float>{0, 0.849980175f, 4.03315973f, 7.71640539f, 11.3996525f}));
  EXPECT_EQ(valuesOf(c.Hw, 5), (std::vector<float>{0, 0, 0, 0, 0}));
  EXPECT_EQ(valuesOf(c.Hpotr, 5), (std::vector<float>{0, 0, 0, 0, 0}));
}

// Two branches whose available heads are 30 and 25 m at the first row and 10 and 14 m at the last
// of 20 intervals: the grid runs from 30 m down to just above 14 m (dH = 0.7999, the last grid head
// 14.002 m), never below the last row of branch 2, and the total flow rises row by row as the head
// falls (below 14 m branch 2's flow would follow the line from its last row to the origin).
TEST(ConvergingConnection, GridEndsAtTheHighestLastRow) {
  Pipes pipes;
  for (int i = 1; i <= 21; ++i) {
    const float n = static_cast<float>(i - 1);
    pipes[0].Q(i) = n;
    pipes[0].Hrasp(i) = 30 - n;
    pipes[1].Q(i) = 2 * n;
    pipes[1].Hrasp(i) = 25 - 0.55f * n;
  }
  pipes[0].Nint = pipes[1].Nint = 20;
  const HeadRange range = convergingRange(pipes, 2, 20);
  EXPECT_EQ(range.Hmin, pipes[1].Hrasp(21));
  EXPECT_EQ(range.Hmax, 30);
  const Curve c = computed(connectConverging(pipes, 2, 20, range));
  EXPECT_EQ(c.Hrasp(2), 29.2001f);
  EXPECT_EQ(c.Hrasp(21), 14.002f);
  EXPECT_EQ(c.Q(1), 0);
  for (int i = 2; i <= 21; ++i) EXPECT_GT(c.Q(i), c.Q(i - 1)) << "row " << i;
  // Row 21: branch 1 at 30 − 14.002 l/s, branch 2 at (25 − 14.002) / 0.55 × 2 l/s.
  EXPECT_NEAR(c.Q(21), 15.998 + 10.998 / 0.55 * 2, 0.0005);
}

// A step below 0.01 m in magnitude stops the converging connection at once, with dH as the stop's
// value: a range of 0.2 m over 20 intervals gives 0.0098999906, an empty range −0.0001; a range of
// 0.21 m gives a step of 0.010400002 and a curve.
TEST(ConvergingConnection, StepBelowOneCentimetreStops) {
  struct Case {
    float top;
    std::optional<float> stopValue;
    float secondHead;  // of the curve, when there is one
  };
  const Case cases[] = {
      {10.2f, 0.0098999906f, 0},
      {10, -9.9999997e-05f, 0},
      {10.21f, std::nullopt, 10.1996002f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    Pipes pipes;
    for (int i = 1; i <= 21; ++i) {
      pipes[0].Q(i) = static_cast<float>(i - 1);
      pipes[0].Hrasp(i) = i == 21 ? 10 : c.top;
    }
    pipes[1] = pipes[0];
    const ConnectionOutcome outcome = connect(Type::kConverging, pipes, 2, 20);
    const std::optional<ConnectionStop> stop = stopOf(outcome);
    if (c.stopValue) {
      ASSERT_TRUE(stop);
      EXPECT_EQ(stop->kind, ConnectionStop::kConvergingStep);
      EXPECT_EQ(stop->value, *c.stopValue);
    } else {
      EXPECT_EQ(computed(outcome).Hrasp(2), c.secondHead);
    }
  }
}

// What the types share.

// The bound is typed by hand when |Hmin| <= 0.01, the limit included.
TEST(Connections, ManualBoundAtOneCentimetreAndBelow) {
  struct Case {
    float Hmin;
    bool manual;
  };
  const Case cases[] = {
      {0, true},        {0.01f, true},     {-0.01f, true},        {0.005f, true},
      {0.0101f, false}, {-0.0101f, false}, {0.010000001f, false}, {8, false},
  };
  for (const Case& c : cases) EXPECT_EQ(needsManualBound(c.Hmin), c.manual) << c.Hmin;
}

// Parallel and diverging take the smallest last-row head of pipes 1 and 2, and of pipe 3 unless Nt
// is 2 (so also for 4 and 0); the converging range takes the largest last-row and the largest
// first-row available head the same way. Pipe 4 never counts.
TEST(Connections, BoundFromTheLastRowsOfPipesOneToThree) {
  struct Case {
    std::int16_t Nt;
    float last[4], first[4];  // the last- and first-row heads of pipes 1 ... 4
    float Hmin;               // of parallel and diverging: the smallest last-row head
    float Hmin4, Hmax;        // of converging: the largest last-row and first-row heads
  };
  const Case cases[] = {
      {2, {8, 6, 4, 1}, {30, 25, 34, 40}, 6, 8, 30},
      {3, {8, 6, 4, 1}, {30, 25, 34, 40}, 4, 8, 34},
      {4, {8, 6, 4, 1}, {30, 25, 34, 40}, 4, 8, 34},
      {0, {8, 6, 4, 1}, {30, 25, 34, 40}, 4, 8, 34},
      {2, {2, 6, 4, 1}, {30, 35, 34, 40}, 2, 6, 35},
      {3, {2, 6, 4, 1}, {30, 35, 34, 40}, 2, 6, 35},
      {2, {2, 6, 9, 10}, {30, 35, 34, 40}, 2, 6, 35},
      {3, {2, 6, 9, 10}, {30, 35, 34, 40}, 2, 9, 35},
  };
  for (const Type type : {Type::kParallel, Type::kDiverging, Type::kConverging}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(nameOf(type)) + " Nt " + std::to_string(c.Nt));
      Pipes pipes;
      for (int k = 0; k < 4; ++k) {
        (pipes[k].*gridColumn(type))(5) = c.last[k];
        if (type == Type::kConverging) pipes[k].Hrasp(1) = c.first[k];
      }
      const HeadRange range = boundOf(type, pipes, c.Nt, 4);
      if (type == Type::kConverging) {
        EXPECT_EQ(range.Hmin, c.Hmin4);
        EXPECT_EQ(range.Hmax, c.Hmax);
      } else {
        EXPECT_EQ(range.Hmin, c.Hmin);
      }
    }
  }
}

// Of equal heads pipe 1's stands against pipe 2's, and pipe 3's replaces them: the signs of equal
// zeros show which pipe's value the bound is.
TEST(Connections, EqualHeadsTakePipeOneOverTwoAndThreeOverBoth) {
  Pipes pipes;
  pipes[1].Hw(3) = -0.0f;
  EXPECT_FALSE(std::signbit(smallestInRow(pipes, 2, &Curve::Hw, 3)));
  EXPECT_FALSE(std::signbit(largestInRow(pipes, 2, &Curve::Hw, 3)));
  pipes[1].Hw(3) = 0.0f;
  pipes[2].Hw(3) = -0.0f;
  EXPECT_TRUE(std::signbit(smallestInRow(pipes, 3, &Curve::Hw, 3)));
  EXPECT_TRUE(std::signbit(largestInRow(pipes, 3, &Curve::Hw, 3)));
  EXPECT_FALSE(std::signbit(smallestInRow(pipes, 2, &Curve::Hw, 3)));
}

// Pipes 1 and 2 always, pipe 3 with Nt 3 and 4 only (not with 0) add their flows; pipe 4 never.
// All four pipes hold the same heads, so the grid is the same for every Nt: pipes 1 and 2 carry
// half the grid head as flow (parallel and diverging, heads 0 ... 8), pipe 3 twice that, pipe 4
// a hundred times.
TEST(Connections, PipeThreeSummedFromThreePipesOnPipeFourNever) {
  struct Case {
    Type type;
    std::vector<float> twoPipes, threePipes;  // the flows of rows 1 ... 5
  };
  const Case cases[] = {
      {Type::kParallel,
       {0, 1.9999f, 3.9998f, 5.9997001f, 7.9995999f},
       {0, 3.9998f, 7.9995999f, 11.9994f, 15.9992f}},
      {Type::kDiverging,
       {0, 1.9999f, 3.9998f, 5.9997001f, 7.9995999f},
       {0, 3.9998f, 7.9995999f, 11.9994f, 15.9992f}},
      {Type::kConverging,
       {0, 1.9999008f, 3.9997997f, 5.9996996f, 7.9995995f},
       {0, 3.9998016f, 7.9995995f, 11.999399f, 15.999199f}},
  };
  for (const Case& c : cases) {
    const float heads[5] = {0, 2, 4, 6, 8};
    const float perFlow[4] = {1, 1, 2, 100};
    Pipes pipes;
    for (int k = 0; k < 4; ++k) {
      for (int i = 1; i <= 5; ++i) {
        pipes[k].Q(i) = perFlow[k] * static_cast<float>(i - 1);
        // The converging grid falls from 18 to 10 m.
        (pipes[k].*gridColumn(c.type))(i) =
            c.type == Type::kConverging ? 18 - heads[i - 1] : heads[i - 1];
      }
    }
    for (const std::int16_t Nt : {2, 3, 4, 0}) {
      SCOPED_TRACE(std::string(nameOf(c.type)) + " Nt " + std::to_string(Nt));
      const Curve curve = computed(connect(c.type, pipes, Nt, 4));
      EXPECT_EQ(valuesOf(curve.Q, 5), Nt == 3 || Nt == 4 ? c.threePipes : c.twoPipes);
    }
  }
}

// A typed bound of 0 gives the step −0.0001: the grid falls below 0. Parallel keeps the negative
// flows of the pipes there (twice the grid head from two pipes of flow equal to head loss);
// the diverging branches take them as 0.
TEST(Connections, TypedBoundOfZeroMakesTheGridFall) {
  struct Case {
    Type type;
    std::vector<float> Q;
  };
  const Case cases[] = {
      {Type::kParallel, {0, -0.00019999999f, -0.00039999999f, -0.00059999997f, -0.00079999998f}},
      {Type::kDiverging, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.type));
    Pipes pipes;
    for (int k = 0; k < 2; ++k)
      for (int i = 1; i <= 5; ++i) {
        pipes[k].Q(i) = static_cast<float>(i - 1);
        (pipes[k].*gridColumn(c.type))(i) = static_cast<float>(i - 1);
      }
    const Curve curve = computed(connect(c.type, pipes, 2, 4, 0.0f));
    EXPECT_EQ(valuesOf(curve.*gridColumn(c.type), 5),
              (std::vector<float>{0, -9.9999997e-05f, -0.00019999999f, -0.00029999999f,
                                  -0.00039999999f}));
    EXPECT_EQ(valuesOf(curve.Q, 5), c.Q);
  }
}

// Pipes 1 ... 3 for the stops, flows 0 ... 4 over Nint intervals: those listed end below the grid
// heads that the others reach. Parallel and diverging: heads 0 ... 4 m against 0 ... 4000 m, under
// a typed bound of 1000 m (grid heads up to 999.9996 m). Converging: a grid that stays above every
// branch's last row can only run beyond a curve whose available heads rise with the flow: those
// listed rise from −20 to 0 m, the others fall from −20 to −50 m, so the grid rises from −20 m
// (dH = −20 / Nint − 0.0001) and its first head lies at or below every row of a rising curve.
Pipes stopPipes(Type type, std::initializer_list<int> ending, std::int16_t Nint = 4) {
  Pipes pipes;
  for (int k = 1; k <= 3; ++k) {
    bool ends = false;
    for (const int e : ending) ends = ends || e == k;
    Curve& p = pipes[static_cast<std::size_t>(k - 1)];
    p.Nint = Nint;
    for (int i = 1; i <= Nint + 1; ++i) {
      const float n = static_cast<float>(i - 1) * 4 / static_cast<float>(Nint);
      p.Q(i) = n;
      if (type == Type::kConverging)
        p.Hrasp(i) = ends ? -20 + 5 * n : -20 - 7.5f * n;
      else
        (p.*gridColumn(type))(i) = ends ? n : 1000 * n;
    }
  }
  return pipes;
}

// Each pipe or branch whose curve ends below a grid head stops the connection with its own stop;
// the pipes are done one after another, so the first of two such pipes names the stop; a pipe not
// taking part (pipe 3 with Nt 2 or 0) stops nothing. Four pipes in series stop. The converging
// step's stop, met when branch 1 ends, carries dH.
TEST(Connections, StopOfEachPipeOrBranch) {
  struct Case {
    const char* name;
    Type type;
    std::int16_t Nt;
    std::initializer_list<int> ending;
    std::optional<ConnectionStop::Kind> stop;
    float value;
  };
  const Case cases[] = {
      {"series, four pipes", Type::kSeries, 4, {}, ConnectionStop::kSeriesFourPipes, 0},
      {"parallel, pipe 1", Type::kParallel, 2, {1}, ConnectionStop::kParallelPipe1, 0},
      {"parallel, pipe 2", Type::kParallel, 2, {2}, ConnectionStop::kParallelPipe2, 0},
      {"parallel, pipe 3", Type::kParallel, 3, {3}, ConnectionStop::kParallelPipe3, 0},
      {"parallel, pipes 2 and 3", Type::kParallel, 3, {2, 3}, ConnectionStop::kParallelPipe2, 0},
      {"parallel, pipe 3 not summed", Type::kParallel, 0, {3}, std::nullopt, 0},
      {"diverging, branch 1", Type::kDiverging, 2, {1}, ConnectionStop::kDivergingBranch1, 0},
      {"diverging, branch 2", Type::kDiverging, 2, {2}, ConnectionStop::kDivergingBranch2, 0},
      {"diverging, branch 3", Type::kDiverging, 4, {3}, ConnectionStop::kDivergingBranch3, 0},
      {"diverging, branches 1 and 2",
       Type::kDiverging,
       2,
       {1, 2},
       ConnectionStop::kDivergingBranch1,
       0},
      {"diverging, branch 3 not summed", Type::kDiverging, 2, {3}, std::nullopt, 0},
      {"converging, branch 1",
       Type::kConverging,
       3,
       {1},
       ConnectionStop::kConvergingStep,
       -5.0001001f},
      {"converging, branch 2", Type::kConverging, 3, {2}, ConnectionStop::kConvergingBranch2, 0},
      {"converging, branch 3", Type::kConverging, 3, {3}, ConnectionStop::kConvergingBranch3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pipes pipes = stopPipes(c.type, c.ending);
    const ConnectionOutcome outcome = connect(c.type, pipes, c.Nt, 4, 1000.0f);
    const std::optional<ConnectionStop> stop = stopOf(outcome);
    ASSERT_EQ(stop.has_value(), c.stop.has_value());
    if (!stop) continue;
    EXPECT_EQ(stop->kind, *c.stop);
    EXPECT_EQ(stop->value, c.value);
  }
}

// The search for a grid head beyond a curve reads the zero rows after it up to row Nint + 3, and
// branch 3 of the branched connections one row further: row 61 is beyond the tables (code 9 at
// the site of the branch flows) from Nint 58 on for the parallel pipes and the other branches,
// from Nint 57 on for branch 3.
TEST(Connections, SearchPastRow60) {
  struct Case {
    Type type;
    int ending;  // the pipe or branch whose curve ends below the grid
    std::int16_t Nint;
    std::optional<ConnectionStop::Kind> stop;
    const char* report;  // when there is no stop
  };
  const Case cases[] = {
      {Type::kParallel, 1, 57, ConnectionStop::kParallelPipe1, ""},
      {Type::kParallel, 1, 58, std::nullopt, "Error 9  at pgm-ctr: 342 "},
      {Type::kDiverging, 1, 57, ConnectionStop::kDivergingBranch1, ""},
      {Type::kDiverging, 3, 56, ConnectionStop::kDivergingBranch3, ""},
      {Type::kDiverging, 3, 57, std::nullopt, "Error 9  at pgm-ctr: 352 "},
      {Type::kConverging, 3, 56, ConnectionStop::kConvergingBranch3, ""},
      {Type::kConverging, 3, 57, std::nullopt, "Error 9  at pgm-ctr: 362 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.type)) + " " + std::to_string(c.ending) + " Nint " +
                 std::to_string(c.Nint));
    // The curves of stopPipes (flows 0 ... 4) spread over Nint intervals.
    const Pipes pipes = stopPipes(c.type, {c.ending}, c.Nint);
    const std::int16_t Nt = 3;
    std::optional<ConnectionStop> stop;
    const std::string report = testsupport::faultReport(
        [&] { stop = stopOf(connect(c.type, pipes, Nt, c.Nint, 1000.0f)); });
    EXPECT_EQ(report, c.report);
    if (c.stop) {
      ASSERT_TRUE(stop);
      EXPECT_EQ(stop->kind, *c.stop);
    }
  }
}

// One-point curves (Nint 0) and equal heads (or flows, in series) in the two rows of the interval
// that a grid head falls in are divisions by zero: code 11 at the site of the step or of the
// interpolation of each type.
TEST(Connections, DivisionsByZero) {
  struct Case {
    const char* name;
    Type type;
    Curve first, second;
    const char* report;
  };
  const Curve flatFlows = curveOf({{1, 0, 0, 0}, {1, 1, 0, 0}, {2, 2, 0, 0}, {3, 3, 0, 0}});
  const Case cases[] = {
      {"series, one point", Type::kSeries, curveOf({{1, 1, 0, 0}}), curveOf({{2, 5, 0, 0}}),
       "Error 11  at pgm-ctr: 331 "},
      {"series, equal flows", Type::kSeries,
       curveOf({{0.5f, 0, 0, 0}, {1.5f, 0, 0, 0}, {2.5f, 0, 0, 0}, {3.5f, 0, 0, 0}}), flatFlows,
       "Error 11  at pgm-ctr: 331 "},
      {"parallel, one point", Type::kParallel, curveOf({{1, 5, 5, 5}}), curveOf({{1, 5, 5, 5}}),
       "Error 11  at pgm-ctr: 341 "},
      {"parallel, equal head losses", Type::kParallel,
       curveOf({{0, 5, 0, 0}, {1, 5, 0, 0}, {2, 6, 0, 0}}),
       curveOf({{0, 5, 0, 0}, {1, 5, 0, 0}, {2, 6, 0, 0}}), "Error 11  at pgm-ctr: 342 "},
      {"diverging, one point", Type::kDiverging, curveOf({{1, 0, 5, 0}}), curveOf({{1, 0, 5, 0}}),
       "Error 11  at pgm-ctr: 351 "},
      {"diverging, equal required heads", Type::kDiverging,
       curveOf({{0, 0, 5, 0}, {1, 0, 5, 0}, {2, 0, 6, 0}}),
       curveOf({{0, 0, 5, 0}, {1, 0, 5, 0}, {2, 0, 6, 0}}), "Error 11  at pgm-ctr: 352 "},
      {"converging, one point", Type::kConverging, curveOf({{1, 0, 0, 30}}),
       curveOf({{1, 0, 0, 20}}), "Error 11  at pgm-ctr: 361 "},
      {"converging, equal available heads", Type::kConverging,
       curveOf({{0, 0, 0, 30}, {1, 0, 0, 20}, {2, 0, 0, 10}}),
       curveOf({{0, 0, 0, 25}, {1, 0, 0, 25}, {2, 0, 0, 15}}), "Error 11  at pgm-ctr: 362 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pipes pipes{c.first, c.second};
    EXPECT_EQ(testsupport::faultReport([&] { connect(c.type, pipes, 2, c.second.Nint); }),
              c.report);
  }
}

}  // namespace
}  // namespace hydraulics
