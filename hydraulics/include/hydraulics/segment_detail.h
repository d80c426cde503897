// What the head model computes inside one segment at one flow rate, pipe by pipe and resistance by
// resistance: each pipe's velocity, Reynolds number, friction zone, friction factor and friction
// loss, each local resistance's loss, the two sums and the three heads. segmentHeads gives only
// the heads; this gives the same numbers, formed in the same order with the same roundings, for a
// report of the state of a pipeline. The two must stay in step: a test holds every head of this
// one equal to segmentHeads's to the bit.
#pragma once

#include <vector>

#include "datafiles/segment_data.h"
#include "hydraulics/segment_model.h"

namespace hydraulics {

// One pipe of the segment at the chain's flow rate.
struct PipeDetail {
  float v = 0;                                 // velocity Q / (d² · π/4), m/s
  float Re = 0;                                // Reynolds number d · v / ν
  FrictionZone zone = FrictionZone::kLaminar;  // the zone whose formula gives λ
  float lambda = 0;                            // Darcy friction factor λ
  float loss = 0;  // friction loss (L · λ / d) · (d_ref / d)⁴ · h_ref, m (the sum adds it before
                   // it is rounded to single precision, as segmentHeads does)
};

// One local resistance of the segment.
struct ResistanceDetail {
  float loss = 0;  // (d_ref / dz)⁴ · ζ · h_ref, m: ζ times the velocity head of the pipe behind it
};

// The whole segment at the flow rate Q of one chain.
struct SegmentDetail {
  float Q = 0;                                // flow rate of one chain, m³/s
  float vRef = 0;                             // velocity in the reference pipe Nref, m/s
  float hRef = 0;                             // its velocity head v² / 19.62, m
  float hFirst = 0, hLast = 0;                // velocity heads at the start and the end, m
  std::vector<PipeDetail> pipes;              // pipes 1 ... Ntr
  std::vector<ResistanceDetail> resistances;  // resistances 1 ... M
  float frictionSum = 0;                      // friction losses of all pipes, m
  float localSum = 0;                         // losses of all local resistances, m
  SegmentHeads heads;                         // Hw, Hpotr, Hrasp exactly as segmentHeads gives them
};

// The segment at the flow rate Q of one chain (m³/s, strictly positive). Same preconditions, the
// same faults at the same sites as segmentHeads.
SegmentDetail segmentDetail(const FluidProperties& fluid, const datafiles::SegmentData& segment,
                            float Q);

// The zone as the model names it: "laminar", "smooth (Blasius)", "rough (Altshul)".
const char* frictionZoneName(FrictionZone zone);

}  // namespace hydraulics
