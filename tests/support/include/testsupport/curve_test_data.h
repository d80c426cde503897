// What the tests of the curve file formats share: a curve of 21 rows with values of more decimals
// than the files keep, the rows of a hand-made file, and a quoted CP866 text as a file holds it.
#pragma once

#include <string>

#include "datafiles/curve.h"
#include "numbers/cp866.h"

namespace datafiles::test {

// A UTF-8 text as a delimited record line holds it: CP866 between double quotes.
inline std::string quoted(const std::string& utf8) { return "\"" + numbers::cp866(utf8) + "\""; }

// Rows 1 ... 21 (Nint 20): Q = 0.5 (i - 1), Hw = 0.01234 i, Hpotr = 40 + 0.123456 i,
// Hrasp = 25 - i. The other fields of the curve are left as they are.
inline Curve withSampleRows(Curve c) {
  c.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    c.Q(i) = 0.5f * (i - 1);
    c.Hw(i) = 0.01234f * i;
    c.Hpotr(i) = 40.0f + 0.123456f * i;
    c.Hrasp(i) = 25.0f - i;
  }
  return c;
}

// Rows 1 ... n of a hand-made file, row i being "i,i,0,0,0".
inline std::string handMadeRows(int n) {
  std::string bytes;
  for (int i = 1; i <= n; ++i) bytes += std::to_string(i) + "," + std::to_string(i) + ",0,0,0\r\n";
  return bytes;
}

}  // namespace datafiles::test
