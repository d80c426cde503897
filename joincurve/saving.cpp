// Saving the combined curve.
#include "saving.h"

#include <string>

#include "numbers/cp866.h"
#include "datafiles/section_file.h"

namespace joincurve {

namespace {

// The section number m and its file "SOED<m>.BAS". A number outside 1 ... 15 names no section
// file: the program stops without writing anything.
void saveAsSection(console::Console& con, JoinState& s) {
  con.locate(16, 5);
  const std::int16_t m = con.inputInt(console::cp866("Укажите номер участка -> m="));
  if (m < 1 || m > 15) {
    con.print("STOP --> M>15");
    con.endLine();
    con.stop();
  }
  s.CurveFileName = "SOED" + std::to_string(m) + ".BAS";
  datafiles::writeSectionFile(s.CurveFileName, m, s.Tsoed, s.Nint, combinedRows(s), s.SoedTitle);
}

// The new segment number k, asked until it is at most 30, and the file "HPOT<k>.BAS" (or
// "APP.BAS" for k below 1), which a later run can load as a pipe.
void saveAsSegment(console::Console& con, JoinState& s, std::int16_t status) {
  for (;;) {
    s.CurveFileName = "APP.BAS";
    con.locate(16, 5);
    s.Notr = con.inputInt(console::cp866("Укажите НОВЫЙ номер отрезка k="));
    if (s.Notr <= 30) break;
    con.locate(18, 4);
    con.print(console::cp866("Невеpно указан номеp <= 30"));
    con.printNumber(s.Notr);
    con.endLine();
    con.pause(3);
  }
  if (s.Notr >= 1) s.CurveFileName = datafiles::curveFileName(s.Notr);
  datafiles::writeConnectionSegmentFile(s.CurveFileName, status, s.Nint, combinedRows(s), s.Notr);
}

}  // namespace

std::vector<datafiles::CurvePoint> combinedRows(const JoinState& s) {
  std::vector<datafiles::CurvePoint> rows;
  const CurveColumns& c = s.SoedCurve;
  for (int I = 1; I <= s.Nint + 1; ++I)
    rows.push_back({static_cast<std::int16_t>(I), c.Q(I), c.Hw(I), c.Hpotr(I), c.Hrasp(I)});
  return rows;
}

void saveConnection(console::Console& con, JoinState& s) {
  con.color(0, 0);
  con.cls();
  con.color(7, 0);
  con.locate(14, 45);
  con.print(console::cp866(" 0 - ЭТО соединение отpезков труб;"));
  con.endLine();
  con.locate(15, 45);
  con.print(console::cp866(" 1 - ЭТО задание статуса ОТPЕЗОК "));
  con.endLine();
  con.locate(16, 50);
  con.print(console::cp866("сложной ветви тpубопpовода."));
  con.endLine();
  con.locate(14, 5);
  const std::int16_t status = con.inputInt(console::cp866("Укажите статус соединения (0/1)->"));
  if (status == 0)
    saveAsSection(con, s);
  else
    saveAsSegment(con, s, status);
  con.tone(77, 7);
  con.locate(24, 36);
  con.input(console::cp866("Нажмите <Enter>"));
}

}  // namespace joincurve
