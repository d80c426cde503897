// The CP866 code page and its conversion from and to UTF-8: the Cyrillic letters, the box
// drawing characters and the signs of the upper half, the control codes and ASCII of the lower.
#include "numbers/cp866.h"

#include <array>

namespace numbers {

namespace {

// Unicode characters of the bytes 0x80 ... 0xFF.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0x80 А ... З
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0x88 И ... П
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0x90 Р ... Ч
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0x98 Ш ... Я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xA0 а ... з
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xA8 и ... п
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0 shades, box drawing
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8 ... blocks
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xE0 р ... ч
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xE8 ш ... я
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // 0xF0 Ё ё Є є Ї ї Ў ў
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // 0xF8 ° ∙ · √ № ¤ ■ nbsp
};

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Number of continuation bytes announced by a lead byte, or -1 for a byte that cannot lead
// (continuation bytes, the overlong leads 0xC0 and 0xC1, and leads beyond U+10FFFF).
int continuationsOf(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// Whether the first continuation byte after a lead byte keeps the sequence well formed: no
// overlong form, no surrogate, nothing beyond U+10FFFF.
bool firstContinuationFits(unsigned char lead, unsigned char b) {
  if (!isContinuation(b)) return false;
  switch (lead) {
    case 0xE0:
      return b >= 0xA0;
    case 0xED:
      return b <= 0x9F;
    case 0xF0:
      return b >= 0x90;
    case 0xF4:
      return b <= 0x8F;
    default:
      return true;
  }
}

char32_t leadBits(unsigned char lead) {
  if (lead >= 0xF0) return lead & 0x07;
  if (lead >= 0xE0) return lead & 0x0F;
  return lead & 0x1F;
}

char cp866OrQuestion(char32_t u) {
  const int b = cp866Of(u);
  return static_cast<char>(b < 0 ? '?' : b);
}

void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
}

}  // namespace

char32_t unicodeOf(unsigned char b) {
  return b < 0x80 ? char32_t{b} : char32_t{kUpperHalf[b - 0x80]};
}

int cp866Of(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == u) return static_cast<int>(0x80 + i);
  return -1;
}

std::string cp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int more = continuationsOf(lead);
    if (more == 0) {
      out.push_back(static_cast<char>(lead));
      ++i;
      continue;
    }
    if (more < 0) {  // a stray continuation byte or an impossible lead
      out.push_back('?');
      ++i;
      continue;
    }
    // A well-formed sequence becomes one character; a broken one becomes one '?' for its
    // lead byte and the continuation bytes that still fitted, and decoding resumes after them.
    char32_t code = leadBits(lead);
    std::size_t j = i + 1;
    int got = 0;
    while (got < more && j < utf8.size()) {
      const auto b = static_cast<unsigned char>(utf8[j]);
      if (got == 0 ? !firstContinuationFits(lead, b) : !isContinuation(b)) break;
      code = (code << 6) | (b & 0x3F);
      ++got;
      ++j;
    }
    out.push_back(got == more ? cp866OrQuestion(code) : '?');
    i = j;
  }
  return out;
}

std::string toUtf8(std::string_view cp866Bytes) {
  std::string out;
  out.reserve(cp866Bytes.size() * 2);
  for (char c : cp866Bytes) appendUtf8(out, unicodeOf(static_cast<unsigned char>(c)));
  return out;
}

// State between calls: pending_ == 0 waits for a new character; pending_ < 0 means a lead byte
// (kept in code_) waits for its first continuation byte, -pending_ of them still to come;
// pending_ > 0 counts the continuation bytes still to come after the first.
int Utf8Decoder::feed(unsigned char byte) {
  if (pending_ != 0 && !isContinuation(byte)) {
    // The sequence was cut short. A key typed next is never lost: a single-byte character is
    // returned as it is, and a new lead byte reports the broken sequence as '?' and starts anew.
    pending_ = 0;
    code_ = 0;
    const int more = continuationsOf(byte);
    if (more == 0) return byte;
    if (more < 0) return '?';
    code_ = byte;
    pending_ = -more;
    return '?';
  }
  if (pending_ == 0) {
    const int more = continuationsOf(byte);
    if (more == 0) return byte;
    if (more < 0) return '?';
    code_ = byte;
    pending_ = -more;
    return -1;
  }
  if (pending_ < 0) {
    const auto lead = static_cast<unsigned char>(code_);
    if (!firstContinuationFits(lead, byte)) {
      pending_ = 0;
      code_ = 0;
      return '?';
    }
    code_ = (leadBits(lead) << 6) | (byte & 0x3F);
    pending_ = -pending_ - 1;
  } else {
    code_ = (code_ << 6) | (byte & 0x3F);
    --pending_;
  }
  if (pending_ > 0) return -1;
  const char32_t done = code_;
  code_ = 0;
  const int b = cp866Of(done);
  return b < 0 ? '?' : b;
}

}  // namespace numbers
