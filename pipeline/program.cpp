// The command line of the program pipeline: the options, the output folder, the scratch folder
// of --answers, and what is printed where.
#include "program.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "datafiles/pipeline_file.h"
#include "description.h"
#include "duty_program.h"
#include "ending/version.h"
#include "folder.h"
#include "held_signals.h"
#include "report.h"
#include "runner.h"
#include "scratch_folder.h"
#include "sweep_program.h"

namespace pipeline {

namespace {

// Returned both for a wrong command line and for a description that cannot be read, the two cases
// that the help's exit status list puts under 64. A change here has to be made in that list too.
constexpr int kUsage = 64;

// Used in two places, after the reason for a refused command line and at the head of --help. It
// ends without a newline, so each place adds its own.
constexpr char kUsageLine[] =
    "usage: pipeline [--out DIR] [--quiet] [--answers] [--pump FILE] [--csv DIR] [--report "
    "FILE.html] DESCRIPTION\n"
    "       pipeline --vary [--best N] [--jobs N] [--max-variants N] [--pump FILE] [--csv DIR] "
    "[--report FILE.html] [--quiet] DESCRIPTION\n"
    "       pipeline --help | --version";

// Ends with its own newline, so the line about the installed examples can follow it directly. The
// exit statuses, option names and limits in it are plain text that nothing ties to the code, so a
// change in behaviour has to be carried over by hand.
constexpr char kHelp[] =
    "Runs a whole pipeline calculation from one description file (TOML) at once: segdata and\n"
    "segcurve for every [[segment]], joincurve for every [[connection]], netcurve for the\n"
    "[pipeline], in that order, with no dialogue and no waiting. It writes exactly the files that\n"
    "the four programs write for the same answers (trubN.bas, HPOTN.BAS, SOEDm.BAS, APP.BAS,\n"
    "HPTSUM.BAS), each replaced whole when complete, and prints the pipeline's curve.\n"
    "\n"
    "Every number of the description is read as the dialogue reads a typed answer. The layout:\n"
    "  [liquid]       density (kg/m3), viscosity (St), largest_flow (l/s), bundle (optional)\n"
    "  [[segment]]    number, z1, z2 (m), p1, p2 (kPa, 0: not known),\n"
    "                 pipes = [ { length = m, diameter = mm, roughness = mm }, ... ] (0 ... 10),\n"
    "                 resistances = [ { zeta = ..., diameter = mm }, ... ] (1 ... 20),\n"
    "                 liquid = { ... } (optional: the segment's own liquid keys)\n"
    "  [[connection]] type = \"series\" | \"parallel\" | \"diverging\" | \"converging\" (not for "
    "one\n"
    "                 pipe), pipes = [n, ...] (1 ... 4, in series the most downstream first),\n"
    "                 save = { section = m } or { segment = k } (status = s optional),\n"
    "                 bound = Hmin (used only where joincurve asks for the head bound by hand)\n"
    "  [pipeline]     sections (2 ... 4), type (1 distributing, 2 collecting), za, zb (m):\n"
    "                 netcurve adds to section 1's required head, which counts section 1's own\n"
    "                 rise and end pressure, the head losses of sections 2 ... 4 and zb - za,\n"
    "                 nothing else; so zb - za is the rise of sections 2 ... 4, za where the flow\n"
    "                 enters them and zb where section 1 begins (netcurve --help draws it):\n"
    "                   za o--- section 2 ---o zb ===== section 1 =====o far end, p2\n"
    "                 The static head at zero flow is printed in these parts, and a za or zb\n"
    "                 that the description's own elevations show wrong is warned about.\n"
    "A value that segcurve would refuse (a length, diameter or roughness below 0, a diameter or\n"
    "roughness held as 0, a density, viscosity or largest flow below 0, a bundle below 1) is an\n"
    "error at its place.\n"
    "Values from the handbook: water = { temperature = t } (0 ... 99 C) in a liquid for its\n"
    "density and viscosity; numbers with their units (\"2.5 bar\", \"1.31 mm2/s\", \"1.2 km\",\n"
    "\"150 mm\", \"36 m3/h\"); pipe = \"159x4.5\" or \"DN100 water-gas\" for a diameter; roughness "
    "=\n"
    "\"steel, in service\"; fittings = [ { kind = \"bend 90\", count = 6 } ] of a segment or a "
    "pipe;\n"
    "catalogues = [\"file.csv\"] for pipes of one's own. What is looked up is printed before the\n"
    "table; the tables are in share/pipeline-suite/handbook beside the program, or in the folder\n"
    "that PIPELINE_HANDBOOK names.\n"
    "See pipeline/examples/chain.toml for the worked chain of the README, handbook.toml for the\n"
    "same pipeline from the handbook. The examples (a description of each connection type, of\n"
    "nested connections and of a manual head bound, village.toml with its pumps, sizing.toml\n"
    "with its variants) and curveplot's sample pump, pump.txt, are installed in\n"
    "share/pipeline-suite/examples, beside the program's bin folder.\n"
    "\n"
    "The duty point: with a pump the run goes on after the pipeline's curve. The pump meets the\n"
    "curve as curveplot meets it and the pipeline on the model; the state there is printed (every\n"
    "segment, pipe, connection and node), with the pump's powers, its NPSH and the limits "
    "flagged.\n"
    "  [pump]         flow = [Q, ...] (l/s), head = [H, ...] (m), efficiency = [%, ...] and\n"
    "                 npsh_required = [m, ...] optional (or points = [ { flow, head, ... } ]),\n"
    "                 fit = \"quadratic\" (default the line through the points), count = 1 ... 3,\n"
    "                 arrangement = \"series\" | \"parallel\", speed = n or speed_for_flow = Q,\n"
    "                 name = \"...\"\n"
    "  [suction]      static_head (m), segment (the suction line), atmospheric (kPa, default\n"
    "                 101.325), vapour_pressure (kPa; the water's where the liquid is water)\n"
    "  [limits]       velocity_min, velocity_max (m/s, default 0.5 and 3)\n"
    "  [project]      title, notes (for the report)\n"
    "largest_flow = \"auto\" (in [liquid] or a segment's liquid) chooses each segment's largest\n"
    "flow rate so that its curve covers the pump's operating point; they are printed before the\n"
    "table and --answers gives them.\n"
    "  [require]      flow_min (l/s at the duty point), velocity_max, velocity_min (m/s, every\n"
    "                 pipe), head_margin_min (m: the pump's head at flow_min above the\n"
    "                 pipeline's required head there), each optional, checked and reported\n"
    "\n"
    "Sizing: pipeline --vary computes every combination of the values that [[vary]] tables\n"
    "name, in memory (no data file written), each through the single run's functions, and\n"
    "prints one row a variant, the cheapest first: the values, the cost, Q and H, the highest\n"
    "and lowest velocity and where, the pump's powers, the head margin, and whether [require]\n"
    "holds (which fails, by how much). A variant that stops is a row with its reason.\n"
    "  [[vary]]       key = the value's path, values = [...] as the key takes them in place\n"
    "                 (the last [[vary]] counted fastest); for a pipe's diameter pipes =\n"
    "                 [\"159x4.5\", ...] instead, and cost_per_m = [...] optional, one for\n"
    "                 each (or the sizes' catalogue's column cost_per_m; else the cost is the\n"
    "                 pipes' inside volume, m3). The keys (segment N by its number, pipe or\n"
    "                 resistance J by its place from 1):\n"
    "                   segment.N.z1 .z2 .p1 .p2    segment.N.pipes.J.length .diameter .roughness\n"
    "                   segment.N.resistances.J.zeta .diameter    pump.speed    pump.count\n"
    "  --vary           compute the variants (--out and --answers do not go with it); --csv DIR\n"
    "                   writes the table as variants.csv, --report the duty point of the cheapest\n"
    "                   variant that meets [require], with the best variants' table\n"
    "  --best N         only the N cheapest that meet [require]; with none, which requirement\n"
    "                   comes nearest, where and by how much\n"
    "  --jobs N         at most N threads (default: every core); the rows do not depend on it\n"
    "  --max-variants N compute more than 1000000 variants (more are refused with the count)\n"
    "\n"
    "Options:\n"
    "  --out DIR   write the files into DIR (created when missing; default the current folder);\n"
    "              connections and the pipeline read the curves already there as well\n"
    "  --quiet     print nothing on standard output (notes and failures still go to standard\n"
    "              error)\n"
    "  --answers   print, dialogue run by dialogue run, the answers that the four programs take\n"
    "              for this calculation, and write nothing into DIR: each run is a comment line\n"
    "              ('# segdata: segment 4 (line 7)', '# segcurve: segment 4',\n"
    "              '# joincurve: connection 1 (line 30)', '# netcurve') and then its answers one\n"
    "              a line, each as written in the description (counts that the description\n"
    "              implies, such as the number of pipes or the connection type of the menu, as\n"
    "              plain integers; the head bound only where joincurve asks for it; the closing\n"
    "              Enter as an empty line). Each block, fed to its program in line mode, replays\n"
    "              that run; the calculation itself runs in a scratch folder\n"
    "  --pump FILE the pump's points from a pump point file (Q H [efficiency [NPSH required]] a\n"
    "              line, as curveplot reads it), in place of those of [pump]\n"
    "  --csv DIR   write each table of the duty point as a CSV file into DIR (UTF-8)\n"
    "  --report FILE.html  write the duty point's report: one page with the chart and the tables\n"
    "  --help      this text\n"
    "  --version   the version of the suite\n"
    "\n"
    "Exit status:\n"
    "  0    the calculation is done, every file written\n"
    "  1    a step stopped as its program stops ('connection 2 (line 30): stop: ...')\n"
    "  2    a step met a fault of the fatal error report ('segment 4 (line 7): error 11, ...'),\n"
    "       or the output folder cannot be made, or a table or the report cannot be written\n"
    "  3    a step needs an answer that the description does not give (a head bound)\n"
    "  64   the description cannot be read or is wrong ('calc.toml:12:5: ...'), the pump cannot\n"
    "       be made of its points, or the command line is wrong; for --vary also no [[vary]],\n"
    "       no pump, or more variants than the limit\n"
    "With --vary: 0 when every variant is computed, whatever the rows say; 1 for a report\n"
    "when every variant stops.\n"
    "What the duty point meets after the calculation (no operating point, one beyond the\n"
    "curve's computed range, a pipeline the model cannot solve) is a note on standard error.\n"
    "A failing step leaves the files of the steps before it, as the programs run by hand do.\n"
    "Every failure is explained in one line on standard error.\n";

// What one pass over the arguments found. An optional left empty means that the option was not
// given, which the checks at the end of readOptions need in order to refuse combinations. The
// other fields count only once wrong is known to be empty.
struct Options {
  std::optional<std::string> out;
  // The pump file, the CSV folder and the report file, which both kinds of run accept: a single
  // run hands this on whole, --vary copies the three into its own options.
  DutyOptions duty;
  bool quiet = false;
  bool answers = false;
  bool vary = false;
  // This and the next two hold counts from countOf, so a value that is present is 1 or more. That
  // leaves 0 free to stand for "not given" where jobs and mostVariants are passed on.
  std::optional<std::uint64_t> best;
  std::optional<std::uint64_t> jobs;
  std::optional<std::uint64_t> mostVariants;
  bool help = false;
  bool version = false;
  // Every argument that is not an option or an option's value is kept, so that a second file name
  // is refused instead of quietly replacing the first.
  std::vector<std::string> descriptions;
  std::string wrong;  // why the command line cannot be run, or ""
};

// A count of an option: digits only, 1 ... 10^15.
std::optional<std::uint64_t> countOf(const std::string& text) {
  // The digit check has to come before stoull, which accepts a leading minus and wraps it round:
  // "-1" would become 2^64 - 1. Fifteen digits stay far below 2^64, so stoull cannot throw for
  // range. Leading zeros count towards the fifteen.
  if (text.empty() || text.size() > 15 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const std::uint64_t n = std::stoull(text);
  // "0" and "000" pass the digit check and are refused here, so the caller needs only one message
  // for zero, for letters and for a missing number.
  if (n == 0) return std::nullopt;
  return n;
}

// Goes through all the arguments even after a mistake, but each place that sets wrong first checks
// that it is empty, so the message is about the first mistake from the left. When an option is
// repeated the last value stays. Combinations are checked after the loop, because options may come
// in any order.
Options readOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--vary") {
      o.vary = true;
    } else if (arg == "--best" || arg == "--jobs" || arg == "--max-variants") {
      // A reference to the field inside o, so that the three options share one reading and one
      // message; the assignment further down writes straight into the chosen field.
      std::optional<std::uint64_t>& value = arg == "--best"   ? o.best
                                            : arg == "--jobs" ? o.jobs
                                                              : o.mostVariants;
      const std::optional<std::uint64_t> n =
          i + 1 < args.size() ? countOf(args[i + 1]) : std::nullopt;
      // The word after the option is passed over even when it is no count, so that in "--best x
      // calc.toml" the x does not end up among the descriptions.
      if (!n) {
        if (o.wrong.empty()) o.wrong = arg + " needs a whole number of 1 or more";
        if (i + 1 < args.size()) ++i;
        continue;
      }
      value = n;
      ++i;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--quiet" || arg == "-q") {
      o.quiet = true;
    } else if (arg == "--answers") {
      // The only option that also takes its value after an equals sign. "--pump=FILE" matches no
      // branch for a known option and is refused as unknown.
      o.answers = true;
    } else if (arg == "--out" || arg.starts_with("--out=")) {
      if (arg == "--out" && i + 1 == args.size()) {
        if (o.wrong.empty()) o.wrong = "--out needs a folder";
        continue;
      }
      // The increment cannot run past the end, since the case of --out as the last argument has
      // just been dealt with. The next word is taken whatever it looks like: "--out --quiet" names
      // a folder called --quiet. In the joined form, 6 is the length of "--out=".
      o.out = arg == "--out" ? args[++i] : arg.substr(6);
    } else if (arg == "--pump" || arg == "--csv" || arg == "--report") {
      if (i + 1 == args.size()) {
        if (o.wrong.empty()) o.wrong = arg + (arg == "--csv" ? " needs a folder" : " needs a file");
        continue;
      }
      // Like the counts above, picks the field by reference, here inside o.duty. The next word is
      // there because an option in last place was refused just before.
      std::optional<std::string>& value = arg == "--pump"  ? o.duty.pumpFile
                                          : arg == "--csv" ? o.duty.csvFolder
                                                           : o.duty.reportFile;
      value = args[++i];
    } else if (arg.size() > 1 && arg[0] == '-') {
      if (o.wrong.empty()) o.wrong = "unknown option '" + arg + "'";
    } else {
      o.descriptions.push_back(arg);
    }
  }
  // --help and --version need no description, so the number of file names is not looked at for
  // them. Otherwise exactly one is left when wrong stays empty, and runCommandLine relies on that
  // when it takes the front one.
  if (o.wrong.empty() && !o.help && !o.version) {
    if (o.descriptions.empty()) o.wrong = "no description file named";
    if (o.descriptions.size() > 1) o.wrong = "one description file at a time";
  }
  // With several of these given, the message names one in the fixed order of this test, not of the
  // command line: "--jobs 2 --best 3 calc.toml" complains of --best.
  if (o.wrong.empty() && !o.vary && (o.best || o.jobs || o.mostVariants))
    o.wrong = std::string(o.best   ? "--best"
                          : o.jobs ? "--jobs"
                                   : "--max-variants") +
              " goes with --vary";
  // Only the two options that concern the data files are refused here; --pump, --csv, --report and
  // --quiet go with both kinds of run.
  if (o.wrong.empty() && o.vary && (o.out || o.answers))
    o.wrong = std::string(o.out ? "--out" : "--answers") +
              " does not go with --vary, which writes no data files";
  return o;
}

namespace fs = std::filesystem;

// Where the folder `dir` or one on its way is a symbolic link that leads nowhere, what that link
// is ("it is a symbolic link to /mnt/gone, which does not exist"); "" where none is.
std::string danglingLinkOn(const fs::path& dir) {
  // Grows from the root by one name at a time, so /mnt/a/b is tested as /, /mnt, /mnt/a and
  // /mnt/a/b, and the link reported is the first broken one on the way.
  fs::path part;
  for (const fs::path& name : dir) {
    part /= name;
    std::error_code ec;
    // symlink_status looks at the link itself, while status below follows it; a broken link is one
    // that the first finds and the second does not. A name that is simply missing is no link and
    // is passed over, since the folder may still be created.
    if (!fs::is_symlink(fs::symlink_status(part, ec))) continue;
    std::error_code followed;
    if (fs::exists(fs::status(part, followed))) continue;
    const std::string link = part == dir ? "it is" : part.string() + " on its way is";
    // A loop has to be told apart before the last message: its link does name a target, and saying
    // that the target does not exist would mislead.
    if (followed == std::errc::too_many_symbolic_link_levels)
      return link + " a symbolic link in a loop of links";
    return link + " a symbolic link to " + fs::read_symlink(part, ec).string() +
           ", which does not exist";
  }
  return "";
}

// The output folder as an absolute path (its messages name it so), made when `create` and it is
// missing; the reason it cannot be used otherwise.
std::string outputFolder(const std::optional<std::string>& out, bool create, std::string& why) {
  std::error_code ec;
  // Makes the path absolute without needing it to exist. Failure of this function is an empty
  // return value with the reason in why, so the caller tests the text and not why.
  fs::path dir = fs::absolute(out ? *out : ".", ec);
  if (ec) {
    why = ec.message();
    return "";
  }
  dir = dir.lexically_normal();
  std::string text = dir.string();
  // Normalising can leave a slash at the end: without --out, "." in /home/u becomes /home/u/. and
  // then /home/u/, which is cut to /home/u. The length test keeps the root folder as "/".
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  // Follows links, so a link to an existing folder is accepted as the output folder. The tests
  // after this one only find out why there is no usable folder.
  if (fs::is_directory(dir, ec)) return text;
  // Has to come before the test for existence, which follows links and so takes a broken one for
  // nothing at all; the run would then go on to create the folder and fail with a less telling
  // reason.
  why = danglingLinkOn(dir);
  if (!why.empty()) return "";
  // Whatever exists at this point is something other than a folder, a plain file for example,
  // because folders have already returned.
  if (fs::exists(dir, ec)) {
    why = "it is not a folder";
    return "";
  }
  if (!create) return text;  // nothing to read there, nothing is written there
  // Makes the missing folders on the way as well, so --out a/b/c works when not even a is there.
  fs::create_directories(dir, ec);
  if (ec) {
    why = ec.message();
    return "";
  }
  return text;
}

// Says on `err` that standard output could not take all that was printed (`what`): its reader
// has gone (SIGPIPE is ignored, the run goes on to its end), or it is closed. True when it did.
bool sayWhenOutputLost(std::ostream& out, std::ostream& err, const std::string& what) {
  // Printed text may still sit in the stream's buffer, and a failed write shows only once it is
  // pushed out, so the state is tested after the flush. The stream stays failed afterwards, which
  // is why a caller that prints in two stages must remember the result to avoid a second message.
  out.flush();
  if (out) return false;
  err << "pipeline: standard output cannot be written (its reader has gone, or it is closed): "
      << what << " not printed whole\n";
  return true;
}

// The installed examples' folder, ../share/pipeline-suite/examples from the program's own folder,
// where it exists; "" otherwise.
std::string examplesFolder() {
  std::error_code ec;
  // The link that Linux keeps to the running program's file, so the folder is found whatever the
  // current folder is and however the program was called. Where the link cannot be read, the help
  // just leaves out the line about the examples.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  // For a program at /usr/local/bin/pipeline this gives
  // /usr/local/bin/../share/pipeline-suite/examples, printed in the normalised form
  // /usr/local/share/pipeline-suite/examples.
  const std::filesystem::path folder =
      program.parent_path() / ".." / "share" / "pipeline-suite" / "examples";
  if (!std::filesystem::is_directory(folder, ec)) return "";
  return folder.lexically_normal().string();
}

// The end of a calculation: notes and the explanation on `err`, the status.
int finish(const Outcome& outcome, std::ostream& err) {
  // Notes come first and the explanation of a stop last. They go out under --quiet too, as that
  // option covers standard output only.
  for (const std::string& note : outcome.notes) err << "pipeline: " << note << "\n";
  if (!outcome.explanation.empty()) err << "pipeline: " << outcome.explanation << "\n";
  return outcome.status;
}

}  // namespace

// Takes the run through its stages, each of which can end it with its own exit status: options,
// help or version, description, then either the sweep or a single run. The single run prepares the
// pump, settles the output folder, calculates, and only then reports the duty point. Results go to
// out, and reasons and notes to err.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Options options = readOptions(args);
  // Tested before help and version, so "--help --bogus" is refused with the usage line and does
  // not print the help.
  if (!options.wrong.empty()) {
    err << "pipeline: " << options.wrong << "\n"
        << kUsageLine << "\n"
        << "Try 'pipeline --help' for more information.\n";
    return kUsage;
  }
  if (options.help) {
    out << kUsageLine << "\n\n" << kHelp;
    if (const std::string examples = examplesFolder(); !examples.empty())
      out << "\nThe examples of this installation: " << examples << "\n";
    return 0;
  }
  if (options.version) {
    out << "pipeline " << ending::suiteVersion() << "\n";
    return 0;
  }

  DescriptionResult read = readDescription(options.descriptions.front());
  // The result holds either the error or the description. Once this has returned on an error, the
  // std::get calls on read below cannot throw.
  if (const auto* error = std::get_if<DescriptionError>(&read)) {
    err << errorText(*error) << "\n";
    return kUsage;
  }
  // Branches off before prepareDuty and outputFolder, so no output folder is made for a sweep.
  if (options.vary) {
    SweepOptions sweep;
    sweep.pumpFile = options.duty.pumpFile;
    sweep.csvFolder = options.duty.csvFolder;
    sweep.reportFile = options.duty.reportFile;
    if (options.best) sweep.best = static_cast<std::size_t>(*options.best);
    // Capped before the cast: with a 32-bit unsigned, 4294967296 would shrink to 0, which is the
    // value passed when --jobs is not given.
    sweep.jobs =
        options.jobs ? static_cast<unsigned>(std::min<std::uint64_t>(*options.jobs, 4096)) : 0;
    // Here 0 means that --max-variants was not given; countOf refuses 0, so the two cannot be
    // confused.
    sweep.mostVariants = options.mostVariants.value_or(0);
    sweep.quiet = options.quiet;
    const int status = runSweepCommand(std::get<Description>(read), sweep, out, err);
    if (!options.quiet) sayWhenOutputLost(out, err, "the table of the variants is");
    out.flush();
    return status;
  }
  // Only a note, and the run goes on. It is written to err so that it also shows under --quiet and
  // does not mix with the printed table.
  if (const Description& d = std::get<Description>(read); !d.vary.empty())
    err << "pipeline: note: the description varies " << d.vary.size()
        << (d.vary.size() == 1 ? " value" : " values")
        << ": this run computes it as written; pipeline --vary computes its variants\n";
  // Comes before the output folder is settled, so a run that ends here has not created that
  // folder. The int alternative is the exit status to end with.
  auto prepared = prepareDuty(std::get<Description>(read), options.duty, err);
  if (const int* status = std::get_if<int>(&prepared)) return *status;
  // A reference into prepared, which therefore has to live until the end of the function. From
  // here on the description is the one inside the prepared duty, not the one read above, so that
  // the calculation and the duty point work from the same one.
  const PreparedDuty& duty = std::get<PreparedDuty>(prepared);
  const Description& description = duty.description;

  std::string why;
  // Under --answers nothing is created: a folder that is missing still gives its path, and only
  // one that cannot be used ends the run.
  const std::string output = outputFolder(options.out, !options.answers, why);
  if (output.empty()) {
    err << "pipeline: the output folder " << (options.out ? *options.out : ".")
        << " cannot be used: " << why << "\n";
    return kFatal;
  }

  if (options.answers) {
    // Declared before the Folder that works in it, so that it is destroyed after it.
    const ScratchFolder scratch;
    if (scratch.path().empty()) {
      err << "pipeline: no scratch folder can be made for --answers (TMPDIR)\n";
      return kFatal;
    }
    Folder folder(output, scratch.path());
    // The answers are printed whatever the outcome, so a calculation that stops still shows the
    // runs it recorded, followed by its explanation and status. The branch ends here, without a
    // duty point.
    const Outcome outcome = runCalculation(description, folder);
    printAnswers(out, outcome.runs);
    sayWhenOutputLost(out, err, "the answers are");
    return finish(outcome, err);
  }

  // Must be declared before the signal guard, which is given this folder's batch: locals are
  // destroyed in reverse order, so the guard goes first. The guard stays in force to the end of
  // the function, through the duty point as well.
  Folder folder(output);
  // A signal that ends the run puts the complete files of the steps done in place first.
  const CommitAtEndingSignal commitAtSignal(*folder.batch());
  const Outcome outcome = runCalculation(description, folder);
  bool lost = false;
  // A calculation that stopped prints no curve; its explanation comes from finish, which is called
  // after this so that the notes follow the table.
  if (outcome.status == 0 && !options.quiet) {
    printResult(out, description, outcome, folder);
    lost = sayWhenOutputLost(out, err, "the files are written, the pipeline's curve is");
  }
  int status = finish(outcome, err);
  // The duty point needs both a finished calculation and a pump. From here its own status replaces
  // the 0 of the calculation.
  if (status == 0 && duty.pump) {
    status =
        reportDuty(duty, {folder.reading(datafiles::kPipelineFileName), output, folder.written()},
                   options.duty, options.quiet, out, err);
    // Skipped when the curve was already lost, since the failed stream would bring the same
    // complaint again.
    if (!lost && !options.quiet) sayWhenOutputLost(out, err, "the duty point is");
  }
  out.flush();
  return status;
}

}  // namespace pipeline
