// The steps of segdata beside its screens: what it makes of its answers before the segment data
// file is written (the file's header text, the pressures typed in kPa held in Pa, the diameters
// and roughnesses typed in mm held in m, at least one local resistance) and the file it writes.
// segdata's dialogue and the program pipeline both go through these, so that a segment typed and
// a segment described give the same file to the byte. The stop of a segment number outside
// 1 ... 30 is segmentNumberStop (calculation/stops.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calculation/data_folder.h"
#include "datafiles/segment_data.h"

namespace calculation {

// The header text of every segment data file (CP866), which the segment number follows.
std::string segmentHeader();

// The end pressures P1 and P2, typed in kPa, into Pa: each toReal(P × 1000), P1 first. A result
// beyond the real range is code 6 at the site "the pressures in pascals" (1005).
void pressuresInPascals(datafiles::SegmentData& data);

// A length typed in mm, in m: toReal(mm / 1000). Never faults on a single-precision value.
float metres(float millimetres);

// The pipes as the file holds them: the diameters and roughnesses of pipes 1 ... Ntr, typed in
// mm, in m (metres, pipe by pipe, at the site "the pipe diameters and roughnesses in metres",
// 1015; nothing for Ntr below 1), and pipe 1 the reference pipe (Nref = 1).
void pipesInMetres(datafiles::SegmentData& data);

// The number of local resistances asked for the count M typed: at least one.
std::int16_t resistancesAsked(std::int16_t M);

// The answers to segdata that segcurve's model will refuse, judged on the value as the segment
// data file holds it: a length below 0, a diameter (of a pipe, or behind a resistance) that is 0
// or below once stored (0.0005 mm and less is stored as 0), a roughness below 0 or stored as 0.
// Each gives, in one sentence without the pipe's number, what is wrong and what segcurve does:
//   diameterRefused(-200) is "the diameter -200 mm is not above 0: segcurve will refuse it
//   (error 5)"
// segdata notes it on standard error as soon as it is typed and writes the file as typed; the
// program pipeline refuses such a value at its place in the description. None for any other.
std::optional<std::string> lengthRefused(float metresTyped);
// A pipe's diameter, or (behindResistance) the diameter behind a local resistance: "the diameter
// behind it, -100 mm, is not above 0: ...".
std::optional<std::string> diameterRefused(float millimetresTyped, bool behindResistance = false);
std::optional<std::string> roughnessRefused(float millimetresTyped);
// A segment of no pipe (a count below 1): the model divides by the diameter of pipe 1.
std::optional<std::string> pipeCountRefused(int Ntr);

// A loss coefficient below 0 gains head instead of losing it: possible only for the through flow
// of some junctions, so it is noted, never refused. None for 0 and above.
std::optional<std::string> lossCoefficientNote(float zeta);

// Writes the segment data file "trub<N>.bas" of the segment into the folder (replacing one that
// exists); N must be a segment number.
void saveSegmentData(const datafiles::SegmentData& data, DataFolder& folder);

}  // namespace calculation
