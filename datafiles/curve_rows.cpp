// The row lines of the curve files.
#include "curve_rows.h"

#include "datafiles/stored_curve.h"

namespace datafiles {

void writeRows(console::RecordWriter& out, const char* pattern, const Curve& c) {
  // Nint counts intervals, so the points run one further: 20 gives rows 1 ... 21, 0 still gives
  // one.
  for (int i = 1; i <= c.Nint + 1; ++i)
    out.formatted(pattern, {static_cast<long double>(i), c.Q(i), c.Hw(i), c.Hpotr(i), c.Hrasp(i)});
}

void readRows(console::FieldReader& in, RowNumber rowNumber, Curve& c) {
  for (int i = 1; i <= c.Nint + 1; ++i) {
    // The number is dropped but must be taken, or Q would receive it and each later field would
    // shift by one.
    if (rowNumber == RowNumber::kInteger)
      in.integer();
    else
      in.number();
    c.Q(i) = in.real();
    c.Hw(i) = in.real();
    c.Hpotr(i) = in.real();
    c.Hrasp(i) = in.real();
  }
}

void storeRows(Curve& c) {
  for (int i = 1; i <= c.Nint + 1; ++i) {
    // Overwrites the caller's values: 0.17284 becomes 0.1728, so copy the curve first if the
    // unrounded ones are still needed.
    c.Q(i) = storedFourDecimals(c.Q(i));
    c.Hw(i) = storedFourDecimals(c.Hw(i));
    c.Hpotr(i) = storedFourDecimals(c.Hpotr(i));
    c.Hrasp(i) = storedFourDecimals(c.Hrasp(i));
  }
}

}  // namespace datafiles
