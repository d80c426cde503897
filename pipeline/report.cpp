// The answers and the result table on standard output.
#include "report.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calculation/shown.h"
#include "datafiles/pipeline_file.h"
#include "elevations.h"
#include "hydraulics/pipeline_assembly.h"
#include "hydraulics/segment_model.h"
#include "numbers/fault.h"

namespace pipeline {

namespace {

// A value of the table: four decimals, right-aligned in `width` characters after at least one
// blank, so that neighbouring values never run together; a value too wide for that (a head near
// the end of the real range, 1E+38 m) in the form 1.0000e+38.
std::string field(float value, int width) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
  if (static_cast<int>(std::strlen(buffer)) > width - 1)
    std::snprintf(buffer, sizeof buffer, "%.4e", static_cast<double>(value));
  std::string text = buffer;
  const std::size_t room = static_cast<std::size_t>(width - 1);
  if (text.size() < room) text.insert(0, room - text.size(), ' ');
  return " " + text;
}

// A value of the table on its own, without the blanks that align it.
std::string alone(float value) {
  std::string text = field(value, 12);
  return text.erase(0, text.find_first_not_of(' '));
}

std::string field(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%*d", width, value);
  return buffer;
}

// The pipeline's curve: a heading, the column heads and a line a row; a row beyond a section's
// curve, which netcurve leaves at 0, says so instead of its heads.
void printCurve(std::ostream& out, const Pipeline& pipeline, const LaidPipeline& laid) {
  const datafiles::Curve& curve = laid.curve;
  const bool withHrasp = curve.number <= 2;
  const char* type = numbers::toInt(pipeline.type.value) == 1 ? "distributing" : "collecting";
  out << datafiles::kPipelineFileName << ": the required-head curve of the pipeline, "
      << (curve.number <= 2 ? 2 : curve.number) << " sections, " << type
      << ", Za = " << pipeline.za.text << " m, Zb = " << pipeline.zb.text << " m\n\n";
  out << "   I     Q (l/s)   Hpotr (m)";
  if (withHrasp) out << "   Hrasp (m)";
  out << "\n";
  for (int I = 1; I <= curve.Nint + 1; ++I) {
    out << field(I, 4) << field(curve.Q(I), 12);
    if (const int k = calculation::sectionBeyondRow(laid.beyond, I)) {
      out << "   not computed: beyond the curve of section " << k << "\n";
      continue;
    }
    out << field(curve.Hpotr(I), 12);
    if (withHrasp) out << field(curve.Hrasp(I), 12);
    out << "\n";
  }
  if (!withHrasp) out << "(with more than two sections netcurve computes no available head)\n";
  out << "\n";
}

// One part of the static head: its value in metres, then what it is.
void part(std::ostream& out, double metres, const std::string& what) {
  if (std::fabs(metres) < 0.00005) metres = 0;  // no "-0.0000"
  out << field(static_cast<float>(metres), 12) << " m  " << what << "\n";
}

// The pipeline's required head at its first row, at next to no flow, in its parts: section 1's
// required head there (with the rise it counts and the pressure head at its far end, where the
// description tells them), the head losses of sections 2 ... 4 at that flow and Zb - Za, which
// netcurve adds and nothing else (pipeline/elevations.h says what they must be).
void printStaticHead(std::ostream& out, const Description& description, const LaidPipeline& laid) {
  const datafiles::Curve& curve = laid.curve;
  if (curve.Nint < 0 || calculation::sectionBeyondRow(laid.beyond, 1) != 0) return;
  const Pipeline& pipeline = *description.pipeline;
  const int Nuch = numbers::toInt(pipeline.sections.value);
  out << "The static head at zero flow (row 1, Q = " << calculation::shown(curve.Q(1))
      << " l/s): Hpotr = " << alone(curve.Hpotr(1)) << " m, of which\n";
  const double first = laid.sections[0].Hpotr(1);
  part(out, first, "section 1's required head at its first row");
  const std::vector<SectionRise> rises = sectionRises(description);
  if (!rises.empty() && rises[0].counted && rises[0].farEnd != nullptr) {
    const Segment& end = *rises[0].farEnd;
    const double pressureHead = numbers::toReal(end.p2.value) * 1000.0 /
                                (hydraulics::kGravity * numbers::toReal(end.liquid.density.value));
    part(out, *rises[0].counted, "  of it the rise that section 1 counts");
    part(out, pressureHead,
         "  of it the pressure head at its far end (segment " + end.number.text +
             "'s p2 = " + end.p2.text + " kPa)");
    part(out, first - *rises[0].counted - pressureHead,
         "  of it head losses and velocity heads at next to no flow");
  } else if (!rises.empty() && rises[0].branched) {
    out << "                 (a branched connection: its grid of heads starts at 0 m, where no "
           "branch takes\n                 any flow yet)\n";
  }
  for (int k = 2; k <= Nuch; ++k) {
    const std::optional<float> w = hydraulics::headLossAt(
        laid.sections[static_cast<std::size_t>(k - 1)], curve.Q(1), curve.Nint);
    part(out, w.value_or(0), "the head loss of section " + std::to_string(k) + " at that flow");
  }
  part(out,
       static_cast<double>(numbers::toReal(pipeline.zb.value)) - numbers::toReal(pipeline.za.value),
       "zb - za, the rise that no section counts");
  out << "\n";
}

}  // namespace

void printAnswers(std::ostream& out, const std::vector<StepAnswers>& runs) {
  for (const StepAnswers& run : runs) {
    out << "# " << run.program;
    if (!run.step.empty()) out << ": " << run.step;
    out << "\n";
    for (const std::string& answer : run.answers) out << answer << "\n";
  }
}

void printWritten(std::ostream& out, const std::vector<std::string>& names, const char* noun,
                  const std::string& folder) {
  out << names.size() << " " << noun << (names.size() == 1 ? "" : "s") << " written in " << folder
      << ":";
  std::size_t column = 80;
  for (const std::string& name : names) {
    if (column + name.size() + 1 > 78) {
      out << "\n ";
      column = 1;
    }
    out << " " << name;
    column += name.size() + 1;
  }
  out << "\n";
}

void printResult(std::ostream& out, const Description& description, const Outcome& outcome,
                 const Folder& folder) {
  if (!description.lookedUp.empty()) {
    out << "Looked up and converted, as the dialogues are given it:\n";
    for (const LookedUp& l : description.lookedUp)
      out << "  line " << l.line << ", " << l.where << ": " << l.what << "\n";
    out << "\n";
  }
  if (description.pipeline && outcome.pipeline) {
    printCurve(out, *description.pipeline, *outcome.pipeline);
    printStaticHead(out, description, *outcome.pipeline);
  }
  printWritten(out, folder.written(), "file", folder.output());
}

}  // namespace pipeline
