// The characteristic curve file of a segment.
#include "datafiles/curve_file.h"

#include "curve_rows.h"
#include "naming.h"
#include "numbers/cp866.h"
#include "records/record_file.h"
#include "sites.h"

namespace datafiles {

namespace {
constexpr char kPointPattern[] = "######.####";
// Two decimals, so an elevation read back from the file is rounded to hundredths.
constexpr char kElevationPattern[] = "#####.##";
}  // namespace

const std::string& segmentColumnHeader() {
  static const std::string header =
      numbers::cp866("     i          Q          Hw        Hпотp       Hpасп");
  return header;
}

// Takes n as it is, 0 included; connectionSegmentFileName tests for k >= 1 before it calls this.
std::string curveFileName(int n) { return "HPOT" + std::to_string(n) + ".BAS"; }

void writeCurveFile(const std::string& fileName, const Curve& curve, console::WriteBatch* batch) {
  const numbers::At at(site::kCurveWrite);
  naming(fileName, [&] {
    console::RecordWriter out(fileName, batch);
    out.delimited(curve.title, curve.number);
    out.zoned({static_cast<long double>(curve.Nint)});
    // The header is the fixed one, so a curve read with another columnHeader does not get its own
    // back.
    out.delimited(segmentColumnHeader());
    writeRows(out, kPointPattern, curve);
    out.formatted(kElevationPattern, {curve.Z1, curve.Z2});
    out.close();
  });
}

// Also loads a connection segment file: its status lands in number, and its k is not put into
// segment.
Curve readCurveFile(const std::string& fileName, console::FileIdentity* opened,
                    const console::WriteBatch* batch) {
  return naming(fileName, [&] {
    numbers::At at(site::kCurveOpen);
    console::FieldReader in(fileName, batch);
    if (opened != nullptr) *opened = in.identity();
    Curve curve;
    {
      const numbers::At line(site::kCurveTitle);
      curve.title = in.text();
      curve.number = in.integer();
    }
    {
      const numbers::At line(site::kCurveCount);
      curve.Nint = in.integer();
    }
    {
      const numbers::At line(site::kCurveHeader);
      curve.columnHeader = in.text();
    }
    {
      const numbers::At lines(site::kCurveRows);
      // Nint must be stored by now, as it sets how many rows are read, one more than the
      // intervals.
      readRows(in, RowNumber::kInteger, curve);
    }
    {
      const numbers::At line(site::kCurveElevations);
      // In a connection segment file words stand here instead of numbers, and both elevations come
      // out as 0.
      curve.Z1 = in.real();
      curve.Z2 = in.real();
    }
    return curve;
  });
}

}  // namespace datafiles
