// The statements of joincurve that can raise a fault, with their fixed numbers in the fatal error
// report (3000 ... 3099).
#pragma once

#include "numbers/fault.h"

namespace joincurve::site {

using numbers::Site;

// Pairs a fixed number with a wording for the places where joincurve can fault. The dialogue
// passes the matching constant along with its prompt, as saving.cpp does with inputInt. The
// numbers run in groups with gaps between them, and each is used once.
inline constexpr Site kPipeCount{3001, "the number of pipes in the connection, Nt"};
inline constexpr Site kPipeNumber1{3002, "the segment number of the first pipe"};
inline constexpr Site kPipeNumber2{3003, "the segment number of the second pipe"};
inline constexpr Site kPipeNumber3{3004, "the segment number of the third pipe"};
inline constexpr Site kPipeNumber4{3005, "the segment number of the fourth pipe"};
inline constexpr Site kConnectionType{3010, "the connection type"};
inline constexpr Site kParallelBound{3020, "the head bound typed for the parallel connection"};
inline constexpr Site kDivergingBound{3021, "the head bound typed for the diverging connection"};
inline constexpr Site kBoundScreen{3022, "the last rows of the pipes shown for the head bound"};
inline constexpr Site kStatus{3030, "the status of the connection"};
// Identifies the reading of m only; an m that reads well but lies outside 1 ... 15 ends in a stop
// instead.
inline constexpr Site kSectionNumber{3031, "the section number, m"};
// Stays the same for each repeat of the question after a k above 30.
inline constexpr Site kNewSegmentNumber{3032, "the new segment number, k"};

}  // namespace joincurve::site
