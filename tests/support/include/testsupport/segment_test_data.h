// The segments the tests of the head-loss model share: the worked example (one pipe, one
// resistance), a chain of three pipes whose friction zones differ from pipe to pipe, and the
// water they carry.
#pragma once

#include "datafiles/segment_data.h"
#include "hydraulics/segment_model.h"

namespace testsupport {

// The segment of the worked example: one pipe 1000 m, 100 mm, roughness 0.1 mm; one resistance
// zeta 2 behind 100 mm; Z1 0 m, Z2 10 m; P1 500 kPa, P2 100 kPa.
inline datafiles::SegmentData workedSegment() {
  datafiles::SegmentData s;
  s.N = 4;
  s.M = 1;
  s.Ntr = 1;
  s.Nref = 1;
  s.L(1) = 1000;
  s.d(1) = 0.1f;
  s.Delta(1) = 0.0001f;
  s.zeta(1) = 2;
  s.dz(1) = 0.1f;
  s.Z2 = 10;
  s.P1 = 500000;
  s.P2 = 100000;
  return s;
}

// Water at 0.01 St, as segcurve holds it after the conversion to m²/s.
inline hydraulics::FluidProperties water() {
  return {1000, static_cast<float>(0.01f * 0.0001), hydraulics::kGravity};
}

// A chain of three pipes of different diameters and roughnesses (reference pipe 2), four
// resistances, a descending route and both pressures given.
inline datafiles::SegmentData threePipeSegment() {
  datafiles::SegmentData s;
  s.N = 9;
  s.M = 4;
  s.Ntr = 3;
  s.Nref = 2;
  const float L[] = {250, 800, 120}, d[] = {0.15f, 0.1f, 0.08f}, D[] = {0.0002f, 0.00005f, 0.001f};
  for (int j = 1; j <= 3; ++j) {
    s.L(j) = L[j - 1];
    s.d(j) = d[j - 1];
    s.Delta(j) = D[j - 1];
  }
  const float zeta[] = {0.5f, 3, 1.2f, 10}, dz[] = {0.15f, 0.1f, 0.1f, 0.08f};
  for (int i = 1; i <= 4; ++i) {
    s.zeta(i) = zeta[i - 1];
    s.dz(i) = dz[i - 1];
  }
  s.Z1 = 35;
  s.Z2 = -4.5f;
  s.P1 = 320000;
  s.P2 = 45000;
  return s;
}

}  // namespace testsupport
