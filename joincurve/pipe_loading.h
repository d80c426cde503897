// The pipes of a connection: their segment numbers as typed, and the loading of each pipe's curve
// with its confirmation on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "hydraulics/connection.h"
#include "screen/console.h"

namespace joincurve {

// What the user typed for the pipes: the count Nt and the segment numbers of pipes 1 ... 4 (only
// the first Nt are asked, all four when Nt is 0 or less or above 4).
struct PipeNumbers {
  std::int16_t Nt = 0;
  std::array<std::int16_t, 4> Ntrub{};
};

// Loads pipe k = 1 ... 4 from "HPOT<n>.BAS" of its typed segment number n into pipes[k - 1] and
// confirms it: three beeps and the pipe's stop message for a number outside 1 ... 30; otherwise
// the file is read (a missing, short or too long curve is the fatal error report), k beeps, the
// confirmation line at (8,4) (in colour 11 on 0 from pipe 1 on) with the file's segment number
// (none for pipe 4) and a pause of 0.5 s.
void loadPipe(console::Console& con, const PipeNumbers& numbers, int k, hydraulics::Pipes& pipes);

}  // namespace joincurve
