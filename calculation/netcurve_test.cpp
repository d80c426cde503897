// netcurve's note on the rows of the pipeline's curve that lie beyond a section's curve: which rows
// and sections it names, and its words for one row, for several, and for three or four sections.
#include "calculation/netcurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calculation {
namespace {

// A section of 21 rows with Q = top × (i − 1) / 20 and Hw = Q / 4.
datafiles::Curve sectionTo(float top) {
  datafiles::Curve s;
  s.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    s.Q(i) = top * static_cast<float>(i - 1) / 20;
    s.Hw(i) = s.Q(i) / 4;
  }
  return s;
}

std::vector<std::string> notesOf(const hydraulics::Sections& sections, std::int16_t Nuch) {
  const datafiles::Curve pipeline = hydraulics::assemblePipeline(sections, Nuch, 20, 0, 0);
  std::vector<std::string> notes;
  for (const RowsBeyond& b : rowsBeyondSections(sections, Nuch, 20, pipeline))
    notes.push_back(rowsBeyondNote(b, pipeline, Nuch));
  return notes;
}

// Section 1 reaches 10 l/s in steps of 0.5 l/s; the other sections end where each case says. A
// section ending exactly at section 1's last flow rate covers every row; one beyond it too. With
// three or four sections the note names each short section, and the rows count as beyond the
// first of them in the table.
TEST(RowsBeyond, EachShortSectionNamedWithItsRowsAndWhatToDo) {
  struct Case {
    const char* name;
    std::int16_t Nuch;
    std::vector<float> ends;  // of sections 2 ... 4
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"the worked chain with a feed line of 8 l/s",
       2,
       {8},
       {"rows 18 ... 21 of HPTSUM.BAS (8.5 ... 10 l/s) lie beyond the curve of section 2, which "
        "ends at 8 l/s: their Hpotr and Hrasp of 0 are not computed heads; compute section 2's "
        "segments with a largest flow rate of at least 10 l/s"}},
      {"one row",
       2,
       {9.75f},
       {"row 21 of HPTSUM.BAS (10 l/s) lies beyond the curve of section 2, "
        "which ends at 9.75 l/s: its Hpotr and Hrasp of 0 are not computed "
        "heads; compute section 2's segments with a largest flow rate of "
        "at least 10 l/s"}},
      {"ending with section 1", 2, {10}, {}},
      {"reaching beyond section 1", 2, {12}, {}},
      {"three sections",
       3,
       {9, 6},
       {"rows 20 ... 21 of HPTSUM.BAS (9.5 ... 10 l/s) lie beyond the curve of section 2, which "
        "ends at 9 l/s: their Hpotr of 0 are not computed heads; compute section 2's segments "
        "with a largest flow rate of at least 10 l/s",
        "rows 14 ... 21 of HPTSUM.BAS (6.5 ... 10 l/s) lie beyond the curve of section 3, which "
        "ends at 6 l/s: their Hpotr of 0 are not computed heads; compute section 3's segments "
        "with a largest flow rate of at least 10 l/s"}},
      {"four sections, the last short",
       4,
       {10, 10, 9.75f},
       {"row 21 of HPTSUM.BAS (10 l/s) lies beyond the curve of section 4, which ends at 9.75 "
        "l/s: its Hpotr of 0 is not a computed head; compute section 4's segments with a largest "
        "flow rate of at least 10 l/s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hydraulics::Sections sections;
    sections[0] = sectionTo(10);
    for (std::size_t k = 0; k < c.ends.size(); ++k) sections[k + 1] = sectionTo(c.ends[k]);
    EXPECT_EQ(notesOf(sections, c.Nuch), c.notes);
  }
}

// A section of 0 head loss in every row (a branched connection's) adds nothing and is named; one
// of flow rates that do not rise (a curve of one point) is not a branched connection's.
TEST(SectionsWithoutHeadLoss, EachNamed) {
  hydraulics::Sections sections;
  sections[0] = sectionTo(10);
  sections[1] = sectionTo(10);
  sections[2] = sectionTo(10);
  for (int i = 1; i <= 21; ++i) sections[2].Hw(i) = 0;
  sections[3] = sectionTo(0);
  EXPECT_EQ(sectionsWithoutHeadLoss(sections, 4, 20),
            (std::vector<std::string>{"section 3 has a head loss of 0 in every row (a branched "
                                      "connection keeps its curve in Hpotr or Hrasp): netcurve "
                                      "adds no head loss for it"}));
  EXPECT_EQ(sectionsWithoutHeadLoss(sections, 2, 20), std::vector<std::string>{});
}

// The row of the table is marked with the first section it lies beyond; a computed row with none.
TEST(RowsBeyond, ARowBelongsToTheFirstSectionItLiesBeyond) {
  const std::vector<RowsBeyond> beyond = {{2, {20, 21}, 9}, {3, {14, 15, 20, 21}, 6}};
  EXPECT_EQ(sectionBeyondRow(beyond, 21), 2);
  EXPECT_EQ(sectionBeyondRow(beyond, 14), 3);
  EXPECT_EQ(sectionBeyondRow(beyond, 13), 0);
}

}  // namespace
}  // namespace calculation
