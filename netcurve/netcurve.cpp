#include "netcurve/netcurve.h"

namespace netcurve {

void run(console::Console& /*con*/) {}

}  // namespace netcurve
