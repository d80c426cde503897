// The SVG picture of a chart and its writing.
#include "svg_chart.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "numbers/cp866.h"
#include "numbers/fault.h"
#include "svg_title.h"

namespace curveplot {

namespace {

constexpr double kLegendTop = 500;  // the first legend line's baseline
constexpr double kLegendStep = 22;

// A coordinate or size of the picture with two decimals. A value that is not finite has no place
// in a picture: it is the overflow fault (code 6) at the caller's mark, never "inf" or "nan".
std::string num(double v) {
  if (!std::isfinite(v))
    throw numbers::Fault(numbers::kOverflow, numbers::currentSite(),
                         "a coordinate of the picture is beyond the doubles");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  // A tiny negative value such as -0.001 rounds to "-0.00"; the sign is dropped so that zero has
  // one spelling.
  if (s == "-0.00") s = "0.00";
  return s;
}

std::string escaped(const std::string& utf8) {
  std::string out;
  // Working byte by byte is sound for UTF-8, since every byte of a multibyte character is 0x80 or
  // above and matches no case. The cast to unsigned char below matters where char is signed:
  // without it those bytes would be negative, count as control characters and turn into spaces.
  for (char ch : utf8) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control characters have no place in XML text.
        if (static_cast<unsigned char>(ch) < 0x20)
          out += ' ';
        else
          out += ch;
    }
  }
  return out;
}

// The CP866 bytes of a file's text as UTF-8 for the picture.
std::string fromCp866(const std::string& cp866Bytes) { return numbers::toUtf8(cp866Bytes); }

// Builds the picture by appending to one string, so the order of calls is the drawing order and
// later shapes cover earlier ones. It keeps a reference to the chart, which must outlive it.
class Svg {
 public:
  explicit Svg(const Chart& c) : c_(c) {}

  // On a flow axis 0 ... 12, Q = 6 gives 70 + 0.5 * 690 = 415. An axis of zero width would divide
  // by zero, and num then refuses the result as not finite.
  double x(double Q) const {
    return kSvgLeft + (Q - c_.flow.min) / (c_.flow.max - c_.flow.min) * (kSvgRight - kSvgLeft);
  }
  // SVG counts y downwards, hence the subtraction from the bottom: on a head axis 0 ... 70, H = 35
  // gives 440 - 0.5 * 400 = 240.
  double y(double H) const {
    return kSvgBottom - (H - c_.head.min) / (c_.head.max - c_.head.min) * (kSvgBottom - kSvgTop);
  }
  void line(double x1, double y1, double x2, double y2, const char* colour, double width) {
    out_ += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
            num(y2) + "\" stroke=\"" + colour + "\" stroke-width=\"" + num(width) + "\"/>\n";
  }
  // The text is escaped here, so callers pass it plain; escaping it beforehand would show
  // "&amp;amp;" in the file. ty is the baseline, not the top of the letters.
  void text(double tx, double ty, const std::string& utf8, const char* anchor, int size = 14) {
    out_ += "<text x=\"" + num(tx) + "\" y=\"" + num(ty) + "\" font-size=\"" +
            std::to_string(size) + "\" text-anchor=\"" + anchor + "\">" + escaped(utf8) +
            "</text>\n";
  }
  // Takes points in chart units and places them itself, unlike line and circle, which expect page
  // coordinates. A null dash gives a solid line.
  void polyline(const std::vector<hydraulics::FlowHead>& pts, const char* colour,
                const char* dash) {
    out_ += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
            "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"";
    if (dash != nullptr) out_ += std::string(" stroke-dasharray=\"") + dash + "\"";
    out_ += " points=\"";
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (i > 0) out_ += ' ';
      out_ += num(x(pts[i].Q));
      out_ += ',';
      out_ += num(y(pts[i].H));
    }
    out_ += "\"/>\n";
  }
  void circle(double cx, double cy, double r, const char* fill, const char* stroke) {
    out_ += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\"" +
            fill + "\" stroke=\"" + stroke + "\" stroke-width=\"1.5\"/>\n";
  }
  // Nothing is escaped here; a caller that passes text from a user or a file must call escaped
  // first.
  void raw(const std::string& s) { out_ += s; }
  const std::string& str() const { return out_; }

 private:
  const Chart& c_;
  std::string out_;
};

// The row values are taken without asking whether the curve holds that column; callers test
// hasHrasp or hasHpotr first.
std::vector<hydraulics::FlowHead> columnOf(const PlotCurve& curve, bool available) {
  std::vector<hydraulics::FlowHead> pts;
  for (const CurveRow& r : curve.rows) pts.push_back({r.Q, available ? r.Hrasp : r.Hpotr});
  return pts;
}

// The pump's line: its break points, or the quadratic at 100 steps over its domain.
std::vector<hydraulics::FlowHead> pumpLine(const hydraulics::PumpCurve& pump) {
  if (pump.kind() == hydraulics::PumpCurveKind::kPoints) return pump.points();
  std::vector<hydraulics::FlowHead> pts;
  const hydraulics::FlowRange d = pump.domain();
  for (int i = 0; i <= 100; ++i) {
    // The last step takes d.hi itself, because rounding in the formula could land slightly beyond
    // the domain in which the head is asked for. On a domain 0 ... 12 the step is 0.12, and i = 50
    // gives 6.
    const double Q = i == 100 ? d.hi : d.lo + (d.hi - d.lo) * i / 100.0;
    pts.push_back({Q, pump.headAt(Q)});
  }
  return pts;
}

}  // namespace

std::string chartSvg(const Chart& c) { return chartSvg(c, SvgOptions{}); }

std::string chartSvg(const Chart& c, const SvgOptions& o) {
  Svg s(c);
  // Hrasp drawn by some curve; the legend then explains the line styles, as it does for a picture
  // of the required head only, where it says what is left out.
  bool drawsHrasp = false;
  for (const PlotCurve& curve : c.curves) drawsHrasp = drawsHrasp || curve.hasHrasp;
  drawsHrasp = drawsHrasp && !o.requiredOnly;
  // The lines are counted ahead because the page height stands in the opening tag, before any
  // legend line is written. The conditions here must match those of the legend below, or the page
  // is cut short or too long. One curve that ends early, with Hrasp and a pump, makes 1 + 1 + 1 +
  // 2 = 5 lines, so the height is 500 + 5 * 22 = 610 without a title.
  int legendLines = static_cast<int>(c.curves.size());
  for (const PlotCurve& curve : c.curves)
    if (curve.end) ++legendLines;  // where it ends, on a line of its own below it
  if (drawsHrasp || o.requiredOnly) ++legendLines;
  if (c.pump) legendLines += 2;
  // A title of blanks yields no lines either, so the code below tests this vector and not o.title.
  const std::vector<std::string> title = o.title.empty()
                                             ? std::vector<std::string>{}
                                             : titleLines(o.title, kSvgTitleEm, kSvgTitleLines);
  // Two title lines give 24 * 2 + 6 = 54; without a title the band is 0 and the height is
  // unchanged.
  const double band =
      title.empty() ? 0 : kSvgTitleBand * static_cast<double>(title.size()) + kSvgTitleGap;
  const double height = kLegendTop + kLegendStep * legendLines + band;
  s.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
  s.raw("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(kSvgWidth) + "\" height=\"" +
        num(height) + "\" viewBox=\"0 0 " + num(kSvgWidth) + " " + num(height) +
        "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n");
  // The element holds the title in full, while the drawn lines may be shortened to fit.
  if (!title.empty()) s.raw("<title>" + escaped(cleanTitle(o.title)) + "</title>\n");
  s.raw("<rect x=\"0\" y=\"0\" width=\"" + num(kSvgWidth) + "\" height=\"" + num(height) +
        "\" fill=\"#ffffff\"/>\n");
  // The title lines come before the group opens, so they keep their own page coordinates while the
  // rest moves down. The group is closed at the end under the same condition.
  if (!title.empty()) {
    for (std::size_t i = 0; i < title.size(); ++i)
      s.raw("<text x=\"" + num(kSvgWidth / 2) + "\" y=\"" +
            num(30 + kSvgTitleBand * static_cast<double>(i)) + "\" font-size=\"" +
            std::to_string(kSvgTitleSize) + "\" font-weight=\"bold\" text-anchor=\"middle\">" +
            escaped(title[i]) + "</text>\n");
    s.raw("<g transform=\"translate(0," + num(band) + ")\">\n");
  }

  // Grid, axes, ticks and labels.
  const int flowTicks = tickCount(c.flow);
  const int headTicks = tickCount(c.head);
  // The grid goes first, so that the curves and the pump are drawn over it.
  for (int i = 0; i < flowTicks; ++i) {
    const double v = tickValue(c.flow, i);
    s.line(s.x(v), kSvgTop, s.x(v), kSvgBottom, kSvgGridColour, 1);
    s.line(s.x(v), kSvgBottom, s.x(v), kSvgBottom + 6, kSvgAxisColour, 1);
    s.text(s.x(v), kSvgBottom + 22, tickLabel(v, c.flow.decimals), "middle");
  }
  for (int i = 0; i < headTicks; ++i) {
    const double v = tickValue(c.head, i);
    s.line(kSvgLeft, s.y(v), kSvgRight, s.y(v), kSvgGridColour, 1);
    s.line(kSvgLeft - 6, s.y(v), kSvgLeft, s.y(v), kSvgAxisColour, 1);
    // The extra 5 lowers the baseline so that the label stands about level with its tick.
    s.text(kSvgLeft - 10, s.y(v) + 5, tickLabel(v, c.head.decimals), "end");
  }
  s.line(kSvgLeft, kSvgBottom, kSvgRight, kSvgBottom, kSvgAxisColour, 1.5);
  s.line(kSvgLeft, kSvgTop, kSvgLeft, kSvgBottom, kSvgAxisColour, 1.5);
  s.text(kSvgLeft, kSvgTop - 14, "H, м", "middle");
  s.text(kSvgRight, kSvgBottom + 44, "Q, л/с", "end");

  // The curves, the last first, so that the first lies on top.
  for (int k = static_cast<int>(c.curves.size()) - 1; k >= 0; --k) {
    const PlotCurve& curve = c.curves[static_cast<std::size_t>(k)];
    // The dashed line goes before the solid one, which therefore stays visible where the two
    // coincide.
    if (curve.hasHrasp && !o.requiredOnly)
      s.polyline(columnOf(curve, true), kSvgCurveColours[k], "8,5");
    if (curve.hasHpotr) s.polyline(columnOf(curve, false), kSvgCurveColours[k], nullptr);
  }
  if (c.pump) {
    s.polyline(pumpLine(*c.pump), kSvgPumpColour, nullptr);
    // Drawn after the line, the white discs cover it at the points.
    for (const hydraulics::FlowHead& p : c.pump->points())
      s.circle(s.x(p.Q), s.y(p.H), 3.5, "#ffffff", kSvgPumpColour);
  }
  // The markers come last in the plot, on top of all lines. When the result is a reason instead of
  // points, the pointer is null and nothing is marked.
  if (c.operating)
    if (const auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&*c.operating))
      for (const hydraulics::FlowHead& p : *points)
        s.circle(s.x(p.Q), s.y(p.H), 6, kSvgMarkerColour, kSvgMarkerColour);

  // The legend.
  double ly = kLegendTop;
  // The loop header advances one line per curve, and a curve that ends early advances one more
  // inside the body, as counted in legendLines.
  for (std::size_t k = 0; k < c.curves.size(); ++k, ly += kLegendStep) {
    const PlotCurve& curve = c.curves[k];
    // The sample is raised by 5 from the baseline to run through the middle of the letters.
    if (curve.hasHpotr) s.line(kSvgLeft, ly - 5, kSvgLeft + 30, ly - 5, kSvgCurveColours[k], 2.5);
    // Written out through raw because Svg::line has no dash argument.
    if (curve.hasHrasp && !o.requiredOnly)
      s.raw("<line x1=\"" + num(kSvgLeft + 38) + "\" y1=\"" + num(ly - 5) + "\" x2=\"" +
            num(kSvgLeft + 68) + "\" y2=\"" + num(ly - 5) + "\" stroke=\"" + kSvgCurveColours[k] +
            "\" stroke-width=\"2.5\" stroke-dasharray=\"8,5\"/>\n");
    // The curve's title is still in CP866 and must be converted before it joins the UTF-8 text.
    s.text(kSvgLeft + 80, ly, legendName(c, k) + " — " + fromCp866(curve.title), "start");
    if (curve.end) {
      ly += kLegendStep;
      s.text(kSvgLeft + 80, ly, curveEndText(curve), "start", 12);
    }
  }
  if (drawsHrasp || o.requiredOnly) {
    s.text(kSvgLeft + 80, ly,
           o.requiredOnly ? "сплошная линия — Hпотр; Hрасп не показан"
                          : "сплошная линия — Hпотр, пунктир — Hрасп",
           "start");
    ly += kLegendStep;
  }
  if (c.pump) {
    s.line(kSvgLeft, ly - 5, kSvgLeft + 30, ly - 5, kSvgPumpColour, 2.5);
    s.text(kSvgLeft + 80, ly, pumpText(c), "start");
    ly += kLegendStep;
    // The sample marker appears only when there are points to list; otherwise the line is text
    // alone.
    const bool found = !operatingPointTexts(c).empty();
    if (found) s.circle(kSvgLeft + 15, ly - 5, 6, kSvgMarkerColour, kSvgMarkerColour);
    s.text(kSvgLeft + 80, ly, operatingLine(c), "start");
  }
  if (!title.empty()) s.raw("</g>\n");
  s.raw("</svg>\n");
  return s.str();
}

std::string svgNameFor(const Chart& c) {
  // The chart must hold at least one curve, since front of an empty vector is undefined.
  const std::filesystem::path first(c.curves.front().file);
  if (c.curves.size() > 1) return (first.parent_path() / "CURVES.SVG").string();
  std::filesystem::path p = first;
  // Only the last extension is replaced, and a name without one gains it: "run.1.BAS" becomes
  // "run.1.SVG", "data/A" becomes "data/A.SVG".
  p.replace_extension(".SVG");
  return p.string();
}

void writeChartSvg(const std::string& file, const Chart& chart,
                   std::span<const console::KeptFile> inputs) {
  writeChartSvg(file, chart, inputs, SvgOptions{});
}

void writeChartSvg(const std::string& file, const Chart& chart,
                   std::span<const console::KeptFile> inputs, const SvgOptions& options) {
  // The text is complete before the writing starts, so a fault while drawing cannot disturb an
  // existing file.
  const std::string text = chartSvg(chart, options);
  console::writeWholeFile(file, text, inputs);
}

}  // namespace curveplot
