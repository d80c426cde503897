// The CP866 code page: the programs' texts, the screen cells and the data files are CP866 bytes,
// one byte a character; the source holds its texts as UTF-8 and converts them once with cp866().
#pragma once

#include <string>
#include <string_view>

namespace numbers {

// UTF-8 text to CP866 bytes. Characters that CP866 lacks become '?'; invalid UTF-8 bytes too.
std::string cp866(std::string_view utf8);

// CP866 bytes to UTF-8 text (every byte has a character; 0 ... 31 and 127 map to themselves).
std::string toUtf8(std::string_view cp866Bytes);

// The Unicode character of one CP866 byte.
char32_t unicodeOf(unsigned char cp866Byte);

// The CP866 byte of a Unicode character, or -1 when CP866 has none.
int cp866Of(char32_t unicode);

// Decodes UTF-8 incrementally (keyboard bytes arrive one at a time). feed() returns the CP866 byte
// of a completed character, -1 while a sequence is incomplete, and '?' for an invalid sequence or a
// character that CP866 lacks.
class Utf8Decoder {
 public:
  int feed(unsigned char byte);

 private:
  char32_t code_ = 0;
  int pending_ = 0;
};

}  // namespace numbers
