// The section files of the pipeline and its curve file.
#include "calculation/netcurve.h"

#include <algorithm>

#include "calculation/shown.h"
#include "calculation/stops.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"

namespace calculation {

// Finds where the pipeline's curve runs past the curve of a later section, puts that into words
// for the user, and loads and saves the files concerned. rowsBeyondSections gives one entry for
// each short section; sectionBeyondRow searches these entries and rowsBeyondNote words one of
// them. Sections and rows are numbered from 1, while the array of sections starts at 0. The
// section count is forced into 2 ... 4 here, so a count of 1 still looks at section 2.
int sectionsLoaded(std::int16_t Nuch) { return Nuch <= 2 ? 2 : Nuch >= kMostSections ? 4 : 3; }

datafiles::Curve loadSection(int k, const DataFolder& folder) {
  return datafiles::readSectionFile(folder.reading(datafiles::sectionFileName(k)),
                                    datafiles::SectionTail::kSkip, nullptr, folder.batch());
}

// Checks each row's flow rate against every section from 2 on. With rows of 0.5 l/s up to 10 l/s
// and a section ending at 8 l/s, row 17 (8 l/s) is still covered and rows 18 ... 21 are listed.
std::vector<RowsBeyond> rowsBeyondSections(const hydraulics::Sections& sections, std::int16_t Nuch,
                                           std::int16_t Nint, const datafiles::Curve& pipeline) {
  std::vector<RowsBeyond> beyond;
  for (int k = 2; k <= sectionsLoaded(Nuch); ++k) {
    const datafiles::Curve& section = sections[static_cast<std::size_t>(k - 1)];
    RowsBeyond b{k, {}, section.Q(Nint + 1)};
    for (int I = 1; I <= Nint + 1; ++I)
      if (hydraulics::beyondSection(section, pipeline.Q(I), Nint)) b.rows.push_back(I);
    // A section without such rows gets no entry, so rowsBeyondNote can take the first row of an
    // entry made here.
    if (!b.rows.empty()) beyond.push_back(std::move(b));
  }
  return beyond;
}

// The entries stand in section order, so a row beyond sections 2 and 3 gives 2; 0 means that no
// section is too short for it.
int sectionBeyondRow(const std::vector<RowsBeyond>& beyond, int I) {
  for (const RowsBeyond& b : beyond)
    if (std::find(b.rows.begin(), b.rows.end(), I) != b.rows.end()) return b.section;
  return 0;
}

std::string rowsBeyondNote(const RowsBeyond& beyond, const datafiles::Curve& pipeline,
                           std::int16_t Nuch) {
  // Needs at least one row in the entry. The loop below compares all of them, so the flow rates
  // need not rise with the row number.
  float lowest = pipeline.Q(beyond.rows.front());
  float highest = lowest;
  for (const int I : beyond.rows) {
    lowest = std::min(lowest, pipeline.Q(I));
    highest = std::max(highest, pipeline.Q(I));
  }
  const std::string k = std::to_string(beyond.section);
  const std::string flows =
      lowest == highest ? shown(lowest) : shown(lowest) + " ... " + shown(highest);
  const bool one = beyond.rows.size() == 1;
  return shownRows(beyond.rows) + " of " + datafiles::kPipelineFileName + " (" + flows + " l/s) " +
         (one ? "lies" : "lie") + " beyond the curve of section " + k + ", which ends at " +
         shown(beyond.lastFlow) + " l/s: " + (one ? "its " : "their ") +
         (Nuch <= 2 ? "Hpotr and Hrasp of 0 are not computed heads"
          : one     ? "Hpotr of 0 is not a computed head"
                    : "Hpotr of 0 are not computed heads") +
         "; compute section " + k + "'s segments with a largest flow rate of at least " +
         shown(highest) + " l/s";
}

std::vector<std::string> sectionsWithoutHeadLoss(const hydraulics::Sections& sections,
                                                 std::int16_t Nuch, std::int16_t Nint) {
  std::vector<std::string> notes;
  for (int k = 2; k <= sectionsLoaded(Nuch); ++k) {
    const datafiles::Curve& section = sections[static_cast<std::size_t>(k - 1)];
    bool noLoss = true;
    for (int i = 1; i <= Nint + 1 && noLoss; ++i) noLoss = section.Hw(i) == 0;
    // Equal first and last flow rates mean a curve of one point, whose zero losses do not point to
    // a branched connection.
    if (noLoss && section.Q(Nint + 1) != section.Q(1))
      notes.push_back("section " + std::to_string(k) +
                      " has a head loss of 0 in every row (a branched connection keeps its curve "
                      "in Hpotr or Hrasp): netcurve adds no head loss for it");
  }
  return notes;
}

void savePipelineCurve(datafiles::Curve& curve, std::int16_t Nuch, DataFolder& folder) {
  // Changes the caller's curve too, before it is written.
  curve.number = Nuch;
  datafiles::writePipelineFile(folder.writing(datafiles::kPipelineFileName), curve, folder.batch());
}

}  // namespace calculation
