// The pipeline curve file "HPTSUM.BAS": the required-head curve of the whole pipeline, as netcurve
// writes it.
#pragma once

#include <string>

#include "datafiles/curve.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace datafiles {

// The pipeline curve file's name.
inline constexpr char kPipelineFileName[] = "HPTSUM.BAS";

// Writes "Это кривая потребного напора сложного тpубопровода" with the section count (the curve's
// number), the zoned Nint, the column header ("       i          Q           Hw        Hпотp
// Hpасп"), rows 1 ... Nint + 1 as five fields "#######.####" and the zoned line 0, 0. Replaces
// any file of that name.
// With a batch, the file is handed to it complete and put in place at its commit
// (records/write_batch.h).
void writePipelineFile(const std::string& fileName, const Curve& curve,
                       console::WriteBatch* batch = nullptr);

// Reads the first line (title and section count), Nint, the column header, the rows as the curve
// file's reader does and the two numbers of the last line (into Z1 and Z2). A row beyond 60 is
// code 9, a missing file code 53, a short one code 62. When opened is given, it receives the
// identity of the file read.
Curve readPipelineFile(const std::string& fileName, console::FileIdentity* opened = nullptr);

}  // namespace datafiles
