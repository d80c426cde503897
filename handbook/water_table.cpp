// Prints the suite's water at every whole degree of 0 ... 99 °C, for the comparison with an
// independent implementation of the same formulations: one line a degree, the temperature (°C),
// the density (kg/m³), the dynamic viscosity (Pa s), the kinematic viscosity (m²/s) and the
// vapour pressure (Pa), each with 17 significant digits.
#include <cstdio>

#include "handbook/water.h"

int main() {
  for (int t = 0; t <= 99; ++t) {
    const handbook::Water w = handbook::waterAt(t);
    std::printf("%d %.17Lg %.17Lg %.17Lg %.17Lg\n", t, w.density, w.dynamicViscosity,
                w.kinematicViscosity, w.vapourPressure);
  }
  return 0;
}
