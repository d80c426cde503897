// What joincurve says beside a connection it computes: the rise that a connection saved as a
// segment does not keep, for each type of connection, and a series connection's rows beyond an
// upstream pipe's curve or an upstream pipe without head losses.
#include "calculation/joincurve.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "numbers/cp866.h"

namespace calculation {
namespace {

// A pipe of 21 rows up to `top` l/s with Hw = Q / 2, rising from z1 to z2; loaded from a
// connection segment file (`saved`) its elevations read 0.
datafiles::Curve pipe(float top, float z1, float z2, bool saved = false) {
  datafiles::Curve c;
  c.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    c.Q(i) = top * static_cast<float>(i - 1) / 20;
    c.Hw(i) = c.Q(i) / 2;
    c.Hpotr(i) = c.Hw(i) + z2 - z1;
  }
  c.Z1 = saved ? 0 : z1;
  c.Z2 = saved ? 0 : z2;
  c.title = saved ? numbers::cp866("Характеристики соединения. Cтатус - ОТРЕЗОК") : "segment";
  return c;
}

// The rise each connection's curve counts from its pipes' elevations: the series' pipes, as many
// as it combines; the parallel connection's pipe 1 (the pipes share their end nodes); a branched
// connection none of its own; a pipe loaded from a connection segment file nothing.
TEST(RiseCounted, ByConnectionTypeAndCount) {
  hydraulics::Pipes pipes;
  pipes[0] = pipe(10, 0, 10);    // rises 10 m
  pipes[1] = pipe(10, -3, 0);    // rises 3 m
  pipes[2] = pipe(10, 5, 4.5f);  // falls 0.5 m
  pipes[3] = pipe(10, 0, 100);   // never counted
  struct Case {
    const char* connection;
    std::int16_t Nt, Tsoed;
    float rise;
  };
  const Case cases[] = {
      {"one pipe", 1, 0, 10},        {"series of all four loaded", 0, 1, 10},
      {"series of two", 2, 1, 13},   {"series of three", 3, 1, 12.5f},
      {"parallel of two", 2, 2, 10}, {"parallel of three", 3, 2, 10},
      {"diverging", 3, 3, 0},        {"converging", 2, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.connection);
    EXPECT_EQ(riseCounted(pipes, c.Nt, c.Tsoed), c.rise);
  }
  pipes[1] = pipe(10, -3, 0, true);
  EXPECT_EQ(riseCounted(pipes, 2, 1), 10);
}

// The note names the file, the metres and where they must go; a fall is taken off; APP.BAS is
// named for a segment number of 0 or below; no rise, no note.
TEST(LostRiseNote, MetresTheFileDoesNotKeepAndWhereTheyGo) {
  hydraulics::Pipes pipes;
  pipes[0] = pipe(10, 0, 5);
  pipes[1] = pipe(10, 0, 5);
  EXPECT_EQ(lostRiseNote(pipes, 2, 2, 5).value_or(""),
            "HPOT5.BAS does not keep this connection's rise of 5 m (its last line "
            "holds words where a segment's curve file holds the elevations, read back as 0): "
            "where segment 5, or a connection that holds it as pipe 1, is used upstream in a "
            "series connection (pipe 2 or 3), add the 5 m to netcurve's Zb - Za instead");
  pipes[0] = pipe(10, 3, 0);
  EXPECT_EQ(lostRiseNote(pipes, 1, 0, 0).value_or(""),
            "APP.BAS does not keep this connection's fall of 3 m (its last line "
            "holds words where a segment's curve file holds the elevations, read back as 0): "
            "where APP.BAS, or a connection that holds it as pipe 1, is used upstream in a series "
            "connection (pipe 2 or 3), take the 3 m off netcurve's Zb - Za instead");
  pipes[0] = pipe(10, 1.25f, 1.25f);
  EXPECT_FALSE(lostRiseNote(pipes, 2, 2, 5));
  pipes[0] = pipe(10, 0, 5);
  EXPECT_FALSE(lostRiseNote(pipes, 2, 3, 5));  // diverging: the rises stay in the branches' heads
}

// A parallel connection counts pipe 1's rise twice, which is said, for a rise and for a fall; not
// for a level pipe 1, one loaded from a connection segment file, or another connection type.
TEST(ParallelRiseNote, PipeOnesRiseCountedTwice) {
  hydraulics::Pipes pipes;
  pipes[0] = pipe(10, 0, 5);
  EXPECT_EQ(parallelRiseNote(pipes, 2).value_or(""),
            "the parallel connection's Hpotr and Hrasp count pipe 1's rise of 5 m twice (in pipe "
            "1's first-row heads, and again as Z2 - Z1): as section 1, or as pipe 1 of a series, "
            "its required head is 5 m too high; take the 5 m off netcurve's Zb - Za");
  pipes[0] = pipe(10, 3, 0.5f);
  EXPECT_EQ(parallelRiseNote(pipes, 2).value_or(""),
            "the parallel connection's Hpotr and Hrasp count pipe 1's fall of 2.5 m twice (in pipe "
            "1's first-row heads, and again as Z2 - Z1): as section 1, or as pipe 1 of a series, "
            "its required head is 2.5 m too low; add the 2.5 m to netcurve's Zb - Za");
  EXPECT_FALSE(parallelRiseNote(pipes, 1));
  EXPECT_FALSE(parallelRiseNote(pipes, 3));
  pipes[0] = pipe(10, 2, 2);
  EXPECT_FALSE(parallelRiseNote(pipes, 2));
  pipes[0] = pipe(10, 0, 5, true);
  EXPECT_FALSE(parallelRiseNote(pipes, 2));
}

// A series connection's upstream pipe that ends at a smaller flow rate than pipe 1 has its head
// loss extended linearly at pipe 1's larger flows; one whose head losses are 0 in every row adds
// nothing. Pipes that reach as far, or further, and other connection types say nothing.
TEST(SeriesNotes, RowsBeyondAnUpstreamPipeAndPipesWithoutHeadLoss) {
  hydraulics::Pipes pipes;
  pipes[0] = pipe(10, 0, 10);
  pipes[1] = pipe(8, 0, 5);
  pipes[2] = pipe(12, 0, 0, true);
  for (int i = 1; i <= 21; ++i) pipes[2].Hw(i) = 0;
  const PipeNumbers Ntrub = {4, 3, 9, 0};
  EXPECT_EQ(seriesNotes(pipes, 3, 20, 1, Ntrub),
            (std::vector<std::string>{
                "rows 18 ... 21 (8.5 ... 10 l/s) lie beyond the curve of pipe 2 (segment 3, "
                "HPOT3.BAS), which ends at 8 l/s: its head loss there is extended linearly from "
                "its last rows; compute segment 3 with a largest flow rate of at least 10 l/s",
                "pipe 3 (the connection saved as segment 9, HPOT9.BAS) has a head loss of 0 in "
                "every row (a branched connection saved as a segment keeps its curve in Hpotr or "
                "Hrasp): the series adds no head loss for it"}));
  EXPECT_EQ(seriesNotes(pipes, 2, 20, 1, Ntrub).size(), 1u);  // pipe 3 takes no part
  pipes[1] = pipe(9.75f, 0, 5, true);
  EXPECT_EQ(seriesNotes(pipes, 2, 20, 0, Ntrub),
            (std::vector<std::string>{
                "row 21 (10 l/s) lies beyond the curve of pipe 2 (the connection saved as segment "
                "3, HPOT3.BAS), which ends at 9.75 l/s: its head loss there is extended linearly "
                "from its last rows; compute the segments of that connection with a largest flow "
                "rate of at least 10 l/s"}));
  pipes[1] = pipe(10, 0, 5);
  EXPECT_EQ(seriesNotes(pipes, 2, 20, 1, Ntrub), std::vector<std::string>{});
  pipes[1] = pipe(8, 0, 5);
  EXPECT_EQ(seriesNotes(pipes, 2, 20, 2, Ntrub), std::vector<std::string>{});  // parallel
  EXPECT_EQ(seriesNotes(pipes, 1, 20, 0, Ntrub), std::vector<std::string>{});  // one pipe
}

}  // namespace
}  // namespace calculation
