// The dialogue of segcurve up to the hand-over to the curve tabulation: the questions at their
// fixed positions, the choice of the segment data file, its echo while it loads, and the two
// stops (no such segment number, a file of another segment).
#include "load_dialogue.h"

#include <cstdio>
#include <string>

#include "datafiles/segment_file.h"
#include "numbers/cp866.h"
#include "segcurve/segment_curve_file.h"
#include "sites.h"

namespace segcurve {

namespace {

using numbers::cp866;

// Segment numbers that have a data file "trub1.bas" ... "trub30.bas".
constexpr int kFirstSegment = 1;
constexpr int kLastSegment = 30;

// Below this kinematic viscosity (St) no liquid flows: a hundredth of the thinnest ones.
constexpr float kThinnestLiquid = 0.0001f;

// Pause between the groups of the echo, and before the screen is cleared after it, s.
constexpr double kGroupPause = 0.35;
constexpr double kEchoPause = 1;
// Pause after the message of a file of another segment, s.
constexpr double kMismatchPause = 4;
constexpr int kStopBeeps = 3;

// Colour pairs of the dialogue: bright white for the questions and the echo, brown for the stop
// messages, light grey on black for the rest.
constexpr int kBrightWhite = 15;
constexpr int kBrown = 6;
constexpr int kLightGrey = 7;
constexpr int kBlack = 0;

// Echoes each group of fields of the segment data file as the reader takes it: one screen line
// per record, the values in successive print zones, numbers in the numeric print form.
class Echo : public datafiles::SegmentReadObserver {
 public:
  explicit Echo(console::Console& con) : con_(con) {}

  void header(const datafiles::SegmentData& s) override {
    con_.print(s.header);
    con_.zone();
    con_.printNumber(s.N);
    con_.endLine();
  }
  void counts(const datafiles::SegmentData& s) override {
    line({static_cast<long double>(s.M), static_cast<long double>(s.Ntr),
          static_cast<long double>(s.Nref)});
  }
  void pipe(const datafiles::SegmentData& s, int i) override { line({s.L(i), s.d(i), s.Delta(i)}); }
  void pipesDone(const datafiles::SegmentData&) override { con_.pause(kGroupPause); }
  void resistance(const datafiles::SegmentData& s, int j) override { line({s.zeta(j), s.dz(j)}); }
  void resistancesDone(const datafiles::SegmentData&) override { con_.pause(kGroupPause); }
  void ends(const datafiles::SegmentData& s) override { line({s.Z1, s.Z2, s.P1, s.P2}); }

 private:
  void line(std::initializer_list<long double> values) {
    bool first = true;
    for (const long double v : values) {
      if (!first) con_.zone();
      con_.printNumber(v);
      first = false;
    }
    con_.endLine();
  }

  console::Console& con_;
};

// A viscosity far below any liquid's was most likely typed in m²/s instead of stokes: the head
// losses would come out too low without a word. The dialogue takes it as typed; a note on standard
// error says why the result may be wrong.
void noteUnlikelyViscosity(console::Console& con, float stokes) {
  if (stokes <= 0 || stokes >= kThinnestLiquid) return;
  char typed[32];
  std::snprintf(typed, sizeof typed, "%g", static_cast<double>(stokes));
  con.note(std::string("the viscosity ") + typed +
           " St is far below any liquid's (water: 0.01 St); it is asked in stokes (1 St = 1E-4 "
           "m2/s), and a value in m2/s gives head losses that are too low");
}

// The stop for a segment number that has no data file: brown message on row 4, three beeps.
[[noreturn]] void stopNoSuchSegment(console::Console& con, std::int16_t Notrez) {
  con.cls();
  con.color(kBrown, kBlack);
  con.locate(4, 4);
  con.print(cp866("Данные по отpезку  N -"));
  con.printNumber(Notrez);
  con.locate(4, 30);
  con.print(cp866("отсутсвуют - NNN"));
  con.endLine();
  con.beep(kStopBeeps);
  con.stop("the segment number " + std::to_string(Notrez) +
           " is outside 1 ... 30: no segment has a data file of that number; nothing was written");
}

// The stop for a file whose segment number differs from the one asked for.
[[noreturn]] void stopMismatch(console::Console& con, std::int16_t Notr, std::int16_t Notrez) {
  con.cls();
  con.color(kBrown, kBlack);
  con.locate(4, 4);
  con.print(cp866("Номеpа отpезков НЕ соответсвуют !!!!"));
  con.endLine();
  con.print("Notr%=");
  con.printNumber(Notr);
  con.print("Notrez%=");
  con.printNumber(Notrez);
  con.endLine();
  con.beep(kStopBeeps);
  con.pause(kMismatchPause);
  con.stop(datafiles::segmentFileName(Notrez) + " holds the data of segment " +
           std::to_string(Notr) + ", not of segment " + std::to_string(Notrez) +
           " (the number in its first line); nothing was written");
}

}  // namespace

LoadedSegment askAndLoadSegment(console::Console& con) {
  LoadedSegment run;

  con.cls();
  con.color(kLightGrey, kBlack);
  con.locate(1, 4);
  con.color(kBrightWhite, kBlack);
  con.print(cp866("ПPОГPАММА PАСЧЕТА ХАPАКТЕPИСТИК ОТPЕЗКА СЛОЖНОГО ТPУБОПPОВОДА"));
  con.endLine();

  con.locate(4, 4);
  con.print(cp866("Укажите:"));
  con.endLine();
  con.locate(5, 4);
  run.fluid.rho = con.inputReal(cp866(" - плотность жидкости (кг/м куб) ="), site::kDensity);
  con.locate(6, 4);
  run.fluid.nu = con.inputReal(cp866(" - коэфф-т кинемат-й вязкости (Ст) ="), site::kViscosity);
  con.locate(7, 4);
  run.maxFlow = con.inputReal(cp866(" - максимальный pасход в тpубе (л/сек)="), site::kMaxFlow);
  noteUnlikelyViscosity(con, run.fluid.nu);
  run.fluid.nu = viscosityInSi(run.fluid.nu);
  run.fluid.g = hydraulics::kGravity;

  con.locate(9, 5);
  run.Notrez = con.inputInt(cp866("Укажите номеp отpезка тpубопpовода  k="), site::kSegmentNumber);
  run.Notr = run.Notrez;
  run.bundle = 1;
  con.locate(11, 5);
  run.bundle = con.inputInt(cp866("Укажите число тpуб в пучке ="), site::kBundle);

  if (run.Notrez < kFirstSegment || run.Notrez > kLastSegment) {
    stopNoSuchSegment(con, run.Notrez);
  }

  // The echo starts on the row below the last question, where that answer left the cursor.
  Echo echo(con);
  run.data = datafiles::readSegmentFile(datafiles::segmentFileName(run.Notrez), &echo);
  run.Notr = run.data.N;

  con.pause(kEchoPause);
  con.cls();
  con.color(kLightGrey, kBlack);

  if (run.Notrez != run.Notr) stopMismatch(con, run.Notr, run.Notrez);
  return run;
}

}  // namespace segcurve
