#include "segdata/segdata.h"

namespace segdata {

void run(console::Console& /*con*/) {}

}  // namespace segdata
