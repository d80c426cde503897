// The segment data file "trub1.bas" ... "trub30.bas": one segment's pipes, local resistances,
// elevations and pressures, written by segdata and read by segcurve.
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
  console::Table<float, 0, 10> L, d, Delta;  // per pipe 1 ... 10; index 0 unused
  console::Table<float, 0, 20> zeta, dz;     // per resistance 1 ... 20; index 0 unused
  float Z1 = 0, Z2 = 0;                      // elevations of the start and end, m
  float P1 = 0, P2 = 0;                      // pressures at the start and end, Pa; 0 = not given
};

// The file name of segment n: "trub<n>.bas".
std::string segmentFileName(int n);

// Writes the file: header record ("header",N), counts record (zoned M, Ntr, Nref), Ntr pipe
// records and M resistance records ("######.######"), end-conditions record ("#########.###").
void writeSegmentFile(const std::string& fileName, const SegmentData& data);

// Told about each group of fields as the reader takes it, so that a caller can echo the file
// while it loads (segcurve shows each record and pauses between the groups).
class SegmentReadObserver {
 public:
  virtual ~SegmentReadObserver() = default;
  virtual void header(const SegmentData&) {}           // header and N read
  virtual void counts(const SegmentData&) {}           // M, Ntr, Nref read
  virtual void pipe(const SegmentData&, int /*i*/) {}  // L, d, Delta of pipe i read
  virtual void pipesDone(const SegmentData&) {}
  virtual void resistance(const SegmentData&, int /*j*/) {}
  virtual void resistancesDone(const SegmentData&) {}
  virtual void ends(const SegmentData&) {}  // Z1, Z2, P1, P2 read
};

// Reads the file in the writer's order; nothing after P2 is read. A missing file is code 53, a
// short one code 62, an 11th pipe or a 21st resistance code 9.
SegmentData readSegmentFile(const std::string& fileName, SegmentReadObserver* observer = nullptr);

}  // namespace datafiles
