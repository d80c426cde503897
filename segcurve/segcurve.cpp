#include "segcurve/segcurve.h"

namespace segcurve {

void run(console::Console& /*con*/) {}

}  // namespace segcurve
