// What the connections share: the smallest and largest head of a row, the manual bound.
#include "hydraulics/connection.h"

#include <cmath>

namespace hydraulics {

float smallestInRow(const Pipes& pipes, std::int16_t Nt, HeadColumn column, int row) {
  float v = (pipes[0].*column)(row);
  if (v > (pipes[1].*column)(row)) v = (pipes[1].*column)(row);
  if (Nt != 2 && v >= (pipes[2].*column)(row)) v = (pipes[2].*column)(row);
  return v;
}

float largestInRow(const Pipes& pipes, std::int16_t Nt, HeadColumn column, int row) {
  float v = (pipes[0].*column)(row);
  if (v < (pipes[1].*column)(row)) v = (pipes[1].*column)(row);
  if (Nt != 2 && v <= (pipes[2].*column)(row)) v = (pipes[2].*column)(row);
  return v;
}

bool needsManualBound(float Hmin) { return std::fabs(static_cast<long double>(Hmin)) <= 0.01; }

}  // namespace hydraulics
