// The duty chart as SVG.
#include "duty_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "duty_tables.h"
#include "html_report.h"

namespace pipeline {

namespace {

// The page and the plot area within it, in user units.
constexpr double kWidth = 720;
// SVG y grows downward, so kTop is the smaller number. The plot is 630 by 360 units. The left
// margin holds the head labels, and what stands below kBottom is placed by offsets from it.
constexpr double kLeft = 70;
constexpr double kRight = 700;
constexpr double kTop = 20;
constexpr double kBottom = 380;
// Samples of a fitted quadratic over its domain.
constexpr int kSamples = 64;

std::string num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  return buffer;
}

// Prints a tick value with just the decimals its step needs: a step of 5 gives none, 0.5 gives
// one, 0.05 gives two. The 1e-9 keeps a rounding error in log10 from adding a digit, as for a step
// of 0.1.
std::string label(double v, double step) {
  const int digits = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
  return buffer;
}

// Both ends are multiples of step, and hi stays above lo because the chart divides by their
// difference.
struct Axis {
  double lo = 0, hi = 1, step = 1;
};

// Widens a range outward to whole steps: 0 to 43 gets step 10 and becomes 0 to 50. An empty or
// reversed range is first taken as one unit long from lo.
Axis axisOver(double lo, double hi) {
  if (!(hi > lo)) hi = lo + 1;
  Axis a;
  a.step = tickStep(hi - lo, 8);
  a.lo = std::floor(lo / a.step) * a.step;
  a.hi = std::ceil(hi / a.step) * a.step;
  if (!(a.hi > a.lo)) a.hi = a.lo + a.step;
  return a;
}

// The pump set's curve as drawn: the line's points, or the quadratic sampled over its domain.
std::vector<hydraulics::FlowHead> pumpLine(const hydraulics::PumpCurve& pump) {
  // A curve given by points is drawn through them as they stand. Otherwise the loop below includes
  // both ends of the domain, so it yields kSamples + 1 points.
  if (pump.kind() == hydraulics::PumpCurveKind::kPoints) return pump.points();
  std::vector<hydraulics::FlowHead> line;
  const hydraulics::FlowRange d = pump.domain();
  for (int k = 0; k <= kSamples; ++k) {
    const double Q = d.lo + (d.hi - d.lo) * k / kSamples;
    line.push_back({Q, pump.headAt(Q)});
  }
  return line;
}

}  // namespace

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is at least span / ticks. A span
// of 43 in 8 ticks gives 5.375, so the step is 10. The tolerance lets a quotient a rounding error
// above 2 still take 2 instead of 5. A span that is not positive, or NaN, gives 1.
double tickStep(double span, int ticks) {
  if (!(span > 0) || ticks < 1) return 1;
  const double raw = span / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw * (1 - 1e-9)) return m * power;
  return 10 * power;
}

// Ranges and axes come first, then the legend, whose length sets the page height, and only then
// the markup. SVG paints in document order, so what is appended later lies on top.
std::string dutyChartSvg(const DutyRun& run) {
  const hydraulics::PumpCurve pump = setCurve(run.pump.set);
  const std::vector<hydraulics::FlowHead> pumpPoints = pumpLine(pump);
  // Null when the variant holds its other alternative; the dots and their legend entry are then
  // left out.
  const auto* onCurve = std::get_if<std::vector<hydraulics::FlowHead>>(&run.onCurves);

  // The starting zeros keep the origin of both axes in view, even when all flows and heads lie far
  // above it.
  double qHi = pump.domain().hi, qLo = std::min(0.0, pump.domain().lo);
  double hHi = 0, hLo = 0;
  const auto take = [&](const hydraulics::FlowHead& p) {
    qHi = std::max(qHi, p.Q);
    qLo = std::min(qLo, p.Q);
    hHi = std::max(hHi, p.H);
    hLo = std::min(hLo, p.H);
  };
  for (const auto& p : pumpPoints) take(p);
  for (const auto& p : run.rows) take(p);
  for (const auto& m : run.onModel) take(m.point);
  const Axis x = axisOver(qLo, qHi);
  // The extra 5% keeps the highest point off the frame: a top head of 40 becomes 42, which gives
  // step 10 and an axis up to 50, where 40 itself would end the axis at 40.
  const Axis y = axisOver(hLo, hHi * 1.05);
  const auto px = [&](double Q) { return kLeft + (Q - x.lo) / (x.hi - x.lo) * (kRight - kLeft); };
  // Flipped, since a greater head must stand higher on the page: on an axis of 0 to 50, a head of
  // 25 lands at 380 - 180 = 200.
  const auto py = [&](double H) { return kBottom - (H - y.lo) / (y.hi - y.lo) * (kBottom - kTop); };
  const auto polyline = [&](const std::vector<hydraulics::FlowHead>& line, const char* colour,
                            const char* extra) {
    std::string s = "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
                    "\" stroke-width=\"3\"" + extra + " points=\"";
    for (std::size_t k = 0; k < line.size(); ++k)
      s += (k ? " " : "") + num(px(line[k].Q)) + "," + num(py(line[k].H));
    return s + "\"/>\n";
  };

  // The legend below the axis's name, an entry a line.
  struct Entry {
    // The drawing loop at the end chooses the sample by kind; whatever is not line, dot or ring
    // becomes a box.
    std::string kind, colour, text;
  };
  std::vector<Entry> legend;
  // A line needs two rows. The last row's flow is taken as the end of the computed range, so the
  // rows must come in rising Q.
  if (run.rows.size() >= 2)
    legend.push_back({"line", kChartCurveColour,
                      "the pipeline's required head (HPTSUM.BAS), computed to " +
                          decimals(run.rows.back().Q, 2) + " l/s"});
  std::string pumpText = run.pump.name.empty() ? "the pump" : run.pump.name;
  if (run.pump.set.count > 1)
    pumpText += ", " + std::to_string(run.pump.set.count) +
                (run.pump.set.arrangement == hydraulics::PumpArrangement::kSeries ? " in series"
                                                                                  : " in parallel");
  if (run.pump.set.speed != 1) pumpText += ", speed ratio " + decimals(run.pump.set.speed, 4);
  legend.push_back({"line", kChartPumpColour, pumpText + ", over its points"});
  if (onCurve) legend.push_back({"dot", kChartPointColour, "the operating point on the curve"});
  if (!run.onModel.empty()) legend.push_back({"ring", kChartPointColour, "on the model"});
  // Rounding the axis up to a whole step is enough to bring this about. The shading below tests
  // the same condition; change both together.
  if (run.rows.size() >= 2 && run.rows.back().Q < x.hi)
    legend.push_back({"box", kChartBeyondColour, "beyond the curve's computed range"});
  // Leaves 18 units under the last legend baseline: four entries give a height of 530, with the
  // last baseline at 512.
  const double height = kBottom + 62 + 22 * static_cast<double>(legend.size());

  std::string svg = "<svg viewBox=\"0 0 " + num(kWidth) + " " + num(height) +
                    "\" role=\"img\" aria-label=\"The pump and the pipeline's required head\" "
                    "font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + num(kWidth) + "\" height=\"" + num(height) +
         "\" fill=\"#ffffff\"/>\n";
  // Beyond the curve's computed range: shaded.
  if (run.rows.size() >= 2 && run.rows.back().Q < x.hi) {
    // Painted before the grid, so that the grid lines stay visible across the shaded band.
    const double from = px(run.rows.back().Q);
    svg += "<rect x=\"" + num(from) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kRight - from) +
           "\" height=\"" + num(kBottom - kTop) + "\" fill=\"" + kChartBeyondColour + "\"/>\n";
  }
  // The grid with its labels.
  for (double q = x.lo; q <= x.hi + x.step / 2; q += x.step) {
    svg += "<line x1=\"" + num(px(q)) + "\" y1=\"" + num(kTop) + "\" x2=\"" + num(px(q)) +
           "\" y2=\"" + num(kBottom) + "\" stroke=\"#d0d0d0\" stroke-width=\"1\"/>\n";
    svg += "<text x=\"" + num(px(q)) + "\" y=\"" + num(kBottom + 18) +
           "\" text-anchor=\"middle\">" + label(q, x.step) + "</text>\n";
  }
  // The half step in the bound, as for the flows, still admits the last line when repeated
  // addition overshoots y.hi slightly, yet stops before a further one.
  for (double h = y.lo; h <= y.hi + y.step / 2; h += y.step) {
    svg += "<line x1=\"" + num(kLeft) + "\" y1=\"" + num(py(h)) + "\" x2=\"" + num(kRight) +
           "\" y2=\"" + num(py(h)) + "\" stroke=\"#d0d0d0\" stroke-width=\"1\"/>\n";
    svg += "<text x=\"" + num(kLeft - 8) + "\" y=\"" + num(py(h) + 4) + "\" text-anchor=\"end\">" +
           label(h, y.step) + "</text>\n";
  }
  svg += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" + num(kRight - kLeft) +
         "\" height=\"" + num(kBottom - kTop) +
         "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>\n";
  svg += "<text x=\"" + num((kLeft + kRight) / 2) + "\" y=\"" + num(kBottom + 38) +
         "\" text-anchor=\"middle\">Q (l/s)</text>\n";
  // The rotation centre repeats the text's own x and y, so the name turns in place; move them
  // together.
  svg += "<text x=\"16\" y=\"" + num((kTop + kBottom) / 2) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 16 " + num((kTop + kBottom) / 2) +
         ")\">H (m)</text>\n";

  // The curves, the maker's points, the operating points.
  if (run.rows.size() >= 2) svg += polyline(run.rows, kChartCurveColour, "");
  svg += polyline(pumpPoints, kChartPumpColour, "");
  // These squares come from the curve's own points and not from the drawn samples, so a fitted
  // quadratic can be seen passing beside them.
  for (const hydraulics::FlowHead& p : pump.points())
    svg += "<rect x=\"" + num(px(p.Q) - 3.5) + "\" y=\"" + num(py(p.H) - 3.5) +
           "\" width=\"7\" height=\"7\" fill=\"" + kChartPumpColour + "\"/>\n";
  if (onCurve)
    for (const hydraulics::FlowHead& p : *onCurve)
      svg += "<circle cx=\"" + num(px(p.Q)) + "\" cy=\"" + num(py(p.H)) + "\" r=\"5\" fill=\"" +
             kChartPointColour + "\"/>\n";
  // The ring is unfilled and wider than the dot, so both show where the two points coincide.
  for (const hydraulics::ModelPoint& m : run.onModel)
    svg += "<circle cx=\"" + num(px(m.point.Q)) + "\" cy=\"" + num(py(m.point.H)) +
           "\" r=\"9\" fill=\"none\" stroke=\"" + kChartPointColour + "\" stroke-width=\"2\"/>\n";
  if (run.duty) {
    const double ax = px(run.duty->Q), ay = py(run.duty->H);
    // Right of the plot's middle, at 385, the text ends before the point instead of starting after
    // it, which keeps it from running off the page.
    const bool left = ax > (kLeft + kRight) / 2;
    svg += "<text x=\"" + num(left ? ax - 14 : ax + 14) + "\" y=\"" + num(ay - 12) +
           "\" text-anchor=\"" + (left ? "end" : "start") + "\">" +
           htmlEscaped(decimals(run.duty->Q, 2) + " l/s, " + decimals(run.duty->H, 2) + " m") +
           "</text>\n";
  }

  for (std::size_t k = 0; k < legend.size(); ++k) {
    const double lx = kLeft;
    // The text's baseline; the samples are raised from it to sit level with the letters.
    const double ly = kBottom + 66 + 22 * static_cast<double>(k);
    const Entry& e = legend[k];
    if (e.kind == "line")
      svg += "<line x1=\"" + num(lx) + "\" y1=\"" + num(ly - 4) + "\" x2=\"" + num(lx + 26) +
             "\" y2=\"" + num(ly - 4) + "\" stroke=\"" + e.colour + "\" stroke-width=\"3\"/>\n";
    else if (e.kind == "dot")
      svg += "<circle cx=\"" + num(lx + 13) + "\" cy=\"" + num(ly - 4) + "\" r=\"5\" fill=\"" +
             e.colour + "\"/>\n";
    else if (e.kind == "ring")
      svg += "<circle cx=\"" + num(lx + 13) + "\" cy=\"" + num(ly - 4) +
             "\" r=\"8\" fill=\"none\" stroke=\"" + e.colour + "\" stroke-width=\"2\"/>\n";
    else
      svg += "<rect x=\"" + num(lx) + "\" y=\"" + num(ly - 12) +
             "\" width=\"26\" height=\"14\" stroke=\"#b0b0b0\" fill=\"" + e.colour + "\"/>\n";
    // The text can hold the pump's name, which may contain markup characters, hence the escaping.
    svg += "<text x=\"" + num(lx + 34) + "\" y=\"" + num(ly) + "\">" + htmlEscaped(e.text) +
           "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace pipeline
