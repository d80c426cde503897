// Tabulation of the required-head curve: the flow rate is stepped by accumulation in single
// precision, the model is evaluated once per point, each point is shown as it is computed, and
// the completed curve goes to the segment curve file.
#include "curve_table.h"

#include "numbers/cp866.h"
#include "datafiles/curve_file.h"

namespace segcurve {

namespace {

using console::cp866;
using console::toReal;

// Interval count of every curve that segcurve writes: Nint + 1 = 21 points.
constexpr std::int16_t kNint = 20;
// The first flow rate, m³/s: not 0, so that no velocity or Reynolds number is zero.
constexpr double kFirstFlow = 1e-9;
// l/s per m³/s.
constexpr int kLitres = 1000;
constexpr int kDoneBeeps = 2;

// Screen columns of the four items of a point row.
constexpr int kFlowColumn = 1;
constexpr int kHwColumn = 20;
constexpr int kHpotrColumn = 39;
constexpr int kHraspColumn = 60;

// One column of a curve: 60 points, numbered from 1 (index 0 unused), all zero at start.
using CurveColumn = console::Table<float, 0, 60>;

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

  CurveColumn Q, Hw, Hpotr, Hrasp;

  const std::int16_t Nint = kNint;
  const float maxFlow = toReal(static_cast<long double>(run.maxFlow) / kLitres);
  const float dQ = toReal(static_cast<long double>(maxFlow) / Nint);
  float flow = toReal(kFirstFlow);

  for (int i = 1; i <= Nint + 1; ++i) {
    const SegmentHeads heads = segmentHeads(run.fluid, run.data, flow);
    Hw(i) = heads.Hw;
    Hpotr(i) = heads.Hpotr;
    Hrasp(i) = heads.Hrasp;

    const int row = i + 1;
    showItem(con, row, kFlowColumn, flowLabel, "###.###", static_cast<long double>(kLitres) * flow);
    showItem(con, row, kHwColumn, hwLabel, "####.##", Hw(i));
    showItem(con, row, kHpotrColumn, hpotrLabel, "####.##", Hpotr(i));
    showItem(con, row, kHraspColumn, hraspLabel, "####.##", Hrasp(i));

    Q(i) = toReal(static_cast<long double>(flow) * run.bundle * kLitres);
    flow = toReal(static_cast<long double>(dQ) + flow);
  }

  con.locate(1, 2);
  con.print(cp866("РЕЗУЛЬТАТЫ РАСЧЕТА ПОТРЕБНОГО НАПОРА тpубы -"));
  con.printNumber(run.Notrez);
  con.endLine();

  datafiles::CharacteristicCurve curve;
  curve.title = run.data.header;
  curve.segment = run.Notr;
  curve.Nint = Nint;
  curve.columnHeader = datafiles::segmentColumnHeader();
  for (int i = 1; i <= Nint + 1; ++i) {
    curve.points.push_back({static_cast<std::int16_t>(i), Q(i), Hw(i), Hpotr(i), Hrasp(i)});
  }
  curve.Z1 = run.data.Z1;
  curve.Z2 = run.data.Z2;
  datafiles::writeCurveFile(datafiles::curveFileName(run.Notrez), curve);

  con.beep(kDoneBeeps);
  con.locate(24, 55);
  con.input(cp866("Нажмите <Enter>"));
}

}  // namespace segcurve
