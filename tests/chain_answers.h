// The real programs of the tests that run them as a user does, and the answers that complete each
// program's run of the worked chain (tests/golden/chain/, and curveplot's chart of its pipeline),
// for the tests of how runs end.
#pragma once

#include <string>
#include <vector>

namespace chainruns {

// The program's binary, by its name.
inline const char* programPath(const std::string& program) {
  if (program == "segdata") return SUITE_SEGDATA;
  if (program == "segcurve") return SUITE_SEGCURVE;
  if (program == "joincurve") return SUITE_JOINCURVE;
  if (program == "curveplot") return SUITE_CURVEPLOT;
  return SUITE_NETCURVE;
}

// segdata: the worked example segment 4, written to "trub4.bas" at the end.
inline const std::vector<std::string> kSegdata = {"0",   "10",  "500", "100", "1",   "1000",
                                                  "100", "0.1", "1",   "2",   "100", "4"};
// segcurve: the curve of segment 4 from "trub4.bas" to "HPOT4.BAS", then the closing prompt.
inline const std::vector<std::string> kSegcurve = {"1000", "0.01", "10", "4", "1", ""};
// joincurve: segment 3 ("HPOT3.BAS") alone as section 2, "SOED2.BAS", then the closing prompt.
inline const std::vector<std::string> kJoinSection = {"1", "3", "0", "2", ""};
// joincurve: segments 1 and 2 in parallel as the new segment 5, "HPOT5.BAS".
inline const std::vector<std::string> kJoinSegment = {"2", "1", "2", "2", "1", "5", ""};
// netcurve: sections 1 and 2 ("SOED1.BAS", "SOED2.BAS") into "HPTSUM.BAS", then the closing
// prompt.
inline const std::vector<std::string> kNetcurve = {"2", "1", "2", "7", ""};
// curveplot in a folder that holds "HPTSUM.BAS" alone: curve 1, no pump, Enter to leave the chart.
// The picture "HPTSUM.SVG" is written before the chart is shown (golden/curveplot/HPTSUM.SVG).
inline const std::vector<std::string> kCurveplot = {"1", "0", ""};

}  // namespace chainruns
