// The section curve file.
#include "datafiles/section_file.h"

#include "curve_rows.h"
#include "naming.h"
#include "numbers/cp866.h"
#include "records/record_file.h"
#include "sites.h"

namespace datafiles {

namespace {

constexpr char kRowPattern[] = "#######.####";  // 12 characters

const std::string& sectionColumnHeader() {
  static const std::string text =
      numbers::cp866("      i           Q          Hw         Hпотp        Hpасп");
  return text;
}

const std::string& sectionClosingText() {
  static const std::string text = numbers::cp866("Это хаpактеpистики соединения тpуб m=");
  return text;
}

long double n(std::int16_t v) { return static_cast<long double>(v); }

}  // namespace

std::string sectionFileName(int m) { return "SOED" + std::to_string(m) + ".BAS"; }

void writeSectionFile(const std::string& fileName, const Curve& curve, console::WriteBatch* batch) {
  // Set before the file is opened, so a file that cannot be created is also reported at this site.
  const numbers::At at(site::kSectionWrite);
  naming(fileName, [&] {
    console::RecordWriter out(fileName, batch);
    out.zoned({n(curve.number), n(curve.Tsoed), n(curve.Nint)});
    out.delimited(sectionColumnHeader());
    writeRows(out, kRowPattern, curve);
    out.delimited(sectionClosingText(), curve.number);
    out.delimited(curve.title);
    out.close();
  });
}

Curve readSectionFile(const std::string& fileName, SectionTail tail, console::FileIdentity* opened,
                      const console::WriteBatch* batch) {
  return naming(fileName, [&] {
    // Holds for the open; each block below sets its own site, so a fault tells which group was
    // being read.
    numbers::At at(site::kSectionOpen);
    console::FieldReader in(fileName, batch);
    // Handed over before the first field is read, so the caller has it even if a later field
    // faults.
    if (opened != nullptr) *opened = in.identity();
    Curve curve;
    {
      const numbers::At line(site::kSectionFirst);
      curve.number = in.integer();
      curve.Tsoed = in.integer();
      curve.Nint = in.integer();
    }
    {
      const numbers::At line(site::kSectionHeader);
      curve.columnHeader = in.text();
    }
    {
      const numbers::At lines(site::kSectionRows);
      // Needs Nint from the first line: 20 intervals take 21 rows. Row numbers are read as plain
      // numbers, so 99999 is no fault.
      readRows(in, RowNumber::kNumber, curve);
    }
    if (tail == SectionTail::kRead) {
      const numbers::At lines(site::kSectionTail);
      // The closing text and its number are read only to reach the title; the number is not
      // compared with curve.number.
      in.text();
      in.number();
      curve.title = in.text();
    }
    return curve;
  });
}

}  // namespace datafiles
