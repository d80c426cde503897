// Numbers as the notes and explanations of the calculation library show them to a person.
#pragma once

#include <string>
#include <vector>

namespace calculation {

// A value in at most six significant digits, without trailing zeros: "10", "8.5", "0.0025",
// "1e+38". A value that prints as "-0" is shown as "0".
std::string shown(double value);

// Rows of a curve as a person reads them: "row 21", "rows 18 ... 21", "rows 3, 18 ... 21"; the
// rows must be in increasing order and not empty.
std::string shownRows(const std::vector<int>& rows);

}  // namespace calculation
