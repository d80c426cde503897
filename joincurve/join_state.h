// The whole state of one run of joincurve: the dialogue's numbers, the curves of the pipes of the
// connection, the combined curve and the work tables of the connection calculations. Every table
// holds 61 reals with indices 0 ... 60, index 0 never used, all zero at start; a curve occupies
// rows 1 ... Nint + 1 and the rows after it read as 0, which the head searches rely on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "numbers/fault.h"

namespace joincurve {

// One column of a curve: rows 1 ... 60 (a row index outside 0 ... 60 is code 9).
using CurveTable = console::Table<float, 0, 60>;

// The four columns of a curve, row i of each holding one point.
struct CurveColumns {
  CurveTable Q;      // flow rate, l/s
  CurveTable Hw;     // head loss, m
  CurveTable Hpotr;  // required head, m
  CurveTable Hrasp;  // available head, m
};

// A pipe of the connection: its curve and the elevations of its start and end.
struct PipeRecord : CurveColumns {
  float Z1 = 0;  // elevation of the start, m
  float Z2 = 0;  // elevation of the end, m
};

struct JoinState {
  // Dialogue and loading.
  std::int16_t Nt = 0;                                          // number of pipes typed
  std::int16_t Ntrub1 = 0, Ntrub2 = 0, Ntrub3 = 0, Ntrub4 = 0;  // segment numbers typed
  std::string CurveFileName;  // the curve file being opened; later the output file
  std::int16_t Notr = 0;      // segment number of the last file loaded; later the new segment k
  std::int16_t Nint = 0;      // interval count of the last file loaded: governs every row loop
  std::int16_t Tsoed = 0;     // connection type 1 ... 4 (0: a single pipe, no menu)
  std::string SoedTitle;      // CP866 title of the connection type

  // Pipes 1 ... 4 of the connection and their combined curve.
  std::array<PipeRecord, 4> PipeCurve;
  CurveColumns SoedCurve;

  // Work values of the connection calculations.
  CurveTable HwInt2, HwInt3;  // series: head loss of pipe 2 (3) at the flows of pipe 1
  CurveTable Hgrid;           // the common head of row i
  CurveTable Qbranch1, Qbranch2, Qbranch3;  // flow of pipe 1 (2, 3) at the head of row i
  float Hmin = 0;                           // bound of the head range
  float Hmax = 0;  // top of the falling head range of the converging connection
  float dH = 0;    // step between neighbouring grid heads

  // Pipe k = 1 ... 4.
  PipeRecord& pipe(int k) { return PipeCurve.at(static_cast<std::size_t>(k - 1)); }
  const PipeRecord& pipe(int k) const { return PipeCurve.at(static_cast<std::size_t>(k - 1)); }
  // The segment number typed for pipe k = 1 ... 4.
  std::int16_t ntrub(int k) const {
    return k == 1 ? Ntrub1 : k == 2 ? Ntrub2 : k == 3 ? Ntrub3 : Ntrub4;
  }
  // The flow table of pipe k = 1 ... 3 on the head grid.
  CurveTable& qbranch(int k) { return k == 1 ? Qbranch1 : k == 2 ? Qbranch2 : Qbranch3; }
};

}  // namespace joincurve
