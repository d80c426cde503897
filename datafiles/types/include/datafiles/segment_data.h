// The data of one pipeline segment: its pipes, local resistances, elevations and pressures, as
// segdata asks for them, its data file "trub1.bas" ... "trub30.bas" holds them and the head model
// uses them.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/fault.h"

namespace datafiles {

// One segment, in SI units (m, Pa). Reals single precision, integers 16-bit.
struct SegmentData {
  std::string header;  // CP866; segdata writes "Данные по отpезку тpубопpовода N ="
  std::int16_t N = 0;                        // segment number 1 ... 30
  std::int16_t M = 0;                        // number of local resistances
  std::int16_t Ntr = 0;                      // number of pipes (0 or less: none)
  std::int16_t Nref = 0;                     // reference pipe of the local resistances
  numbers::Table<float, 0, 10> L, d, Delta;  // per pipe 1 ... 10; index 0 unused
  numbers::Table<float, 0, 20> zeta, dz;     // per resistance 1 ... 20; index 0 unused
  float Z1 = 0, Z2 = 0;                      // elevations of the start and end, m
  float P1 = 0, P2 = 0;                      // pressures at the start and end, Pa; 0 = not given
};

}  // namespace datafiles
