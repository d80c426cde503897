// The steps of joincurve beside its screens: which pipes it loads and from which files, the title
// that a section file carries, and the two ways it saves the combined curve, as a section or as a
// new segment. joincurve's dialogue and the program pipeline both go through these, so that a
// connection typed and a connection described load and write the same files. The connections
// themselves are the model's (hydraulics/); the stops (more than 4 pipes, a pipe's segment number,
// a connection that cannot be computed, a section number) are in calculation/stops.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculation/data_folder.h"
#include "datafiles/curve.h"
#include "hydraulics/connection.h"

namespace calculation {

// How many pipes are loaded, one after another from pipe 1, for the count Nt: Nt for 1, 2 and 3;
// all four for any other count (the dialogue has asked four segment numbers then). The last one
// loaded decides Nint for all of them.
int pipesLoaded(std::int16_t Nt);

// The curve of a pipe of segment number n (1 ... 30): "HPOT<n>.BAS" through the curve file reader,
// whether segcurve wrote it or joincurve saved a connection as segment n. A missing, short or too
// long curve raises the fatal error report.
datafiles::Curve loadPipe(std::int16_t n, const DataFolder& folder);

// The title of a connection type Tsoed (CP866): 0 (a single pipe) and 1 "ПОСЛЕДОВАТЕЛЬНОЕ
// СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА", 2 "ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ", 3 "PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ", 4
// "PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ"; "" for any other.
std::string connectionTitle(std::int16_t Tsoed);

// Saves the combined curve as section m (a section number, status 0): "SOED<m>.BAS" with m, the
// connection type Tsoed and its title.
void saveAsSection(datafiles::Curve curve, std::int16_t m, std::int16_t Tsoed, DataFolder& folder);

// Whether k can be the number of a new segment: at most 30 (0 and below save "APP.BAS"); the
// dialogue asks again for any other.
bool isNewSegmentNumber(std::int16_t k);

// The segment numbers of pipes 1 ... 4 as typed (0 for a pipe not asked).
using PipeNumbers = std::array<std::int16_t, 4>;

// What joincurve notes about a series connection (Tsoed 0 or 1 with Nt of 2 or 3) that it computes
// all the same, one line each, for standard error:
// - an upstream pipe whose curve ends at a smaller flow rate than pipe 1's: at pipe 1's larger
//   flows its head loss is extended linearly from its last rows, beyond anything computed;
//   "rows 18 ... 21 (8.5 ... 10 l/s) lie beyond the curve of pipe 2 (segment 3, HPOT3.BAS),
//   which ends at 8 l/s: its head loss there is extended linearly from its last rows; compute
//   segment 3 with a largest flow rate of at least 10 l/s"
// - an upstream pipe whose head losses are 0 in every row (a branched connection saved as a
//   segment keeps its curve in Hpotr or Hrasp): the series adds nothing for it.
// None for other connections.
std::vector<std::string> seriesNotes(const hydraulics::Pipes& pipes, std::int16_t Nt,
                                     std::int16_t Nint, std::int16_t Tsoed,
                                     const PipeNumbers& Ntrub);

// A parallel connection (Tsoed 2) whose pipe 1 rises or falls, as its segment's curve file says:
// its heads take pipe 1's first-row required (available) head, which holds that rise, and add
// Z2 - Z1 again, so they count it twice. The note says by how much and what to do; none for any
// other connection, and none for a pipe 1 loaded from a connection segment file (no elevations).
//   "the parallel connection's Hpotr and Hrasp count pipe 1's rise of 5 m twice (in pipe 1's
//   first-row heads, and again as Z2 - Z1): as section 1, or as pipe 1 of a series, its required
//   head is 5 m too high; take the 5 m off netcurve's Zb - Za"
std::optional<std::string> parallelRiseNote(const hydraulics::Pipes& pipes, std::int16_t Tsoed);

// The rise (m) that the connection's curve counts from its pipes' elevations, which a connection
// segment file does not keep (words stand where a segment's curve file holds Z1 and Z2, read back
// as 0): for a series connection (Tsoed 0 or 1) the rises Z2 − Z1 of the pipes it combines (pipe
// 1's is in pipe 1's required head, the others' it adds; pipe 1 alone for Nt of 1 or less, pipes 1
// and 2 for 2, 1 ... 3 for 3); for a parallel connection pipe 1's rise, which it adds to the
// required head; a branched connection none (each branch's rise stays in its heads, which the
// file keeps). A pipe loaded from a connection segment file has no rise of its own here.
float riseCounted(const hydraulics::Pipes& pipes, std::int16_t Nt, std::int16_t Tsoed);

// The note for standard error when the connection is saved as the new segment k and rises (or
// falls, riseCounted): how many metres the file does not keep and where they must go instead. A
// connection that holds this one as its pipe 1 counts the rise in its heads too and loses it the
// same way when it is saved as a segment, so the note names it. None for no rise.
//   "HPOT5.BAS does not keep this connection's rise of 5 m (its last line holds words where a
//   segment's curve file holds the elevations, read back as 0): where segment 5, or a connection
//   that holds it as pipe 1, is used upstream in a series connection (pipe 2 or 3), add the 5 m
//   to netcurve's Zb - Za instead"
std::optional<std::string> lostRiseNote(const hydraulics::Pipes& pipes, std::int16_t Nt,
                                        std::int16_t Tsoed, std::int16_t k);

// Saves the combined curve as the new segment k (status not 0): "HPOT<k>.BAS", or "APP.BAS" for k
// below 1, with the status where a segment file holds its number, which a later run can load as a
// pipe.
void saveAsSegment(datafiles::Curve curve, std::int16_t status, std::int16_t k, DataFolder& folder);

}  // namespace calculation
