// Reading the points of a pump's head curve from the text an engineer typed into a file: one
// point a line, the flow rate Q (l/s) and the head H (m). Pure text processing: the caller reads
// the file.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "hydraulics/pump.h"

namespace hydraulics {

// Why a text holds no usable pump points.
struct PumpPointsError {
  int line = 0;         // the 1-based line at fault; 0 when the fault is the text as a whole
  std::string message;  // the whole message, line number included: "line 3: 'abc' is not a number"
};

using PumpPointsResult = std::variant<std::vector<FlowHead>, PumpPointsError>;

// The points of the text, in the order typed. The text is ASCII or UTF-8 (a leading byte order
// mark is skipped), with LF or CR LF line ends, the last line's end optional. On each line '#'
// starts a comment that runs to the line's end; a line that is then empty or all blanks and TABs
// is skipped. Any other line holds two numbers, Q and H, separated by blanks or TABs, or by one
// comma with blanks or TABs about it or not ("10 42.5", "10,42.5" and "10, 42.5" alike). A number
// is a decimal with an optional sign, point and exponent ("+1.5e1"), read as the nearest double;
// infinities, NaN, hexadecimal and trailing characters are not numbers. The first fault ends the
// reading, and the message names it (a quoted word is cut to at most 20 bytes, before a UTF-8
// character that would not fit whole, and ends in "..."; control bytes are shown as '?'):
//   line N: 'WORD' is not a number
//   line N: 'WORD' is out of range              (beyond the doubles, 1e400, or below them, 1e-400)
//   line N: a comma must stand between two numbers   (",10 2", "10,,2", "10 2,")
//   line N: a pair needs two numbers            (one number on the line)
//   line N: a pair needs two numbers, the line has K
//   line N: the flow rate 'WORD' is already on line M   (equal values, "10" and "10.0" too)
//   only 1 usable point; at least 2 are needed          (line 0)
//   no usable point; at least 2 are needed              (line 0)
PumpPointsResult readPumpPoints(std::string_view text);

}  // namespace hydraulics
