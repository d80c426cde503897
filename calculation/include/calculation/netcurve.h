// The steps of netcurve beside its screens: which section files it loads and the pipeline curve
// file it writes. netcurve's dialogue and the program pipeline both go through these, and both lay
// the sections out through hydraulics::assemblePipeline. Its stop (more than 4 sections) is
// sectionCountStop (calculation/stops.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calculation/data_folder.h"
#include "datafiles/curve.h"
#include "hydraulics/pipeline_assembly.h"

namespace calculation {

// How many sections are loaded, one after another from section 1, for the count Nuch: 2 for 2 or
// less, 3 for 3, 4 for 4 or more. The last one loaded decides Nint.
int sectionsLoaded(std::int16_t Nuch);

// Section k (1 ... 4) from "SOED<k>.BAS" through the section file reader (its rows only). A
// missing or short file, or a curve of more than 60 rows, raise the fatal error report.
datafiles::Curve loadSection(int k, const DataFolder& folder);

// The rows of the pipeline's curve whose flow rate lies beyond the curve of one of sections 2 ... 4
// (hydraulics::beyondSection): netcurve leaves their Hpotr and Hrasp at 0, which is no head at
// all. The screens and HPTSUM.BAS keep the 0; a note says what it means.
struct RowsBeyond {
  int section = 0;        // 2 ... 4
  std::vector<int> rows;  // the rows I of the pipeline's curve, in order
  float lastFlow = 0;     // the section's flow rate at its last row, Nint + 1, l/s
};

// For each section that the count Nuch lays out after section 1 (section 2; 2 and 3; 2 ... 4),
// the rows of the pipeline's curve beyond its curve; a section that covers every row is left out.
std::vector<RowsBeyond> rowsBeyondSections(const hydraulics::Sections& sections, std::int16_t Nuch,
                                           std::int16_t Nint, const datafiles::Curve& pipeline);

// The section that leaves row I of the pipeline's curve at 0: the first of `beyond` that holds
// the row, or 0 for a computed row.
int sectionBeyondRow(const std::vector<RowsBeyond>& beyond, int I);

// The note on standard error for the rows beyond one section, in one line:
//   "rows 18 ... 21 of HPTSUM.BAS (8.5 ... 10 l/s) lie beyond the curve of section 2, which ends
//   at 8 l/s: their Hpotr and Hrasp of 0 are not computed heads; compute section 2's segments
//   with a largest flow rate of at least 10 l/s"
// (with three or four sections, which compute no Hrasp: "their Hpotr of 0 is not a computed head").
std::string rowsBeyondNote(const RowsBeyond& beyond, const datafiles::Curve& pipeline,
                           std::int16_t Nuch);

// The notes on sections 2 ... 4 (as the count Nuch lays them out) whose head losses are 0 in every
// row while their flow rates rise: a branched connection's section file keeps its curve in Hpotr
// or Hrasp, and netcurve adds only a section's head loss, so the section adds nothing.
//   "section 2 has a head loss of 0 in every row (a branched connection keeps its curve in Hpotr
//   or Hrasp): netcurve adds no head loss for it"
std::vector<std::string> sectionsWithoutHeadLoss(const hydraulics::Sections& sections,
                                                 std::int16_t Nuch, std::int16_t Nint);

// Writes the pipeline's curve into "HPTSUM.BAS" in the folder (replacing one that exists), with
// the section count Nuch as typed in its first line, which becomes the curve's number.
void savePipelineCurve(datafiles::Curve& curve, std::int16_t Nuch, DataFolder& folder);

}  // namespace calculation
