// Reading the curves to draw through the readers of the data files, and the list of the curve
// files of a folder.
#include "plot_curve.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"
#include "numbers/fault.h"
#include "sites.h"

namespace curveplot {

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The line of the file that holds row i: after the title, count and header lines of the segment
// and pipeline files, after the first and header lines of a section file.
int lineOfRow(CurveFileKind kind, int i) { return (kind == CurveFileKind::kSection ? 2 : 3) + i; }

// A value of a curve file in plain words: its float's digits, at most 7 significant ("0.5",
// "54.146", "10").
std::string shortNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

}  // namespace

std::string PlotCurve::name() const { return std::filesystem::path(file).filename().string(); }

std::vector<hydraulics::FlowHead> PlotCurve::meetingHead() const {
  std::vector<hydraulics::FlowHead> out;
  out.reserve(rows.size());
  for (const CurveRow& r : rows) out.push_back({r.Q, meetingHeadOf(r)});
  return out;
}

CurveFileKind curveFileKind(const std::string& file) {
  const std::string name = upper(std::filesystem::path(file).filename().string());
  if (name.starts_with("SOED")) return CurveFileKind::kSection;
  if (name == "HPTSUM.BAS") return CurveFileKind::kPipeline;
  if (name == "APP.BAS") return CurveFileKind::kConnection;
  return CurveFileKind::kSegment;
}

std::optional<std::string> notACurveFile(const std::string& file) {
  const std::string name = std::filesystem::path(file).filename().string();
  const std::string big = upper(name);
  if (!big.starts_with("TRUB") || !big.ends_with(".BAS") || big.size() <= 8) return std::nullopt;
  const std::string number = big.substr(4, big.size() - 8);
  if (number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::string n = number;
  while (n.size() > 1 && n.front() == '0') n.erase(n.begin());
  return name + " is the segment data of segment " + n +
         " (segdata's file), not a curve: give HPOT" + n +
         ".BAS, the curve that segcurve computes from it";
}

namespace {

// The sections that a pipeline's rows beyond can lie beyond, by its section count.
std::string laterSections(int sections) {
  if (sections <= 2) return "section 2";
  if (sections == 3) return "section 2 or 3";
  return "section 2, 3 or 4";
}

std::string rowsBeyondEnglish(const CurveEnd& e) {
  const std::string rows = e.firstBeyond == e.fileRows ? "row " + std::to_string(e.firstBeyond)
                                                       : "rows " + std::to_string(e.firstBeyond) +
                                                             " ... " + std::to_string(e.fileRows);
  const std::string flows = e.beyondLo == e.beyondHi ? shortNumber(e.beyondLo) + " l/s"
                                                     : shortNumber(e.beyondLo) + " ... " +
                                                           shortNumber(e.beyondHi) + " l/s";
  const std::string which = laterSections(e.sections);
  const std::string whose =
      e.sections <= 2 ? "section 2's segments" : "the segments of that section";
  return rows + " (" + flows + ") " + (e.firstBeyond == e.fileRows ? "lies" : "lie") +
         " beyond the curve of " + which +
         " (netcurve wrote their heads as 0); nothing is drawn or met there — compute " + whose +
         " with a largest flow rate of at least " + shortNumber(e.beyondHi) + " l/s";
}

}  // namespace

std::string curveEndEnglish(const PlotCurve& curve) {
  if (!curve.end) return "";
  const CurveEnd& e = *curve.end;
  return curve.name() + ": the curve ends at row " + std::to_string(e.lastRow) + ", " +
         shortNumber(e.lastQ) + " l/s: " + rowsBeyondEnglish(e);
}

PlotCurve loadPlotCurve(const std::string& file, console::FileIdentity* opened) {
  const CurveFileKind kind = curveFileKind(file);
  datafiles::Curve c;
  switch (kind) {
    case CurveFileKind::kSegment:
      c = datafiles::readCurveFile(file, opened);
      break;
    case CurveFileKind::kConnection:
      c = datafiles::readConnectionSegmentFile(file, opened);
      break;
    case CurveFileKind::kSection:
      c = datafiles::readSectionFile(file, datafiles::SectionTail::kRead, opened);
      break;
    case CurveFileKind::kPipeline:
      c = datafiles::readPipelineFile(file, opened);
      break;
  }
  PlotCurve p;
  p.file = file;
  p.title = c.title;
  if (kind == CurveFileKind::kSegment && !c.title.empty() && c.title.back() == '=') {
    p.title += ' ';
    p.title += std::to_string(c.number);
  }

  const numbers::At at(site::kCurveRows);
  auto fail = [&](std::string detail) {
    numbers::Fault f(numbers::kIllegalCall, site::kCurveRows, std::move(detail));
    f.setFile(file);
    throw f;
  };
  auto where = [&](int i) {
    return "row " + std::to_string(i) + " (line " + std::to_string(lineOfRow(kind, i)) + "): ";
  };
  const int count = c.Nint + 1;
  if (count < 2)
    fail("the interval count " + std::to_string(c.Nint) + " leaves fewer than 2 rows to draw");
  std::vector<CurveRow> rows;
  for (int i = 1; i <= count; ++i) {
    const CurveRow r{c.Q(i), c.Hw(i), c.Hpotr(i), c.Hrasp(i), i};
    if (!std::isfinite(r.Q) || !std::isfinite(r.Hw) || !std::isfinite(r.Hpotr) ||
        !std::isfinite(r.Hrasp))
      fail(where(i) + "a value is not a finite number");
    rows.push_back(r);
  }

  // The pipeline's rows beyond a later section's curve: both heads 0 after a row with a head.
  if (kind == CurveFileKind::kPipeline) {
    bool headSeen = false;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const CurveRow& r = rows[k];
      if (headSeen && r.Hpotr == 0 && r.Hrasp == 0) {
        CurveEnd e;
        e.lastRow = rows[k - 1].row;
        e.lastQ = rows[k - 1].Q;
        e.firstBeyond = r.row;
        e.fileRows = count;
        e.beyondLo = r.Q;
        e.beyondHi = rows.back().Q;
        e.sections = c.number;
        if (k < 2) fail("only row 1 holds a computed head: " + rowsBeyondEnglish(e));
        rows.resize(k);
        p.end = e;
        break;
      }
      headSeen = headSeen || r.Hpotr != 0 || r.Hrasp != 0;
    }
  }

  // The columns that hold the curve: none that is 0 on every row, nor the one that a branched
  // connection leaves 0 (diverging: Hrasp; converging: Hpotr).
  bool anyHpotr = false;
  bool anyHrasp = false;
  for (const CurveRow& r : rows) {
    anyHpotr = anyHpotr || r.Hpotr != 0;
    anyHrasp = anyHrasp || r.Hrasp != 0;
  }
  p.hasHpotr = anyHpotr && !(kind == CurveFileKind::kSection && c.Tsoed == 4);
  p.hasHrasp = anyHrasp && !(kind == CurveFileKind::kSection && c.Tsoed == 3);
  if (!p.hasHpotr && !p.hasHrasp) fail("every head of the file is 0: it holds no curve to draw");

  // A connection's first rows where the flow rate stays that of row 1 while the grid head rises:
  // no branch takes flow there yet, and the curve starts at the last of them. A pipeline whose
  // section 1 is such a connection starts with the same rows (its flow rates are section 1's).
  const bool connection = kind == CurveFileKind::kSection || kind == CurveFileKind::kConnection ||
                          kind == CurveFileKind::kPipeline ||
                          c.title == datafiles::connectionSegmentTitle();
  if (connection) {
    std::size_t idle = 0;
    while (idle + 1 < rows.size() && rows[idle + 1].Q == rows[idle].Q) ++idle;
    if (idle + 1 == rows.size())
      fail("the flow rate is " + shortNumber(rows.front().Q) +
           " on every row: no branch takes any flow within the file's heads");
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(idle));
    p.idleRows = static_cast<int>(idle);
  }

  // A converging connection whose grid ran below a branch's last row reads that branch on a line
  // towards the origin there: its total flow falls as the node head falls.
  const std::string converging =
      kind == CurveFileKind::kSection && c.Tsoed == 4
          ? " (the converging connection's head grid ran below a branch's last row: there that "
            "branch's flow no longer follows its curve)"
          : "";
  for (std::size_t k = 1; k < rows.size(); ++k)
    if (!(rows[k].Q > rows[k - 1].Q))
      fail(where(rows[k].row) + "the flow rate " + shortNumber(rows[k].Q) +
           " does not rise above " + shortNumber(rows[k - 1].Q) + " of row " +
           std::to_string(rows[k - 1].row) + (rows[k].Q < rows[k - 1].Q ? converging : ""));
  p.rows = std::move(rows);
  return p;
}

std::optional<std::size_t> leaveOutAvailableHeads(std::vector<PlotCurve>& curves) {
  for (std::size_t k = 0; k < curves.size(); ++k)
    if (!curves[k].hasHpotr) return k;
  for (PlotCurve& c : curves) c.hasHrasp = false;
  return std::nullopt;
}

std::string requiredHeadMissingEnglish(const PlotCurve& curve) {
  return curve.file +
         ": the curve holds the available head Hrasp only (a converging connection's section: its "
         "Hpotr is 0), and --required-only leaves that out, so nothing of it would be drawn; draw "
         "it without --required-only";
}

std::vector<std::string> curveFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (int n = 1; n <= 30; ++n) names.push_back(datafiles::curveFileName(n));
  for (int m = 1; m <= 15; ++m) names.push_back(datafiles::sectionFileName(m));
  names.push_back("APP.BAS");
  names.push_back(datafiles::kPipelineFileName);
  std::vector<std::string> present;
  for (const std::string& n : names) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / n, ec)) present.push_back(n);
  }
  return present;
}

}  // namespace curveplot
