// The title of a picture: its check as UTF-8, its width and its lines.
#include "svg_title.h"

#include <cstdio>
#include <string>

namespace curveplot {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One character decoded from the start of the bytes: its code point and length, or valid false
// (and length 1) for a byte that starts no well-formed sequence (overlong forms, surrogates and
// code points beyond U+10FFFF are none).
struct Decoded {
  char32_t code = 0;
  std::size_t length = 1;
  bool valid = false;
};

Decoded decodeOne(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) return {b0, 1, true};
  std::size_t n = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  char32_t code = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    code = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    code = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;  // overlong below
    if (b0 == 0xED) hi = 0x9F;  // the surrogates above
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    code = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;  // overlong below
    if (b0 == 0xF4) hi = 0x8F;  // beyond U+10FFFF above
  } else {
    return {};
  }
  if (at + n > s.size()) return {};
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned char b = byte(i);
    if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return {};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, n, true};
}

// Whether XML text can hold the character (the controls below U+0020 become blanks anyway).
bool xmlCharacter(char32_t c) { return c != 0xFFFE && c != 0xFFFF; }

// The characters of the text, each invalid byte and each character XML cannot hold as U+FFFD.
std::u32string decode(std::string_view s) {
  std::u32string out;
  for (std::size_t at = 0; at < s.size();) {
    const Decoded d = decodeOne(s, at);
    out += d.valid && xmlCharacter(d.code) ? d.code : kReplacement;
    at += d.length;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encode(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

// A blank between the title's words: the ASCII blank, the controls and DEL.
bool blank(char32_t c) { return c <= 0x20 || c == 0x7F; }

bool among(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// The width of a character in em of DejaVu Sans Bold, by the widest of its class.
double widthEm(char32_t c) {
  if (blank(c)) return 0.4;
  if (c < 0x7F) {
    if (among(c, U"'ijl,./:;IJ\\|")) return 0.4;
    if (among(c, U"-f!()[]_`rt\"*")) return 0.55;
    if (among(c, U"#+<=>DGHNU^~ABKRVX&OQ")) return 0.9;
    if (among(c, U"w@Mm%")) return 1.05;
    if (c == U'W') return 1.15;
    return 0.75;
  }
  if (c == U'ё' || (c >= U'а' && c <= U'я')) {
    if (among(c, U"дмъы")) return 0.95;
    if (among(c, U"жфю")) return 1.0;
    if (among(c, U"шщ")) return 1.15;
    return 0.75;
  }
  if (c == U'Ё' || (c >= U'А' && c <= U'Я')) {
    if (among(c, U"ЦЪ")) return 0.95;
    if (among(c, U"МФ")) return 1.0;
    if (c == U'Ы') return 1.05;
    if (among(c, U"ЮЖШ")) return 1.25;
    if (c == U'Щ') return 1.35;
    return 0.9;
  }
  return 1.25;
}

double widthEm(std::u32string_view s) {
  double w = 0;
  for (char32_t c : s) w += widthEm(c);
  return w;
}

}  // namespace

std::optional<std::string> unusableTitle(std::string_view text) {
  bool anyWord = false;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = decodeOne(text, at);
    char what[96];
    if (!d.valid) {
      std::snprintf(what, sizeof what, "the title is not UTF-8 text (byte 0x%02X at byte %zu)",
                    static_cast<unsigned char>(text[at]), at + 1);
      return std::string(what);
    }
    if (!xmlCharacter(d.code)) {
      std::snprintf(what, sizeof what,
                    "the title holds U+%04X (at byte %zu), which is no character",
                    static_cast<unsigned>(d.code), at + 1);
      return std::string(what);
    }
    anyWord = anyWord || !blank(d.code);
    at += d.length;
  }
  if (!anyWord) return std::string("the title is empty");
  return std::nullopt;
}

std::string cleanTitle(std::string_view text) { return encode(decode(text)); }

double titleWidthEm(std::string_view utf8) { return widthEm(decode(utf8)); }

std::vector<std::string> titleLines(std::string_view text, double lineEm, int mostLines) {
  const std::u32string all = decode(text);
  std::vector<std::u32string> words;
  for (std::size_t i = 0; i < all.size();) {
    while (i < all.size() && blank(all[i])) ++i;
    std::size_t j = i;
    while (j < all.size() && !blank(all[j])) ++j;
    if (j > i) words.push_back(all.substr(i, j - i));
    i = j;
  }
  const std::size_t most = static_cast<std::size_t>(mostLines < 1 ? 1 : mostLines);
  std::vector<std::u32string> lines;
  std::size_t next = 0;  // the first word (or the rest of a broken word) not yet laid out
  std::u32string line;
  double used = 0;
  bool midWord = false;  // the line ends inside a word broken for its width
  while (next < words.size()) {
    const std::u32string& word = words[next];
    const double w = widthEm(word);
    if (line.empty() && w > lineEm) {
      // A word wider than a line: as many of its characters as fit (one at least), the rest on
      // the next line.
      std::size_t k = 0;
      double part = 0;
      while (k < word.size() && (k == 0 || part + widthEm(word[k]) <= lineEm))
        part += widthEm(word[k++]);
      line = word.substr(0, k);
      midWord = k < word.size();
      if (midWord)
        words[next] = word.substr(k);
      else
        ++next;
    } else if (line.empty() || used + widthEm(U' ') + w <= lineEm) {
      used += (line.empty() ? 0 : widthEm(U' ')) + w;
      if (!line.empty()) line += U' ';
      line += word;
      ++next;
      continue;
    } else {
      midWord = false;
    }
    // The line is full.
    if (next < words.size() && lines.size() + 1 == most) {
      // The last line and the start of what follows, cut so that "…" fits after it.
      if (!midWord) line += U' ';
      line += words[next];
      while (!line.empty() && widthEm(line) + widthEm(U'…') > lineEm) line.pop_back();
      while (!line.empty() && blank(line.back())) line.pop_back();
      line += U'…';
      break;
    }
    lines.push_back(std::move(line));
    line.clear();
    used = 0;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  std::vector<std::string> out;
  for (const std::u32string& l : lines) out.push_back(encode(l));
  return out;
}

}  // namespace curveplot
