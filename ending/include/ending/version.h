// The version of the suite, which every program prints for --version.
#pragma once

namespace ending {

// The version of the suite ("2.0.0"), the project's version in the build.
const char* suiteVersion();

}  // namespace ending
