// The pipes of a connection, the title of its type and the files it is saved in.
#include "calculation/joincurve.h"

#include <algorithm>
#include <cmath>

#include "calculation/shown.h"
#include "calculation/stops.h"
#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/section_file.h"
#include "numbers/cp866.h"

namespace calculation {

namespace {

// Type 0, a single pipe, goes with type 1, so seriesNotes and pipesCounted treat both alike and
// leave it to Nt to say how many pipes take part.
bool isSeries(std::int16_t Tsoed) { return Tsoed == 0 || Tsoed == 1; }

// The pipes whose elevations the connection's heads count: the series' pipes, the parallel
// connection's pipe 1; none for a branched connection.
int pipesCounted(std::int16_t Nt, std::int16_t Tsoed) {
  // A count other than 2 or 3 falls back to pipe 1 alone, so an Nt of 0 or 4 with a series type
  // still counts one rise.
  if (isSeries(Tsoed)) return Nt == 2 || Nt == 3 ? Nt : 1;
  return Tsoed == 2 ? 1 : 0;
}

// "pipe 2 (segment 3, HPOT3.BAS)", or for a saved connection "pipe 2 (the connection saved as
// segment 5, HPOT5.BAS)".
std::string pipeNamed(int p, const datafiles::Curve& pipe, std::int16_t n) {
  return "pipe " + std::to_string(p) + " (" +
         (datafiles::isConnectionSegmentCurve(pipe) ? "the connection saved as segment "
                                                    : "segment ") +
         std::to_string(n) + ", " + datafiles::curveFileName(n) + ")";
}

// Metres as a person reads them: two decimals at most, as the curve files keep elevations.
std::string metres(long double m) { return shown(std::round(static_cast<double>(m) * 100) / 100); }

}  // namespace

// The result stays within 1 ... 4 whatever was typed: 0, -1 and 7 all give 4.
int pipesLoaded(std::int16_t Nt) { return Nt >= 1 && Nt <= 3 ? Nt : kMostPipes; }

datafiles::Curve loadPipe(std::int16_t n, const DataFolder& folder) {
  // The folder is const here, so this is the read-only batch(): a curve written earlier in the
  // same calculation is found there before it is put in place under its name.
  return datafiles::readCurveFile(folder.reading(datafiles::curveFileName(n)), nullptr,
                                  folder.batch());
}

std::string connectionTitle(std::int16_t Tsoed) {
  // The letter P in these titles is the Latin one; retyping it as the Cyrillic letter would change
  // the bytes written to the section file.
  switch (Tsoed) {
    case 0:
    case 1:
      return numbers::cp866("ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА");
    case 2:
      return numbers::cp866("ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ");
    case 3:
      return numbers::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ");
    case 4:
      return numbers::cp866("PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ");
  }
  return "";
}

void saveAsSection(datafiles::Curve curve, std::int16_t m, std::int16_t Tsoed, DataFolder& folder) {
  // The curve is a copy, so the caller's own keeps its number, type and title and can still be
  // saved another way.
  curve.number = m;
  curve.Tsoed = Tsoed;
  curve.title = connectionTitle(Tsoed);
  datafiles::writeSectionFile(folder.writing(datafiles::sectionFileName(m)), curve, folder.batch());
}

std::vector<std::string> seriesNotes(const hydraulics::Pipes& pipes, std::int16_t Nt,
                                     std::int16_t Nint, std::int16_t Tsoed,
                                     const PipeNumbers& Ntrub) {
  std::vector<std::string> notes;
  // The loops below run over rows 1 ... Nint + 1, so an Nint below 1 leaves no curve to compare.
  if (!isSeries(Tsoed) || (Nt != 2 && Nt != 3) || Nint < 1) return notes;
  const datafiles::Curve& first = pipes[0];
  for (int p = 2; p <= Nt; ++p) {
    const datafiles::Curve& pipe = pipes[static_cast<std::size_t>(p - 1)];
    const std::int16_t n = Ntrub[static_cast<std::size_t>(p - 1)];
    const float last = pipe.Q(Nint + 1);
    std::vector<int> rows;
    float lowest = 0, highest = 0;
    for (int i = 1; i <= Nint + 1; ++i) {
      // A flow equal to the last one is still covered. With pipe 1 at 0 ... 10 l/s in steps of 0.5
      // (Nint 20) and a last flow of 8, row 17 (8 l/s) is skipped and rows 18 ... 21 are kept.
      if (!(first.Q(i) > last)) continue;
      // The first row found sets the lowest flow; the initial 0 would otherwise win over every
      // positive flow.
      if (rows.empty()) lowest = first.Q(i);
      lowest = std::min(lowest, first.Q(i));
      highest = std::max(highest, first.Q(i));
      rows.push_back(i);
    }
    if (!rows.empty()) {
      const bool one = rows.size() == 1;
      const std::string flows = one ? shown(lowest) : shown(lowest) + " ... " + shown(highest);
      notes.push_back(shownRows(rows) + " (" + flows + " l/s) " + (one ? "lies" : "lie") +
                      " beyond the curve of " + pipeNamed(p, pipe, n) + ", which ends at " +
                      shown(last) + " l/s: its head loss there is extended linearly from its " +
                      "last rows; compute " +
                      (datafiles::isConnectionSegmentCurve(pipe) ? "the segments of that connection"
                                                                 : "segment " + std::to_string(n)) +
                      " with a largest flow rate of at least " + shown(highest) + " l/s");
    }
    bool noLoss = true;
    for (int i = 1; i <= Nint + 1 && noLoss; ++i) noLoss = pipe.Hw(i) == 0;
    // Equal first and last flows mean a curve that spans no range of flow, where a head loss of 0
    // says nothing about a branched connection. A pipe can get this note as well as the one above.
    if (noLoss && pipe.Q(Nint + 1) != pipe.Q(1))
      notes.push_back(pipeNamed(p, pipe, n) +
                      " has a head loss of 0 in every row (a branched connection saved as a "
                      "segment keeps its curve in Hpotr or Hrasp): the series adds no head loss "
                      "for it");
  }
  return notes;
}

std::optional<std::string> parallelRiseNote(const hydraulics::Pipes& pipes, std::int16_t Tsoed) {
  const datafiles::Curve& first = pipes[0];
  if (Tsoed != 2 || datafiles::isConnectionSegmentCurve(first)) return std::nullopt;
  const long double rise = static_cast<long double>(first.Z2) - first.Z1;
  // The test is on the rounded text, so a rise that would be shown as 0 m gives no note: 0.004 m
  // is dropped, 0.006 m is reported as 0.01 m.
  if (metres(rise) == "0") return std::nullopt;
  const std::string amount = metres(std::fabs(rise)) + " m";
  // With Z1 = 10 and Z2 = 15 the rise is 5 m and the heads hold 10 m of it, 5 m too much; a fall
  // turns every direction in the sentence round.
  return "the parallel connection's Hpotr and Hrasp count pipe 1's " +
         std::string(rise > 0 ? "rise" : "fall") + " of " + amount +
         " twice (in pipe 1's first-row heads, and again as Z2 - Z1): as section 1, or as pipe 1 "
         "of a series, its required head is " +
         amount + (rise > 0 ? " too high; take the " : " too low; add the ") + amount +
         (rise > 0 ? " off" : " to") + " netcurve's Zb - Za";
}

float riseCounted(const hydraulics::Pipes& pipes, std::int16_t Nt, std::int16_t Tsoed) {
  // The sum is kept in long double and rounded to float once, at the end. Falls offset rises: a
  // series of three pipes with 5, -2 and 1 m gives 4 m. For a branched connection the loop does
  // not run and the result is 0.
  long double rise = 0;
  for (int p = 1; p <= pipesCounted(Nt, Tsoed); ++p) {
    const datafiles::Curve& pipe = pipes[static_cast<std::size_t>(p - 1)];
    rise += static_cast<long double>(pipe.Z2) - pipe.Z1;
  }
  return static_cast<float>(rise);
}

std::optional<std::string> lostRiseNote(const hydraulics::Pipes& pipes, std::int16_t Nt,
                                        std::int16_t Tsoed, std::int16_t k) {
  const float rise = riseCounted(pipes, Nt, Tsoed);
  if (metres(rise) == "0") return std::nullopt;
  // The name comes from the same function that saveAsSegment uses, so the note names the file that
  // is really written.
  const std::string file = datafiles::connectionSegmentFileName(k);
  // A k below 1 has no segment number to refer to, so the sentence repeats the file name instead.
  const std::string used = k >= 1 ? "segment " + std::to_string(k) : file;
  const std::string amount = metres(std::fabs(rise)) + " m";
  return file + " does not keep this connection's " + (rise > 0 ? "rise" : "fall") + " of " +
         amount +
         " (its last line holds words where a segment's curve file holds the elevations, read "
         "back as 0): where " +
         used +
         ", or a connection that holds it as pipe 1, is used upstream in a series connection "
         "(pipe 2 or 3), " +
         (rise > 0 ? "add the " + amount + " to" : "take the " + amount + " off") +
         " netcurve's Zb - Za instead";
}

bool isNewSegmentNumber(std::int16_t k) { return k <= kLastSegment; }

void saveAsSegment(datafiles::Curve curve, std::int16_t status, std::int16_t k,
                   DataFolder& folder) {
  // The status takes the field where saveAsSection puts the section number; k goes into its own
  // field and also chooses the file name.
  curve.number = status;
  curve.segment = k;
  datafiles::writeConnectionSegmentFile(folder.writing(datafiles::connectionSegmentFileName(k)),
                                        curve, folder.batch());
}

}  // namespace calculation
