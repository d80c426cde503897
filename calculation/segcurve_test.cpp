// segcurve's note on a viscosity that no liquid has: which answers it is made for.
#include "calculation/segcurve.h"

#include <gtest/gtest.h>

namespace calculation {
namespace {

// Only a positive viscosity below 0.0001 St is noted: water's 0.000001 m²/s typed as stokes, say;
// zero and negative values end in the model's faults instead, and real liquids pass.
TEST(ViscosityNote, OnlyForAPositiveViscosityBelowAnyLiquids) {
  EXPECT_EQ(viscosityNote(0.000001f).value_or(""),
            "the viscosity 1e-06 St is far below any liquid's (water: 0.01 St); it is asked in "
            "stokes (1 St = 1E-4 m2/s), and a value in m2/s gives head losses that are too low");
  EXPECT_TRUE(viscosityNote(0.00009f).has_value());
  for (const float stokes : {0.0001f, 0.01f, 0.0f, -0.000001f, 5.0f})
    EXPECT_FALSE(viscosityNote(stokes).has_value()) << stokes;
}

}  // namespace
}  // namespace calculation
