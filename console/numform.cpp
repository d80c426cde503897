/*
 * Formatting ignores the number and returns fixed text or the pattern; parsing reads its text.
 */
#include "console/numform.h"

#include <cstdlib>

namespace console {
std::string numberForm(long double) { return " 0 "; }
std::string formatField(std::string_view pattern, long double) { return std::string(pattern); }
std::string formatFieldForFile(std::string_view pattern, long double) { return std::string(pattern); }
// strtold needs a terminated string, hence the copy.
long double parseNumber(std::string_view text) { return std::strtold(std::string(text).c_str(), nullptr); }
}  // namespace console
