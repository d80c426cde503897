// The version of the suite, given by the build.
#include "ending/version.h"

namespace ending {

const char* suiteVersion() { return SUITE_VERSION; }

}  // namespace ending
