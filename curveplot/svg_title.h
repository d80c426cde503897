// The title of a picture, as the script mode's --title gives it: the text checked as UTF-8, and
// laid out in lines that fit the page by an estimate of its width in the title's type (the
// picture's first font, DejaVu Sans, in bold). A title too long for its lines is cut with "…";
// the picture's <title> element keeps it whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curveplot {

// Why the text cannot be a picture's title, in plain English, or std::nullopt: bytes that are no
// UTF-8 (a title typed in a terminal of another encoding, say: "the title is not UTF-8 text (byte
// 0xE0 at byte 3)"), a character that XML text cannot hold (U+FFFE, U+FFFF), or nothing but blanks
// ("the title is empty").
std::optional<std::string> unusableTitle(std::string_view text);

// The text as the picture may hold it: every byte sequence that is no UTF-8, and U+FFFE and
// U+FFFF, replaced by U+FFFD; a text that unusableTitle accepts is returned unchanged.
std::string cleanTitle(std::string_view text);

// The estimated width of a line of the title, in em of the title's type: for the Latin and
// Cyrillic letters, the digits and the ASCII signs, at least their width in DejaVu Sans Bold
// (each character by the widest of its class); a blank is 0.4; any other character 1.25. An
// invalid byte counts as one U+FFFD.
double titleWidthEm(std::string_view utf8);

// The title in lines of at most lineEm each (titleWidthEm), at most mostLines (1 or more): the
// text's words (split at blanks and control characters, joined by one blank) filled in greedily;
// a word wider than a line is broken between its characters. What does not fit in the last line
// is left out, and the line ends in "…" instead. No line is empty; a title of blanks has no
// lines. Invalid bytes are shown as U+FFFD (cleanTitle).
std::vector<std::string> titleLines(std::string_view text, double lineEm, int mostLines);

}  // namespace curveplot
