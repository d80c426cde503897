/*
 * Passes text and bytes through unchanged in both directions; only cp866Of refuses, giving -1 from
 * 128 up.
 */
#include "console/cp866.h"

namespace console {
std::string cp866(std::string_view utf8) { return std::string(utf8); }
std::string toUtf8(std::string_view b) { return std::string(b); }
char32_t unicodeOf(unsigned char b) { return b; }
int cp866Of(char32_t u) { return u < 128 ? static_cast<int>(u) : -1; }
int Utf8Decoder::feed(unsigned char byte) { return byte; }
}  // namespace console
