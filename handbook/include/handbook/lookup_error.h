// The one error of the handbook: a value that cannot be looked up or converted, or a table that
// cannot be read, with a message that says why in the user's terms.
#pragma once

#include <stdexcept>
#include <string>

namespace handbook {

// Why a look-up failed: "unknown unit 'psi' for a pressure; known: Pa, kPa, MPa, bar, kgf/cm2".
// The caller adds where the value stands.
class LookupError : public std::runtime_error {
 public:
  explicit LookupError(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace handbook
