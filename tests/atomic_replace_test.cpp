// The output files of the four programs and curveplot's picture are replaced whole or not at all.
// Each real program runs in line mode in a temporary folder that already holds a previous file of
// the name it writes; it then ends in every way a program can end: normally, after a stop message,
// by the fatal error report of an arithmetic fault or a missing file, on a full disk (a file size
// limit), on SIGTERM, SIGINT, SIGQUIT, SIGHUP or SIGKILL while it waits for an answer, when its
// answers run out, and in a folder where no file can be created.
//
// What holds for every end: an output file is replaced whole at the moment the program has written
// it (segdata at its end, segcurve, joincurve and netcurve before their closing prompt, curveplot
// before it shows the chart). A program that ends before that point, in whatever way, leaves the
// previous file as it was; one that ends after it (normally, or by a signal at the closing prompt
// or on the chart, with 128 + N) leaves the new file. No temporary file is ever left behind. A
// symbolic link at the name stays a link, and the file it leads to is replaced, keeping its
// permission bits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "chain_answers.h"
#include "testsupport/child_process.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using chainruns::kCurveplot;
using chainruns::kJoinSection;
using chainruns::kJoinSegment;
using chainruns::kNetcurve;
using chainruns::kSegcurve;
using chainruns::kSegdata;
using chainruns::programPath;
using testsupport::ChildOptions;
using testsupport::ChildProcess;
using testsupport::ChildResult;
using testsupport::readBytes;
using testsupport::writeBytes;

// The contents of the file that stood at the output name before the run.
const std::string kPrevious = "previous contents of this file\r\n";

// A file size limit below the size of every output file (the smallest, a segment data file, has
// 196 bytes): the write of the file fails as on a full disk.
constexpr rlim_t kTinyFileLimit = 100;

// A golden file of the worked chain by its name, or any golden file by its path below the golden
// folder ("curveplot/HPTSUM.SVG").
fs::path golden(const std::string& name) {
  return testsupport::golden(name.find('/') == std::string::npos ? "chain/" + name : name);
}

// The names in a folder.
std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// How the run is made to end.
enum class Ending {
  kNormal,      // every answer given
  kFatal,       // an answer that leads to the fatal error report
  kStop,        // an answer that leads to a stop message (or netcurve's silent end)
  kDiskFull,    // every answer given, under a file size limit
  kSigterm,     // SIGTERM while the program waits for the answer after those given
  kSigint,      // the same with SIGINT
  kSigquit,     // ... with SIGQUIT (Ctrl-\)
  kSighup,      // ... with SIGHUP
  kSigkill,     // ... with SIGKILL, which no program can catch
  kInputEnded,  // the answers end before the program has what it needs
  kReadOnly,    // every answer given, in a folder where no file can be created
};

// The signal that ends the run, or 0.
int signalOf(Ending e) {
  switch (e) {
    case Ending::kSigterm:
      return SIGTERM;
    case Ending::kSigint:
      return SIGINT;
    case Ending::kSigquit:
      return SIGQUIT;
    case Ending::kSighup:
      return SIGHUP;
    case Ending::kSigkill:
      return SIGKILL;
    default:
      return 0;
  }
}

struct Scenario {
  const char* name;
  const char* program;
  // The input files of the run: each a golden file of the chain, copied under its own name or,
  // after "=", under another ("SOED1.BAS=SOED3.BAS").
  std::vector<std::string> inputs;
  const char* target;  // the output file name, holding kPrevious before the run
  std::vector<std::string> answers;
  Ending ending;
  int status;           // the exit status expected (-1: killed by SIGKILL)
  const char* report;   // the row of the fatal error report expected in the transcript, or ""
  const char* newFile;  // the golden file that the target must then equal, "" for the previous
};

// The answers with the one at index i replaced.
std::vector<std::string> with(std::vector<std::string> answers, std::size_t i, std::string a) {
  answers.at(i) = std::move(a);
  return answers;
}
// The first n answers.
std::vector<std::string> first(const std::vector<std::string>& answers, std::size_t n) {
  return {answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(n)};
}

// Answers of segdata with 11 pipes: the length of the 11th overruns the pipe table (code 9).
std::vector<std::string> elevenPipes() {
  std::vector<std::string> a = {"0", "10", "0", "0", "11"};
  a.insert(a.end(), 10 * 3 + 1, "1");
  return a;
}

const std::vector<std::string> kTrub4 = {"trub4.bas"};
const std::vector<std::string> kHpot3 = {"HPOT3.BAS"};
const std::vector<std::string> kHpot12 = {"HPOT1.BAS", "HPOT2.BAS"};
const std::vector<std::string> kSoed12 = {"SOED1.BAS", "SOED2.BAS"};
const std::vector<std::string> kHptsum = {"HPTSUM.BAS"};
// The picture that curveplot writes of the chain's pipeline alone.
constexpr char kChart[] = "curveplot/HPTSUM.SVG";

const Scenario kScenarios[] = {
    // segdata writes "trub4.bas" at its end, after the segment number.
    {"SegdataNormal", "segdata", {}, "trub4.bas", kSegdata, Ending::kNormal, 0, "", "trub4.bas"},
    {"SegdataNumberOverflow",
     "segdata",
     {},
     "trub4.bas",
     with(kSegdata, 11, "40000"),
     Ending::kFatal,
     2,
     "Error 6  at pgm-ctr: 1030",
     ""},
    {"SegdataElevenPipes",
     "segdata",
     {},
     "trub4.bas",
     elevenPipes(),
     Ending::kFatal,
     2,
     "Error 9  at pgm-ctr: 1011",
     ""},
    {"SegdataBadNumber",
     "segdata",
     {},
     "trub4.bas",
     with(kSegdata, 11, "31"),
     Ending::kStop,
     1,
     "",
     ""},
    {"SegdataDiskFull",
     "segdata",
     {},
     "trub4.bas",
     kSegdata,
     Ending::kDiskFull,
     2,
     "Error 61  at pgm-ctr: 219",
     ""},
    {"SegdataSigterm",
     "segdata",
     {},
     "trub4.bas",
     first(kSegdata, 11),
     Ending::kSigterm,
     128 + SIGTERM,
     "",
     ""},
    {"SegdataInputEnded",
     "segdata",
     {},
     "trub4.bas",
     first(kSegdata, 11),
     Ending::kInputEnded,
     3,
     "",
     ""},
    {"SegdataReadOnlyFolder",
     "segdata",
     {},
     "trub4.bas",
     kSegdata,
     Ending::kReadOnly,
     2,
     "Error 75  at pgm-ctr: 219",
     ""},

    // segcurve reads "trub4.bas" and writes "HPOT4.BAS" before its closing prompt.
    {"SegcurveNormal", "segcurve", kTrub4, "HPOT4.BAS", kSegcurve, Ending::kNormal, 0, "",
     "HPOT4.BAS"},
    {"SegcurveZeroDensity", "segcurve", kTrub4, "HPOT4.BAS", with(kSegcurve, 0, "0"),
     Ending::kFatal, 2, "Error 11  at pgm-ctr: 316", ""},
    {"SegcurveDataFileMissing",
     "segcurve",
     {},
     "HPOT4.BAS",
     kSegcurve,
     Ending::kFatal,
     2,
     "Error 53  at pgm-ctr: 210",
     ""},
    {"SegcurveNoSuchSegment", "segcurve", kTrub4, "HPOT4.BAS", with(kSegcurve, 3, "31"),
     Ending::kStop, 1, "", ""},
    {"SegcurveDiskFull", "segcurve", kTrub4, "HPOT4.BAS", kSegcurve, Ending::kDiskFull, 2,
     "Error 61  at pgm-ctr: 229", ""},
    {"SegcurveSigint", "segcurve", kTrub4, "HPOT4.BAS", first(kSegcurve, 4), Ending::kSigint,
     128 + SIGINT, "", ""},
    {"SegcurveSigquit", "segcurve", kTrub4, "HPOT4.BAS", first(kSegcurve, 4), Ending::kSigquit,
     128 + SIGQUIT, "", ""},
    {"SegcurveSigkill", "segcurve", kTrub4, "HPOT4.BAS", first(kSegcurve, 4), Ending::kSigkill, -1,
     "", ""},
    // At the closing prompt the new file is complete and in place: a signal there keeps it.
    {"SegcurveSigintAtClosingPrompt", "segcurve", kTrub4, "HPOT4.BAS", first(kSegcurve, 5),
     Ending::kSigint, 128 + SIGINT, "", "HPOT4.BAS"},
    {"SegcurveSigkillAtClosingPrompt", "segcurve", kTrub4, "HPOT4.BAS", first(kSegcurve, 5),
     Ending::kSigkill, -1, "", "HPOT4.BAS"},
    {"SegcurveInputEnded", "segcurve", kTrub4, "HPOT4.BAS", first(kSegcurve, 4),
     Ending::kInputEnded, 3, "", ""},
    {"SegcurveReadOnlyFolder", "segcurve", kTrub4, "HPOT4.BAS", kSegcurve, Ending::kReadOnly, 2,
     "Error 75  at pgm-ctr: 229", ""},

    // joincurve saves segment 3 alone as section 2, "SOED2.BAS", after the section number...
    {"JoincurveSectionNormal", "joincurve", kHpot3, "SOED2.BAS", kJoinSection, Ending::kNormal, 0,
     "", "SOED2.BAS"},
    {"JoincurvePipeFileMissing",
     "joincurve",
     {},
     "SOED2.BAS",
     kJoinSection,
     Ending::kFatal,
     2,
     "Error 53  at pgm-ctr: 220",
     ""},
    {"JoincurveSectionAbove15", "joincurve", kHpot3, "SOED2.BAS", with(kJoinSection, 3, "16"),
     Ending::kStop, 1, "", ""},
    {"JoincurveSectionDiskFull", "joincurve", kHpot3, "SOED2.BAS", kJoinSection, Ending::kDiskFull,
     2, "Error 61  at pgm-ctr: 239", ""},
    {"JoincurveSigterm", "joincurve", kHpot3, "SOED2.BAS", first(kJoinSection, 3), Ending::kSigterm,
     128 + SIGTERM, "", ""},
    {"JoincurveSighup", "joincurve", kHpot3, "SOED2.BAS", first(kJoinSection, 3), Ending::kSighup,
     128 + SIGHUP, "", ""},
    {"JoincurveSigquitAtClosingPrompt", "joincurve", kHpot3, "SOED2.BAS", first(kJoinSection, 4),
     Ending::kSigquit, 128 + SIGQUIT, "", "SOED2.BAS"},
    {"JoincurveInputEnded", "joincurve", kHpot3, "SOED2.BAS", first(kJoinSection, 3),
     Ending::kInputEnded, 3, "", ""},
    {"JoincurveReadOnlyFolder", "joincurve", kHpot3, "SOED2.BAS", kJoinSection, Ending::kReadOnly,
     2, "Error 75  at pgm-ctr: 239", ""},
    // ... and segments 1 and 2 in parallel as the new segment 5, "HPOT5.BAS".
    {"JoincurveSegmentNormal", "joincurve", kHpot12, "HPOT5.BAS", kJoinSegment, Ending::kNormal, 0,
     "", "HPOT5.BAS"},
    {"JoincurveSegmentDiskFull", "joincurve", kHpot12, "HPOT5.BAS", kJoinSegment, Ending::kDiskFull,
     2, "Error 61  at pgm-ctr: 249", ""},
    {"JoincurveSegmentSigint", "joincurve", kHpot12, "HPOT5.BAS", first(kJoinSegment, 5),
     Ending::kSigint, 128 + SIGINT, "", ""},

    // netcurve reads sections 1 and 2 and writes "HPTSUM.BAS" before its closing prompt.
    {"NetcurveNormal", "netcurve", kSoed12, "HPTSUM.BAS", kNetcurve, Ending::kNormal, 0, "",
     "HPTSUM.BAS"},
    {"NetcurveSectionFileMissing",
     "netcurve",
     {"SOED1.BAS"},
     "HPTSUM.BAS",
     kNetcurve,
     Ending::kFatal,
     2,
     "Error 53  at pgm-ctr: 230",
     ""},
    {"NetcurveFiveSections",
     "netcurve",
     {"SOED1.BAS", "SOED2.BAS", "SOED1.BAS=SOED3.BAS", "SOED2.BAS=SOED4.BAS"},
     "HPTSUM.BAS",
     with(kNetcurve, 0, "5"),
     Ending::kStop,
     1,
     "",
     ""},
    {"NetcurveDiskFull", "netcurve", kSoed12, "HPTSUM.BAS", kNetcurve, Ending::kDiskFull, 2,
     "Error 61  at pgm-ctr: 259", ""},
    {"NetcurveSigterm", "netcurve", kSoed12, "HPTSUM.BAS", first(kNetcurve, 3), Ending::kSigterm,
     128 + SIGTERM, "", ""},
    {"NetcurveSigkill", "netcurve", kSoed12, "HPTSUM.BAS", first(kNetcurve, 3), Ending::kSigkill,
     -1, "", ""},
    {"NetcurveSigtermAtClosingPrompt", "netcurve", kSoed12, "HPTSUM.BAS", first(kNetcurve, 4),
     Ending::kSigterm, 128 + SIGTERM, "", "HPTSUM.BAS"},
    {"NetcurveInputEnded", "netcurve", kSoed12, "HPTSUM.BAS", first(kNetcurve, 3),
     Ending::kInputEnded, 3, "", ""},
    {"NetcurveReadOnlyFolder", "netcurve", kSoed12, "HPTSUM.BAS", kNetcurve, Ending::kReadOnly, 2,
     "Error 75  at pgm-ctr: 259", ""},

    // curveplot reads "HPTSUM.BAS" and writes the picture "HPTSUM.SVG" before it shows the chart.
    {"CurveplotNormal", "curveplot", kHptsum, "HPTSUM.SVG", kCurveplot, Ending::kNormal, 0, "",
     kChart},
    {"CurveplotCurveFileDamaged",
     "curveplot",
     {"trub4.bas=HPTSUM.BAS"},
     "HPTSUM.SVG",
     kCurveplot,
     Ending::kFatal,
     2,
     "Error 62  at pgm-ctr: 254",
     ""},
    {"CurveplotNoCurveFile", "curveplot", {}, "HPTSUM.SVG", kCurveplot, Ending::kStop, 1, "", ""},
    {"CurveplotDiskFull", "curveplot", kHptsum, "HPTSUM.SVG", kCurveplot, Ending::kDiskFull, 2,
     "Error 61  at pgm-ctr: 5020", ""},
    {"CurveplotSigterm", "curveplot", kHptsum, "HPTSUM.SVG", first(kCurveplot, 1), Ending::kSigterm,
     128 + SIGTERM, "", ""},
    {"CurveplotSigkill", "curveplot", kHptsum, "HPTSUM.SVG", first(kCurveplot, 1), Ending::kSigkill,
     -1, "", ""},
    // On the chart the picture is complete and in place: a signal there keeps it.
    {"CurveplotSigintOnTheChart", "curveplot", kHptsum, "HPTSUM.SVG", first(kCurveplot, 2),
     Ending::kSigint, 128 + SIGINT, "", kChart},
    {"CurveplotSigkillOnTheChart", "curveplot", kHptsum, "HPTSUM.SVG", first(kCurveplot, 2),
     Ending::kSigkill, -1, "", kChart},
    {"CurveplotInputEnded", "curveplot", kHptsum, "HPTSUM.SVG", first(kCurveplot, 1),
     Ending::kInputEnded, 3, "", ""},
    {"CurveplotReadOnlyFolder", "curveplot", kHptsum, "HPTSUM.SVG", kCurveplot, Ending::kReadOnly,
     2, "Error 75  at pgm-ctr: 5020", ""},
};

// Copies the scenario's input files into the folder and returns their names there.
std::set<std::string> placeInputs(const fs::path& dir, const std::vector<std::string>& inputs) {
  std::set<std::string> names;
  for (const std::string& mapping : inputs) {
    const std::size_t eq = mapping.find('=');
    const std::string from = mapping.substr(0, eq);
    const std::string to = eq == std::string::npos ? from : mapping.substr(eq + 1);
    fs::copy_file(golden(from), dir / to, fs::copy_options::overwrite_existing);
    names.insert(to);
  }
  return names;
}

// Runs the program as the scenario says and returns how it ended.
ChildResult runScenario(const Scenario& s, const fs::path& dir, const ChildOptions& options) {
  ChildProcess child(programPath(s.program), dir, options);
  EXPECT_TRUE(child.started());
  child.feed(testsupport::lines(s.answers));
  if (const int sig = signalOf(s.ending); sig != 0) {
    // Every answer given has been taken: the program waits for the next one.
    EXPECT_TRUE(child.waitUntilWaitingForKeys());
    child.signal(sig);
    return child.finish(/*keepInputOpen=*/true);
  }
  return child.finish();
}

// Test names show the scenario's name.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class AtomicReplace : public testing::TestWithParam<Scenario> {};

// A run leaves the previous file untouched unless it ends normally, in which case the file holds
// exactly the new contents; no other file appears in the folder.
TEST_P(AtomicReplace, PreviousFileKeptOrReplacedWhole) {
  const Scenario& s = GetParam();
  testsupport::TempDir tmp;
  const fs::path dir = tmp.path() / "work";
  fs::create_directory(dir);
  std::set<std::string> expected = placeInputs(dir, s.inputs);
  writeBytes(dir / s.target, kPrevious);
  expected.insert(s.target);

  ChildOptions options;
  if (s.ending == Ending::kDiskFull) options.fileSizeLimit = kTinyFileLimit;
  if (s.ending == Ending::kReadOnly) {
    // Creating is refused in the folder, while the previous file itself stays writable: a program
    // that wrote into it in place could still empty it. Root may create anywhere, so the program
    // then runs as the user nobody.
    fs::permissions(dir / s.target, fs::perms::all & ~fs::perms::owner_exec &
                                        ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    if (::geteuid() == 0) {
      fs::permissions(tmp.path(),
                      fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
      const std::string why = testsupport::whyNobodyCannotRun(programPath(s.program), dir);
      if (!why.empty()) {
        fs::permissions(dir, fs::perms::owner_all);
        GTEST_SKIP() << "a folder where root may not create files needs another user: " << why;
      }
      options.asNobody = true;
    }
  }

  const ChildResult r = runScenario(s, dir, options);
  fs::permissions(dir, fs::perms::owner_all);

  if (s.status < 0) {
    EXPECT_EQ(r.killedBy, SIGKILL) << r.output;
  } else {
    EXPECT_EQ(r.killedBy, 0) << "killed by signal " << r.killedBy << "\n" << r.output;
    EXPECT_EQ(r.exitStatus, s.status) << r.output;
  }
  if (*s.report != '\0') {
    EXPECT_NE(r.output.find(s.report), std::string::npos) << r.output;
  }
  if (*s.newFile != '\0') {
    EXPECT_EQ(readBytes(dir / s.target), readBytes(golden(s.newFile)));
  } else {
    EXPECT_EQ(readBytes(dir / s.target), kPrevious);
  }
  EXPECT_EQ(listing(dir), expected) << "the folder holds other files than the inputs and target";
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, AtomicReplace, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

// One program's complete run, for the symbolic link tests.
struct LinkCase {
  const char* name;
  const char* program;
  std::vector<std::string> inputs;
  const char* target;
  std::vector<std::string> answers;
  const char* newFile;  // the golden file of the complete output
};

const LinkCase kLinkCases[] = {
    {"Segdata", "segdata", {}, "trub4.bas", kSegdata, "trub4.bas"},
    {"Segcurve", "segcurve", kTrub4, "HPOT4.BAS", kSegcurve, "HPOT4.BAS"},
    {"JoincurveSection", "joincurve", kHpot3, "SOED2.BAS", kJoinSection, "SOED2.BAS"},
    {"JoincurveSegment", "joincurve", kHpot12, "HPOT5.BAS", kJoinSegment, "HPOT5.BAS"},
    {"Netcurve", "netcurve", kSoed12, "HPTSUM.BAS", kNetcurve, "HPTSUM.BAS"},
    {"Curveplot", "curveplot", kHptsum, "HPTSUM.SVG", kCurveplot, kChart},
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkedTarget : public testing::TestWithParam<LinkCase> {};

// An output name that is a symbolic link into another folder: a failed write leaves the link and
// the file it points to as they were; a complete write leaves the link as it is and replaces the
// file it points to, in that file's folder, keeping its permission bits (0600 here, where a new
// file would get 0644). A link to a name where nothing stands yet creates that file.
TEST_P(LinkedTarget, LinkStaysAndItsTargetIsReplaced) {
  const LinkCase& c = GetParam();
  testsupport::TempDir tmp;
  const fs::path dir = tmp.path() / "work";
  const fs::path elsewhere = tmp.path() / "elsewhere";
  fs::create_directory(dir);
  fs::create_directory(elsewhere);
  std::set<std::string> expected = placeInputs(dir, c.inputs);
  expected.insert(c.target);
  writeBytes(elsewhere / "kept.bas", kPrevious);
  fs::permissions(elsewhere / "kept.bas", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("../elsewhere/kept.bas", dir / c.target);

  ChildOptions full;
  full.fileSizeLimit = kTinyFileLimit;
  const ChildResult failed =
      testsupport::runChild(programPath(c.program), dir, testsupport::lines(c.answers), full);
  EXPECT_EQ(failed.exitStatus, 2) << failed.output;
  EXPECT_NE(failed.output.find("Error 61 "), std::string::npos) << failed.output;
  ASSERT_TRUE(fs::is_symlink(dir / c.target));
  EXPECT_EQ(fs::read_symlink(dir / c.target), "../elsewhere/kept.bas");
  EXPECT_EQ(readBytes(elsewhere / "kept.bas"), kPrevious);
  EXPECT_EQ(listing(dir), expected);
  EXPECT_EQ(listing(elsewhere), std::set<std::string>{"kept.bas"});

  const ChildResult done =
      testsupport::runChild(programPath(c.program), dir, testsupport::lines(c.answers));
  EXPECT_EQ(done.exitStatus, 0) << done.output;
  ASSERT_TRUE(fs::is_symlink(dir / c.target));
  EXPECT_EQ(fs::read_symlink(dir / c.target), "../elsewhere/kept.bas");
  EXPECT_EQ(readBytes(elsewhere / "kept.bas"), readBytes(golden(c.newFile)));
  EXPECT_EQ(fs::status(elsewhere / "kept.bas").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(listing(dir), expected);
  EXPECT_EQ(listing(elsewhere), std::set<std::string>{"kept.bas"});

  fs::remove(dir / c.target);
  fs::create_symlink("../elsewhere/absent.bas", dir / c.target);
  const ChildResult absent =
      testsupport::runChild(programPath(c.program), dir, testsupport::lines(c.answers));
  EXPECT_EQ(absent.exitStatus, 0) << absent.output;
  EXPECT_TRUE(fs::is_symlink(dir / c.target));
  EXPECT_EQ(readBytes(elsewhere / "absent.bas"), readBytes(golden(c.newFile)));
  EXPECT_EQ(listing(elsewhere), (std::set<std::string>{"absent.bas", "kept.bas"}));
}

// A replaced output file keeps its permission bits, whatever the process's file mode mask; a
// file the program creates gets 0666 less that mask.
TEST(ReplacedFile, KeepsItsPermissionBits) {
  testsupport::TempDir tmp;
  const fs::path dir = tmp.path() / "work";
  fs::create_directory(dir);
  placeInputs(dir, {"trub4.bas"});
  const mode_t mask = ::umask(022);
  const ChildResult created =
      testsupport::runChild(programPath("segcurve"), dir, testsupport::lines(kSegcurve));
  EXPECT_EQ(created.exitStatus, 0) << created.output;
  EXPECT_EQ(fs::status(dir / "HPOT4.BAS").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  for (const fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::group_write}) {
    fs::permissions(dir / "HPOT4.BAS", bits);
    const ChildResult replaced =
        testsupport::runChild(programPath("segcurve"), dir, testsupport::lines(kSegcurve));
    EXPECT_EQ(replaced.exitStatus, 0) << replaced.output;
    EXPECT_EQ(fs::status(dir / "HPOT4.BAS").permissions(), bits);
    EXPECT_EQ(readBytes(dir / "HPOT4.BAS"), readBytes(golden("HPOT4.BAS")));
  }
  ::umask(mask);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, LinkedTarget, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
