#include "joincurve/joincurve.h"

namespace joincurve {

void run(console::Console& /*con*/) {}

}  // namespace joincurve
