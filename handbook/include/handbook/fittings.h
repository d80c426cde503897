// Fittings by name with their counts, turned into the local resistances that segdata takes: a
// loss coefficient and the diameter behind it. Fittings of one kind at one diameter are one
// resistance, their coefficients added (a count multiplies it).
//
// The fittings table gives most coefficients as K = n fT (the method of Crane's Technical Paper
// No. 410): n a multiple of the fitting's kind, fT the friction factor of clean commercial steel
// pipe in full turbulence at the pipe's size, so that a bend costs more in a small pipe than in a
// large one. Entrances and exits have coefficients of their own.
#pragma once

#include <string>
#include <vector>

#include "handbook/answer_text.h"
#include "handbook/named_table.h"

namespace handbook {

// fT for a pipe of inside diameter `millimetres`: that of the nominal size of Crane's table
// nearest in ratio (15 mm: 0.027, 20: 0.025, 25: 0.023, 32: 0.022, 40: 0.021, 50: 0.019,
// 65 ... 80: 0.018, 100: 0.017, 125: 0.016, 150: 0.015, 200 ... 250: 0.014, 300 ... 400: 0.013,
// 450 ... 600: 0.012; beyond the table's ends its last value).
long double frictionFactorOfSize(long double millimetres);

// A fitting as a description names it.
struct FittingUse {
  std::string kind;  // a name of the fittings table
  long double count = 1;
  Answer diameter;  // mm, as the dialogue is given it
  int line = 0;     // where it stands, kept with the resistance it joins
  int column = 0;
};

// One resistance made of fittings: its coefficient and diameter as the dialogue is given them,
// and what it was made of: "6 × bend 90 at 150 mm: ζ = 1.8 (20 fT, fT = 0.015)".
struct FittingResistance {
  Answer zeta;
  Answer diameter;
  std::string shown;
  int line = 0;  // of the first fitting of the resistance
  int column = 0;
};

// The resistances of `uses`, one for each kind (as the table names it) at each diameter (as
// stored, a single-precision value), in the order of their first fitting; the coefficient is the
// kind's coefficient (n fT at the diameter, where the table gives n) times the sum of the counts.
// A kind not in `table` is a LookupError that names the nearest kinds.
std::vector<FittingResistance> fittingResistances(const std::vector<FittingUse>& uses,
                                                  const NamedTable& table);

}  // namespace handbook
