#include "datafiles/section_file.h"

namespace datafiles {
void writeSectionFile(const std::string&, std::int16_t, std::int16_t, std::int16_t,
                      const std::vector<CurvePoint>&, const std::string&) {}
void writeConnectionSegmentFile(const std::string&, std::int16_t, std::int16_t,
                                const std::vector<CurvePoint>&, std::int16_t) {}
void writePipelineFile(const std::string&, std::int16_t, std::int16_t, const std::vector<CurvePoint>&) {}
SectionCurve readSectionFile(const std::string&) { return {}; }
}  // namespace datafiles
