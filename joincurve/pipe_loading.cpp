// Loading the pipes of the connection.
#include "pipe_loading.h"

#include "numbers/cp866.h"
#include "records/record_file.h"
#include "datafiles/curve_file.h"

namespace joincurve {

namespace {

// The pipe's stop message (segment number outside 1 ... 30) and its confirmation text, UTF-8.
struct PipeTexts {
  const char* stop;
  const char* confirmation;
};

const PipeTexts& textsOf(int k) {
  static const PipeTexts texts[4] = {
      {"stop -->AA100 (Ntrub1 > 30)", "Данные пеpвой тpубы соединения введены"},
      {"stop -->AB100 (Ntrub2 > 30)", "Данные втоpой тpубы соединения введены"},
      {"stop -->AС100 (Ntrub3 > 30)", "Данные тpетьей тpубы соединения введены"},
      {"stop -->AD100 (Ntrub4 > 30)", "Данные четвеpтой тpубы соединения введены "},
  };
  return texts[k - 1];
}

}  // namespace

void readPipeCurve(const std::string& fileName, JoinState& s, int k) {
  PipeRecord& p = s.pipe(k);
  console::FieldReader in(fileName);
  in.text();
  s.Notr = in.integer();
  s.Nint = in.integer();
  in.text();
  for (int i = 1; i <= s.Nint + 1; ++i) {
    in.integer();
    p.Q(i) = in.real();
    p.Hw(i) = in.real();
    p.Hpotr(i) = in.real();
    p.Hrasp(i) = in.real();
  }
  p.Z1 = in.real();
  p.Z2 = in.real();
}

void loadPipe(console::Console& con, JoinState& s, int k) {
  const std::int16_t n = s.ntrub(k);
  if (n < 1 || n > 30) {
    con.beep(3);
    con.print(console::cp866(textsOf(k).stop));
    con.endLine();
    con.stop();
  }
  s.CurveFileName = datafiles::curveFileName(n);
  readPipeCurve(s.CurveFileName, s, k);
  con.beep(k);
  if (k == 1) con.color(11, 0);
  con.locate(8, 4);
  con.print(console::cp866(textsOf(k).confirmation));
  if (k < 4) con.printNumber(s.Notr);
  con.endLine();
  con.pause(0.5);
}

}  // namespace joincurve
