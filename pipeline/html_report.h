// The report of a duty run (--report FILE.html): one self-contained HTML page, its style and its
// chart (an inline SVG) inside it, no reference to anything outside, that reads well in a browser
// and prints on A4. The project's title and notes, the date, the suite's version and the
// description's name; a summary of the duty; the chart; the tables of the run; the inputs; the
// pipeline's curve.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "description.h"
#include "duty_run.h"
#include "duty_tables.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace pipeline {

// What the page says of how it was made. The date stands alone on the page's one line that
// begins with <p class="made">, so that a comparison of two reports can leave it out.
struct ReportMade {
  std::string date;         // "2025-01-31"
  std::string version;      // the suite's version
  std::string description;  // the description's file name, without its folder
};

// The page: UTF-8, LF line ends.
std::string htmlReport(const Description& description, const DutyRun& run,
                       const std::vector<Table>& tables, const Table& pipelineCurve,
                       const ReportMade& made);

// A text for HTML: &, <, >, " as entities.
std::string htmlEscaped(const std::string& text);

// Writes the page into the file as a file of `batch`, which replaces it whole at its commit, never
// over one of `kept`: faults as the one writer of output files raises them, at the caller's mark.
void writeHtmlReport(const std::string& file, const std::string& page, console::WriteBatch& batch,
                     std::span<const console::KeptFile> kept);

}  // namespace pipeline
