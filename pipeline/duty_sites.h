// The statements of the duty run of the program pipeline, and of its sweep of variants, that can
// raise a fault, with their fixed numbers in the fatal error report (6050 ... 6059).
#pragma once

#include "numbers/fault.h"

namespace pipeline::site {

using numbers::Site;

inline constexpr Site kDutyLargestFlows{6050, "the largest flow rates chosen for the pump"};
inline constexpr Site kDutyRun{6051, "the duty point, the state and the pump's side on the model"};
inline constexpr Site kDutyCsv{6052, "writing the duty point's tables as CSV files"};
inline constexpr Site kDutyReport{6053, "writing the duty point's report"};
inline constexpr Site kSweepVariant{6054, "a variant of the sweep, computed in memory"};
inline constexpr Site kSweepCsv{6055, "writing the table of the variants as a CSV file"};
inline constexpr Site kSweepReport{6056, "writing the report of the best variant"};

}  // namespace pipeline::site
