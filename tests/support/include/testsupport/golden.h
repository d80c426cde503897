// The golden files of the tests: exact bytes made once by the programs, checked by hand and kept
// under tests/golden/ (chain/ for the files of the worked chain, joincurve/ for the small
// hand-made curves of the connections). Every test finds them the same way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "testsupport/temp_dir.h"

namespace testsupport {

// The path of a golden file, given relative to tests/golden ("chain/trub4.bas").
inline std::filesystem::path golden(std::string_view relative) {
  return std::filesystem::path(SUITE_GOLDEN_DIR) / relative;
}

// The bytes of a golden file.
inline std::string goldenBytes(std::string_view relative) { return readBytes(golden(relative)); }

// Copies a golden file into the current folder under the given name.
inline void useGolden(std::string_view relative, const std::string& as) {
  std::filesystem::copy_file(golden(relative), as,
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace testsupport
