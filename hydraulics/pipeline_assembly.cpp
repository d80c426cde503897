// The interval search over a section's curve and the required head of the pipeline row by row.
#include "hydraulics/pipeline_assembly.h"

#include "numbers/fault.h"
#include "sites.h"

namespace hydraulics {

namespace {

// The lower row j of the interval of the section's curve that holds Q, or 0 when the search is
// exhausted.
int intervalOf(const datafiles::Curve& section, float Q, std::int16_t Nint) {
  int j = 1;
  while (Q >= section.Q(j + 1)) {
    j = j + 1;
    if (j > Nint + 2) return 0;
  }
  return j;
}

}  // namespace

bool beyondSection(const datafiles::Curve& section, float Q, std::int16_t Nint) {
  // The last row itself lies on the curve: a flow rate equal to it takes its head loss as it
  // stands (sections computed with the same largest flow rate end there together).
  return intervalOf(section, Q, Nint) == 0 && Q != section.Q(Nint + 1);
}

std::optional<float> headLossAt(const datafiles::Curve& section, float Q, std::int16_t Nint) {
  const int j = intervalOf(section, Q, Nint);
  if (j == 0) {
    if (Q == section.Q(Nint + 1)) return section.Hw(Nint + 1);
    return std::nullopt;
  }
  const long double rise = static_cast<long double>(section.Hw(j + 1)) - section.Hw(j);
  const long double run = static_cast<long double>(section.Q(j + 1)) - section.Q(j);
  return numbers::toReal(numbers::checkedDivide(rise, run) *
                             (static_cast<long double>(Q) - section.Q(j)) +
                         section.Hw(j));
}

void assembleRow(const Sections& sections, std::int16_t Nuch, std::int16_t Nint, float Za, float Zb,
                 int I, datafiles::Curve& pipeline) {
  const numbers::At at(site::kPipelineRow);
  const datafiles::Curve& first = sections[0];
  pipeline.Q(I) = first.Q(I);
  const float Q = pipeline.Q(I);
  const long double dZ = static_cast<long double>(Zb) - Za;  // elevation difference Zb - Za

  const std::optional<float> w2 = headLossAt(sections[1], Q, Nint);
  if (!w2) {
    pipeline.Hpotr(I) = 0;
    return;
  }
  if (Nuch <= 2) {
    pipeline.Hpotr(I) = numbers::toReal((*w2 + static_cast<long double>(first.Hpotr(I))) + dZ);
    pipeline.Hrasp(I) = numbers::toReal((static_cast<long double>(first.Hrasp(I)) - *w2) +
                                        (static_cast<long double>(Za) - Zb));
    return;
  }

  const std::optional<float> w3 = headLossAt(sections[2], Q, Nint);
  if (!w3) {
    pipeline.Hpotr(I) = 0;
    return;
  }
  pipeline.Hpotr(I) =
      numbers::toReal(((*w2 + static_cast<long double>(first.Hpotr(I))) + *w3) + dZ);
  if (Nuch > 3) {
    const std::optional<float> w4 = headLossAt(sections[3], Q, Nint);
    if (!w4) {
      pipeline.Hpotr(I) = 0;
      return;
    }
    pipeline.Hpotr(I) = numbers::toReal(*w4 + static_cast<long double>(pipeline.Hpotr(I)));
  }
}

datafiles::Curve assemblePipeline(const Sections& sections, std::int16_t Nuch, std::int16_t Nint,
                                  float Za, float Zb, PipelineRowObserver* observer) {
  datafiles::Curve pipeline;
  for (int I = 1; I <= Nint + 1; ++I) {
    assembleRow(sections, Nuch, Nint, Za, Zb, I, pipeline);
    if (observer != nullptr) observer->row(pipeline, I);
  }
  pipeline.Nint = Nint;
  return pipeline;
}

}  // namespace hydraulics
