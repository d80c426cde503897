// A characteristic curve, the one type of every curve of the suite: a segment's required-head
// curve, a pipe of a connection, the curve of a connection, a section of the pipeline and the
// pipeline's own curve. Four columns of flow rate against head loss, required head and available
// head, each a fixed table of 61 reals (index 0 never used, all zero at start): the curve occupies
// rows 1 ... Nint + 1 and the rows after it read as 0, which the interval searches of the
// connections and of the pipeline rely on. Beside the rows it holds the fields that the curve files
// carry.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/fault.h"

namespace datafiles {

// The last row a curve can hold: Nint is at most 59.
inline constexpr int kLastCurveRow = 60;

// One column of a curve; an index outside 0 ... 60 is code 9.
using CurveColumn = numbers::Table<float, 0, kLastCurveRow>;

struct Curve {
  CurveColumn Q;          // flow rate, l/s
  CurveColumn Hw;         // head loss, m
  CurveColumn Hpotr;      // required head, m
  CurveColumn Hrasp;      // available head, m
  std::int16_t Nint = 0;  // interval count: the curve has rows 1 ... Nint + 1

  // What the files carry beside the rows (each format says which it holds; the rest stay as they
  // are). CP866 texts, without their quotes.
  std::string title;         // the text of the first line; of a section file, the connection title
  std::int16_t number = 0;   // the number of the first line: segment number, status value,
                             // section count; of a section file, the section number m
  std::int16_t Tsoed = 0;    // connection type of a section file (0 for a single pipe)
  std::string columnHeader;  // the column header line
  float Z1 = 0, Z2 = 0;      // elevations of a segment's start and end, m
  std::int16_t segment = 0;  // the new segment number k of a connection segment file
};

}  // namespace datafiles
