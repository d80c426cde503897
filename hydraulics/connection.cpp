// What the connections share.
#include "hydraulics/connection.h"

#include <cmath>

namespace hydraulics {

bool needsManualBound(float Hmin) { return std::fabs(static_cast<long double>(Hmin)) <= 0.01; }

}  // namespace hydraulics
