// The statements of segcurve that can raise a fault, with their fixed numbers in the fatal error
// report (2000 ... 2099). The conversion of the viscosity to SI units is a step of the calculation
// library, which keeps its number 2004 (calculation/sites.h).
#pragma once

#include "numbers/fault.h"

namespace segcurve::site {

using numbers::Site;

inline constexpr Site kDensity{2001, "the density of the liquid"};
inline constexpr Site kViscosity{2002, "the kinematic viscosity of the liquid"};
inline constexpr Site kMaxFlow{2003, "the largest flow rate"};
inline constexpr Site kSegmentNumber{2005, "the segment number, k"};
inline constexpr Site kBundle{2006, "the number of pipes in the bundle"};

}  // namespace segcurve::site
