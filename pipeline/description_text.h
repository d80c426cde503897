// The text of a description checked before the TOML parser sees it, for what that parser (toml++
// 3.3, the release Debian 12 packages) cannot be trusted with:
// - Nesting. The parser builds a table for every part of a dotted key ('a.b.c = 1') and of a table
//   header ('[a.b.c]'), and then walks the finished tree table inside table, by recursion (to
//   note where each table ends; freeing it recurses too): tens of thousands of parts overflow
//   the stack. It bounds only the nesting of arrays and inline tables (at 256). Here
//   every kind is bounded together: the parts of the table header a key stands under, the parts
//   of the key, each array and inline table around a value, and the parts of the keys of those
//   inline tables, at most kDeepestNesting in all. A description needs six.
// - Characters outside ASCII. Where the parser asks whether such a character is a blank (outside
//   a quoted text, and in a multi-line basic text right after a backslash and after the blanks
//   and line breaks that a line-ending backslash skips), that release reaches code marked
//   unreachable for most of them, Cyrillic letters among them: undefined behaviour. Such a
//   character may stand only inside a quoted text or a comment, and nowhere else. (A value
//   written bare, '12' or 'true', the parser looks through to its end, quotes and all: a quote
//   after a value opens no quoted text here either.)
// - Size. The parser keeps every key and value as a node of its tree; their number is bounded
//   (kMostKeysAndValues), so that the tree of any text up to the largest description stays small.
// The scan follows the parts of TOML that these need (quoted texts of the four kinds, comments,
// table headers, keys, values, arrays and inline tables), goes through the text once, and never
// recurses. Text that is no TOML is left to the parser, which refuses it; the scan counts its
// nesting all the same, never less than the parser could build from it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pipeline {

// The deepest nesting that a description may have: far beyond what any needs, far below what the
// parser's stack takes.
inline constexpr int kDeepestNesting = 64;

// The most keys and values that a description may hold (each part of a dotted key or a table
// header, each value, array and inline table counts one): a whole calculation of 30 segments of
// 10 pipes and 20 resistances each holds about 6,000. The parser keeps every one as a node of its
// tree, about a hundred bytes each; this bounds its memory for any text of the largest size.
inline constexpr std::size_t kMostKeysAndValues = 65536;

// What the scan refuses: where (line and column from 1, the column in UTF-8 code points as the
// TOML parser counts it) and why.
struct TextRefusal {
  int line = 0;
  int column = 0;
  std::string message;
};

// Where a value written bare (a number, a boolean, a date) starts: its line and column, as the
// parser reports the value's place, and its byte in the text.
struct BareValue {
  int line = 0;
  int column = 0;
  std::size_t offset = 0;
};

// What the scan found: the first place that the parser must not be given, or else where every
// value written bare starts, in the order of the text (so in the order of line and column).
struct ScannedText {
  std::optional<TextRefusal> refusal;
  std::vector<BareValue> bareValues;
};

// The scan of `text` (from its first byte; a byte order mark is the caller's).
//   scanDescriptionText("a = 1\n\xD0\xB2 = 2\n").refusal is {2, 1, "'в' stands outside a quoted
//   text or a comment: ..."}; scanDescriptionText("a = [1, 20]\n").bareValues is {{1, 6, 5},
//   {1, 9, 8}}
ScannedText scanDescriptionText(std::string_view text);

}  // namespace pipeline
