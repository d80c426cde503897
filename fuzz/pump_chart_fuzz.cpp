// Fuzz target of a pump point file through curveplot's chart and its picture: the first byte
// chooses the curve (the worked chain's pipeline, the same with its feed line computed to 8 l/s
// only, the worked segment, a diverging and a converging connection), the line or the fitted
// quadratic, and one to three pumps in series or in parallel; the rest is the pump point file.
// Whatever the file, a pump the reader and the model accept must be drawn: the chart, its texts,
// the SVG and the screen are made, no coordinate or text of the picture is infinite or NaN, and
// each operating point lies on both curves (the pump's and the first curve's, on its computed
// rows, within the flow range they share).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chart.h"
#include "chart_raster.h"
#include "memory_file.h"
#include "pump_choice.h"
#include "svg_chart.h"

namespace {

namespace fs = std::filesystem;
using curveplot::PlotCurve;

// The curves, loaded once through the program's own loader from copies of the golden files under
// the names that their readers go by.
const std::vector<PlotCurve>& curves() {
  static const std::vector<PlotCurve> loaded = [] {
    const fs::path golden = FUZZ_GOLDEN_DIR;
    char pattern[] = "/tmp/pump-chart-fuzz.XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    const fs::path dir = pattern;
    const std::pair<const char*, const char*> files[] = {
        {"chain/HPTSUM.BAS", "chain/HPTSUM.BAS"},
        {"curveplot/feed-8ls/HPTSUM.BAS", "feed/HPTSUM.BAS"},
        {"chain/HPOT4.BAS", "chain/HPOT4.BAS"},
        {"joincurve/diverging.SOED3.BAS", "chain/SOED3.BAS"},
    };
    std::vector<PlotCurve> out;
    for (const auto& [from, to] : files) {
      fs::create_directories((dir / to).parent_path());
      fs::copy_file(golden / from, dir / to);
      out.push_back(curveplot::loadPlotCurve((dir / to).string()));
    }
    fs::remove_all(dir);
    // A converging connection: its available head only, falling as the flow rises.
    PlotCurve converging;
    converging.file = "SOED4.BAS";
    converging.hasHpotr = false;
    converging.hasHrasp = true;
    for (int i = 1; i <= 21; ++i)
      converging.rows.push_back({2.5 * (i - 1), 0, 0, 30 - 0.8 * (i - 1), i});
    out.push_back(converging);
    return out;
  }();
  return loaded;
}

bool isFinite(double v) { return std::isfinite(v); }

// No text of the chart spells a value that is not a number.
void checkText(const std::string& text) {
  if (text.find("inf") != std::string::npos || text.find("nan") != std::string::npos) std::abort();
}

// The head difference pump − curve at Q.
double difference(const curveplot::Chart& chart, double Q) {
  return chart.pump->headAt(Q) -
         curveplot::curveHeadAt(chart.curves.front(), Q, !chart.curves.front().hasHpotr);
}

// An operating point lies on the first curve (its head is the curve's at its flow rate) and on the
// pump's: the difference of the two is 0 within 1e-9 of their heads there, or changes its sign on
// one side of it within a unit of the last place of the flow rate, or 16, or 1e-12 or 1e-9 of the
// flow rates (a steep pump, whose head moves far with the last digit of Q; two crossings closer
// than that are one).
void checkOnBothCurves(const curveplot::Chart& chart, const hydraulics::FlowHead& p) {
  const PlotCurve& first = chart.curves.front();
  const hydraulics::FlowRange d = chart.pump->domain();
  const double lo = std::max(d.lo, first.rows.front().Q);
  const double hi = std::min(d.hi, first.rows.back().Q);
  if (!isFinite(p.Q) || !isFinite(p.H) || p.Q < lo || p.Q > hi) std::abort();
  const double onCurve = curveplot::curveHeadAt(first, p.Q, !first.hasHpotr);
  if (std::abs(onCurve - p.H) > 1e-9 * std::max(1.0, std::abs(p.H))) std::abort();
  const double pumpHead = chart.pump->headAt(p.Q);
  const double scale = std::max({1.0, std::abs(pumpHead), std::abs(onCurve)});
  if (std::abs(pumpHead - onCurve) <= 1e-9 * scale) return;
  const double ulp = std::nextafter(std::abs(p.Q), INFINITY) - std::abs(p.Q);
  const double flowScale = std::max({1.0, std::abs(lo), std::abs(hi)});
  const double here = pumpHead - onCurve;
  for (const double step : {ulp, 16 * ulp, 1e-12 * flowScale, 1e-9 * flowScale}) {
    const double before = difference(chart, std::max(lo, p.Q - step));
    const double after = difference(chart, std::min(hi, p.Q + step));
    if (before * here <= 0 || here * after <= 0) return;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t options = data[0];
  const std::string& name = fuzzing::inputFile().holding(data + 1, size - 1);
  const auto read = curveplot::readPumpFile(name);
  if (std::holds_alternative<std::string>(read)) return 0;

  curveplot::PumpChoice choice;
  choice.points = std::get<std::vector<hydraulics::FlowHead>>(read);
  choice.kind = (options & 8) != 0 ? hydraulics::PumpCurveKind::kQuadratic
                                   : hydraulics::PumpCurveKind::kPoints;
  switch ((options >> 4) & 3) {
    case 1:
      choice.join = curveplot::PumpJoin::kSeries;
      break;
    case 2:
      choice.join = curveplot::PumpJoin::kParallel;
      break;
    default:
      break;
  }
  choice.count = choice.join == curveplot::PumpJoin::kSingle ? 1 : ((options & 64) != 0 ? 3 : 2);
  auto made = curveplot::makePumpCurve(choice);
  if (const auto* why = std::get_if<std::string>(&made)) {
    checkText(*why);
    return 0;
  }
  const PlotCurve& curve = curves()[(options & 7) % curves().size()];
  const curveplot::Chart chart =
      curveplot::makeChart({curve}, choice, std::get<hydraulics::PumpCurve>(std::move(made)));

  if (!isFinite(chart.flow.min) || !isFinite(chart.flow.max) || !isFinite(chart.head.min) ||
      !isFinite(chart.head.max))
    std::abort();
  try {
    checkText(curveplot::chartSvg(chart));  // a coordinate that is not finite is code 6
  } catch (const numbers::Fault&) {
    std::abort();
  }
  curveplot::chartScreen(chart, static_cast<int>(curve.rows.size() / 2));
  checkText(curveplot::pumpText(chart));
  checkText(curveplot::operatingLine(chart));
  checkText(curveplot::noOperatingPointEnglish(chart));
  if (const auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&*chart.operating))
    for (const hydraulics::FlowHead& p : *points) checkOnBothCurves(chart, p);
  return 0;
}
