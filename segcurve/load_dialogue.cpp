// The dialogue of segcurve up to the hand-over to the curve tabulation: the questions at their
// fixed positions, the choice of the segment data file, its echo while it loads, and the two
// stops (no such segment number, a file of another segment).
#include "load_dialogue.h"

#include <string>

#include "calculation/data_folder.h"
#include "calculation/stops.h"
#include "numbers/cp866.h"
#include "sites.h"

namespace segcurve {

namespace {

using numbers::cp866;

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

// The stop for a segment number that has no data file: brown message on row 4, three beeps.
[[noreturn]] void stopNoSuchSegment(console::Console& con, std::int16_t Notrez,
                                    const ending::Stop& stop) {
  con.cls();
  con.color(kBrown, kBlack);
  con.locate(4, 4);
  con.print(cp866("Данные по отpезку  N -"));
  con.printNumber(Notrez);
  con.locate(4, 30);
  con.print(cp866("отсутсвуют - NNN"));
  con.endLine();
  con.beep(kStopBeeps);
  con.stop(stop);
}

// The stop for a file whose segment number differs from the one asked for.
[[noreturn]] void stopMismatch(console::Console& con, std::int16_t Notr, std::int16_t Notrez,
                               const ending::Stop& stop) {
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
  con.stop(stop);
}

}  // namespace

calculation::LoadedSegment askAndLoadSegment(console::Console& con) {
  calculation::LoadedSegment run;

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
  const float density = con.inputReal(cp866(" - плотность жидкости (кг/м куб) ="), site::kDensity);
  con.locate(6, 4);
  const float viscosity =
      con.inputReal(cp866(" - коэфф-т кинемат-й вязкости (Ст) ="), site::kViscosity);
  con.locate(7, 4);
  run.maxFlow = con.inputReal(cp866(" - максимальный pасход в тpубе (л/сек)="), site::kMaxFlow);
  if (auto note = calculation::densityNote(density)) con.note(std::move(*note));
  if (auto note = calculation::viscosityNote(viscosity)) con.note(std::move(*note));
  if (auto note = calculation::largestFlowNote(run.maxFlow)) con.note(std::move(*note));
  run.fluid = calculation::liquid(density, viscosity);

  con.locate(9, 5);
  run.Notrez = con.inputInt(cp866("Укажите номеp отpезка тpубопpовода  k="), site::kSegmentNumber);
  con.locate(11, 5);
  run.bundle = con.inputInt(cp866("Укажите число тpуб в пучке ="), site::kBundle);

  if (const auto stop = calculation::noSegmentDataStop(run.Notrez))
    stopNoSuchSegment(con, run.Notrez, *stop);

  // The echo starts on the row below the last question, where that answer left the cursor.
  Echo echo(con);
  run.data = calculation::loadSegment(run.Notrez, calculation::currentFolder(), &echo);

  con.pause(kEchoPause);
  con.cls();
  con.color(kLightGrey, kBlack);

  if (const auto stop = calculation::otherSegmentStop(run.data.N, run.Notrez))
    stopMismatch(con, run.data.N, run.Notrez, *stop);
  return run;
}

}  // namespace segcurve
