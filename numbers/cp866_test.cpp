// The CP866 code page: the byte table, the conversions from and to UTF-8 and the incremental
// decoding of keyboard bytes.
#include "numbers/cp866.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace numbers {
namespace {

struct CodeCase {
  const char* utf8;
  int byte;
};

// Letters, box drawing and signs of the upper half sit at their CP866 bytes.
TEST(Cp866, CharactersAtTheirBytes) {
  const CodeCase cases[] = {
      {"А", 0x80}, {"П", 0x8F}, {"Р", 0x90},      {"Я", 0x9F}, {"а", 0xA0}, {"п", 0xAF},
      {"░", 0xB0}, {"│", 0xB3}, {"║", 0xBA},      {"┐", 0xBF}, {"└", 0xC0}, {"─", 0xC4},
      {"┼", 0xC5}, {"═", 0xCD}, {"╬", 0xCE},      {"┘", 0xD9}, {"┌", 0xDA}, {"█", 0xDB},
      {"▀", 0xDF}, {"р", 0xE0}, {"я", 0xEF},      {"Ё", 0xF0}, {"ё", 0xF1}, {"Є", 0xF2},
      {"ў", 0xF7}, {"°", 0xF8}, {"∙", 0xF9},      {"·", 0xFA}, {"√", 0xFB}, {"№", 0xFC},
      {"¤", 0xFD}, {"■", 0xFE}, {"\u00A0", 0xFF}, {"A", 'A'},  {"p", 0x70}, {"\x7f", 0x7F},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(cp866(c.utf8), std::string(1, static_cast<char>(c.byte))) << c.utf8;
    EXPECT_EQ(toUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.utf8;
  }
}

// Every one of the 256 bytes has its own character and comes back from it.
TEST(Cp866, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(cp866Of(unicodeOf(byte)), b);
    EXPECT_EQ(cp866(toUtf8(std::string(1, static_cast<char>(b)))),
              std::string(1, static_cast<char>(b)));
    if (b < 0x80) {
      EXPECT_EQ(unicodeOf(byte), static_cast<char32_t>(b));
    }
  }
}

// A text with Latin letters inside Cyrillic words keeps them Latin (golden bytes).
TEST(Cp866, MixedTextGoldenBytes) {
  EXPECT_EQ(cp866("Данные по отpезку тpубопpовода N ="),
            "\x84\xA0\xAD\xAD\xEB\xA5 \xAF\xAE \xAE\xE2p\xA5\xA7\xAA\xE3 "
            "\xE2p\xE3\xA1\xAE\xAFp\xAE\xA2\xAE\xA4\xA0 N =");
  EXPECT_EQ(toUtf8(cp866("Данные по отpезку тpубопpовода N =")),
            "Данные по отpезку тpубопpовода N =");
  EXPECT_EQ(cp866("\t\r\n\x1b"), "\t\r\n\x1b");
}

struct BrokenCase {
  std::string utf8;
  std::string bytes;
};

// Characters CP866 lacks and invalid UTF-8 become '?', and decoding goes on after them.
TEST(Cp866, MissingAndInvalidBecomeQuestionMarks) {
  const BrokenCase cases[] = {
      {"€", "?"},
      {"a😀b", "a?b"},
      {"\xff", "?"},
      {"\x80", "?"},
      {"\xd0", "?"},
      {"\xd0"
       "A",
       "?A"},
      {"\xd0\xd0\x94", "?\x84"},
      {"\xc0\xaf", "??"},
      {"\xe0\x80\x80", "???"},
      {"\xed\xa0\x80", "???"},
      {"\xf4\x90\x80\x80", "????"},
      {"\xe2\x84", "?"},
      {"\xe2\x84\x96", "\xfc"},
  };
  for (const BrokenCase& c : cases) EXPECT_EQ(cp866(c.utf8), c.bytes);
}

struct FeedCase {
  std::string bytes;
  std::vector<int> results;
};

// The keyboard decoder returns one CP866 byte per completed character and keeps no key lost.
TEST(Utf8Decoder, FeedsByteByByte) {
  const FeedCase cases[] = {
      {"Да", {-1, 0x84, -1, 0xA0}},   {"1\r", {'1', '\r'}},    {"№", {-1, -1, 0xFC}},
      {"😀x", {-1, -1, -1, '?', 'x'}}, {"\xd0\r", {-1, '\r'}},  {"\xd0\xd0\x94", {-1, '?', 0x84}},
      {"\x80\xff", {'?', '?'}},       {"\xe0\x80", {-1, '?'}}, {"\xe2\x82\xac", {-1, -1, '?'}},
  };
  for (const FeedCase& c : cases) {
    Utf8Decoder d;
    std::vector<int> got;
    for (char b : c.bytes) got.push_back(d.feed(static_cast<unsigned char>(b)));
    EXPECT_EQ(got, c.results) << c.bytes;
  }
}

}  // namespace
}  // namespace numbers
