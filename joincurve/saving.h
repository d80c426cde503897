// Saving the combined curve: as a section of the complex pipeline or as a new segment.
#pragma once

#include <cstdint>

#include "calculation/joincurve.h"
#include "datafiles/curve.h"
#include "hydraulics/connection.h"
#include "screen/console.h"

namespace joincurve {

// What the combined curve was made of: the pipes as loaded and their count.
struct MadeOf {
  const hydraulics::Pipes& pipes;
  std::int16_t Nt;
};

// Asks for the status of the connection (0: a section, else a segment of a complex branch) and
// writes the file: status 0 asks the section number m and writes "SOED<m>.BAS" with the
// connection type Tsoed and its title (m outside 1 ... 15 stops the program with "STOP --> M>15",
// writing nothing); any other status asks the new segment number k (above 30: message, 3 s, asked
// again) and writes "HPOT<k>.BAS", or "APP.BAS" for k < 1, and notes for standard error the rise
// that the file does not keep (calculation::lostRiseNote). Then a 77 Hz tone and the closing
// prompt for Enter at (24,36).
void saveConnection(console::Console& con, const datafiles::Curve& curve, std::int16_t Tsoed,
                    const MadeOf& made);

}  // namespace joincurve
