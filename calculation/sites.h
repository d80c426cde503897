// The statements of the calculation library that can raise a fault, with their fixed numbers in
// the fatal error report: each keeps the number of the program whose step it is (1000 ... 1099
// segdata, 2000 ... 2099 segcurve), the same whether the dialogue or the program pipeline runs it.
#pragma once

#include "numbers/fault.h"

namespace calculation::site {

using numbers::Site;

// segdata.
inline constexpr Site kPressuresInPa{1005, "the pressures in pascals"};
inline constexpr Site kPipesInMetres{1015, "the pipe diameters and roughnesses in metres"};

// segcurve.
inline constexpr Site kViscosityInSi{2004, "the viscosity in m²/s"};

}  // namespace calculation::site
