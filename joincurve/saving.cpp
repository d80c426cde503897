// Saving the combined curve.
#include "saving.h"

#include "calculation/data_folder.h"
#include "calculation/joincurve.h"
#include "calculation/stops.h"
#include "numbers/cp866.h"
#include "sites.h"

namespace joincurve {

namespace {

// The section number m and its file "SOED<m>.BAS". A number outside 1 ... 15 names no section
// file: the program stops without writing anything.
void saveAsSection(console::Console& con, const datafiles::Curve& curve, std::int16_t Tsoed) {
  con.locate(16, 5);
  const std::int16_t m =
      con.inputInt(numbers::cp866("Укажите номер участка -> m="), site::kSectionNumber);
  if (const auto stop = calculation::sectionNumberStop(m)) {
    con.print("STOP --> M>15");
    con.endLine();
    con.stop(*stop);
  }
  calculation::saveAsSection(curve, m, Tsoed, calculation::currentFolder());
}

// The new segment number k, asked until it is at most 30, and the file "HPOT<k>.BAS" (or
// "APP.BAS" for k below 1), which a later run can load as a pipe.
void saveAsSegment(console::Console& con, const datafiles::Curve& curve, std::int16_t status,
                   std::int16_t Tsoed, const MadeOf& made) {
  std::int16_t k;
  for (;;) {
    con.locate(16, 5);
    k = con.inputInt(numbers::cp866("Укажите НОВЫЙ номер отрезка k="), site::kNewSegmentNumber);
    if (calculation::isNewSegmentNumber(k)) break;
    con.locate(18, 4);
    con.print(numbers::cp866("Невеpно указан номеp <= 30"));
    con.printNumber(k);
    con.endLine();
    con.pause(3);
  }
  calculation::saveAsSegment(curve, status, k, calculation::currentFolder());
  if (auto note = calculation::lostRiseNote(made.pipes, made.Nt, Tsoed, k))
    con.note(std::move(*note));
}

}  // namespace

void saveConnection(console::Console& con, const datafiles::Curve& curve, std::int16_t Tsoed,
                    const MadeOf& made) {
  con.color(0, 0);
  con.cls();
  con.color(7, 0);
  con.locate(14, 45);
  con.print(numbers::cp866(" 0 - ЭТО соединение отpезков труб;"));
  con.endLine();
  con.locate(15, 45);
  con.print(numbers::cp866(" 1 - ЭТО задание статуса ОТPЕЗОК "));
  con.endLine();
  con.locate(16, 50);
  con.print(numbers::cp866("сложной ветви тpубопpовода."));
  con.endLine();
  con.locate(14, 5);
  const std::int16_t status =
      con.inputInt(numbers::cp866("Укажите статус соединения (0/1)->"), site::kStatus);
  if (status == 0)
    saveAsSection(con, curve, Tsoed);
  else
    saveAsSegment(con, curve, status, Tsoed, made);
  con.tone(77, 7);
  con.locate(24, 36);
  con.input(numbers::cp866("Нажмите <Enter>"));
}

}  // namespace joincurve
