// Fittings by name with their counts, turned into the local resistances that segdata takes: a
// loss coefficient and the diameter behind it. Fittings of one kind at one diameter are one
// resistance, their coefficients added (a count multiplies it).
#pragma once

#include <string>
#include <vector>

#include "handbook/answer_text.h"
#include "handbook/named_table.h"

namespace handbook {

// A fitting as a description names it.
struct FittingUse {
  std::string kind;  // a name of the fittings table
  long double count = 1;
  Answer diameter;  // mm, as the dialogue is given it
  int line = 0;     // where it stands, kept with the resistance it joins
  int column = 0;
};

// One resistance made of fittings: its coefficient and diameter as the dialogue is given them,
// and what it was made of: "6 × bend 90 at 150 mm: ζ = 1.8".
struct FittingResistance {
  Answer zeta;
  Answer diameter;
  std::string shown;
  int line = 0;  // of the first fitting of the resistance
  int column = 0;
};

// The resistances of `uses`, one for each kind (as the table names it) at each diameter (as
// stored, a single-precision value), in the order of their first fitting; the coefficient is the
// kind's coefficient times the sum of the counts. A kind not in `table` is a LookupError that
// names the nearest kinds.
std::vector<FittingResistance> fittingResistances(const std::vector<FittingUse>& uses,
                                                  const NamedTable& table);

}  // namespace handbook
