// The statements of the model that can raise a fault, with their fixed numbers in the fatal error
// report (300 ... 399).
#pragma once

#include "numbers/fault.h"

namespace hydraulics::site {

using numbers::Site;

// The head model of a segment.
inline constexpr Site kReferencePipe{310, "the velocity head of the reference pipe"};
inline constexpr Site kEndVelocities{311, "the velocities in the first and the last pipe"};
inline constexpr Site kPipeFriction{312, "the friction loss of a pipe"};
inline constexpr Site kRoughness{313, "the relative roughness of a pipe"};
inline constexpr Site kFrictionFactor{314, "the friction factor of a pipe"};
inline constexpr Site kLocalLosses{315, "the loss of a local resistance"};
inline constexpr Site kSegmentHeads{316, "the heads of the segment"};

// The flow rates of a segment's curve.
inline constexpr Site kFlowSteps{320, "the flow rate of a point of the segment's curve"};
inline constexpr Site kBundleFlow{321, "the flow rate of the bundle"};

// The series connection.
inline constexpr Site kSeriesRows{330, "the rows of the series connection"};
inline constexpr Site kSeriesInterpolation{331, "the head loss of an upstream pipe at a flow rate"};

// The parallel connection.
inline constexpr Site kParallelBound{340, "the head bound of the parallel connection"};
inline constexpr Site kParallelStep{341, "the head step of the parallel connection"};
inline constexpr Site kParallelFlows{342, "the flow of a pipe at a grid head loss"};
inline constexpr Site kParallelRows{343, "the rows of the parallel connection"};

// The branched diverging connection.
inline constexpr Site kDivergingBound{350, "the top head of the diverging connection"};
inline constexpr Site kDivergingStep{351, "the head step of the diverging connection"};
inline constexpr Site kDivergingFlows{352, "the flow of a branch at a grid head"};
inline constexpr Site kDivergingRows{353, "the rows of the diverging connection"};

// The branched converging connection.
inline constexpr Site kConvergingRange{360, "the head range of the converging connection"};
inline constexpr Site kConvergingStep{361, "the head step of the converging connection"};
inline constexpr Site kConvergingFlows{362, "the flow of a branch at a grid head"};
inline constexpr Site kConvergingRows{363, "the rows of the converging connection"};

// The pipeline.
inline constexpr Site kPipelineRow{370, "a row of the pipeline's curve"};

}  // namespace hydraulics::site
