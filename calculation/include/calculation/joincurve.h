// The steps of joincurve beside its screens: which pipes it loads and from which files, the title
// that a section file carries, and the two ways it saves the combined curve, as a section or as a
// new segment. joincurve's dialogue and the program pipeline both go through these, so that a
// connection typed and a connection described load and write the same files. The connections
// themselves are the model's (hydraulics/); the stops (more than 4 pipes, a pipe's segment number,
// a connection that cannot be computed, a section number) are in calculation/stops.h.
#pragma once

#include <cstdint>
#include <string>

#include "calculation/data_folder.h"
#include "datafiles/curve.h"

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

// Saves the combined curve as the new segment k (status not 0): "HPOT<k>.BAS", or "APP.BAS" for k
// below 1, with the status where a segment file holds its number, which a later run can load as a
// pipe.
void saveAsSegment(datafiles::Curve curve, std::int16_t status, std::int16_t k, DataFolder& folder);

}  // namespace calculation
