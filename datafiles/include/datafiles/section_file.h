// The section curve file "SOED1.BAS" ... "SOED15.BAS": a connection saved by joincurve as a section
// of the pipeline, which netcurve lays after the others.
#pragma once

#include <string>

#include "datafiles/curve.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace datafiles {

// The section file name of section m: "SOED<m>.BAS".
std::string sectionFileName(int m);

// Writes the zoned line of m (the curve's number), Tsoed and Nint, the column header
// ("      i           Q          Hw         Hпотp        Hpасп"), rows 1 ... Nint + 1 as five
// fields
// "#######.####", the line "Это хаpактеpистики соединения тpуб m=",m and the connection title (the
// curve's title). Replaces any file of that name.
// With a batch, the file is handed to it complete and put in place at its commit
// (records/write_batch.h).
void writeSectionFile(const std::string& fileName, const Curve& curve,
                      console::WriteBatch* batch = nullptr);

// What the reader takes after the rows.
enum class SectionTail {
  kSkip,  // nothing: netcurve reads only the rows
  kRead,  // the closing line's number (dropped) and the connection title, into the curve's title
};

// Reads three integers (the section number m into the curve's number, Tsoed, Nint), the column
// header (text), then for rows 1 ... Nint + 1 the row number (a number, dropped) and Q, Hw, Hpotr,
// Hrasp, each value read and then stored into its row; then the tail as asked. A row beyond 60 is
// code 9, a missing file code 53, a short one code 62. When opened is given, it receives the
// identity of the file read.
// With a batch, a file that it holds for the name (written, not yet in place) is read instead
// of what stands at the name.
Curve readSectionFile(const std::string& fileName, SectionTail tail = SectionTail::kSkip,
                      console::FileIdentity* opened = nullptr,
                      const console::WriteBatch* batch = nullptr);

}  // namespace datafiles
