// The section files of the pipeline and its curve file.
#include "calculation/netcurve.h"

#include "calculation/stops.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"

namespace calculation {

int sectionsLoaded(std::int16_t Nuch) { return Nuch <= 2 ? 2 : Nuch >= kMostSections ? 4 : 3; }

datafiles::Curve loadSection(int k, const DataFolder& folder) {
  return datafiles::readSectionFile(folder.reading(datafiles::sectionFileName(k)),
                                    datafiles::SectionTail::kSkip, nullptr, folder.batch());
}

void savePipelineCurve(datafiles::Curve& curve, std::int16_t Nuch, DataFolder& folder) {
  curve.number = Nuch;
  datafiles::writePipelineFile(folder.writing(datafiles::kPipelineFileName), curve, folder.batch());
}

}  // namespace calculation
