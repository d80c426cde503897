// Every stop of the four programs, each written once: the check that stops a program (an answer
// that names no file, a file of another segment, a connection that cannot be computed) and what
// the stop means in plain English, ending with what was not written. The dialogues show their own
// stop message on the screen and end with the stop returned here; the program pipeline ends the
// step with it. Both explain it on standard error as "<program>: stop: <why>".
#pragma once

#include <cstdint>
#include <optional>

#include "ending/ending.h"
#include "hydraulics/connection.h"

namespace calculation {

using ending::Stop;

// The segment numbers that have data and curve files: 1 ... 30.
inline constexpr int kLastSegment = 30;
// The section numbers that have section files: 1 ... 15.
inline constexpr int kLastSection = 15;
// A connection has at most 4 pipes; a pipeline 2 ... 4 sections.
inline constexpr int kMostPipes = 4;
inline constexpr int kFewestSections = 2;
inline constexpr int kMostSections = 4;

// segdata: the segment number N typed names no data file (outside 1 ... 30).
//   segmentNumberStop(31)->why is
//   "the segment number 31 is outside 1 ... 30; no file was written"
std::optional<Stop> segmentNumberStop(std::int16_t N);

// segcurve: the segment number Notrez typed has no data file (outside 1 ... 30).
std::optional<Stop> noSegmentDataStop(std::int16_t Notrez);

// segcurve: the data file of segment Notrez holds another segment's number Notr.
std::optional<Stop> otherSegmentStop(std::int16_t Notr, std::int16_t Notrez);

// joincurve: more than 4 pipes typed (the count Nt).
std::optional<Stop> pipeCountStop(std::int16_t Nt);

// joincurve: pipe k (1 ... 4) has a segment number n that names no curve file (outside 1 ... 30).
std::optional<Stop> pipeNumberStop(int k, std::int16_t n);

// joincurve: the stop that a connection ended with; `bound` is the head bound Hmin that the grid
// of a parallel or diverging connection was laid to.
//   connectionStop({kSeriesFourPipes}, 0).why is
//   "a series connection combines at most 3 pipes, 4 were given; nothing was written"
Stop connectionStop(const hydraulics::ConnectionStop& stop, float bound);

// joincurve: the section number m names no section file (outside 1 ... 15).
std::optional<Stop> sectionNumberStop(std::int16_t m);

// Whether Nuch is a section count that netcurve lays out: 2 ... 4.
bool isSectionCount(int Nuch);

// netcurve: a section count Nuch outside 2 ... 4, found after the sections it loads (two for 1 or
// less, four for 5 or more) are loaded. A count of 1 or less would lay out sections 1 and 2 and
// read a SOED2.BAS the user may never have meant, so it stops like one above 4.
//   sectionCountStop(1)->why is
//   "a pipeline has at least 2 sections, 1 was given; nothing was written"
std::optional<Stop> sectionCountStop(std::int16_t Nuch);

}  // namespace calculation
