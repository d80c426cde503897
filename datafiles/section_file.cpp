// The section curve file, the connection segment curve file and the pipeline curve file: the same
// rows of a curve between first and last lines of their own, with their own column headers.
#include "datafiles/section_file.h"

#include <initializer_list>

#include "numbers/cp866.h"
#include "records/record_file.h"

namespace datafiles {

namespace {

constexpr char kWideRowPattern[] = "#######.####";  // section and pipeline rows, 12 characters
constexpr char kRowPattern[] = "######.####";       // connection segment rows, 11 characters

const std::string& sectionColumnHeader() {
  static const std::string text =
      console::cp866("      i           Q          Hw         Hпотp        Hpасп");
  return text;
}
const std::string& sectionClosingText() {
  static const std::string text = console::cp866("Это хаpактеpистики соединения тpуб m=");
  return text;
}
const std::string& connectionFirstText() {
  static const std::string text = console::cp866("Характеристики соединения. Cтатус - ОТРЕЗОК");
  return text;
}
const std::string& connectionColumnHeader() {
  static const std::string text =
      console::cp866("  i            Q           Hw        Hпотp     Hpасп ");
  return text;
}
const std::string& connectionClosingText() {
  static const std::string text = console::cp866("Это характеристики участка сложного ветвления");
  return text;
}
const std::string& pipelineFirstText() {
  static const std::string text =
      console::cp866("Это кривая потребного напора сложного тpубопровода");
  return text;
}
const std::string& pipelineColumnHeader() {
  static const std::string text =
      console::cp866("       i          Q           Hw        Hпотp       Hpасп");
  return text;
}

long double n(std::int16_t v) { return static_cast<long double>(v); }

// One formatted line per row; the row number written is the row's place in the curve (rows[0] is
// row 1), as the tables that the rows come from are indexed by it.
void writeRows(console::RecordWriter& out, const char* pattern,
               const std::vector<CurvePoint>& rows) {
  long double row = 0;
  for (const CurvePoint& p : rows) {
    row += 1;
    out.formatted(pattern, {row, p.Q, p.Hw, p.Hpotr, p.Hrasp});
  }
}

}  // namespace

void writeSectionFile(const std::string& fileName, std::int16_t m, std::int16_t Tsoed,
                      std::int16_t Nint, const std::vector<CurvePoint>& rows,
                      const std::string& title) {
  console::RecordWriter out(fileName);
  out.zoned({n(m), n(Tsoed), n(Nint)});
  out.delimited(sectionColumnHeader());
  writeRows(out, kWideRowPattern, rows);
  out.delimited(sectionClosingText(), m);
  out.delimited(title);
  out.close();
}

void writeConnectionSegmentFile(const std::string& fileName, std::int16_t status, std::int16_t Nint,
                                const std::vector<CurvePoint>& rows, std::int16_t k) {
  console::RecordWriter out(fileName);
  out.delimited(connectionFirstText(), status);
  out.zoned({n(Nint)});
  out.delimited(connectionColumnHeader());
  writeRows(out, kRowPattern, rows);
  out.delimited(connectionClosingText(), k);
  out.close();
}

void writePipelineFile(const std::string& fileName, std::int16_t Nuch, std::int16_t Nint,
                       const std::vector<CurvePoint>& rows) {
  console::RecordWriter out(fileName);
  out.delimited(pipelineFirstText(), Nuch);
  out.zoned({n(Nint)});
  out.delimited(pipelineColumnHeader());
  writeRows(out, kWideRowPattern, rows);
  out.zoned({0, 0});
  out.close();
}

// The row number of each row line is read and dropped: i holds the row's place in the curve.
SectionCurve readSectionFile(const std::string& fileName) {
  console::FieldReader in(fileName);
  SectionCurve curve;
  curve.number = in.integer();
  curve.Tsoed = in.integer();
  curve.Nint = in.integer();
  in.text();
  for (int row = 1; row <= curve.Nint + 1; ++row) {
    CurvePoint p;
    in.number();
    p.i = static_cast<std::int16_t>(row);
    p.Q = in.real();
    p.Hw = in.real();
    p.Hpotr = in.real();
    p.Hrasp = in.real();
    curve.points.push_back(p);
  }
  return curve;
}

}  // namespace datafiles
