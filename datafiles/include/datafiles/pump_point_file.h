// The pump point file: the maker's points of a pump's head curve as an engineer types them into a
// text file, one point a line, the flow rate Q (l/s) and the head H (m), and where the maker's
// chart gives them the efficiency (%) and the NPSH required (m) at that flow rate; curveplot reads
// it for the pump it sets against a curve (the head only), pipeline for the pump's duty. Unlike the
// record files of the other programs it is plain text of the user's own (ASCII or UTF-8, LF or CR
// LF line ends, comments), read whole and at once; its one reader and its one writer.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "records/whole_file.h"

namespace datafiles {

// A point of the pump's head curve: the flow rate Q (l/s) and the head H (m), with the pump's
// efficiency (%) and NPSH required (m) at that flow rate where the file gives them.
struct PumpPoint {
  PumpPoint() = default;
  PumpPoint(double q, double h, std::optional<double> eta = std::nullopt,
            std::optional<double> npsh = std::nullopt)
      : Q(q), H(h), efficiency(eta), npshRequired(npsh) {}

  double Q = 0;
  double H = 0;
  std::optional<double> efficiency;
  std::optional<double> npshRequired;
  friend bool operator==(const PumpPoint&, const PumpPoint&) = default;
};

// The columns of a point line: Q, H, efficiency, NPSH required.
inline constexpr std::size_t kMostPumpColumns = 4;

// Why a text holds no usable pump points.
struct PumpPointsError {
  int line = 0;         // the 1-based line at fault; 0 when the fault is the text as a whole
  std::string message;  // the whole message, line number included: "line 3: 'abc' is not a number"
};

using PumpPointsResult = std::variant<std::vector<PumpPoint>, PumpPointsError>;

// The points of the text, in the order typed. The text is ASCII or UTF-8 (a leading byte order
// mark is skipped), with LF or CR LF line ends, the last line's end optional. On each line '#'
// starts a comment that runs to the line's end; a line that is then empty or all blanks and TABs
// is skipped. Any other line holds a point: two numbers, Q and H, separated by blanks or TABs, or
// by one comma with blanks or TABs about it or not ("10 42.5", "10,42.5" and "10, 42.5" alike);
// or three or four values, Q, H, the efficiency (%, 0 ... 100) and the NPSH required (m, 0 or
// above), where the efficiency or the NPSH required may be '-', not known at that point, all of
// them separated by commas or all by blanks ("10 42.5 68 2.1", "10, 42.5, -, 2.1"). Every point
// line holds as many values as the first. A number is a decimal with an optional sign, point and
// exponent ("+1.5e1"), read as the nearest double; infinities, NaN, hexadecimal and trailing
// characters are not numbers, and a value that the programs' reals cannot hold (beyond ±3.4E+38,
// or other than 0 and nearer to it than ±1.2E-38) is out of range: such a value cannot be drawn
// or set against a curve. The first fault ends the reading, and the message names it (a quoted
// word is cut to at most 20 bytes, before a UTF-8 character that would not fit whole, and ends in
// "..."; control bytes are shown as '?'):
//   line N: 'WORD' is not a number
//   line N: 'WORD' is out of range: beyond ±3.4E+38, the largest real of the programs
//   line N: 'WORD' is out of range: nearer to 0 than ±1.2E-38, the smallest real of the programs
//   line N: a comma must stand between two numbers   (",10 2", "10,,2", "10 2,")
//   line N: a pair needs two numbers            (one number on the line)
//   line N: a point holds 2 ... 4 values (Q, H, efficiency, NPSH required), the line has K
//   line N: the values are separated by commas and by blanks alike (a decimal comma, as in
//           '10,5'? write 10.5): separate them all by commas or all by blanks
//   line N: K values, but line M has J: every point gives the same columns (Q, H, then
//           efficiency, then NPSH required; '-' where one is not known)
//   line N: the efficiency 'WORD' is not within 0 ... 100 %
//   line N: the NPSH required 'WORD' is below 0 m
//   line N: the flow rate 'WORD' is already on line M   (equal values, "10" and "10.0" too)
//   only 1 usable point; at least 2 are needed          (line 0)
//   no usable point; at least 2 are needed              (line 0)
PumpPointsResult parsePumpPoints(std::string_view text);

// The largest pump point file: far more than the few dozen lines of any maker's chart.
inline constexpr std::size_t kLargestPumpPointFile = 1 << 20;

// The points of a pump point file and the identity of the file they were read from.
struct PumpPointFile {
  std::vector<PumpPoint> points;
  console::FileIdentity identity;
};

// Reads the pump point file: opened once, without waiting (a FIFO opens at once), and checked on
// what was opened, so that nothing swapped in at the name between a check and the open can make
// the program wait. Returns the points, or the message naming the file (and the line):
//   FILE: cannot be opened: <what the system said>
//   FILE: not a regular file                    (a folder, a FIFO, a device)
//   FILE: larger than 1 MiB, not a pump point file
//   FILE: cannot be read: <what the system said>
//   FILE: <a message of parsePumpPoints>
std::variant<PumpPointFile, std::string> readPumpPointFile(const std::string& fileName);

// The text of the points as the writer writes it: a comment line naming the columns, then one
// point a line, Q and H separated by a blank, each as the shortest decimal that reads back as the
// same double ("8 56", "0.1 42.5"), LF line ends; where a point has an efficiency, every line has
// that column too, and where one has an NPSH required, both ('-' for a value not known: "8 56
// - 2.5"). parsePumpPoints gives the points back exactly.
std::string pumpPointText(std::span<const PumpPoint> points);

// Writes pumpPointText of the points into the file, replaced whole (records/whole_file.h): code 75
// where it cannot be created, 61 where the write fails, naming the file, at site 269.
void writePumpPointFile(const std::string& fileName, std::span<const PumpPoint> points);

}  // namespace datafiles
