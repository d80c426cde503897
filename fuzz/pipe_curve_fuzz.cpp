// Fuzz target of joincurve's loading of a pipe's curve "HPOT<n>.BAS" into the 61-row tables of
// the connection: any file fills the tables or ends at the end of the file (62), at a value out of
// range (6) or at a row beyond the tables (9). The first byte chooses the pipe, 1 ... 4.
#include "fuzz/reader_fuzz.h"
#include "joincurve/join_state.h"
#include "joincurve/pipe_loading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int pipe = 1 + data[0] % 4;
  return fuzzing::readAsFile(data + 1, size - 1,
                             [pipe](const std::string& name) {
                               joincurve::JoinState state;
                               joincurve::readPipeCurve(name, state, pipe);
                             },
                             {console::kInputPastEnd, console::kOverflow, console::kSubscript});
}
