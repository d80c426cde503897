// The segment data file "trub1.bas" ... "trub30.bas": one segment's pipes, local resistances,
// elevations and pressures, written by segdata and read by segcurve.
#pragma once

#include <string>

#include "datafiles/segment_data.h"
#include "records/write_batch.h"

namespace datafiles {

// The file name of segment n: "trub<n>.bas".
std::string segmentFileName(int n);

// Writes the file: header record ("header",N), counts record (zoned M, Ntr, Nref), Ntr pipe
// records and M resistance records ("######.######"), end-conditions record ("#########.###").
// With a batch, the file is handed to it complete and put in place at its commit
// (records/write_batch.h).
void writeSegmentFile(const std::string& fileName, const SegmentData& data,
                      console::WriteBatch* batch = nullptr);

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
// short one code 62, an 11th pipe or a 21st resistance code 9 (the table element is selected
// before its field is read, so the fault comes at that pipe even when the data has run out).
// With a batch, a file that it holds for the name (written, not yet in place) is read instead
// of what stands at the name.
SegmentData readSegmentFile(const std::string& fileName, SegmentReadObserver* observer = nullptr,
                            const console::WriteBatch* batch = nullptr);

// The segment as its data file carries it, without writing the file: what readSegmentFile gives
// back from the file that writeSegmentFile writes for `data`. Each real goes through its field's
// decimals (six for the pipes and resistances, three for the elevations and pressures) and back
// into single precision, so that a roughness of 0.0000015 m is held as 0.000002 m, as segcurve
// computes with it; the header, N and the counts stay, and only pipes 1 ... Ntr and resistances
// 1 ... M are kept (the others read as 0). A value that the reader could not hold is the reader's
// fault (code 6).
SegmentData storedSegment(const SegmentData& data);

// A length, diameter, roughness or coefficient (in m) as a pipe or resistance record holds it
// ("######.######") and the reader reads it back: 0.0000005 m and less is 0.
float storedPipeValue(float value);

}  // namespace datafiles
