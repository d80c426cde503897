// The duty point before and after the calculation of the program pipeline.
#include "duty_program.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "csv_tables.h"
#include "datafiles/pipeline_file.h"
#include "duty_run.h"
#include "duty_sites.h"
#include "duty_tables.h"
#include "ending/explanation.h"
#include "ending/version.h"
#include "held_signals.h"
#include "html_report.h"
#include "numbers/fault.h"
#include "records/write_batch.h"
#include "report.h"
#include "text_tables.h"

namespace pipeline {

namespace {

// Returned while the duty is prepared, before reportDuty has anything to write; kFatal comes back
// through explainFault alone.
constexpr int kWrongInput = 64;
constexpr int kFatal = 2;

// The prefix of a message about a value, such as "calc.toml:11:16: ". It ends in a colon and a
// blank, so the message is appended as it is.
std::string placeOf(const Description& d, const Number& n) {
  return d.fileName + ":" + std::to_string(n.line) + ":" + std::to_string(n.column) + ": ";
}

// Four decimals, so 12.47118 becomes "12.4712". A value too long for the buffer is cut short by
// snprintf, not written past its end.
std::string fixed(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  return buffer;
}

// The explanation of a fault of the duty's arithmetic or files, as a step's.
int explainFault(const numbers::Fault& fault, const std::string& folder, std::ostream& err) {
  ending::Ending e;
  e.kind = ending::Ending::kFatal;
  e.status = kFatal;
  e.fault = fault;
  err << "pipeline: " << ending::explanationLine("duty point", e, folder) << "\n";
  return kFatal;
}

// An input of the run that no output may replace, where it exists.
void keep(std::vector<console::KeptFile>& kept, const std::string& name) {
  // The file is recorded by device and inode, so another spelling of its path, a link to it
  // included, still counts as the same file. A name that stat cannot find is passed over.
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) kept.push_back({{st.st_dev, st.st_ino}, name});
}

}  // namespace

std::variant<PreparedDuty, int> prepareDuty(const Description& description,
                                            const DutyOptions& options, std::ostream& err) {
  // The first segment with "auto" is enough: it tells whether a pump is needed, and its value
  // gives the message a place to point to.
  const auto firstAuto = std::find_if(description.segments.begin(), description.segments.end(),
                                      [](const Segment& s) { return s.liquid.autoLargestFlow; });
  const bool anyAuto = firstAuto != description.segments.end();

  // Three outcomes: a text saying why the pump cannot be made, a pump, or an empty optional where
  // none is described.
  auto made = dutyPump(description, options.pumpFile);
  if (const auto* why = std::get_if<std::string>(&made)) {
    err << *why << "\n";
    return kWrongInput;
  }
  std::optional<DutyPump> pump = std::get<std::optional<DutyPump>>(std::move(made));
  if (!pump) {
    // Tested before the options, so a run with both "auto" and --csv but no pump is told of the
    // line in the description.
    if (anyAuto) {
      err << placeOf(description, firstAuto->liquid.largestFlow)
          << "largest_flow \"auto\" is chosen to cover the pump's operating point: the "
             "description needs a [pump] (or --pump FILE)\n";
      return kWrongInput;
    }
    if (options.csvFolder || options.reportFile) {
      err << "pipeline: " << (options.csvFolder ? "--csv" : "--report")
          << " writes the duty point's tables: the description needs a [pump] (or --pump FILE)\n";
      return kWrongInput;
    }
    // Nothing asks for a pump here, so the description passes through unchanged, and reportDuty
    // later returns 0 at once for the empty pump.
    return PreparedDuty{description, std::nullopt, {}, std::nullopt};
  }
  return chooseLargestFlows(description, std::move(*pump), err);
}

std::variant<PreparedDuty, int> chooseLargestFlows(Description description, DutyPump pump,
                                                   std::ostream& err) {
  const auto firstAuto = std::find_if(description.segments.begin(), description.segments.end(),
                                      [](const Segment& s) { return s.liquid.autoLargestFlow; });
  if (firstAuto == description.segments.end())
    return PreparedDuty{std::move(description), std::move(pump), {}, std::nullopt};
  // From here the pump is read through p.pump, since `pump` has been moved from. The description
  // stays empty until the coverage is known.
  PreparedDuty p{{}, std::move(pump), {}, std::nullopt};

  try {
    const numbers::At at(site::kDutyLargestFlows);
    const auto cover =
        coveringFlows(description, setCurve(p.pump->set), CoverMode::kAuto, p.pump->speedForFlow);
    if (const auto* why = std::get_if<std::string>(&cover)) {
      err << placeOf(description, firstAuto->liquid.largestFlow)
          << "largest_flow \"auto\" cannot be chosen: " << *why << "\n";
      return kWrongInput;
    }
    const Coverage& c = std::get<Coverage>(cover);
    // The copy in p gets the chosen flows; `description` keeps the values as written, and the loop
    // below reads its segments by index.
    p.description = withLargestFlows(description, c);
    p.chosen = c.flows;
    if (!p.pump->speedForFlow) p.model = c.model;
    for (const LargestFlow& f : c.flows) {
      const Segment& s = description.segments[f.segment];
      // The segment number is held as a double; rounding before the cast keeps a value a hair
      // below 3 from turning into 2.
      const std::string number = std::to_string(static_cast<int>(std::nearbyint(s.number.value)));
      std::string what = "largest_flow \"auto\" = " + f.chosen.text + " l/s: ";
      // Three cases: a segment that carries flow at the crossing, one in the pipeline whose flow
      // there is zero, and one outside every section, which is given the pumps' whole flow. With a
      // bundle above 1 the flow named is that of one chain.
      if (f.inPipeline && f.carries > 0)
        what += "segment " + number + " carries " + fixed(f.carries) + " l/s" +
                (numbers::toInt(s.liquid.bundle.value) > 1 ? " a chain" : "") + " at the pumps' " +
                fixed(c.crossing) + " l/s";
      else if (f.inPipeline)
        what +=
            "segment " + number + " carries no flow at the pumps' " + fixed(c.crossing) + " l/s";
      else
        what += "segment " + number + " stands in no section; it is given the pumps' " +
                fixed(c.crossing) + " l/s";
      p.description.lookedUp.push_back({f.was.line, "segment " + number, what});
    }
    // The new entries are merged by line with those already looked up. Several segments may share
    // one "auto" of [liquid], hence one line; the stable sort keeps them in the order they were
    // added.
    std::stable_sort(p.description.lookedUp.begin(), p.description.lookedUp.end(),
                     [](const LookedUp& a, const LookedUp& b) { return a.line < b.line; });
  } catch (const numbers::Fault& fault) {
    return explainFault(fault, ".", err);
  }
  return p;
}

int reportDuty(const PreparedDuty& prepared, const CalculatedFiles& files,
               const DutyOptions& options, bool quiet, std::ostream& out, std::ostream& err) {
  if (!prepared.pump) return 0;
  try {
    const numbers::At at(site::kDutyRun);
    const DutyRun run = runDuty(prepared.description, *prepared.pump, files.pipelineFile,
                                prepared.chosen, prepared.model);
    const std::vector<Table> tables = dutyTables(prepared.description, run);
    // Notes go to standard error even when `quiet` silences the tables.
    for (const std::string& note : run.notes) err << "pipeline: note: " << note << "\n";
    if (!quiet) {
      out << "\n";
      printTables(out, tables);
    }

    // Filled before either writer is called, as both check against it: with --report calc.toml the
    // run must end in a fault and leave the description as it was.
    std::vector<console::KeptFile> kept;
    keep(kept, prepared.description.fileName);
    if (options.pumpFile) keep(kept, *options.pumpFile);
    for (const std::string& name : files.written) keep(kept, files.outputFolder + "/" + name);

    // The tables and the page are put in place together, as the calculation's files are: each
    // synced, all named at once, each folder synced once. A signal that ends the run before
    // that leaves every one of them as it was.
    const Table curve = pipelineCurveTable(run.pipelineCurve);
    // Declared outside the two blocks because both add their files to it and the commit comes
    // after them.
    console::WriteBatch outputs;
    std::vector<std::string> csvNames;
    if (options.csvFolder) {
      const numbers::At csv(site::kDutyCsv);
      // A copy, since the curve's table belongs in the CSV files but not in the tables printed
      // above; the page receives it as a separate argument.
      std::vector<Table> all = tables;
      all.push_back(curve);
      const HeldSignals held;
      csvNames = writeCsvTables(*options.csvFolder, all, outputs, kept);
    }
    if (options.reportFile) {
      const numbers::At report(site::kDutyReport);
      const std::string& name = prepared.description.fileName;
      // Only the last part of the path goes into the report: "examples/village.toml" gives
      // "village.toml", so the page does not depend on the folder the run was started from.
      const std::size_t slash = name.rfind('/');
      const ReportMade made{reportDate(), ending::suiteVersion(),
                            slash == std::string::npos ? name : name.substr(slash + 1)};
      // The page is composed before signals are held, so that they are held for the writing alone.
      const std::string page = htmlReport(prepared.description, run, tables, curve, made);
      const HeldSignals held;
      writeHtmlReport(*options.reportFile, page, outputs, kept);
    }
    {
      // One commit serves both outputs, so when both are asked for its site is the report's.
      const numbers::At placing(options.reportFile ? site::kDutyReport : site::kDutyCsv);
      const HeldSignals held;
      outputs.commit();
    }
    // Said only after the commit, so a run that faults there does not claim files that were not
    // put in place.
    if (!quiet && options.csvFolder) printWritten(out, csvNames, "table", *options.csvFolder);
    if (!quiet && options.reportFile)
      out << "The report is written: " << *options.reportFile << "\n";
  } catch (const numbers::Fault& fault) {
    return explainFault(fault, files.outputFolder, err);
  }
  return 0;
}

std::string reportDate() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  // An empty variable counts as not set.
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // The whole text must be a number of zero or more: "86400" gives 1970-01-02, while "86400x" or
    // "-1" falls back to today's local date.
    if (end != nullptr && *end == '\0' && seconds >= 0) {
      now = static_cast<std::time_t>(seconds);
      gmtime_r(&now, &parts);
    } else {
      localtime_r(&now, &parts);
    }
  } else {
    localtime_r(&now, &parts);
  }
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &parts);
  return buffer;
}

}  // namespace pipeline
