// The chart drawn into the cells of the text screen.
#include "chart_raster.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "numbers/cp866.h"

namespace curveplot {

namespace {

using console::Attr;
using console::Cell;

// CP866 characters of the drawing.
constexpr unsigned char kUpperHalf = 0xDF;
constexpr unsigned char kLowerHalf = 0xDC;
constexpr unsigned char kFullBlock = 0xDB;
constexpr unsigned char kVertical = 0xB3;
constexpr unsigned char kVerticalTick = 0xB4;  // ┤
constexpr unsigned char kHorizontal = 0xC4;
constexpr unsigned char kHorizontalTick = 0xC1;  // ┴
constexpr unsigned char kCorner = 0xC0;          // └
constexpr unsigned char kGridDot = 0xFA;         // ·
constexpr unsigned char kSquare = 0xFE;          // ■

// The plot as half-positions: column 0 ... 72 from the left, half-row 0 ... 37 from the bottom;
// each holds a colour or -1.
class HalfCanvas {
 public:
  // -1 marks an empty half-position, since 0 is itself a colour number and the zeros that dots_
  // starts with would read as black.
  HalfCanvas() {
    for (auto& column : dots_) column.fill(-1);
  }
  // Positions outside the plot are dropped silently, so the callers need not clip. at() has no
  // such check and needs indexes in range.
  void set(int column, int half, int colour) {
    if (column >= 0 && column < kPlotColumns && half >= 0 && half < kPlotHalfRows)
      dots_[column][half] = colour;
  }
  int at(int column, int half) const { return dots_[column][half]; }

 private:
  std::array<std::array<int, kPlotHalfRows>, kPlotColumns> dots_{};
};

class Painter {
 public:
  explicit Painter(ChartScreen& s) : s_(s) {
    for (auto& row : s_.cells) row.fill(Cell{' ', Attr::of(7, 0)});
  }
  void put(int row, int col, unsigned char ch, int colour, int background = 0) {
    // Rows and columns count from 1, the array from 0. Cells off the screen are skipped, which is
    // how text() is cut at column 80; cell() does not check.
    if (row < 1 || row > 25 || col < 1 || col > 80) return;
    s_.cells[row - 1][col - 1] = Cell{ch, Attr::of(colour, background)};
  }
  // UTF-8 text from (row, col) on, cut at column 80.
  void text(int row, int col, const std::string& utf8, int colour) {
    for (unsigned char ch : numbers::cp866(utf8)) put(row, col++, ch, colour);
  }
  Cell& cell(int row, int col) { return s_.cells[row - 1][col - 1]; }

 private:
  ChartScreen& s_;
};

int columnOf(const Chart& c, double Q) { return cellOf(Q, c.flow, kPlotColumns); }
int halfOf(const Chart& c, double H) { return cellOf(H, c.head, kPlotHalfRows); }
// Two half-rows share a screen row, counted upwards: 0 and 1 give row 20, and 37 gives 20 - 18 =
// 2.
int screenRowOfHalf(int half) { return kPlotBottom - half / 2; }

// A line of heads over the flow range [lo, hi]: in every column of the range the head at that
// column's flow rate (the range's ends at the end columns), joined to the column before by the
// half-rows between them when solid; every other column alone when not.
template <typename HeadAt>
void drawLine(const Chart& c, HalfCanvas& canvas, double lo, double hi, HeadAt headAt, int colour,
              bool solid) {
  const int first = columnOf(c, lo);
  const int last = columnOf(c, hi);
  int previous = -1;
  for (int col = first; col <= last; ++col) {
    double Q = valueOfCell(col, c.flow, kPlotColumns);
    // A column's own flow rate need not equal the end of the range, so the end columns take lo and
    // hi exactly. When both fall in one column, hi wins.
    if (col == first) Q = lo;
    if (col == last) Q = hi;
    Q = std::clamp(Q, lo, hi);
    const int half = halfOf(c, headAt(Q));
    if (solid) {
      // Fills a steep step within the current column: going from half-row 10 to 14 it sets 11, 12
      // and 13, and the call after the loop sets 14. previous starts at -1 because the first
      // column has nothing to join.
      if (previous >= 0)
        for (int h = std::min(previous, half) + 1; h < std::max(previous, half); ++h)
          canvas.set(col, h, colour);
      canvas.set(col, half, colour);
    } else if (col % 2 == 0) {
      canvas.set(col, half, colour);
    }
    previous = half;
  }
}

// CP866 has no '²': the screen writes "Q^2" and "R^2".
std::string withoutSuperscripts(std::string utf8) {
  // '²' takes two bytes in UTF-8, the count replaced here; the new text holds no '²', so the
  // search comes to an end.
  for (std::size_t at; (at = utf8.find("²")) != std::string::npos;) utf8.replace(at, 2, "^2");
  return utf8;
}

std::string fixed4(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  return buf;
}

void drawAxes(const Chart& c, Painter& p) {
  p.text(1, 1, "H, м", kAxisColour);
  for (int row = kPlotTop; row <= kPlotBottom; ++row) p.put(row, kHeadAxisColumn, kVertical, 7);
  p.put(kFlowAxisRow, kHeadAxisColumn, kCorner, kAxisColour);
  for (int col = kPlotLeft; col <= kPlotRight; ++col)
    p.put(kFlowAxisRow, col, kHorizontal, kAxisColour);
  const int headTicks = tickCount(c.head);
  const int flowTicks = tickCount(c.flow);
  std::vector<int> tickRows;
  for (int i = 0; i < headTicks; ++i) {
    const double v = tickValue(c.head, i);
    const int row = screenRowOfHalf(halfOf(c, v));
    tickRows.push_back(row);
    p.put(row, kHeadAxisColumn, kVerticalTick, kAxisColour);
    const std::string label = tickLabel(v, c.head.decimals);
    const int width = static_cast<int>(label.size());
    // The label ends in column 6, beside the axis: "50" starts at 7 - 2 = 5. A longer one is cut
    // to 6 characters so that it cannot run over the axis.
    p.text(row, std::max(1, kHeadAxisColumn - width), label.substr(0, 6), kAxisColour);
  }
  p.text(kFlowLabelRow, 1, "Q,л/с", kAxisColour);
  int labelEnd = 6;  // the last column taken by a label so far
  for (int i = 0; i < flowTicks; ++i) {
    const double v = tickValue(c.flow, i);
    const int col = kPlotLeft + columnOf(c, v);
    p.put(kFlowAxisRow, col, kHorizontalTick, kAxisColour);
    // The dots go where a head tick's row meets a flow tick's column, which is why the head ticks
    // are handled first. The test for a blank keeps them off anything already drawn.
    for (int row : tickRows)
      if (row != kFlowAxisRow && p.cell(row, col).ch == ' ') p.put(row, col, kGridDot, kGridColour);
    const std::string label = tickLabel(v, c.flow.decimals);
    const int width = static_cast<int>(label.size());
    // Centred under the tick, then moved left where it would pass column 80: "10" under column 80
    // starts at 79.
    const int start = std::min(col - (width - 1) / 2, kPlotRight - width + 1);
    if (start <= labelEnd + 1) continue;  // no room beside the label before it
    p.text(kFlowLabelRow, start, label, kAxisColour);
    labelEnd = start + width - 1;
  }
}

void drawLegend(const Chart& c, Painter& p) {
  int col = kPlotLeft;
  bool anyHrasp = false;
  for (std::size_t k = 0; k < c.curves.size(); ++k) {
    const int colour = kCurveColours[k];
    if (k > 0) col += 2;
    p.put(1, col, kFullBlock, colour);
    col += 2;
    std::string name = legendName(c, k);
    if (c.curves[k].end) name += " " + curveEndShort(c.curves[k]);
    p.text(1, col, name, colour);
    // Advanced by the CP866 length, one byte per cell; the UTF-8 size would count each Cyrillic
    // letter of "до 8 л/с" twice.
    col += static_cast<int>(numbers::cp866(name).size());
    anyHrasp = anyHrasp || c.curves[k].hasHrasp;
  }
  const std::string note = "сплошная Hпотр, пунктир Hрасп";
  const int width = static_cast<int>(numbers::cp866(note).size());
  // The note takes 29 cells and keeps two blanks before it, so it fits while col, the next free
  // column, is at most 50.
  if (anyHrasp && col + 2 + width - 1 <= kPlotRight) p.text(1, kPlotRight - width + 1, note, 7);
}

}  // namespace

std::string cursorStatus(const PlotCurve& curve, int i) {
  // i counts the rows held, from 1, and must lie within them; the number shown is r.row, the row's
  // number in its file.
  const CurveRow& r = curve.rows[static_cast<std::size_t>(i - 1)];
  std::string s = "Точка " + std::to_string(r.row) + ": Q=" + fixed4(r.Q) + " Hw=" + fixed4(r.Hw);
  if (curve.hasHpotr) s += " Hпотр=" + fixed4(r.Hpotr);
  if (curve.hasHrasp) s += " Hрасп=" + fixed4(r.Hrasp);
  if (curve.end && i == static_cast<int>(curve.rows.size())) s += " конец кривой";
  return s;
}

ChartScreen chartScreen(const Chart& c, int cursor) {
  ChartScreen s;
  Painter p(s);
  drawAxes(c, p);
  drawLegend(c, p);

  HalfCanvas canvas;
  // Runs downwards so that the first curve is drawn last and lies on top; k is signed because an
  // unsigned one would never fall below 0. The dotted lines have a loop of their own so that none
  // of them covers a solid one.
  for (int k = static_cast<int>(c.curves.size()) - 1; k >= 0; --k) {
    const PlotCurve& curve = c.curves[static_cast<std::size_t>(k)];
    if (!curve.hasHrasp) continue;
    drawLine(
        c, canvas, curve.rows.front().Q, curve.rows.back().Q,
        [&](double Q) { return curveHeadAt(curve, Q, true); }, kCurveColours[k], false);
  }
  for (int k = static_cast<int>(c.curves.size()) - 1; k >= 0; --k) {
    const PlotCurve& curve = c.curves[static_cast<std::size_t>(k)];
    if (!curve.hasHpotr) continue;
    drawLine(
        c, canvas, curve.rows.front().Q, curve.rows.back().Q,
        [&](double Q) { return curveHeadAt(curve, Q, false); }, kCurveColours[k], true);
  }
  if (c.pump) {
    const hydraulics::FlowRange d = c.pump->domain();
    drawLine(
        c, canvas, d.lo, d.hi, [&](double Q) { return c.pump->headAt(Q); }, kPumpColour, true);
    // Set on their own, since a fitted curve need not pass through the given points.
    for (const hydraulics::FlowHead& pt : c.pump->points())
      canvas.set(columnOf(c, pt.Q), halfOf(c, pt.H), kPumpColour);
  }
  // The half-positions into cells; the grid dots and the axes stay where a cell is empty.
  for (int col = 0; col < kPlotColumns; ++col)
    for (int half = 0; half < kPlotHalfRows; half += 2) {
      // Both halves are read before the cell is written, as it has one character and one pair of
      // colours for the two. kPlotHalfRows is even, so half + 1 stays in range.
      const int lower = canvas.at(col, half);
      const int upper = canvas.at(col, half + 1);
      const int row = screenRowOfHalf(half);
      if (lower < 0 && upper < 0) continue;
      // Equal colours fill the cell. A single coloured half is drawn on black. With two colours
      // the upper is the foreground and the lower the background, where the mask keeps the low
      // three bits: colour 10 becomes 2.
      if (lower == upper)
        p.put(row, kPlotLeft + col, kFullBlock, lower);
      else if (lower < 0)
        p.put(row, kPlotLeft + col, kUpperHalf, upper);
      else if (upper < 0)
        p.put(row, kPlotLeft + col, kLowerHalf, lower);
      else
        p.put(row, kPlotLeft + col, kUpperHalf, upper, lower & 7);
    }

  if (c.pump) p.text(kPumpRow, 1, withoutSuperscripts(pumpText(c)), kPumpColour);
  const std::string operating = operatingLine(c);
  if (!operating.empty()) {
    // The line may instead say why there is no point; then no mark is put and the text starts in
    // column 1.
    const bool found = !operatingPointTexts(c).empty();
    if (found) p.put(kOperatingRow, 1, kSquare, kOperatingColour);
    p.text(kOperatingRow, found ? 3 : 1, operating, kOperatingColour);
  } else if (c.curves.front().end) {
    p.text(kOperatingRow, 1, curveEndLine(c), kOperatingColour);
  }
  // Comes after the canvas is copied, whose blocks would otherwise overwrite the marks.
  if (c.operating)
    if (const auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&*c.operating))
      for (const hydraulics::FlowHead& pt : *points)
        p.put(screenRowOfHalf(halfOf(c, pt.H)), kPlotLeft + columnOf(c, pt.Q), kSquare,
              kOperatingColour);

  const PlotCurve& first = c.curves.front();
  const int i = std::clamp(cursor, 1, static_cast<int>(first.rows.size()));
  const CurveRow& r = first.rows[static_cast<std::size_t>(i - 1)];
  s.cursorRow = screenRowOfHalf(halfOf(c, first.meetingHeadOf(r)));
  s.cursorCol = kPlotLeft + columnOf(c, r.Q);
  // Only the background changes, so the character and its colour stay as drawn.
  Cell& under = p.cell(s.cursorRow, s.cursorCol);
  under.attr = Attr::of(under.attr.foreground(), kCursorBackground);

  p.text(kStatusRow, 1, cursorStatus(first, i), 7);
  const std::string leave = "Esc - выход";
  const int used = static_cast<int>(numbers::cp866(cursorStatus(first, i)).size());
  const int width = static_cast<int>(numbers::cp866(leave).size());
  // The hint takes 11 cells, so it is shown beside a status of at most 67; one that ends in "конец
  // кривой" can take 69 and leaves it out.
  if (used + 2 + width <= 80) p.text(kStatusRow, 80 - width + 1, leave, 7);
  return s;
}

}  // namespace curveplot
