// Tests of the interval search over a section's curve and of the pipeline row calculation.
#include "hydraulics/pipeline_assembly.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "testsupport/faults.h"

namespace hydraulics {
namespace {

// A section of rows 1 ... rows with Q = dQ * (i - 1), Hw = slope * Q, Hpotr = base + Hw and
// Hrasp = top - Hw.
datafiles::Curve straightSection(int rows, float dQ, float slope, float base = 0, float top = 0) {
  datafiles::Curve s;
  for (int i = 1; i <= rows; ++i) {
    s.Q(i) = dQ * static_cast<float>(i - 1);
    s.Hw(i) = slope * s.Q(i);
    s.Hpotr(i) = base + s.Hw(i);
    s.Hrasp(i) = top - s.Hw(i);
  }
  return s;
}

// The head loss is interpolated linearly inside the section's curve, taken at a row exactly, and
// extrapolated from rows 1 and 2 below the first flow rate; the last flow rate takes the last
// row's head loss as it stands, and beyond it the search is exhausted: exactly there the flow rate
// lies beyond the section.
TEST(HeadLossAt, InterpolatesInsideAndIsExhaustedAtTheEndOfTheCurve) {
  datafiles::Curve s;  // Nint = 2: rows Q 1, 3, 5 with Hw 2, 6, 16
  s.Q(1) = 1, s.Q(2) = 3, s.Q(3) = 5;
  s.Hw(1) = 2, s.Hw(2) = 6, s.Hw(3) = 16;
  struct Case {
    float Q;
    std::optional<float> w;
  } cases[] = {
      {1, 2},
      {2, 4},
      {3, 6},
      {4, 11},
      {4.5f, 13.5f},
      {0, 0},
      {-1, -2},
      {5, 16},
      {5.5f, std::nullopt},
      {7, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Q);
    EXPECT_EQ(headLossAt(s, c.Q, 2), c.w);
    EXPECT_EQ(beyondSection(s, c.Q, 2), !c.w.has_value());
  }
}

// The search bound is the last Nint read, not the section's own length: a section longer than
// Nint + 1 rows is still searched up to row Nint + 3 only.
TEST(HeadLossAt, SearchBoundFollowsNint) {
  const datafiles::Curve s = straightSection(11, 1, 0.5f);  // Q 0 ... 10
  EXPECT_EQ(headLossAt(s, 6, 10), 3.0f);
  EXPECT_EQ(headLossAt(s, 6, 3), std::nullopt);  // rows 2 ... 6 all at or below 6
  EXPECT_TRUE(beyondSection(s, 6, 3));
  EXPECT_FALSE(beyondSection(s, 6, 10));
  EXPECT_EQ(headLossAt(s, 4.5f, 3), 2.25f);  // rows 5 and 6, beyond Nint + 1, still count
  EXPECT_EQ(headLossAt(s, 3.5f, 3), 1.75f);
}

// The faults of the search, met while a pipeline row is computed, report the row's site: equal
// flow rates at rows 1 and 2 below the searched flow rate make the slope a division by zero; an
// exhausted search reads rows up to Nint + 3, so Nint 57 fits the 61-entry tables and Nint 58 is a
// table index out of range.
TEST(AssembleRow, FaultsOfTheSearchReportTheRowsSite) {
  Sections flat;
  flat[0].Q(1) = 0.5f;
  flat[1].Q(1) = 1, flat[1].Q(2) = 1, flat[1].Q(3) = 2;
  datafiles::Curve p;
  EXPECT_EQ(testsupport::faultReport([&] { assembleRow(flat, 2, 2, 0, 0, 1, p); }),
            "Error 11  at pgm-ctr: 370 ");

  Sections beyond;
  beyond[0].Q(1) = 100;
  beyond[1] = straightSection(59, 1, 1);  // Q 0 ... 58
  beyond[0].Hpotr(1) = 7;
  assembleRow(beyond, 2, 57, 0, 0, 1, p);
  EXPECT_EQ(p.Hpotr(1), 0.0f);
  EXPECT_EQ(testsupport::faultReport([&] { assembleRow(beyond, 2, 58, 0, 0, 1, p); }),
            "Error 9  at pgm-ctr: 370 ");
}

// The row calculation for two, three and four sections: the head losses of the other sections at
// section 1's flow rate and Zb - Za are added to section 1's required head; Hrasp is computed only
// with two sections (Nuch 1 counting as 2), and an exhausted search in any section gives Hpotr 0.
TEST(AssembleRow, CombinesTheSectionsByTheirCount) {
  Sections sections;
  sections[0] = straightSection(21, 1, 0.25f, 30, 50);  // Q 0 ... 20
  sections[1] = straightSection(21, 2, 0.5f);           // Q 0 ... 40
  sections[2] = straightSection(21, 2, 1);              // Q 0 ... 40
  sections[3] = straightSection(11, 1, 2);              // Q 0 ... 10 only
  struct Case {
    std::int16_t Nuch;
    int I;  // row of section 1: Q = I - 1
    float Hpotr, Hrasp;
  } cases[] = {
      // Q 8: Hw1 2, w2 4, w3 8, w4 16; Zb - Za = 5
      {2, 9, 32 + 4 + 5, 48 - 4 - 5},
      {1, 9, 32 + 4 + 5, 48 - 4 - 5},
      {0, 9, 32 + 4 + 5, 48 - 4 - 5},
      {3, 9, 32 + 4 + 8 + 5, 0},
      {4, 9, 32 + 4 + 8 + 5 + 16, 0},
      // Q 12 lies beyond section 4: the four-section head falls to 0
      {3, 13, 33 + 6 + 12 + 5, 0},
      {4, 13, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Nuch " << c.Nuch << " row " << c.I);
    datafiles::Curve p;
    assembleRow(sections, c.Nuch, 20, 10, 15, c.I, p);
    EXPECT_EQ(p.Q(c.I), static_cast<float>(c.I - 1));
    EXPECT_EQ(p.Hpotr(c.I), c.Hpotr);
    EXPECT_EQ(p.Hrasp(c.I), c.Hrasp);
    EXPECT_EQ(p.Hw(c.I), 0.0f);
  }
}

// An exhausted search in section 2 or 3 leaves the row at 0, with two sections and with three.
TEST(AssembleRow, ExhaustedSectionGivesZeroHead) {
  Sections sections;
  sections[0] = straightSection(21, 1, 0.25f, 30, 50);  // Q 0 ... 20
  sections[1] = straightSection(21, 0.5f, 0.5f);        // Q 0 ... 10
  sections[2] = straightSection(6, 1, 1);               // Q 0 ... 5
  for (std::int16_t Nuch : {2, 3}) {
    SCOPED_TRACE(Nuch);
    datafiles::Curve p;
    assembleRow(sections, Nuch, 20, 10, 15, 21, p);
    EXPECT_EQ(p.Hpotr(21), 0.0f);
    EXPECT_EQ(p.Hrasp(21), 0.0f);
  }
  datafiles::Curve p;
  assembleRow(sections, 3, 20, 10, 15, 7, p);  // Q 6 beyond section 3
  EXPECT_EQ(p.Hpotr(7), 0.0f);
}

// The loop of the rows tells each row as soon as it is computed, before the next one, and gives
// the curve that assembleRow makes row by row, with its Nint.
TEST(AssemblePipeline, EachRowToldBeforeTheNext) {
  Sections sections;
  sections[0] = straightSection(5, 1, 2, 10, 50);  // Q 0 ... 4
  sections[1] = straightSection(5, 1, 0.5f);
  struct Recorder : PipelineRowObserver {
    void row(const datafiles::Curve& pipeline, int I) override {
      rows.push_back(I);
      nextEmpty = nextEmpty && pipeline.Q(I + 1) == 0 && pipeline.Hpotr(I + 1) == 0;
      lastHpotr = pipeline.Hpotr(I);
    }
    std::vector<int> rows;
    bool nextEmpty = true;
    float lastHpotr = 0;
  } told;
  const datafiles::Curve curve = assemblePipeline(sections, 2, 4, 2, 7, &told);
  EXPECT_EQ(told.rows, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(told.nextEmpty);
  EXPECT_EQ(told.lastHpotr, curve.Hpotr(5));
  EXPECT_EQ(curve.Nint, 4);
  datafiles::Curve byRow;
  for (int I = 1; I <= 5; ++I) {
    assembleRow(sections, 2, 4, 2, 7, I, byRow);
    EXPECT_EQ(curve.Q(I), byRow.Q(I));
    EXPECT_EQ(curve.Hpotr(I), byRow.Hpotr(I));
    EXPECT_EQ(curve.Hrasp(I), byRow.Hrasp(I));
  }
}

}  // namespace
}  // namespace hydraulics
