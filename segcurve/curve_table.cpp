// Tabulation of the required-head curve: the flow rate is stepped by accumulation in single
// precision, the model is evaluated once per point, each point is shown as it is computed, and
// the completed curve goes to the segment curve file.
#include "curve_table.h"

#include "datafiles/curve_file.h"
#include "hydraulics/segment_curve.h"
#include "numbers/cp866.h"
#include "segcurve/segment_curve_file.h"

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

}  // namespace

void tabulateCurve(console::Console& con, const LoadedSegment& run) {
  static const std::string flowLabel = cp866("Q (л/c)=");
  static const std::string hwLabel = cp866("Hw (м) =");
  static const std::string hpotrLabel = cp866("Hпотр (м)=");
  static const std::string hraspLabel = cp866("Hpасп (m)=");

  datafiles::Curve curve;
  curve.Nint = hydraulics::kSegmentIntervals;
  hydraulics::FlowSteps steps = hydraulics::firstFlowStep(run.maxFlow);

  // Each point is shown as soon as it is computed: the flow rate of one chain in l/s (the
  // unrounded product) and the three heads.
  for (int i = 1; i <= curve.Nint + 1; ++i) {
    const hydraulics::SegmentHeads heads =
        hydraulics::segmentHeads(run.fluid, run.data, steps.flow);
    curve.Hw(i) = heads.Hw;
    curve.Hpotr(i) = heads.Hpotr;
    curve.Hrasp(i) = heads.Hrasp;

    const int row = i + 1;
    showItem(con, row, kFlowColumn, flowLabel, "###.###", 1000.0L * steps.flow);
    showItem(con, row, kHwColumn, hwLabel, "####.##", curve.Hw(i));
    showItem(con, row, kHpotrColumn, hpotrLabel, "####.##", curve.Hpotr(i));
    showItem(con, row, kHraspColumn, hraspLabel, "####.##", curve.Hrasp(i));

    curve.Q(i) = hydraulics::bundleFlow(steps.flow, run.bundle);
    hydraulics::nextFlowStep(steps);
  }

  con.locate(1, 2);
  con.print(cp866("РЕЗУЛЬТАТЫ РАСЧЕТА ПОТРЕБНОГО НАПОРА тpубы -"));
  con.printNumber(run.Notrez);
  con.endLine();

  // The dialogue has made sure that the file's number Notr is the one asked for.
  labelSegmentCurve(curve, run.data);
  datafiles::writeCurveFile(datafiles::curveFileName(run.Notrez), curve);

  con.beep(kDoneBeeps);
  con.locate(24, 55);
  con.input(cp866("Нажмите <Enter>"));
}

}  // namespace segcurve
