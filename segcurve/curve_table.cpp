// Tabulation of the required-head curve: the model's loop of the points
// (calculation::curveOfSegment) shows each point as it is computed; and the closing prompt.
#include "curve_table.h"

#include "numbers/cp866.h"

namespace segcurve {

namespace {

using numbers::cp866;

constexpr int kDoneBeeps = 2;

// Screen columns of the four items of a point row.
constexpr int kFlowColumn = 1;
constexpr int kHwColumn = 20;
constexpr int kHpotrColumn = 39;
constexpr int kHraspColumn = 60;

// Prints one item of a point row at (row, col): its label and its formatted field, and a line end.
void showItem(console::Console& con, int row, int col, const std::string& label,
              const char* pattern, long double value) {
  con.locate(row, col);
  con.print(label);
  con.printUsing(pattern, value);
  con.endLine();
}

// Each point on its row as soon as it is computed: the flow rate of one chain in l/s (the
// unrounded product) and the three heads.
class ShownPoints : public hydraulics::SegmentPointObserver {
 public:
  explicit ShownPoints(console::Console& con) : con_(con) {}

  void point(const hydraulics::SegmentPoint& p) override {
    static const std::string flowLabel = cp866("Q (л/c)=");
    static const std::string hwLabel = cp866("Hw (м) =");
    static const std::string hpotrLabel = cp866("Hпотр (м)=");
    static const std::string hraspLabel = cp866("Hpасп (m)=");
    const int row = p.i + 1;
    showItem(con_, row, kFlowColumn, flowLabel, "###.###", 1000.0L * p.flow);
    showItem(con_, row, kHwColumn, hwLabel, "####.##", p.heads.Hw);
    showItem(con_, row, kHpotrColumn, hpotrLabel, "####.##", p.heads.Hpotr);
    showItem(con_, row, kHraspColumn, hraspLabel, "####.##", p.heads.Hrasp);
  }

 private:
  console::Console& con_;
};

}  // namespace

datafiles::Curve tabulateCurve(console::Console& con, const calculation::LoadedSegment& segment) {
  ShownPoints shown(con);
  const datafiles::Curve curve = calculation::curveOfSegment(segment, &shown);

  con.locate(1, 2);
  con.print(cp866("РЕЗУЛЬТАТЫ РАСЧЕТА ПОТРЕБНОГО НАПОРА тpубы -"));
  con.printNumber(segment.Notrez);
  con.endLine();
  return curve;
}

void closingPrompt(console::Console& con) {
  con.beep(kDoneBeeps);
  con.locate(24, 55);
  con.input(cp866("Нажмите <Enter>"));
}

}  // namespace segcurve
