// The steps of netcurve beside its screens: which section files it loads and the pipeline curve
// file it writes. netcurve's dialogue and the program pipeline both go through these, and both lay
// the sections out through hydraulics::assemblePipeline. Its stop (more than 4 sections) is
// sectionCountStop (calculation/stops.h).
#pragma once

#include <cstdint>

#include "calculation/data_folder.h"
#include "datafiles/curve.h"

namespace calculation {

// How many sections are loaded, one after another from section 1, for the count Nuch: 2 for 2 or
// less, 3 for 3, 4 for 4 or more. The last one loaded decides Nint.
int sectionsLoaded(std::int16_t Nuch);

// Section k (1 ... 4) from "SOED<k>.BAS" through the section file reader (its rows only). A
// missing or short file, or a curve of more than 60 rows, raise the fatal error report.
datafiles::Curve loadSection(int k, const DataFolder& folder);

// Writes the pipeline's curve into "HPTSUM.BAS" in the folder (replacing one that exists), with
// the section count Nuch as typed in its first line, which becomes the curve's number.
void savePipelineCurve(datafiles::Curve& curve, std::int16_t Nuch, DataFolder& folder);

}  // namespace calculation
