// The answers and the result table on standard output.
#include "report.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "datafiles/pipeline_file.h"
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

}  // namespace

void printAnswers(std::ostream& out, const std::vector<StepAnswers>& runs) {
  for (const StepAnswers& run : runs) {
    out << "# " << run.program;
    if (!run.step.empty()) out << ": " << run.step;
    out << "\n";
    for (const std::string& answer : run.answers) out << answer << "\n";
  }
}

void printResult(std::ostream& out, const Description& description, const Outcome& outcome,
                 const Folder& folder) {
  if (!description.lookedUp.empty()) {
    out << "Looked up and converted, as the dialogues are given it:\n";
    for (const LookedUp& l : description.lookedUp)
      out << "  line " << l.line << ", " << l.where << ": " << l.what << "\n";
    out << "\n";
  }
  if (description.pipeline && outcome.pipeline)
    printCurve(out, *description.pipeline, *outcome.pipeline);
  const std::vector<std::string>& files = folder.written();
  out << files.size() << (files.size() == 1 ? " file" : " files") << " written in "
      << folder.output() << ":";
  std::size_t column = 80;
  for (const std::string& name : files) {
    if (column + name.size() + 1 > 78) {
      out << "\n ";
      column = 1;
    }
    out << " " << name;
    column += name.size() + 1;
  }
  out << "\n";
}

}  // namespace pipeline
