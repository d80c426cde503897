// The program segdata: the entry dialogue of one pipeline segment's data, which it writes as the
// segment data file "trub1.bas" ... "trub30.bas" in the current directory.
#pragma once

#include "screen/console.h"
#include "screen/program_info.h"

namespace segdata {

// The whole dialogue on a console: asks the elevations (m), pressures (kPa), pipes (m, mm) and
// local resistances of a segment, then its number, and writes that segment's data file in SI
// units. Returns after the closing message; a number outside 1 ... 30 ends through con.stop()
// after its stop message; an 11th pipe, a 21st resistance or an answer out of range raises a
// numbers::Fault. Nothing is written unless the dialogue completes.
void run(console::Console& con);

// The program's name, help text, dialogue and hints, for the real console.
const console::ProgramInfo& programInfo();

}  // namespace segdata
