// The required head of a complex pipeline: the sections of the main line laid one after another.
// Section 1 sets the flow rates; at each of its rows the head losses of sections 2 ... 4 at the
// same flow rate, found by an interval search with linear interpolation, and the elevation
// difference of the two end nodes are added to section 1's required head. netcurve computes one
// row, shows it, then the next: the one loop of the rows (assemblePipeline) tells each row as soon
// as it is computed, and the program pipeline drives the same loop without showing any.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "datafiles/curve.h"

namespace hydraulics {

// The loaded sections of the main line: sections[0] is section 1.
using Sections = std::array<datafiles::Curve, 4>;

// Head loss of a section at flow rate Q. The interval search starts at j = 1 and moves up while Q
// is at or above the section's flow rate at row j + 1; once j exceeds Nint + 2 the search is
// exhausted: Q lies at or beyond the end of the section's curve. A Q equal to the flow rate of row
// Nint + 1 then takes that row's head loss Hw(Nint + 1) as it stands; beyond it the result is
// empty. Otherwise the head loss is
// interpolated between rows j and j + 1 as (Hw(j+1) - Hw(j)) / (Q(j+1) - Q(j)) * (Q - Q(j)) +
// Hw(j), stored as a real. Equal flow rates at rows j and j + 1 are a division by zero (code 11);
// an exhausted search with Nint above 57 reads beyond the tables (code 9).
std::optional<float> headLossAt(const datafiles::Curve& section, float Q, std::int16_t Nint);

// Whether the flow rate Q lies beyond the end of the section's curve: where headLossAt is empty,
// and the pipeline's row is left 0. Never interpolates, so never divides.
bool beyondSection(const datafiles::Curve& section, float Q, std::int16_t Nint);

// Computes row I of the pipeline curve from the sections loaded. With Nuch 2 or less: Q from
// section 1; Hpotr = (w2 + Hpotr1) + (Zb - Za) and Hrasp = (Hrasp1 - w2) + (Za - Zb), with w2 the
// head loss of section 2; both stay 0 when section 2's search is exhausted. With Nuch 3 or 4:
// Hpotr = ((w2 + Hpotr1) + w3) + (Zb - Za), plus w4 for Nuch 4, and 0 when any of these searches
// is exhausted; Hrasp is not computed. Hw is never set.
void assembleRow(const Sections& sections, std::int16_t Nuch, std::int16_t Nint, float Za, float Zb,
                 int I, datafiles::Curve& pipeline);

// Told of each row of the pipeline's curve as soon as it is computed, before the next one.
class PipelineRowObserver {
 public:
  virtual ~PipelineRowObserver() = default;
  virtual void row(const datafiles::Curve& pipeline, int I) = 0;
};

// The pipeline's curve: rows I = 1 ... Nint + 1 in turn by assembleRow, each told to the observer,
// and Nint. The other fields of the curve stay empty.
datafiles::Curve assemblePipeline(const Sections& sections, std::int16_t Nuch, std::int16_t Nint,
                                  float Za, float Zb, PipelineRowObserver* observer = nullptr);

}  // namespace hydraulics
