// The sweep of the program pipeline.
#include "sweep_program.h"

#include <sys/stat.h>

#include <sstream>
#include <thread>
#include <variant>

#include "csv_tables.h"
#include "duty_program.h"
#include "duty_sites.h"
#include "ending/explanation.h"
#include "ending/version.h"
#include "folder.h"
#include "held_signals.h"
#include "html_report.h"
#include "numbers/fault.h"
#include "records/write_batch.h"
#include "runner.h"
#include "scratch_folder.h"
#include "sweep.h"
#include "sweep_tables.h"
#include "text_tables.h"

namespace pipeline {

namespace {

// The exit statuses of a sweep that fails: 64 where the input is refused before any variant is
// computed, 2 for a fault of writing or reporting, 1 where a report is asked and there is no duty
// point to put in it.
constexpr int kWrongInput = 64;
constexpr int kFatal = 2;
constexpr int kNothingToReport = 1;
// The variants the report lists where --best does not say.
constexpr std::size_t kReportedVariants = 10;

// Notes a file by its device and inode, not by its name alone, since the same file reached through
// a link or another path has the same pair. A name that stat cannot resolve is left out without a
// message.
void keep(std::vector<console::KeptFile>& kept, const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) kept.push_back({{st.st_dev, st.st_ino}, name});
}

// Dresses a thrown fault as a fatal ending, prints its one line and returns the status, so that
// the caller can return the result directly.
int explainFault(const numbers::Fault& fault, std::ostream& err) {
  ending::Ending e;
  e.kind = ending::Ending::kFatal;
  e.status = kFatal;
  e.fault = fault;
  err << "pipeline: " << ending::explanationLine("sweep", e, ".") << "\n";
  return kFatal;
}

// The calculation of the description as written, in a scratch folder, for what it notes (a
// section's rows beyond its curve, a rise that a connection's file does not keep, za and zb that
// break their rule): the variants are computed without files and without those notes, so they are
// said once, as the single run of the description says them, before the table. Where the
// description's own largest flow rates cannot be chosen, the variants' rows say why.
void noteAsWritten(const SweepPlan& plan, std::ostream& err) {
  // What the choice writes goes to a stream that is never read.
  std::ostringstream unused;
  std::variant<PreparedDuty, int> made =
      chooseLargestFlows(plan.description(), plan.pump(), unused);
  if (!std::holds_alternative<PreparedDuty>(made)) return;
  // An empty path means that no folder could be made. That costs only the notes, so the sweep goes
  // on after a message.
  const ScratchFolder scratch;
  if (scratch.path().empty()) {
    err << "pipeline: note: the calculation of the description as written cannot be checked for "
           "its notes (no scratch folder in TMPDIR); its single run gives them\n";
    return;
  }
  Folder folder(scratch.path(), scratch.path());
  const Outcome outcome = runCalculation(std::get<PreparedDuty>(made).description, folder);
  for (const std::string& note : outcome.notes) err << "pipeline: as written, " << note << "\n";
  // A calculation that fails as written is only told: the base values may fail where a variant's
  // do not.
  if (outcome.status != 0) err << "pipeline: as written, " << outcome.explanation << "\n";
}

// "3 x 3 x 2"
std::string counts(const Description& d) {
  std::string text;
  for (const VaryKey& k : d.vary)
    text += (text.empty() ? "" : " x ") + std::to_string(k.values.size());
  return text;
}

}  // namespace

// Checks what is cheap to check first (a [[vary]] table, the count, the plan), then runs every
// variant, prints the tables and last writes the files. The sorted, shown, best and listed vectors
// hold pointers into `rows`, which must therefore stay alive and unchanged to the end.
int runSweepCommand(const Description& description, const SweepOptions& options, std::ostream& out,
                    std::ostream& err) {
  if (description.vary.empty()) {
    err << description.fileName
        << ": --vary computes the variants of the values that vary, and the description gives "
           "no [[vary]] table\n";
    return kWrongInput;
  }
  // A limit of 0 stands for "not given" and takes kMostVariants.
  const std::uint64_t most = options.mostVariants > 0 ? options.mostVariants : kMostVariants;
  const std::optional<std::uint64_t> count = variantCount(description);
  // No count means that the product overflowed 64 bits. The limit itself is allowed: keys of 100,
  // 100 and 100 values give 1,000,000 and pass, while 100, 100 and 101 give 1,010,000 and are
  // refused.
  if (!count || *count > most) {
    err << description.fileName << ": "
        << (count ? std::to_string(*count) : std::string("more than 2^64")) << " variants ("
        << counts(description) << " values of " << description.vary.size()
        << " keys) are more than the " << most
        << " a sweep computes; --max-variants N raises the limit\n";
    return kWrongInput;
  }
  std::variant<SweepPlan, std::string> made = SweepPlan::make(description, options.pumpFile);
  if (const auto* why = std::get_if<std::string>(&made)) {
    err << *why << "\n";
    return kWrongInput;
  }
  // A reference into `made`, which must outlive every use of the plan.
  const SweepPlan& plan = std::get<SweepPlan>(made);
  noteAsWritten(plan, err);

  unsigned jobs = options.jobs;
  // hardware_concurrency may give 0 where the number is not known; runSweep needs at least 1.
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  const std::vector<VariantRow> rows = runSweep(plan, jobs);
  const std::vector<const VariantRow*> sorted = cheapestFirst(rows);
  const bool require = description.duty.require.has_value();

  std::vector<const VariantRow*> shown = sorted;
  std::string title = "The variants, the cheapest first";
  if (options.best) {
    shown = bestOf(sorted, *options.best);
    title = "The " + std::to_string(*options.best) + " cheapest variants" +
            (require ? " that meet the requirements" : " with a duty point");
  }
  // Taken from all the rows, not from those shown, so --best does not change them.
  const std::vector<std::string> misses = nearestMisses(plan, rows);

  if (!options.quiet) {
    printTables(out, {keysTable(plan), variantsTable(plan, rows, shown, title, misses, false)});
  }

  // The files that the run reads, noted before anything is written and handed to both writers.
  std::vector<console::KeptFile> kept;
  keep(kept, description.fileName);
  if (options.pumpFile) keep(kept, *options.pumpFile);
  try {
    // The table and the page are put in place together, as a single run's are.
    console::WriteBatch outputs;
    std::vector<std::string> csvNames;
    if (options.csvFolder) {
      const numbers::At at(site::kSweepCsv);
      const HeldSignals held;
      csvNames =
          writeCsvTables(*options.csvFolder,
                         {variantsTable(plan, rows, shown, title, misses, true)}, outputs, kept);
    }
    if (options.reportFile) {
      // The best variant: the cheapest that meets the requirements, else the nearest to them,
      // else the cheapest with a duty point.
      const std::vector<const VariantRow*> best = bestOf(sorted, 1);
      // Where bestOf gives nothing, the first row in order of cost that has a duty point is taken.
      // With costs 10 (stops), 12 and 15 (both miss a requirement), the variant of cost 12 is
      // reported.
      const VariantRow* chosen = best.empty() ? nullptr : best.front();
      std::string why =
          require ? "the cheapest that meets the requirements" : "the cheapest with a duty point";
      if (!chosen) {
        for (const VariantRow* r : sorted)
          if (r->stop.empty()) {
            chosen = r;
            why = "the cheapest with a duty point; none meets the requirements";
            break;
          }
      }
      if (!chosen) {
        err << "pipeline: every variant stops: there is no duty point to report\n";
        // Returning here, or below where the full run stops, skips the commit, so a CSV table
        // asked for in the same run is not committed either.
        return kNothingToReport;
      }
      SweepPlan::FullRun full;
      // Rows are numbered from 1 and the plan indexes from 0: row 7 is index 6. The variant is run
      // again because its row keeps only summary figures, while the page needs the whole duty run
      // and the curve.
      plan.runInFull(chosen->number - 1, full);
      if (!full.run) {
        err << "pipeline: " << variantName(plan, chosen->number)
            << " stops when run in full: there is no duty point to report\n";
        return kNothingToReport;
      }
      std::vector<const VariantRow*> listed =
          bestOf(sorted, options.best.value_or(kReportedVariants));
      // The title counts the rows found, not those asked for: with 4 that qualify out of 10 asked,
      // it says 4.
      std::string listedTitle = "The best variants: the " + std::to_string(listed.size()) +
                                " cheapest" +
                                (require ? " that meet the requirements" : " with a duty point");
      // Nothing qualifies, so the table lists the fallback variant rather than standing empty.
      if (listed.empty()) {
        listed.push_back(chosen);
        listedTitle = "The variant reported";
      }
      std::vector<std::string> notes = misses;
      notes.push_back("The duty point below is that of " + variantName(plan, chosen->number) +
                      ", " + why + ".");
      std::vector<Table> tables{keysTable(plan),
                                variantsTable(plan, rows, listed, listedTitle, notes, false)};
      for (Table& t : dutyTables(full.description, *full.run)) tables.push_back(std::move(t));
      const numbers::At at(site::kSweepReport);
      const std::string& name = description.fileName;
      const std::size_t slash = name.rfind('/');
      const ReportMade made{reportDate(), ending::suiteVersion(),
                            slash == std::string::npos ? name : name.substr(slash + 1)};
      const std::string page = htmlReport(full.description, *full.run, tables,
                                          pipelineCurveTable(full.run->pipelineCurve), made);
      // Made after the page is complete, so that its scope covers the writing and not the
      // computing.
      const HeldSignals held;
      writeHtmlReport(*options.reportFile, page, outputs, kept);
    }
    {
      // A fault in placing the files is laid to the report where one is asked, else to the table.
      // With neither asked, the batch has been given nothing.
      const numbers::At placing(options.reportFile ? site::kSweepReport : site::kSweepCsv);
      const HeldSignals held;
      outputs.commit();
    }
    // Said only after the commit, so a fault in placing the files leaves no claim that they are
    // written.
    if (!options.quiet && options.csvFolder)
      out << "The table is written: " << *options.csvFolder << "/" << csvNames.front() << "\n";
    if (!options.quiet && options.reportFile)
      out << "The report is written: " << *options.reportFile << "\n";
  } catch (const numbers::Fault& fault) {
    // The tables are already printed by now; a fault here changes the status, not what was shown.
    return explainFault(fault, err);
  }
  // Also the status where every variant stops, provided that no report was asked for.
  return 0;
}

}  // namespace pipeline
