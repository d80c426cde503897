// The statements of netcurve that can raise a fault, with their fixed numbers in the fatal error
// report (4000 ... 4099).
#pragma once

#include "numbers/fault.h"

namespace netcurve::site {

using numbers::Site;

inline constexpr Site kSectionCount{4001, "the number of sections, Nuch"};
inline constexpr Site kPipelineType{4002, "the type of the pipeline"};
inline constexpr Site kZa{4003, "the elevation Za"};
inline constexpr Site kZb{4004, "the elevation Zb"};

}  // namespace netcurve::site
