// The switch that turns the waits of the line mode off, --no-wait or the environment variable
// PIPELINE_NO_WAIT, tested through the clock and never the wall clock: the real programs run with
// the pause recorder preloaded (tests/pause_recorder.cpp), which answers their clock readings from
// a virtual clock and each sleep by moving that clock on at once, noting the length asked for.
// With the waits off a run asks for no pause at all; with them kept it asks for every pause its
// dialogue makes, as long as the same dialogue's pauses on the scripted backend's virtual clock;
// the transcript and the files are the same either way.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chain_answers.h"
#include "joincurve/joincurve.h"
#include "netcurve/netcurve.h"
#include "screen/backend.h"
#include "screen/console.h"
#include "segcurve/segcurve.h"
#include "segdata/segdata.h"
#include "testsupport/child_process.h"
#include "testsupport/golden.h"
#include "testsupport/scripted_backend.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// One program's run of the worked chain: the files it reads, copied from tests/golden/chain/, and
// its answers.
struct ChainRun {
  const char* program;
  void (*dialogue)(console::Console&);
  std::vector<std::string> inputs;
  std::vector<std::string> answers;
};

const ChainRun kSegdata = {"segdata", segdata::run, {}, chainruns::kSegdata};
const ChainRun kRuns[] = {
    kSegdata,
    {"segcurve", segcurve::run, {"trub4.bas"}, chainruns::kSegcurve},
    {"joincurve", joincurve::run, {"HPOT3.BAS"}, chainruns::kJoinSection},
    {"netcurve", netcurve::run, {"SOED1.BAS", "SOED2.BAS"}, chainruns::kNetcurve},
};

void copyInputs(const ChainRun& run) {
  for (const std::string& name : run.inputs) testsupport::useGolden("chain/" + name, name);
}

// The seconds of all the pauses of the dialogue on the scripted backend's virtual clock.
double scriptedPauses(const ChainRun& run) {
  testsupport::TempDir dir;
  copyInputs(run);
  testsupport::ScriptedBackend backend = testsupport::ScriptedBackend::answering(run.answers);
  EXPECT_EQ(console::runProgram(backend, run.dialogue), 0) << run.program;
  double ticks = 0;
  for (double t : backend.sleeps()) ticks += t;
  return ticks / console::kTicksPerSecond;
}

// What a real program's run asked for.
struct Recorded {
  bool loaded = false;  // the recorder was in the program
  int pauses = 0;       // the sleeps asked for
  double seconds = 0;   // their lengths together
  std::string output;   // standard output and standard error
  std::string file;     // the file written
  int status = -1;
};

// The switch as a run is given it: the command line, and the variable's value (none: unset).
struct Switch {
  std::vector<std::string> arguments;
  std::optional<std::string> variable;
};

std::string describe(const Switch& s) {
  std::string d = s.variable ? "PIPELINE_NO_WAIT='" + *s.variable + "'" : "no PIPELINE_NO_WAIT";
  for (const std::string& a : s.arguments) d += " " + a;
  return d;
}

// Runs the real program in line mode with the recorder preloaded.
Recorded runRecorded(const ChainRun& run, const Switch& s, const std::string& output) {
  testsupport::TempDir dir;
  copyInputs(run);
  const fs::path record = dir.path() / "pauses.txt";
  testsupport::ChildOptions options;
  options.noWait = false;
  options.arguments = s.arguments;
  const char* asan = std::getenv("ASAN_OPTIONS");
  // A sanitizer's runtime insists on being loaded first; the recorder comes before it here.
  options.environment = {"LD_PRELOAD=" + std::string(SUITE_PAUSE_RECORDER),
                         "PAUSE_RECORD=" + record.string(),
                         "ASAN_OPTIONS=" + std::string(asan ? asan : "") +
                             (asan && *asan ? ":" : "") + "verify_asan_link_order=0"};
  if (s.variable) options.environment.push_back("PIPELINE_NO_WAIT=" + *s.variable);
  // A guard against a recorder that is not there, which would make the run wait for real.
  options.killAfter = std::chrono::seconds(60);
  const testsupport::ChildResult r = testsupport::runChild(
      chainruns::programPath(run.program), dir.path(), testsupport::lines(run.answers), options);
  Recorded got;
  got.status = r.exitStatus;
  got.output = r.output;
  got.file = testsupport::readBytes(output);
  std::ifstream in(record);
  for (std::string word; in >> word;) {
    if (word == "loaded") got.loaded = true;
    long long ns = 0;
    if (word == "pause" && in >> ns) {
      ++got.pauses;
      got.seconds += static_cast<double>(ns) * 1e-9;
    }
  }
  return got;
}

// The file each run writes.
std::string outputOf(const ChainRun& run) {
  const std::string p = run.program;
  return p == "segdata"     ? "trub4.bas"
         : p == "segcurve"  ? "HPOT4.BAS"
         : p == "joincurve" ? "SOED2.BAS"
                            : "HPTSUM.BAS";
}

// The pauses as the switch wants them: none with the waits off, else all of the dialogue's.
void expectPauses(const Recorded& got, bool waitsOff, double scripted, const std::string& what) {
  ASSERT_TRUE(got.loaded) << what << ": the pause recorder was not loaded";
  EXPECT_EQ(got.status, 0) << what << "\n" << got.output;
  if (waitsOff) {
    EXPECT_EQ(got.pauses, 0) << what << ": waits off, yet " << got.seconds << " s of pauses";
  } else {
    EXPECT_GT(got.pauses, 0) << what << ": waits kept, yet no pause";
    EXPECT_NEAR(got.seconds, scripted, 0.001)
        << what << ": waits kept, " << got.seconds << " s of pauses instead of the dialogue's";
  }
}

// segdata with the option and with each kind of value of the variable: only "" and "0" (and no
// variable) keep the waits, any other value turns them off, and the option turns them off
// whatever the variable says.
TEST(WaitsSwitch, OptionAndEachValueOfTheVariable) {
  const double scripted = scriptedPauses(kSegdata);
  ASSERT_GT(scripted, 2.0);  // 49 ticks: the pauses after the elevations, a pipe, a resistance...
  struct Case {
    Switch given;
    bool waitsOff;
  };
  const Case cases[] = {
      {{{}, std::nullopt}, false},
      {{{}, "1"}, true},
      {{{}, "0"}, false},
      {{{}, ""}, false},
      {{{}, "yes"}, true},
      {{{}, "no"}, true},
      {{{"--no-wait"}, std::nullopt}, true},
      {{{"--no-wait"}, "0"}, true},
      {{{"--no-wait"}, "1"}, true},
  };
  std::optional<Recorded> kept;
  for (const Case& c : cases) {
    const std::string what = describe(c.given);
    SCOPED_TRACE(what);
    const Recorded got = runRecorded(kSegdata, c.given, outputOf(kSegdata));
    expectPauses(got, c.waitsOff, scripted, what);
    if (!kept) kept = got;
    // The transcript and the file do not depend on the waits.
    EXPECT_EQ(got.output, kept->output);
    EXPECT_EQ(got.file, kept->file);
  }
  EXPECT_EQ(kept->file, testsupport::goldenBytes("chain/trub4.bas"));
}

// Each of the four dialogues takes the switch: PIPELINE_NO_WAIT=1 leaves out every pause of its
// run of the worked chain, and without it the run asks for them all.
TEST(WaitsSwitch, EachDialogueTakesTheSwitch) {
  for (const ChainRun& run : kRuns) {
    SCOPED_TRACE(run.program);
    const double scripted = scriptedPauses(run);
    const Recorded kept = runRecorded(run, {{}, std::nullopt}, outputOf(run));
    expectPauses(kept, false, scripted, "no PIPELINE_NO_WAIT");
    const Recorded off = runRecorded(run, {{}, "1"}, outputOf(run));
    expectPauses(off, true, scripted, "PIPELINE_NO_WAIT=1");
    EXPECT_EQ(off.output, kept.output);
    EXPECT_EQ(off.file, kept.file);
    EXPECT_EQ(off.file, testsupport::goldenBytes("chain/" + outputOf(run)));
  }
}

}  // namespace
