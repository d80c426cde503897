// The connection segment curve file "HPOT1.BAS" ... "HPOT30.BAS" or "APP.BAS": a connection saved
// by joincurve as the curve of a new segment k of a complex branch, which a later run of joincurve
// loads again as one pipe (through the curve file's reader).
#pragma once

#include <string>

#include "datafiles/curve.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace datafiles {

// The name of the file that holds a connection saved as segment k: "HPOT<k>.BAS" for k of 1 ... 30,
// "APP.BAS" for k of 0 or below.
std::string connectionSegmentFileName(int k);

// The text of the first line (CP866), which tells a connection saved as a segment from the curve
// of a segment that segcurve computed.
const std::string& connectionSegmentTitle();

// Writes "Характеристики соединения. Cтатус - ОТРЕЗОК" with the status value (the curve's number),
// the zoned Nint, the column header ("  i            Q           Hw        Hпотp     Hpасп "), rows
// 1 ... Nint + 1 as five fields "######.####" and "Это характеристики участка сложного ветвления"
// with k (the curve's segment). Replaces any file of that name.
// With a batch, the file is handed to it complete and put in place at its commit
// (records/write_batch.h).
void writeConnectionSegmentFile(const std::string& fileName, const Curve& curve,
                                console::WriteBatch* batch = nullptr);

// Whether a curve that the curve file's reader read (a pipe of a connection) came from a
// connection segment file: its title is that file's first text. Its Z1 and Z2 then read as 0.
bool isConnectionSegmentCurve(const Curve& loaded);

// Reads the first line (the title text and the status value into the curve's number), Nint, the
// column header, the rows as the curve file's reader does, and the closing line (text dropped, k
// into the curve's segment). A row beyond 60 is code 9, a missing file code 53, a short one 62.
// When opened is given, it receives the identity of the file read.
Curve readConnectionSegmentFile(const std::string& fileName,
                                console::FileIdentity* opened = nullptr);

}  // namespace datafiles
