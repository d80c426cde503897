// The sections' rises from the description's elevations and the warnings on Za and Zb.
#include "elevations.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "calculation/stops.h"
#include "numbers/fault.h"

namespace pipeline {

namespace {

// Differences of elevations below this are those of the files' rounding, m.
constexpr double kTolerance = 0.005;

// What the curve file of a segment number, or the file of a section, holds when it is loaded.
struct Ref {
  enum Kind { kNone, kSegment, kConnection };
  Kind kind = kNone;
  std::size_t index = 0;
};

// An elevation as the dialogue stores it.
double stored(const Number& n) { return numbers::toReal(n.value); }

std::string metres(double m) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", std::round(m * 1000) / 1000 + 0.0);
  return buffer;
}

class Rises {
 public:
  explicit Rises(const Description& d) : d_(d) {
    std::array<Ref, calculation::kLastSegment + 1> curveOf{};
    for (std::size_t i = 0; i < d.segments.size(); ++i) {
      const int n = numbers::toInt(d.segments[i].number.value);
      if (n >= 1 && n <= calculation::kLastSegment)
        curveOf[static_cast<std::size_t>(n)] = {Ref::kSegment, i};
    }
    for (std::size_t c = 0; c < d.connections.size(); ++c) {
      const Connection& con = d.connections[c];
      std::vector<Ref> pipes;
      for (const Number& n : con.pipes) {
        const int k = numbers::toInt(n.value);
        pipes.push_back(k >= 1 && k <= calculation::kLastSegment
                            ? curveOf[static_cast<std::size_t>(k)]
                            : Ref{});
      }
      pipesOf_.push_back(std::move(pipes));
      const int number = numbers::toInt(con.save.number.value);
      if (con.save.kind == Save::Kind::kSection) {
        if (number >= 1 && number <= calculation::kLastSection)
          sectionOf_[static_cast<std::size_t>(number)] = {Ref::kConnection, c};
      } else if (number >= 1 && number <= calculation::kLastSegment) {
        curveOf[static_cast<std::size_t>(number)] = {Ref::kConnection, c};
      }
    }
  }

  Ref section(int k) const { return sectionOf_[static_cast<std::size_t>(k)]; }

  // The rises of what a file holds; empty where the description cannot tell.
  SectionRise of(Ref ref) const {
    if (ref.kind == Ref::kSegment) {
      const Segment& s = d_.segments[ref.index];
      const double rise = stored(s.z2) - stored(s.z1);
      return {rise, rise, &s};
    }
    if (ref.kind == Ref::kNone) return {};
    const Connection& con = d_.connections[ref.index];
    const std::vector<Ref>& pipes = pipesOf_[ref.index];
    const std::size_t Nt = pipes.size();
    if (con.type == ConnectionType::kSeries) {
      // Pipe 1 alone for one pipe; two or three combined (four stop the connection).
      const std::size_t combined = Nt == 2 || Nt == 3 ? Nt : 1;
      SectionRise first = of(pipes[0]);
      if (!first.rise || !first.counted) return {};
      double rise = *first.rise;
      double counted = *first.counted;
      for (std::size_t p = 1; p < combined; ++p) {
        const SectionRise up = of(pipes[p]);
        if (!up.rise) return {};
        rise += *up.rise;
        counted += loadedRise(pipes[p], up);
      }
      return {rise, counted, first.farEnd};
    }
    if (con.type == ConnectionType::kParallel) {
      // The pipes share their end nodes; joincurve adds pipe 1's rise to pipe 1's first-row
      // required head, which holds it already.
      const SectionRise first = of(pipes[0]);
      if (!first.rise || !first.counted) return {};
      return {first.rise, loadedRise(pipes[0], first) + *first.counted, first.farEnd};
    }
    SectionRise branched;  // the branches end at nodes of their own
    branched.branched = true;
    return branched;
  }

 private:
  // The rise Z2 - Z1 that joincurve reads from a pipe's curve file: a segment's own, none from a
  // connection saved as a segment.
  static double loadedRise(Ref ref, const SectionRise& r) {
    return ref.kind == Ref::kSegment && r.rise ? *r.rise : 0;
  }

  const Description& d_;
  std::vector<std::vector<Ref>> pipesOf_;
  std::array<Ref, calculation::kLastSection + 1> sectionOf_{};
};

// "section 2", "sections 2 and 3", "sections 2 ... 4".
std::string feedSections(std::size_t count) {
  if (count == 2) return "section 2";
  if (count == 3) return "sections 2 and 3";
  return "sections 2 ... 4";
}

}  // namespace

std::vector<SectionRise> sectionRises(const Description& description) {
  if (!description.pipeline) return {};
  const int Nuch = numbers::toInt(description.pipeline->sections.value);
  if (!calculation::isSectionCount(Nuch)) return {};
  const Rises rises(description);
  std::vector<SectionRise> sections;
  for (int k = 1; k <= Nuch; ++k) sections.push_back(rises.of(rises.section(k)));
  return sections;
}

std::vector<std::string> elevationWarnings(const Description& description) {
  const std::vector<SectionRise> sections = sectionRises(description);
  if (sections.empty()) return {};
  std::vector<std::string> warnings;

  // An end pressure at the far end of a section 2 ... 4 goes into its required head only, which
  // netcurve does not read.
  for (std::size_t k = 1; k < sections.size(); ++k) {
    const Segment* s = sections[k].farEnd;
    if (s == nullptr || stored(s->p2) == 0) continue;
    warnings.push_back("section " + std::to_string(k + 1) + " ends at segment " + s->number.text +
                       ", whose end pressure p2 = " + s->p2.text + " kPa (line " +
                       std::to_string(s->p2.line) +
                       ") netcurve does not count: sections 2 ... 4 add only their head loss, so "
                       "the section that delivers at that pressure must be section 1");
  }

  // Section 1 counts its own rise where its curve counts it: a branched one in each branch's
  // heads, so that none is left over.
  const SectionRise& first = sections[0];
  if (!first.branched && (!first.rise || !first.counted)) return warnings;
  double feedRise = 0;
  for (std::size_t k = 1; k < sections.size(); ++k) {
    if (!sections[k].rise) return warnings;
    feedRise += *sections[k].rise;
  }
  const double uncounted = first.branched ? 0 : *first.rise - *first.counted;
  const double wanted = feedRise + uncounted;
  const Pipeline& p = *description.pipeline;
  const double given = stored(p.zb) - stored(p.za);
  if (std::fabs(given - wanted) <= kTolerance) return warnings;

  std::string why;
  if (first.farEnd != nullptr && first.counted &&
      std::fabs(stored(p.zb) - stored(first.farEnd->z2)) <= kTolerance &&
      std::fabs(*first.counted) > kTolerance)
    why = "zb = " + p.zb.text + " m is the far end of section 1 (segment " +
          first.farEnd->number.text + "'s z2, line " + std::to_string(first.farEnd->z2.line) +
          "), whose required head counts its own rise of " + metres(*first.counted) + " m: ";
  const std::string feeds = feedSections(sections.size());
  const bool one = sections.size() == 2;
  why += "zb - za = " + metres(given) + " m, but the rise that no section counts is " +
         metres(wanted) + " m (" + feeds + (one ? " rises " : " rise ") + metres(feedRise) +
         " m and " + (one ? "adds only its" : "add only their") + " head loss";
  if (std::fabs(uncounted) > kTolerance)
    why += "; section 1 rises " + metres(*first.rise) + " m, of which its required head counts " +
           metres(*first.counted) + " m";
  why += "), so the static head comes out " + metres(std::fabs(given - wanted)) + " m too " +
         (given > wanted ? "high" : "low") + "; make zb - za " + metres(wanted) +
         " m (za where the flow enters " + feeds + ", zb where section 1 begins)";
  warnings.push_back(why);
  return warnings;
}

}  // namespace pipeline
