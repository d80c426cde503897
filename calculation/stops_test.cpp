// Every stop of the four programs, its text pinned once: what each check says when it stops, and
// the answers at the edges of its range that pass it.
#include "calculation/stops.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace calculation {
namespace {

using hydraulics::ConnectionStop;

// Each stop with the words that the explanation line on standard error shows after "stop: ".
TEST(Stops, EachStopSaysWhatItMeans) {
  // One row: a label for failure output, the result under test and the exact text expected of it.
  struct Case {
    const char* check;
    // An empty optional means the answer was accepted. The stop functions run while the table is
    // built, so every result exists before the loop starts.
    std::optional<Stop> stop;
    std::string why;
  };
  // Rows share a function where its wording branches. sectionCountStop says "at most 4" for 5 but
  // "at least 2" for 1 and 0, and writes "1 was" against "0 were". For kConvergingStep the second
  // member of the braces decides the text: 0 reports the step dH, 2 reports branch 1. Heads appear
  // in the programs' number form, so 0.5f is expected as ".5" with no zero before the point, and
  // 42 without decimals.
  const std::vector<Case> cases = {
      {"segdata: segment number", segmentNumberStop(31),
       "the segment number 31 is outside 1 ... 30; no file was written"},
      {"segcurve: no data file", noSegmentDataStop(0),
       "the segment number 0 is outside 1 ... 30: no segment has a data file of that number; "
       "nothing was written"},
      {"segcurve: another segment's file", otherSegmentStop(4, 7),
       "trub7.bas holds the data of segment 4, not of segment 7 (the number in its first line); "
       "nothing was written"},
      {"joincurve: pipe count", pipeCountStop(5),
       "a connection has at most 4 pipes (5 typed); nothing was written"},
      {"joincurve: pipe number", pipeNumberStop(2, 31),
       "the segment number 31 of pipe 2 is outside 1 ... 30; nothing was written"},
      {"joincurve: series of four", connectionStop({ConnectionStop::kSeriesFourPipes}, 0),
       "a series connection combines at most 3 pipes, 4 were given; nothing was written"},
      {"joincurve: parallel pipe 1", connectionStop({ConnectionStop::kParallelPipe1}, 1),
       "the head bound Hmin = 1 reaches beyond the head losses of pipe 1: a grid head lies beyond "
       "its curve; nothing was written"},
      {"joincurve: parallel pipe 3", connectionStop({ConnectionStop::kParallelPipe3}, 0.5f),
       "the head bound Hmin = .5 reaches beyond the head losses of pipe 3: a grid head lies "
       "beyond its curve; nothing was written"},
      {"joincurve: diverging branch 2", connectionStop({ConnectionStop::kDivergingBranch2}, 42),
       "the top of the head grid Hmin = 42 reaches beyond the required heads of branch 2; nothing "
       "was written"},
      {"joincurve: converging step", connectionStop({ConnectionStop::kConvergingStep, 0}, 0),
       "the head step dH = 0 is too small: the branches' available heads span less than 0.01 m a "
       "row; nothing was written"},
      {"joincurve: converging branch 1", connectionStop({ConnectionStop::kConvergingStep, 2}, 0),
       "a grid head lies beyond the available heads of branch 1; nothing was written"},
      {"joincurve: converging branch 3", connectionStop({ConnectionStop::kConvergingBranch3}, 0),
       "a grid head lies beyond the available heads of branch 3; nothing was written"},
      {"joincurve: section number", sectionNumberStop(16),
       "the section number 16 is outside 1 ... 15; nothing was written"},
      {"netcurve: section count", sectionCountStop(5),
       "a pipeline has at most 4 sections, 5 were given; nothing was written"},
      {"netcurve: one section", sectionCountStop(1),
       "a pipeline has at least 2 sections, 1 was given; nothing was written"},
      {"netcurve: no section", sectionCountStop(0),
       "a pipeline has at least 2 sections, 0 were given; nothing was written"},
  };
  for (const Case& c : cases) {
    // All rows fail at the same source lines, so this label is what tells which row a failure
    // belongs to.
    SCOPED_TRACE(c.check);
    // ASSERT rather than EXPECT, because the next line dereferences the optional, which is
    // undefined when it is empty. A failure here leaves the test, so the later rows are not
    // checked.
    ASSERT_TRUE(c.stop.has_value());
    // The whole string is compared, so a change of a single character in a message has to be
    // repeated in the table.
    EXPECT_EQ(c.stop->why, c.why);
  }
}

// The answers at the edges of each range pass; one step beyond them stops.
TEST(Stops, EdgesOfEachRange) {
  // Pairs an accepted answer with a refused one for the same function, so a limit moved either way
  // fails a row.
  struct Case {
    const char* check;
    std::optional<Stop> inside, outside;
  };
  // Most refused values are the direct neighbour of the limit, such as 30 and 31. The values 32767
  // and -32768 are the ends of the 16-bit integer range instead, and show that the refusal holds
  // far from the limit too. For pipeNumberStop the second argument is the one tested; the first
  // only says which pipe it belongs to.
  const Case cases[] = {
      {"segment number 1", segmentNumberStop(1), segmentNumberStop(0)},
      {"segment number 30", segmentNumberStop(30), segmentNumberStop(31)},
      {"segment data 1", noSegmentDataStop(1), noSegmentDataStop(-1)},
      {"segment data 30", noSegmentDataStop(30), noSegmentDataStop(31)},
      {"same segment", otherSegmentStop(7, 7), otherSegmentStop(8, 7)},
      {"pipe count 4", pipeCountStop(4), pipeCountStop(5)},
      // A count of 0 or below asks all four numbers and does not stop.
      {"pipe count 0", pipeCountStop(0), pipeCountStop(32767)},
      {"pipe number 1", pipeNumberStop(1, 1), pipeNumberStop(1, 0)},
      {"pipe number 30", pipeNumberStop(4, 30), pipeNumberStop(4, 31)},
      {"section 1", sectionNumberStop(1), sectionNumberStop(0)},
      {"section 15", sectionNumberStop(15), sectionNumberStop(16)},
      {"sections 4", sectionCountStop(4), sectionCountStop(5)},
      {"sections 2", sectionCountStop(2), sectionCountStop(1)},
      {"sections 3", sectionCountStop(3), sectionCountStop(-32768)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    // EXPECT on both sides lets one run report each wrong edge, since nothing is dereferenced
    // here.
    EXPECT_FALSE(c.inside.has_value());
    // Only the presence of a stop matters here; the wording is compared in the test above.
    EXPECT_TRUE(c.outside.has_value());
  }
}

}  // namespace
}  // namespace calculation
