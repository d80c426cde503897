// The connection segment curve file.
#include "datafiles/connection_segment_file.h"

#include "curve_rows.h"
#include "datafiles/curve_file.h"
#include "naming.h"
#include "numbers/cp866.h"
#include "records/record_file.h"
#include "sites.h"

namespace datafiles {

namespace {

constexpr char kRowPattern[] = "######.####";  // 11 characters, as in a segment's curve file

// Converted to CP866 on the first call only; later calls return the same string by reference.
const std::string& connectionColumnHeader() {
  static const std::string text =
      numbers::cp866("  i            Q           Hw        Hпотp     Hpасп ");
  return text;
}

const std::string& connectionClosingText() {
  static const std::string text = numbers::cp866("Это характеристики участка сложного ветвления");
  return text;
}

}  // namespace

// Serves both as the first field the writer puts out and as the mark isConnectionSegmentCurve
// looks for, so with a changed text files saved earlier would no longer be recognised.
const std::string& connectionSegmentTitle() {
  static const std::string text = numbers::cp866("Характеристики соединения. Cтатус - ОТРЕЗОК");
  return text;
}

bool isConnectionSegmentCurve(const Curve& loaded) {
  return loaded.title == connectionSegmentTitle();
}

// A k of 7 gives HPOT7.BAS, while 0 and -5 both give APP.BAS.
std::string connectionSegmentFileName(int k) { return k >= 1 ? curveFileName(k) : "APP.BAS"; }

void writeConnectionSegmentFile(const std::string& fileName, const Curve& curve,
                                console::WriteBatch* batch) {
  const numbers::At at(site::kConnectionWrite);
  naming(fileName, [&] {
    console::RecordWriter out(fileName, batch);
    out.delimited(connectionSegmentTitle(), curve.number);
    out.zoned({static_cast<long double>(curve.Nint)});
    // The fixed header goes out whatever curve.columnHeader holds.
    out.delimited(connectionColumnHeader());
    writeRows(out, kRowPattern, curve);
    out.delimited(connectionClosingText(), curve.segment);
    out.close();
  });
}

Curve readConnectionSegmentFile(const std::string& fileName, console::FileIdentity* opened) {
  return naming(fileName, [&] {
    // Covers the opening; each block below sets the site of its own line, so a fault reports the
    // line being read.
    numbers::At at(site::kConnectionOpen);
    console::FieldReader in(fileName);
    // Set before any field is read, so the caller has the identity even if a later line faults.
    if (opened != nullptr) *opened = in.identity();
    Curve curve;
    {
      const numbers::At line(site::kConnectionFirst);
      curve.title = in.text();
      curve.number = in.integer();
    }
    {
      const numbers::At line(site::kConnectionCount);
      curve.Nint = in.integer();
    }
    {
      const numbers::At line(site::kConnectionHeader);
      curve.columnHeader = in.text();
    }
    {
      const numbers::At lines(site::kConnectionRows);
      // Needs Nint from the block above: 20 intervals mean 21 rows, and 60 intervals fault at the
      // 61st row.
      readRows(in, RowNumber::kInteger, curve);
    }
    {
      const numbers::At line(site::kConnectionClosing);
      // The closing words are compared with nothing, but must be taken so that the next field is
      // k.
      in.text();
      curve.segment = in.integer();
    }
    return curve;
  });
}

}  // namespace datafiles
