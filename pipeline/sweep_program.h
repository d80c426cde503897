// A sweep in the program pipeline (pipeline --vary): the variants of the description computed on
// every core (or --jobs N), their table on standard output, the cheapest first (or the --best N
// that meet the requirements), the table as a CSV file (--csv DIR) and the best variant's duty
// point with the table in the report (--report FILE.html). No data file is written.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "description.h"

namespace pipeline {

struct SweepOptions {
  std::optional<std::string> pumpFile;    // --pump FILE
  std::optional<std::string> csvFolder;   // --csv DIR
  std::optional<std::string> reportFile;  // --report FILE.html
  std::optional<std::size_t> best;        // --best N
  unsigned jobs = 0;                      // --jobs N; 0: every core
  std::uint64_t mostVariants = 0;         // --max-variants N; 0: the limit kMostVariants
  bool quiet = false;                     // --quiet
};

// The sweep of the description; the exit status: 0 when every variant was computed (whether or
// not one meets the requirements, and whatever stopped), 64 for a description that varies nothing,
// has no pump, cannot be computed in memory or has more variants than the limit (the count said),
// 2 where a table or the report cannot be written, 1 for a report asked for when every variant
// stops. Every failure is one line on `err`.
int runSweepCommand(const Description& description, const SweepOptions& options, std::ostream& out,
                    std::ostream& err);

}  // namespace pipeline
