// The pipeline curve file.
#include "datafiles/pipeline_file.h"

#include "curve_rows.h"
#include "naming.h"
#include "numbers/cp866.h"
#include "records/record_file.h"
#include "sites.h"

namespace datafiles {

namespace {

constexpr char kRowPattern[] = "#######.####";  // 12 characters

// The p in тpубопровода is a Latin letter among Cyrillic ones; retyped as Cyrillic it becomes
// another CP866 byte, and the golden file no longer round-trips.
const std::string& pipelineFirstText() {
  static const std::string text =
      numbers::cp866("Это кривая потребного напора сложного тpубопровода");
  return text;
}

const std::string& pipelineColumnHeader() {
  static const std::string text =
      numbers::cp866("       i          Q           Hw        Hпотp       Hpасп");
  return text;
}

}  // namespace

void writePipelineFile(const std::string& fileName, const Curve& curve,
                       console::WriteBatch* batch) {
  const numbers::At at(site::kPipelineWrite);
  naming(fileName, [&] {
    console::RecordWriter out(fileName, batch);
    out.delimited(pipelineFirstText(), curve.number);
    out.zoned({static_cast<long double>(curve.Nint)});
    out.delimited(pipelineColumnHeader());
    writeRows(out, kRowPattern, curve);
    // Zeros go out whatever Z1 and Z2 hold, so a last line of 2 and 7, read and written again,
    // becomes 0 and 0.
    out.zoned({0, 0});
    out.close();
  });
}

Curve readPipelineFile(const std::string& fileName, console::FileIdentity* opened) {
  return naming(fileName, [&] {
    // This site covers the opening; the blocks below set their own while they last, so a missing
    // file reports 250 and a bad interval count 252.
    numbers::At at(site::kPipelineOpen);
    console::FieldReader in(fileName);
    // Set before any line is read, so the caller has the identity even if a later line faults.
    if (opened != nullptr) *opened = in.identity();
    Curve curve;
    {
      const numbers::At line(site::kPipelineFirst);
      curve.title = in.text();
      curve.number = in.integer();
    }
    {
      const numbers::At line(site::kPipelineCount);
      // Must come before the rows: readRows takes their number from the curve, 21 rows for an Nint
      // of 20.
      curve.Nint = in.integer();
    }
    {
      const numbers::At line(site::kPipelineHeader);
      curve.columnHeader = in.text();
    }
    {
      const numbers::At lines(site::kPipelineRows);
      readRows(in, RowNumber::kInteger, curve);
    }
    {
      const numbers::At line(site::kPipelineLast);
      curve.Z1 = in.real();
      curve.Z2 = in.real();
    }
    return curve;
  });
}

}  // namespace datafiles
