// The chart as an SVG picture for a report: the same axes, ticks and labels, curves, pump and
// operating points as on the screen, drawn on a white page with the text in UTF-8, so that any
// browser opens it. A pure function from the chart to the text of the file.
//
// The page is kSvgWidth px wide; the plot area spans x kSvgLeft ... kSvgRight and y kSvgTop
// (the head axis's max) ... kSvgBottom (its min), each value placed linearly between them, so a
// point (Q, H) stands at x = kSvgLeft + (Q - flow.min) / (flow.max - flow.min) * (kSvgRight -
// kSvgLeft), y = kSvgBottom - (H - head.min) / (head.max - head.min) * (kSvgBottom - kSvgTop).
// Below the plot: the flow labels, the axis's name, then the legend, one line each: every curve
// (its file, as legendName tells them apart, and its title; below it, where it ends early), the
// line styles where a curve has Hrasp, the pump, and the operating points or why there is none.
//
// A picture with a title (SvgOptions) holds it in its <title> element and draws it above the plot,
// centred on the page in up to kSvgTitleLines lines: everything else is then moved down by the
// title's band (a group translated by kSvgTitleBand per line plus kSvgTitleGap), at the
// coordinates above within the group. A picture of the required head only leaves out the dashed
// lines of the available head and says so in the legend's line about the line styles.
#pragma once

#include <span>
#include <string>

#include "chart.h"
#include "records/whole_file.h"

namespace curveplot {

inline constexpr double kSvgWidth = 800;
inline constexpr double kSvgLeft = 70;
inline constexpr double kSvgRight = 760;
inline constexpr double kSvgTop = 40;
inline constexpr double kSvgBottom = 440;

// The title: bold, 18 px, centred at x = kSvgWidth / 2, its lines' baselines at y = 30, 54, 78;
// each line at most kSvgTitleEm wide (titleWidthEm: the page less 20 px each side).
inline constexpr int kSvgTitleLines = 3;
inline constexpr int kSvgTitleSize = 18;
inline constexpr double kSvgTitleBand = 24;
inline constexpr double kSvgTitleGap = 6;
inline constexpr double kSvgTitleEm = (kSvgWidth - 40) / kSvgTitleSize;

// The colours of the picture: the curves in the order chosen (Hpotr solid, Hrasp dashed), the
// pump, the operating points' marker (a filled circle of radius 6), the axes and the grid.
inline constexpr const char* kSvgCurveColours[kMostCurves] = {"#0080a0", "#008000", "#a000a0",
                                                              "#c00000"};
inline constexpr const char* kSvgPumpColour = "#d08000";
inline constexpr const char* kSvgMarkerColour = "#000000";
inline constexpr const char* kSvgAxisColour = "#000000";
inline constexpr const char* kSvgGridColour = "#d0d0d0";

// What a picture shows beyond the chart itself. The default options draw the picture exactly as
// chartSvg(chart) does.
struct SvgOptions {
  // The picture's title (UTF-8; unusableTitle in svg_title.h says what a caller should refuse,
  // and what is no UTF-8 is drawn as U+FFFD), or "" (or blanks) for none.
  std::string title;
  // The required head only: no curve's available head Hrasp is drawn, and the legend says so
  // ("сплошная линия — Hпотр; Hрасп не показан"). A chart made of curves passed through
  // leaveOutAvailableHeads (plot_curve.h) also keeps Hrasp out of its head scale.
  bool requiredOnly = false;
};

// The whole SVG file of the chart (UTF-8 text, LF line ends). A coordinate that is not finite is
// code 6 at the caller's mark (the chart's values cannot be drawn): no picture holds "inf" or
// "nan". The picture is written as every output file is, whole (records/whole_file.h).
std::string chartSvg(const Chart& chart);
// The same with a title or of the required head only, as the options say.
std::string chartSvg(const Chart& chart, const SvgOptions& options);

// The name of the picture of a chart of the given curve files, in the folder of the first: the
// first file's name with ".SVG" in place of its extension for one curve ("HPTSUM.SVG" for
// "HPTSUM.BAS", "data/HPOT4.SVG" for "data/HPOT4.BAS"), "CURVES.SVG" for several.
std::string svgNameFor(const Chart& chart);

// Writes the chart's picture into the file, replaced whole (records/whole_file.h): links stay
// links, a replaced file keeps its mode, a folder, FIFO or device at the name is code 75, and so is
// a name that leads to one of the inputs (the curve files and the pump point file read, by device
// and inode), with nothing touched; a failed write is code 61 and leaves the previous file. Faults
// name the file and are raised at the caller's mark; a chart that cannot be drawn (chartSvg) is
// code 6 before the file is opened.
void writeChartSvg(const std::string& file, const Chart& chart,
                   std::span<const console::KeptFile> inputs);
// The same for the picture that the options describe.
void writeChartSvg(const std::string& file, const Chart& chart,
                   std::span<const console::KeptFile> inputs, const SvgOptions& options);

}  // namespace curveplot
