// The curves that curveplot draws, as read from the curve files of the data folder: a segment's
// "HPOT1.BAS" ... "HPOT30.BAS" (and "APP.BAS"), a section's "SOED1.BAS" ... "SOED15.BAS" and the
// pipeline's "HPTSUM.BAS", each through its reader in datafiles/; and what of a file's rows and
// columns holds the curve. A file may hold rows and columns that are no data: the rows that
// netcurve writes as 0 where section 1's flow rates lie beyond the curve of a later section, the
// available head of a pipeline of three or four sections (not computed), the columns that a
// branched connection leaves 0 (diverging: Hrasp; converging: Hpotr), and the first rows of a
// diverging connection, where no branch takes any flow yet. None of them is drawn or met.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hydraulics/pump.h"
#include "records/whole_file.h"

namespace curveplot {

// One row of a curve file: flow rate Q (l/s), head loss Hw, required head Hpotr and available
// head Hrasp (m), and the row's number in the file.
struct CurveRow {
  double Q = 0;
  double Hw = 0;
  double Hpotr = 0;
  double Hrasp = 0;
  int row = 0;  // 1 ... Nint + 1
};

// Where the computed rows of a pipeline curve file end before its last row: the rows from
// firstBeyond on hold 0 for both heads, netcurve's mark of a flow rate of section 1 beyond the
// curve of a later section.
struct CurveEnd {
  int lastRow = 0;      // the last computed row
  double lastQ = 0;     // its flow rate, l/s: where the curve ends
  int firstBeyond = 0;  // the first row beyond (lastRow + 1)
  int fileRows = 0;     // the file's last row (Nint + 1)
  double beyondLo = 0;  // the flow rates of the rows beyond, l/s
  double beyondHi = 0;
  int sections = 0;  // the pipeline's section count, from its first line
};

struct PlotCurve {
  std::string file;   // the file as named (a path in script mode)
  std::string title;  // CP866: the title line's text, its number after it where it ends in '='
  // The rows that hold the curve: at least 2, flow rates strictly rising, every value finite.
  std::vector<CurveRow> rows;
  bool hasHpotr = true;   // the required head holds the curve (not so for a converging connection)
  bool hasHrasp = false;  // the available head holds the curve too (drawn as a second line)
  std::optional<CurveEnd> end;  // a pipeline curve whose computed rows end early
  int idleRows = 0;  // leading rows of a connection's file left out: the flow rate stays that of
                     // the first row while the head grid rises (no branch takes flow yet)

  // The file's name without its folder ("HPTSUM.BAS").
  std::string name() const;
  // The curve a pump is met on, (Q, head) of each row: the required head, or the available head
  // where the file holds no required head (a converging connection).
  std::vector<hydraulics::FlowHead> meetingHead() const;
  // The head of that curve in a row.
  double meetingHeadOf(const CurveRow& r) const { return hasHpotr ? r.Hpotr : r.Hrasp; }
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

// Why a file named as a file of another kind cannot be drawn at all, or std::nullopt: a segment
// data file "trub<n>.bas" (in any case of letters) is named with the curve file to give instead
// ("trub1.bas is the segment data of segment 1 (segdata's file), not a curve: give HPOT1.BAS, the
// curve that segcurve computes from it").
std::optional<std::string> notACurveFile(const std::string& file);

// Reads the curve file through its reader, the file opened once; when opened is given, it receives
// the identity of the file read. A fault of the reader passes through (it names the file). Then the
// rows and columns that hold the curve, as the file header says: fewer than 2 such rows, a value
// not finite or a flow rate that does not rise above the row before is code 5 at site 5010, naming
// the file and the row ("row 4 (line 7): the flow rate 1.5 does not rise above 1.5 of row 3"); so
// is a file whose heads are 0 on every row.
PlotCurve loadPlotCurve(const std::string& file, console::FileIdentity* opened = nullptr);

// The curve files present in the folder, in the order "HPOT1.BAS" ... "HPOT30.BAS", "SOED1.BAS"
// ... "SOED15.BAS", "APP.BAS", "HPTSUM.BAS" (names exactly so; regular files only).
std::vector<std::string> curveFilesIn(const std::filesystem::path& folder);

// The curves of a chart of the required head only: each curve's available head left out
// (hasHrasp cleared, so that it is neither drawn nor counted in the chart's head scale), where
// the start pressure is unknown and Hrasp means nothing. A curve that holds no required head (a
// converging connection's section, whose Hpotr is 0) would leave nothing to draw: the index of
// the first such curve is returned and the curves are left as they were; std::nullopt when every
// curve holds its required head.
std::optional<std::size_t> leaveOutAvailableHeads(std::vector<PlotCurve>& curves);

// Why a curve cannot be drawn by its required head only, in plain English for standard error
// ("SOED4.BAS: the curve holds the available head Hrasp only (a converging connection's section:
// its Hpotr is 0), and --required-only leaves that out, so nothing of it would be drawn; draw it
// without --required-only").
std::string requiredHeadMissingEnglish(const PlotCurve& curve);

// The plain English of where a curve ends, for standard error ("HPTSUM.BAS: the curve ends at row
// 17, 8 l/s: rows 18 ... 21 (8.5 ... 10 l/s) lie beyond the curve of section 2 (netcurve wrote
// their heads as 0); nothing is drawn or met there — compute section 2's segments with a largest
// flow rate of at least 10 l/s"); "" for a curve that holds all its rows.
std::string curveEndEnglish(const PlotCurve& curve);

}  // namespace curveplot
