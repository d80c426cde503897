// Loading the pipes of the connection.
#include "pipe_loading.h"

#include "calculation/data_folder.h"
#include "calculation/joincurve.h"
#include "calculation/stops.h"
#include "numbers/cp866.h"

namespace joincurve {

namespace {

// The pipe's stop message (segment number outside 1 ... 30) and its confirmation text, UTF-8.
struct PipeTexts {
  const char* stop;
  const char* confirmation;
};

// Pipe k must be 1 to 4, since k - 1 indexes the table unchecked.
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

void loadPipe(console::Console& con, const PipeNumbers& numbers, int k, hydraulics::Pipes& pipes) {
  const std::int16_t n = numbers.Ntrub[static_cast<std::size_t>(k - 1)];
  // The number is tested before the curve is loaded, so a rejected one stops the program without
  // reaching the loader.
  if (const auto stop = calculation::pipeNumberStop(k, n)) {
    con.beep(3);
    con.print(numbers::cp866(textsOf(k).stop));
    con.endLine();
    con.stop(*stop);
  }
  datafiles::Curve& pipe = pipes[static_cast<std::size_t>(k - 1)];
  // Fills the caller's slot k - 1, from which run later takes Nint for the last pipe.
  pipe = calculation::loadPipe(n, calculation::currentFolder());
  con.beep(k);
  // Set once, for pipe 1; the calls for later pipes keep this colour.
  if (k == 1) con.color(11, 0);
  con.locate(8, 4);
  con.print(numbers::cp866(textsOf(k).confirmation));
  // The number shown comes from the loaded curve, not from the typed n; pipe 4's confirmation goes
  // without one.
  if (k < 4) con.printNumber(pipe.number);
  con.endLine();
  con.pause(0.5);
}

}  // namespace joincurve
