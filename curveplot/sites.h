// The statements of curveplot that can raise a fault, with their fixed numbers in the fatal error
// report (5000 ... 5099).
#pragma once

#include "numbers/fault.h"

namespace curveplot::site {

using numbers::Site;

// The dialogue.
inline constexpr Site kPumpSource{5001, "the source of the pump curve"};
inline constexpr Site kPointCount{5002, "the number of the pump's points"};
inline constexpr Site kPointQ{5003, "the flow rate of a pump point"};
inline constexpr Site kPointH{5004, "the head of a pump point"};
inline constexpr Site kCurveKind{5005, "the kind of the pump curve"};
inline constexpr Site kPumpCount{5006, "the number of pumps"};
inline constexpr Site kPumpJoin{5007, "the connection of the pumps"};

// The curves and the picture.
inline constexpr Site kCurveRows{
    5010, "the rows of a curve to draw",
    "a curve is drawn from at least 2 rows whose flow rates rise from row to row; the file is "
    "damaged or not a curve file of these programs"};
inline constexpr Site kSvgWrite{5020, "writing the picture of the chart (SVG)"};

}  // namespace curveplot::site
