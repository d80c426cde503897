// The curves that curveplot draws, as read from the curve files of the data folder: a segment's
// "HPOT1.BAS" ... "HPOT30.BAS" (and "APP.BAS"), a section's "SOED1.BAS" ... "SOED15.BAS" and the
// pipeline's "HPTSUM.BAS", each through its reader in datafiles/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "hydraulics/pump.h"

namespace curveplot {

// One row of a curve file: flow rate Q (l/s), head loss Hw, required head Hpotr and available
// head Hrasp (m).
struct CurveRow {
  double Q = 0;
  double Hw = 0;
  double Hpotr = 0;
  double Hrasp = 0;
};

struct PlotCurve {
  std::string file;   // the file as named (a path in script mode)
  std::string title;  // CP866: the title line's text, its number after it where it ends in '='
  std::vector<CurveRow> rows;  // at least 2, flow rates strictly rising, every value finite
  bool hasHrasp = false;       // some row's available head is not 0 (drawn as a second line)

  // The file's name without its folder ("HPTSUM.BAS").
  std::string name() const;
  // The required-head curve (Q, Hpotr) of the rows.
  std::vector<hydraulics::FlowHead> requiredHead() const;
};

// Which reader a curve file's name calls for.
enum class CurveFileKind {
  kSegment,     // "HPOT<n>.BAS" and any other name: the segment curve file reader, which reads a
                // connection saved as a segment too, as joincurve loads it
  kConnection,  // "APP.BAS", always a connection saved as a segment: its own reader
  kSection,     // "SOED<m>.BAS": the section file reader, the connection title from its last line
  kPipeline,    // "HPTSUM.BAS": the pipeline curve file reader
};

// The kind by the name without its folder, in any case of letters: a name starting with "SOED"
// is a section, "HPTSUM.BAS" the pipeline, "APP.BAS" a connection segment, everything else a
// segment curve file.
CurveFileKind curveFileKind(const std::string& file);

// Reads the curve file through its reader. A fault of the reader passes through (it names the
// file); fewer than 2 rows, a value not finite or a flow rate that does not rise above the row
// before is code 5 at site 5010, naming the file and the row ("row 4 (line 7): the flow rate 1.5
// does not rise above 1.5 of row 3").
PlotCurve loadPlotCurve(const std::string& file);

// The curve files present in the folder, in the order "HPOT1.BAS" ... "HPOT30.BAS", "SOED1.BAS"
// ... "SOED15.BAS", "APP.BAS", "HPTSUM.BAS" (names exactly so; regular files only).
std::vector<std::string> curveFilesIn(const std::filesystem::path& folder);

}  // namespace curveplot
