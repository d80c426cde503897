// The rises of a description's sections from its own elevations, and the rule that Za and Zb must
// keep. netcurve adds to section 1's required head the head losses of sections 2 ... 4 and
// Zb - Za, nothing else: a section's own rise counts only where its curve counts it. Section 1's
// required head counts the rise of its pipes (a series: pipe 1's in its required head, and each
// upstream pipe's; a saved connection loaded as a pipe: none); sections 2 ... 4 count none. So
// Zb - Za must be the rise of sections 2 ... 4, and whatever section 1 rises beyond what its curve
// counts:
//
//     Za                                   Zb
//     o--- section 2 --- section 3 --------o========= section 1 =========o  far end, P2
//     where the flow enters                where section 1 begins
//     (head losses only, no rise)          (its required head counts its own rise and P2)
//
// The description knows the elevations of every segment it describes, so it can tell when Za and
// Zb break the rule, and what the static head at zero flow is made of.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "description.h"

namespace pipeline {

// One section of the pipeline as its connection and segments describe it; empty values where a
// pipe's curve comes from a file the description does not compute, or the connection is branched
// (its branches end at nodes of their own, each counting its rise in its own heads).
struct SectionRise {
  std::optional<double> rise;       // from where the section begins to its far end, m
  std::optional<double> counted;    // the rise that its required head counts, m
  const Segment* farEnd = nullptr;  // the segment at its far end (pipe 1's, in a series)
  bool branched = false;            // a branched connection: it counts every branch's rise
};

// Sections 1 ... Nuch of the description's pipeline (as the connections save them, the last to
// save a section number counting); empty without a [pipeline] or with a section count outside
// 2 ... 4.
std::vector<SectionRise> sectionRises(const Description& description);

// What breaks the rule, one line each for standard error, naming zb or za; none when the rule is
// kept or the description cannot tell:
//   "zb = 15 m is the far end of section 1 (segment 1's z2, line 20), whose required head counts
//   its own rise of 15 m: zb - za = 15 m, but the rise that no section counts is 1 m (section 3
//   rises 1 m and adds only its head loss), so the static head comes out 14 m too high; make
//   zb - za 1 m (za where the flow enters sections 2 ... 4, zb where section 1 begins)"
// and an end pressure p2 of the far-end segment of a section 2 ... 4, which netcurve drops.
std::vector<std::string> elevationWarnings(const Description& description);

}  // namespace pipeline
