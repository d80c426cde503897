// The texts of a connection that go beyond its screens: the title that a section file carries,
// and the explanation of a stop on standard error. joincurve's dialogue and the pipeline program
// both use them, so that a connection typed and a connection described write the same section
// file and explain a stop in the same words.
#pragma once

#include <cstdint>
#include <string>

#include "hydraulics/connection.h"

namespace joincurve {

// The title of a connection type Tsoed (CP866): 0 (a single pipe) and 1 "ПОСЛЕДОВАТЕЛЬНОЕ
// СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА", 2 "ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ", 3 "PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ", 4
// "PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ"; "" for any other.
std::string connectionTitle(std::int16_t Tsoed);

// What a stop of a connection means, in plain English, ending "; nothing was written". `bound` is
// the head bound Hmin that the grid of a parallel or diverging connection was laid to.
//   whyStopped({kSeriesFourPipes}, 0) is
//   "a series connection combines at most 3 pipes, 4 were given; nothing was written"
std::string whyStopped(const hydraulics::ConnectionStop& stop, float bound);

}  // namespace joincurve
