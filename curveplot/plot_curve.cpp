// Reading the curves to draw through the readers of the data files, and the list of the curve
// files of a folder.
#include "plot_curve.h"

#include <cmath>
#include <cstdio>

#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"
#include "numbers/fault.h"
#include "numbers/numform.h"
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

std::string shortNumber(double v) {
  std::string s = numbers::numberForm(v);
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string PlotCurve::name() const { return std::filesystem::path(file).filename().string(); }

std::vector<hydraulics::FlowHead> PlotCurve::requiredHead() const {
  std::vector<hydraulics::FlowHead> out;
  out.reserve(rows.size());
  for (const CurveRow& r : rows) out.push_back({r.Q, r.Hpotr});
  return out;
}

CurveFileKind curveFileKind(const std::string& file) {
  const std::string name = upper(std::filesystem::path(file).filename().string());
  if (name.starts_with("SOED")) return CurveFileKind::kSection;
  if (name == "HPTSUM.BAS") return CurveFileKind::kPipeline;
  if (name == "APP.BAS") return CurveFileKind::kConnection;
  return CurveFileKind::kSegment;
}

PlotCurve loadPlotCurve(const std::string& file) {
  const CurveFileKind kind = curveFileKind(file);
  datafiles::Curve c;
  switch (kind) {
    case CurveFileKind::kSegment:
      c = datafiles::readCurveFile(file);
      break;
    case CurveFileKind::kConnection:
      c = datafiles::readConnectionSegmentFile(file);
      break;
    case CurveFileKind::kSection:
      c = datafiles::readSectionFile(file, datafiles::SectionTail::kRead);
      break;
    case CurveFileKind::kPipeline:
      c = datafiles::readPipelineFile(file);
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
  const int count = c.Nint + 1;
  if (count < 2)
    fail("the interval count " + std::to_string(c.Nint) + " leaves fewer than 2 rows to draw");
  for (int i = 1; i <= count; ++i) {
    const CurveRow r{c.Q(i), c.Hw(i), c.Hpotr(i), c.Hrasp(i)};
    const std::string where =
        "row " + std::to_string(i) + " (line " + std::to_string(lineOfRow(kind, i)) + "): ";
    if (!std::isfinite(r.Q) || !std::isfinite(r.Hw) || !std::isfinite(r.Hpotr) ||
        !std::isfinite(r.Hrasp))
      fail(where + "a value is not a finite number");
    if (!p.rows.empty() && !(r.Q > p.rows.back().Q))
      fail(where + "the flow rate " + shortNumber(r.Q) + " does not rise above " +
           shortNumber(p.rows.back().Q) + " of row " + std::to_string(i - 1));
    if (r.Hrasp != 0) p.hasHrasp = true;
    p.rows.push_back(r);
  }
  return p;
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
