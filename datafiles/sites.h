// The statements of the data file readers and writers that can raise a fault, with their fixed
// numbers in the fatal error report (200 ... 299).
#pragma once

#include "numbers/fault.h"

namespace datafiles::site {

using numbers::Site;

// The segment data file.
inline constexpr Site kSegmentOpen{210, "opening the segment data file"};
// The text is a lowercase phrase with no full stop because subjectOf joins it after a comma:
// "trub7.bas in /data (detail), reading the header record ...". It is left out when the code is
// file not found or the site number is 0.
inline constexpr Site kSegmentHeader{211, "reading the header record of the segment data file"};
inline constexpr Site kSegmentCounts{212, "reading the counts record of the segment data file"};
// The third text is a hint: explanationLine uses it, whatever the fault's code, when the program's
// own hint is empty, and only then turns to the code's hint. The 10 is the last index of L, d and
// Delta in SegmentData.
inline constexpr Site kSegmentPipes{213, "reading the pipe records of the segment data file",
                                    "a segment has at most 10 pipes"};
// The 20 is the last index of zeta and dz in SegmentData; it is plain text, so a change of those
// tables must be repeated here.
inline constexpr Site kSegmentResistances{
    214, "reading the local resistance records of the segment data file",
    "a segment has at most 20 local resistances"};
// With no hint of its own, a site falls back to the general hint of the fault's code.
inline constexpr Site kSegmentEnds{215,
                                   "reading the end-conditions record of the segment data file"};
// Writing takes the number ending in 9 in each file's ten, which leaves 216 ... 218 unused between
// the reading statements and this one.
inline constexpr Site kSegmentWrite{219, "writing the segment data file"};

// The characteristic curve file of a segment.
inline constexpr Site kCurveOpen{220, "opening the curve file"};
inline constexpr Site kCurveTitle{221, "reading the title line of the curve file"};
inline constexpr Site kCurveCount{222, "reading the interval count of the curve file"};
inline constexpr Site kCurveHeader{223, "reading the column header of the curve file"};
// Nint intervals need Nint + 1 rows, so 59 intervals fill rows 1 ... 60, up to kLastCurveRow; a
// 60th interval would need row 61, which the column tables refuse with code 9.
inline constexpr Site kCurveRows{224, "reading the point lines of the curve file",
                                 "a curve holds at most 60 rows (59 intervals)"};
inline constexpr Site kCurveElevations{225, "reading the elevation line of the curve file"};
inline constexpr Site kCurveWrite{229, "writing the curve file"};

// The section curve file.
inline constexpr Site kSectionOpen{230, "opening the section file"};
inline constexpr Site kSectionFirst{231, "reading the first line of the section file"};
// Unlike the other curve groups, this one has no site for an interval count between the first line
// and the column header.
inline constexpr Site kSectionHeader{232, "reading the column header of the section file"};
inline constexpr Site kSectionRows{233, "reading the rows of the section file",
                                   "a curve holds at most 60 rows (59 intervals)"};
inline constexpr Site kSectionTail{234, "reading the closing lines of the section file"};
inline constexpr Site kSectionWrite{239, "writing the section file"};

// The connection segment curve file.
inline constexpr Site kConnectionOpen{240, "opening the connection segment file"};
inline constexpr Site kConnectionFirst{241,
                                       "reading the first line of the connection segment file"};
inline constexpr Site kConnectionCount{242,
                                       "reading the interval count of the connection segment file"};
inline constexpr Site kConnectionHeader{243,
                                        "reading the column header of the connection segment file"};
// The row limit is spelled out in four groups and not derived from kLastCurveRow, so a new table
// size means changing all four texts.
inline constexpr Site kConnectionRows{244, "reading the rows of the connection segment file",
                                      "a curve holds at most 60 rows (59 intervals)"};
inline constexpr Site kConnectionClosing{245,
                                         "reading the closing line of the connection segment file"};
inline constexpr Site kConnectionWrite{249, "writing the connection segment file"};

// The pipeline curve file.
inline constexpr Site kPipelineOpen{250, "opening the pipeline curve file"};
inline constexpr Site kPipelineFirst{251, "reading the first line of the pipeline curve file"};
inline constexpr Site kPipelineCount{252, "reading the interval count of the pipeline curve file"};
inline constexpr Site kPipelineHeader{253, "reading the column header of the pipeline curve file"};
inline constexpr Site kPipelineRows{254, "reading the rows of the pipeline curve file",
                                    "a curve holds at most 60 rows (59 intervals)"};
inline constexpr Site kPipelineLast{255, "reading the last line of the pipeline curve file"};
// One site covers the whole writing of a file, so its number tells which file failed but not which
// line.
inline constexpr Site kPipelineWrite{259, "writing the pipeline curve file"};

// The pump point file (read without faults: its reader returns what is wrong in words).
inline constexpr Site kPumpPointsWrite{269, "writing the pump point file"};

}  // namespace datafiles::site
