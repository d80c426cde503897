// The duty point in the program pipeline's run: before the calculation the pump is made and the
// largest flow rates of largest_flow = "auto" are chosen; after it the duty run, its tables on
// standard output (after the pipeline's curve), the CSV files (--csv DIR) and the report (--report
// FILE.html). A description without a pump, run without these options, takes none of it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "description.h"
#include "duty_pump.h"
#include "largest_flows.h"

namespace pipeline {

struct DutyOptions {
  std::optional<std::string> pumpFile;    // --pump FILE
  std::optional<std::string> csvFolder;   // --csv DIR
  std::optional<std::string> reportFile;  // --report FILE.html
};

struct PreparedDuty {
  Description description;          // what the calculation runs: the "auto" flows chosen
  std::optional<DutyPump> pump;     // none: no duty run
  std::vector<LargestFlow> chosen;  // the largest flow rates chosen for "auto"
  // The pump's crossings on the model found while choosing them (none where the speed is still
  // to be found for a flow): the duty run takes them.
  std::optional<std::vector<hydraulics::ModelPoint>> model;
};

// The duty before the calculation, or the exit status where it cannot be prepared, its
// explanation written on `err` in one line: 64 for what the description or the command line must
// mend ("calc.toml:3:16: largest_flow \"auto\" ...", a pump file that cannot be read, --csv or
// --report without a pump), 2 for a fault of the model's arithmetic. Each largest flow rate chosen
// is added to the description's lookedUp (printed before the curve): "largest_flow \"auto\" = 14
// l/s: segment 3 carries 12.4712 l/s at the pumps' 22.4123 l/s".
std::variant<PreparedDuty, int> prepareDuty(const Description& description,
                                            const DutyOptions& options, std::ostream& err);

// The same with the pump made before: the largest flow rates of "auto" chosen for it (none to
// choose: the description as it stands). 64 or 2, with the explanation on `err`, as prepareDuty.
std::variant<PreparedDuty, int> chooseLargestFlows(Description description, DutyPump pump,
                                                   std::ostream& err);

// Where the calculation's files are, for the duty run and for the files it must never replace.
struct CalculatedFiles {
  std::string pipelineFile;          // where HPTSUM.BAS is read back from
  std::string outputFolder;          // the output folder
  std::vector<std::string> written;  // the files written there
};

// The duty run after a calculation that went through: its tables on `out` unless `quiet`, its
// notes on `err` ("pipeline: note: ..."), the CSV files and the report written. Returns 0, or 2
// with the explanation on `err` where the model's arithmetic faults or a file cannot be written
// (the files before it stay written).
int reportDuty(const PreparedDuty& prepared, const CalculatedFiles& files,
               const DutyOptions& options, bool quiet, std::ostream& out, std::ostream& err);

// The date a report is made on: SOURCE_DATE_EPOCH's (UTC) where the environment sets it, else
// today's, "2025-01-31".
std::string reportDate();

}  // namespace pipeline
