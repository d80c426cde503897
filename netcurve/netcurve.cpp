// The program netcurve: the dialogue that asks for the section count, the pipeline type and the
// elevations of the two end nodes, the loading of the section curve files "SOED1.BAS" ...
// "SOED4.BAS", the running display of the pipeline's required-head curve and the pipeline curve
// file "HPTSUM.BAS".
#include "netcurve/netcurve.h"

#include <string>
#include <vector>

#include "calculation/data_folder.h"
#include "calculation/netcurve.h"
#include "calculation/stops.h"
#include "hydraulics/pipeline_assembly.h"
#include "numbers/cp866.h"
#include "sites.h"

namespace netcurve {

namespace {

// What the dialogue asked for.
struct Answers {
  std::int16_t Nuch = 0;   // section count, 2, 3 or 4 expected
  std::int16_t Ttrub = 0;  // 1 distributing, 2 collecting
  float Za = 0;            // elevation of the node asked first, m
  float Zb = 0;            // elevation of the node asked second, m
};

// Prints a text at (row, col) and ends the line.
void printAt(console::Console& con, int row, int col, const std::string& text) {
  con.locate(row, col);
  con.print(text);
  con.endLine();
}

// Steps of the dialogue: title, section count, pipeline type and the two node elevations. The node
// text stands at column 42 of the question's row before the question is asked at column 4.
Answers askDialogue(console::Console& con) {
  Answers a;
  con.cls();
  con.color(7, 0);
  printAt(con, 1, 4, numbers::cp866("ПPОГPАММА PАСЧЕТА ХАPАКТЕPИСТИК СЛОЖНОГО ТPУБОПРВОДА"));
  con.locate(3, 4);
  a.Nuch =
      con.inputInt(numbers::cp866("Укажите число участков тpуб (2,3,4) ="), site::kSectionCount);
  printAt(con, 4, 42, numbers::cp866("1 - PАЗДАЮЩИЙ;"));
  printAt(con, 5, 42, numbers::cp866("2 - СОБИPАЮЩИЙ."));
  con.locate(6, 4);
  a.Ttrub = con.inputInt(numbers::cp866("Укажите тип тpубопpовода (1 или 2)"), site::kPipelineType);
  if (a.Ttrub <= 1) {
    printAt(con, 7, 42, numbers::cp866("Это НАЧАЛО тpубопpовода !"));
    con.locate(7, 4);
    a.Za = con.inputReal(numbers::cp866("Укажите аппликату  Za (м)="), site::kZa);
    printAt(con, 8, 42, numbers::cp866("Это ПОСЛЕДНИЙ узел тpубопpовода !"));
    con.locate(8, 4);
    a.Zb = con.inputReal(numbers::cp866("Укажите аппликату  Zb (м)="), site::kZb);
  } else {
    printAt(con, 7, 42, numbers::cp866("Это КОНЕЦ тpубопpовода !"));
    con.locate(7, 4);
    a.Za = con.inputReal(numbers::cp866("Укажите аппликату Za (м)="), site::kZa);
    printAt(con, 8, 42, numbers::cp866("Это ПЕPВЫЙ узел тpубопpовода !"));
    con.locate(8, 4);
    a.Zb = con.inputReal(numbers::cp866("Укажите аппликату Zb (м)="), site::kZb);
  }
  con.cls();
  con.color(7, 0);
  return a;
}

// Loads section k (1 ... 4) from "SOED<k>.BAS", then announces it at (7, 4) in 11/0 after k beeps
// and waits 0.5 s. Returns the file's Nint.
std::int16_t loadAndAnnounce(console::Console& con, int k, datafiles::Curve& section) {
  static const char* const kLoaded[] = {
      "Данные пеpвого участка введены", "Данные втоpого участка введены",
      "Данные тpетьего участка введены", "Данные четвеpтого участка введены"};
  section = calculation::loadSection(k, calculation::currentFolder());
  const std::int16_t Nint = section.Nint;
  con.beep(k);
  con.locate(7, 4);
  con.color(11, 0);
  con.print(numbers::cp866(kLoaded[k - 1]));
  con.endLine();
  con.pause(0.5);
  return Nint;
}

// A row of the pipeline's curve on the screen: I, Q and Hpotr in successive print zones, and Hrasp
// only with two sections; then a fifth of a second.
class ShownRows : public hydraulics::PipelineRowObserver {
 public:
  ShownRows(console::Console& con, std::int16_t Nuch) : con_(con), Nuch_(Nuch) {}

  void row(const datafiles::Curve& pipeline, int I) override {
    con_.printNumber(I);
    con_.zone();
    con_.printNumber(pipeline.Q(I));
    con_.zone();
    con_.printNumber(pipeline.Hpotr(I));
    if (Nuch_ <= 2) {
      con_.zone();
      con_.printNumber(pipeline.Hrasp(I));
    }
    con_.endLine();
    con_.pause(0.2);
  }

 private:
  console::Console& con_;
  std::int16_t Nuch_;
};

}  // namespace

void run(console::Console& con) {
  const Answers a = askDialogue(con);

  // Loading: the last file read decides Nint.
  hydraulics::Sections sections;
  std::int16_t Nint = 0;
  const int loaded = calculation::sectionsLoaded(a.Nuch);
  for (int k = 1; k <= loaded; ++k)
    Nint = loadAndAnnounce(con, k, sections[static_cast<std::size_t>(k - 1)]);
  // More sections than the program knows: no message on the screen and no file.
  if (const auto stop = calculation::sectionCountStop(a.Nuch)) con.stop(*stop);
  con.cls();
  con.color(7, 0);

  // The running display: one row a fifth of a second as soon as it is computed.
  ShownRows shown(con, a.Nuch);
  datafiles::Curve pipeline =
      hydraulics::assemblePipeline(sections, a.Nuch, Nint, a.Za, a.Zb, &shown);
  // Sections that add nothing, and rows beyond a section's curve, which show 0, no head at all:
  // said on standard error.
  for (std::string& note : calculation::sectionsWithoutHeadLoss(sections, a.Nuch, Nint))
    con.note(std::move(note));
  for (const calculation::RowsBeyond& beyond :
       calculation::rowsBeyondSections(sections, a.Nuch, Nint, pipeline))
    con.note(calculation::rowsBeyondNote(beyond, pipeline, a.Nuch));
  con.pause(1.2);

  // Output: the screen is cleared before the pipeline curve file is written.
  con.color(0, 0);
  con.cls();
  con.color(7, 0);
  calculation::savePipelineCurve(pipeline, a.Nuch, calculation::currentFolder());
  con.tone(77, 10);
  con.locate(22, 5);
  con.input("Enter");
}

}  // namespace netcurve
