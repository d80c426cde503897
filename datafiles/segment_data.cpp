/*
 * Forms a segment's file name from its number alone, so 4 gives trub4.bas.
 */
#include "datafiles/segment_data.h"

namespace datafiles {
std::string segmentFileName(int n) { return "trub" + std::to_string(n) + ".bas"; }
void writeSegmentFile(const std::string&, const SegmentData&) {}
SegmentData readSegmentFile(const std::string&, SegmentReadObserver*) { return {}; }
}  // namespace datafiles
