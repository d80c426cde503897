// The statements of segdata that can raise a fault, with their fixed numbers in the fatal error
// report (1000 ... 1099). The unit conversions of its answers are steps of the calculation
// library, which keeps their numbers 1005 and 1015 (calculation/sites.h).
#pragma once

#include "numbers/fault.h"

namespace segdata::site {

using numbers::Site;

inline constexpr Site kZ1{1001, "the elevation of the segment's start, Z1"};
inline constexpr Site kZ2{1002, "the elevation of the segment's end, Z2"};
inline constexpr Site kP1{1003, "the pressure at the segment's start, P1"};
inline constexpr Site kP2{1004, "the pressure at the segment's end, P2"};
inline constexpr Site kPipeCount{1010, "the number of pipes"};
inline constexpr Site kPipeTable{1011, "storing the data of a pipe",
                                 "a segment has at most 10 pipes"};
inline constexpr Site kLength{1012, "the length of a pipe, L"};
inline constexpr Site kDiameter{1013, "the diameter of a pipe, d"};
inline constexpr Site kRoughness{1014, "the equivalent roughness of a pipe"};
inline constexpr Site kResistanceCount{1020, "the number of local resistances, M"};
inline constexpr Site kResistanceTable{1021, "storing the data of a local resistance",
                                       "a segment has at most 20 local resistances"};
inline constexpr Site kZeta{1022, "the loss coefficient of a local resistance"};
inline constexpr Site kDiameterBehind{1023, "the diameter behind a local resistance"};
inline constexpr Site kSegmentNumber{1030, "the segment number, N"};

}  // namespace segdata::site
