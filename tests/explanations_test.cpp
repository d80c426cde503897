// The real programs in line mode explain every fatal report and every stop that a user can reach
// in one line on standard error, after the transcript: the program, the code and its meaning, the
// file with its folder, the answer or the row concerned, and a hint. The screen's report stays as
// it was; the exit status is that of the report (2) or of the stop (1).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/child_process.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::writeBytes;

// The path of a program's binary, from macros set for the build. Any name other than the three
// compared here gives netcurve, so a further program needs its own comparison before the last
// return.
fs::path program(const std::string& name) {
  if (name == "segdata") return SUITE_SEGDATA;
  if (name == "segcurve") return SUITE_SEGCURVE;
  if (name == "joincurve") return SUITE_JOINCURVE;
  return SUITE_NETCURVE;
}

// Copies a file of the worked chain into the current folder under the name `as`. The relative
// target name means that the current folder must already be the test's temporary folder when a
// set-up runs.
void copyChain(const std::string& name, const std::string& as) {
  fs::copy_file(testsupport::golden("chain/" + name), as, fs::copy_options::overwrite_existing);
}

// The last line of a program's output: its explanation on standard error.
std::string lastLine(const std::string& output) {
  // Works on a copy, so that the trailing newlines can be dropped first: "a\nb\n\n" gives "b",
  // where a plain search for the last newline would give an empty text.
  std::string s = output;
  while (!s.empty() && s.back() == '\n') s.pop_back();
  const std::size_t nl = s.rfind('\n');
  // Output of a single line has no newline left after the trimming and is returned whole; empty
  // output gives an empty text.
  return nl == std::string::npos ? s : s.substr(nl + 1);
}

// One run of one program: the files it finds, what is typed, and the exit status and last line it
// must end with.
struct Case {
  const char* name;
  const char* program;
  // A function, not a list of files, because it has to run inside the test, once the temporary
  // folder exists, and not while the table is being built.
  std::function<void()> setUp;  // the input files in the working folder
  // The typed answers in the order of the program's questions; an empty text is Enter alone.
  std::vector<std::string> answers;
  // 2 for a fatal report, 1 for a stop, and 0 where the run completes and the last line is only a
  // note.
  int status;
  // Compared as a whole, so the wording, numbers and punctuation must match exactly. Only the
  // first "<dir>" is replaced.
  std::string explanation;  // "<dir>" stands for the working folder
  // Has a default so that a row can end at its explanation; only the disk-full case sets it.
  testsupport::ChildOptions options = {};
};

// A file size limit of 100 bytes: the segment data file does not fit.
testsupport::ChildOptions tinyFiles() {
  testsupport::ChildOptions o;
  // The complete trub4.bas is longer than this, since trub4Short can cut it at 150 bytes and still
  // lose data. The write then fails with the system's "File too large", which the expected line
  // quotes.
  o.fileSizeLimit = 100;
  return o;
}

// The answers that make segdata write segment 4. Cases replace single answers by index: 0 is the
// elevation Z1, 4 the number of pipes, 5 to 7 the pipe's length in m, diameter in mm and roughness
// in mm, 8 the number of resistances, 9 and 10 the loss coefficient and the diameter behind it, 11
// the segment number. Inserting an answer shifts these indices in kCases and in trub4Typed. It
// must stay defined above kCases, which copies it during start-up.
const std::vector<std::string> kTrub4 = {"0",   "10",  "500", "100", "1",   "1000",
                                         "100", "0.1", "1",   "2",   "100", "4"};

// Answers that announce 11 pipes and go just far enough to reach the eleventh. Each pipe takes
// three answers, so ten pipes use 30 of the 31 ones, and the last one is the first value of pipe
// 11, whose index lies outside 0 ... 10.
std::vector<std::string> elevenPipes() {
  std::vector<std::string> a = {"0", "10", "0", "0", "11"};
  a.insert(a.end(), 31, "1");
  return a;
}

// Returns the answers with number i, counted from 0, replaced by v. The list is taken by value, so
// kTrub4 itself stays as it is, and at() throws for an index beyond the end instead of writing
// outside the list.
std::vector<std::string> with(std::vector<std::string> a, std::size_t i, std::string v) {
  a.at(i) = std::move(v);
  return a;
}

// For runs that need no file, and for those whose point is that the file is missing.
void none() {}
void trub4() { copyChain("trub4.bas", "trub4.bas"); }
// The name says segment 7 while the first line still says 4; segcurve has to notice the difference
// from the content.
void trub4As7() { copyChain("trub4.bas", "trub7.bas"); }
// 150 bytes keep the earlier records whole and end the file within the end-conditions record,
// which the expected report names.
void trub4Short() {
  writeBytes("trub4.bas", testsupport::goldenBytes("chain/trub4.bas").substr(0, 150));
}
// The quoted text of 2000 characters exceeds the 1024 bytes allowed for a field, so reading fails
// at the header, before any number of the segment matters.
void trub4LongField() { writeBytes("trub4.bas", "\"" + std::string(2000, 'x') + "\",4\r\n"); }
// Written by hand, in the units of the file: the pipe's row holds a length of 1000 m, a diameter
// of 0.1 m and a roughness of -0.01 m, and the report quotes that last value.
void trub4NegativeRoughness() {
  writeBytes("trub4.bas",
             "\"h\",4\r\n 1 1 1\r\n 1000 0.1 -0.01\r\n 2 0.1\r\n 0 10 500000 100000\r\n");
}
// Runs a real program in the working folder with the waits off; it must end normally.
void runHere(const std::string& name, const std::vector<std::string>& answers) {
  ::setenv("PIPELINE_NO_WAIT", "1", 1);
  // A failed assertion leaves only this function: the set-up that called it goes on, and the test
  // is marked as failed. The function must return void for ASSERT_EQ to compile.
  ASSERT_EQ(testsupport::runChild(program(name), fs::current_path(), testsupport::lines(answers))
                .exitStatus,
            0)
      << name;
}
// Segment 4 typed into the real segdata with its pipe's answer i (0 length, 1 diameter) replaced.
void trub4Typed(std::size_t i, const std::string& value) {
  // The pipe's answers start at index 5 of kTrub4, so i = 0 replaces the 1000 m and i = 1 the 100
  // mm. segdata accepts values below zero with a note and exit status 0, so runHere passes and the
  // file is left for segcurve to refuse.
  runHere("segdata", with(kTrub4, 5 + i, value));
}
// Typed in mm and stored in m, which is why segcurve's report speaks of -0.2 m.
void trub4Of200mmBelowZero() { trub4Typed(1, "-200"); }
void trub4Of1500mBelowZero() { trub4Typed(0, "-1500"); }
// Opening a FIFO for reading normally blocks until something writes to it, so a program that did
// not check the kind of file would hang here. Mode 0644 lets the owner read it, so the refusal
// comes from the kind of file and not from its permissions.
void trub4Fifo() { ASSERT_EQ(::mkfifo("trub4.bas", 0644), 0); }
// Both curves are present so that the runs using segments 1 and 2 end at the wrong count or number
// under test, and not with error 53 for a missing file.
void hpot12() {
  copyChain("HPOT1.BAS", "HPOT1.BAS");
  copyChain("HPOT2.BAS", "HPOT2.BAS");
}
// A curve file of segment n with Nint 2: available heads h0, h1, h2 at 0, 1 and 2 l/s.
void curveFile(int n, float h0, float h1, float h2) {
  // Ample room: %g prints a float in at most 12 characters here, so the three rows need about 70
  // bytes. The heads go in the last column, Hrasp; Hw and Hpotr stay 0.
  char rows[160];
  std::snprintf(rows, sizeof rows, " 1 0 0 0 %g\r\n 2 1 0 0 %g\r\n 3 2 0 0 %g\r\n", h0, h1, h2);
  // The number stands both in the name and in the first line. Nint 2 means three rows, 0 to 2, and
  // the closing "0 0" are the elevations, so the segment has no rise.
  writeBytes(
      "HPOT" + std::to_string(n) + ".BAS",
      "\"h\"," + std::to_string(n) + "\r\n 2 \r\n\"i Q Hw Hpotr Hrasp\"\r\n" + rows + " 0 0\r\n");
}
// Branch 1's available heads rise from -10 to -1 m, branch 2's from -20 to -5 m: the converging
// grid rises from -10 m, at or below every row of branch 1.
void risingBranches() {
  curveFile(1, -10, -5, -1);
  curveFile(2, -20, -10, -5);
}
// The worked chain's sections with the feed line (segment 3, section 2) computed up to 8 l/s by the
// real segcurve and joincurve: section 1 reaches 10 l/s.
void feedLineOf8() {
  // The finished section 1 is copied, and only section 2 is computed anew, so the two differ in
  // their largest flow rate.
  copyChain("SOED1.BAS", "SOED1.BAS");
  copyChain("trub3.bas", "trub3.bas");
  ::setenv("PIPELINE_NO_WAIT", "1", 1);
  const fs::path here = fs::current_path();
  // The answers are the density, the viscosity in stokes, the largest flow rate, the segment, the
  // bundle count and Enter. A curve has 21 points, so 8 l/s gives steps of 0.4. Section 1 has
  // steps of 0.5 up to 10 l/s: its row 17 is at 8 l/s, and row 18, at 8.5, is the first beyond
  // section 2, hence the "rows 18 ... 21" of the expected note.
  ASSERT_EQ(testsupport::runChild(program("segcurve"), here,
                                  testsupport::lines({"1000", "0.01", "8", "3", "1", ""}))
                .exitStatus,
            0);
  // Must follow segcurve, whose HPOT3.BAS it reads. One pipe, segment 3, status 0 for a section,
  // section number 2: with a single pipe no kind of connection is asked.
  ASSERT_EQ(testsupport::runChild(program("joincurve"), here,
                                  testsupport::lines({"1", "3", "0", "2", ""}))
                .exitStatus,
            0);
}
// The worked chain's branches a and b (segments 1 and 2) rising 5 m, each typed into segdata and
// computed by segcurve up to 10 l/s.
void branchesRising5m() {
  // Elevations 0 and 5 give the rise of 5 m. Then come one pipe (500 m, 80 mm, roughness 0.1 mm),
  // one resistance (coefficient 3, 80 mm behind it) and segment number 1.
  runHere("segdata", {"0", "5", "0", "0", "1", "500", "80", "0.1", "1", "3", "80", "1"});
  // The same rise with two pipes and two resistances, so the list is longer; the final 2 is the
  // segment number.
  runHere("segdata", {"0", "5", "0", "0", "2", "300", "100", "0.2", "400", "80", "0.2", "2", "1",
                      "100", "4", "80", "2"});
  // Reads the trub1.bas that segdata has just written, so the data files have to come first. Both
  // curves go up to 10 l/s, which keeps notes about rows beyond a curve out of these cases.
  runHere("segcurve", {"1000", "0.01", "10", "1", "1", ""});
  runHere("segcurve", {"1000", "0.01", "10", "2", "1", ""});
}
// The worked chain's last pipe (segment 4, up to 10 l/s) and its feed line (segment 3) computed
// by the real segcurve up to 8 l/s only.
void feedCurveOf8() {
  // Pipe 1 of the series connection, with rows every 0.5 l/s up to 10 l/s; its rows 18 to 21 have
  // no counterpart on the shorter curve of segment 3.
  copyChain("HPOT4.BAS", "HPOT4.BAS");
  copyChain("trub3.bas", "trub3.bas");
  runHere("segcurve", {"1000", "0.01", "8", "3", "1", ""});
}
// The worked chain's section 1 and, as section 2, a branched diverging connection's section file,
// whose head losses are 0 in every row.
void branchedSectionTwo() {
  copyChain("SOED1.BAS", "SOED1.BAS");
  // Renamed from section 3 to section 2 because the case answers with sections 1 and 2. There is
  // no overwrite option here, so SOED2.BAS must not exist yet.
  fs::copy_file(testsupport::golden("joincurve/diverging.SOED3.BAS"), "SOED2.BAS");
}
// Four section files, so that a count of 5, 1 or 0 is what ends the run and not a missing file.
// Sections 3 and 4 are mere copies of 1 and 2, as their curves do not matter for that.
void sections4() {
  copyChain("SOED1.BAS", "SOED1.BAS");
  copyChain("SOED2.BAS", "SOED2.BAS");
  copyChain("SOED1.BAS", "SOED3.BAS");
  copyChain("SOED2.BAS", "SOED4.BAS");
}

// Each row becomes one test. For joincurve the answers are the number of pipes, their segments,
// the kind of connection if there is more than one pipe (1 series, 2 parallel, 4 converging), the
// status (0 section, 1 segment) and the number to save under. A run that stops early needs only
// the answers up to that point. A new row needs the exact last line, with "<dir>" where the folder
// appears, and a set-up that leaves no earlier reason to end.
const Case kCases[] = {
    {"SegdataAnswerBeyondReals",
     "segdata",
     none,
     {"1e39"},
     2,
     "segdata: error 6, overflow: the answer '1e39' to the elevation of the segment's start, Z1 — "
     "reals must lie within about -3.4E+38 ... 3.4E+38 and whole numbers within -32768 ... 32767"},
    {"SegdataElevenPipes", "segdata", none, elevenPipes(), 2,
     "segdata: error 9, index out of range: storing the data of a pipe (index 11 outside 0 ... 10) "
     "— a segment has at most 10 pipes"},
    {"SegdataDiskFull", "segdata", none, kTrub4, 2,
     "segdata: error 61, disk full: trub4.bas in <dir> (File too large), writing the segment data "
     "file — the disk is full or the file grew too large; the previous file is kept as it was",
     tinyFiles()},
    {"SegdataNoSuchNumber", "segdata", none, with(kTrub4, 11, "31"), 1,
     "segdata: stop: the segment number 31 is outside 1 ... 30; no file was written"},
    {"SegcurveMissingDataFile",
     "segcurve",
     none,
     {"1000", "0.01", "10", "7", "1", ""},
     2,
     "segcurve: error 53, file not found: trub7.bas in <dir> — run segdata for segment 7 first, or "
     "run segcurve in the folder that holds the segment files"},
    {"SegcurveNoSuchNumber",
     "segcurve",
     trub4,
     {"1000", "0.01", "10", "31", "1", ""},
     1,
     "segcurve: stop: the segment number 31 is outside 1 ... 30: no segment has a data file of "
     "that number; nothing was written"},
    {"SegcurveFileOfAnotherSegment",
     "segcurve",
     trub4As7,
     {"1000", "0.01", "10", "7", "1", ""},
     1,
     "segcurve: stop: trub7.bas holds the data of segment 4, not of segment 7 (the number in its "
     "first line); nothing was written"},
    {"SegcurveZeroDensity",
     "segcurve",
     trub4,
     {"0", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 11, division by zero: the heads of the segment — a zero where the "
     "calculation divides: a density, viscosity, diameter or roughness of 0 (a roughness of 0.0005 "
     "mm or less is stored as 0), or two rows of a curve with equal flow rates or heads"},
    {"SegcurveShortDataFile",
     "segcurve",
     trub4Short,
     {"1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 62, input past end of file: trub4.bas in <dir> (the file ends before all its "
     "fields are read), reading the end-conditions record of the segment data file — the file is "
     "cut short, damaged or not a data file of this kind"},
    {"SegcurveFieldTooLong",
     "segcurve",
     trub4LongField,
     {"1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 23, line buffer overflow: trub4.bas in <dir> (a field longer than 1024 "
     "bytes), reading the header record of the segment data file — the file is not a data file of "
     "these programs (a field of more than 1024 bytes)"},
    {"SegcurveNegativeRoughness",
     "segcurve",
     trub4NegativeRoughness,
     {"1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 5, illegal function call: the relative roughness of a pipe (pipe 1: the "
     "roughness -0.01 m is below 0) — a value that no formula can take, such as a negative "
     "roughness or diameter"},
    {"SegcurveViscosityInSquareMetres",
     "segcurve",
     trub4,
     {"1000", "0.000001", "10", "4", "1", ""},
     0,
     "segcurve: note: the viscosity 1e-06 St is far below any liquid's (water: "
     "0.01 St); it is asked in stokes (1 St = 1E-4 m2/s), and a value in m2/s gives head losses "
     "that are too low"},
    {"SegdataDiameterBelowZero", "segdata", none, with(kTrub4, 6, "-200"), 0,
     "segdata: note: pipe 1: the diameter -200 mm is not above 0: segcurve will refuse it "
     "(error 5)"},
    {"SegdataLengthBelowZero", "segdata", none, with(kTrub4, 5, "-1500"), 0,
     "segdata: note: pipe 1: the length -1500 m is below 0: segcurve will refuse it (error 5)"},
    {"SegdataRoughnessStoredAsZero", "segdata", none, with(kTrub4, 7, "0.0005"), 0,
     "segdata: note: pipe 1: the roughness 0.0005 mm is stored as 0 (0.0005 mm and less is): "
     "segcurve will refuse it (error 11); the smoothest pipes have about 0.0015 mm"},
    {"SegdataDiameterBehindBelowZero", "segdata", none, with(kTrub4, 10, "-100"), 0,
     "segdata: note: resistance 1: the diameter behind it, -100 mm, is not above 0: segcurve "
     "will refuse it (error 5)"},
    {"SegdataLossCoefficientBelowZero", "segdata", none, with(kTrub4, 9, "-0.5"), 0,
     "segdata: note: resistance 1: the loss coefficient -0.5 is below 0: the resistance gains "
     "head instead of losing it, which only the through flow of some junctions does"},
    {"SegdataNoPipe",
     "segdata",
     none,
     {"0", "10", "500", "100", "0", "1", "2", "100", "4"},
     0,
     "segdata: note: a segment of no pipe (0 pipes): segcurve will refuse it (error 11: it "
     "divides by the diameter of pipe 1)"},
    {"SegcurveDiameterBelowZero",
     "segcurve",
     trub4Of200mmBelowZero,
     {"1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 5, illegal function call: the friction loss of a pipe (pipe 1: the "
     "diameter -0.2 m is below 0) — a value that no formula can take, such as a negative "
     "roughness or diameter"},
    {"SegcurveLengthBelowZero",
     "segcurve",
     trub4Of1500mBelowZero,
     {"1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 5, illegal function call: the friction loss of a pipe (pipe 1: the length "
     "-1500 m is below 0) — a value that no formula can take, such as a negative roughness or "
     "diameter"},
    {"SegcurveDensityBelowZero",
     "segcurve",
     trub4,
     {"-1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 5, illegal function call: the heads of the segment (the density -1000 "
     "kg/m3 is below 0) — a value that no formula can take, such as a negative roughness or "
     "diameter"},
    {"SegcurveViscosityBelowZero",
     "segcurve",
     trub4,
     {"1000", "-0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 5, illegal function call: the friction loss of a pipe (the kinematic "
     "viscosity -1e-06 m2/s is below 0) — a value that no formula can take, such as a negative "
     "roughness or diameter"},
    {"SegcurveLargestFlowBelowZero",
     "segcurve",
     trub4,
     {"1000", "0.01", "-10", "4", "1", ""},
     2,
     "segcurve: error 5, illegal function call: the flow rate of a point of the segment's curve "
     "(the largest flow rate -10 l/s is below 0) — a value that no formula can take, such as a "
     "negative roughness or diameter"},
    {"SegcurveNoChainInTheBundle",
     "segcurve",
     trub4,
     {"1000", "0.01", "10", "4", "0", ""},
     2,
     "segcurve: error 5, illegal function call: the flow rate of the bundle (the bundle count 0 "
     "is below 1) — a value that no formula can take, such as a negative roughness or diameter"},
    {"SegcurveDensityOfNoLiquid",
     "segcurve",
     trub4,
     {"1", "0.01", "10", "4", "1", ""},
     0,
     "segcurve: note: the density 1 kg/m3 is no liquid's (about 400 for liquefied gases up to "
     "13546 for mercury; water: 1000); it is asked in kg/m3, and the pressure heads P / (rho g) "
     "change with it"},
    {"SegcurveLargestFlowZero",
     "segcurve",
     trub4,
     {"1000", "0.01", "0", "4", "1", ""},
     0,
     "segcurve: note: the largest flow rate 0 l/s puts all 21 points of the curve at next to no "
     "flow: a curve of one point, on which joincurve and netcurve cannot interpolate"},
    {"SegcurveFifoAsDataFile",
     "segcurve",
     trub4Fifo,
     {"1000", "0.01", "10", "4", "1", ""},
     2,
     "segcurve: error 75, path/file access error: trub4.bas in <dir> (a FIFO, not a data file), "
     "opening the segment data file — the file may not be read or written here, or the name is "
     "not a regular file (a folder, a FIFO, a device)"},
    {"JoincurveMissingCurve",
     "joincurve",
     none,
     {"1", "12", "0", "1", ""},
     2,
     "joincurve: error 53, file not found: HPOT12.BAS in <dir> — run segcurve for segment 12 "
     "first (or save a connection as segment 12 with joincurve), or run joincurve in the folder "
     "that holds the curve files"},
    {"JoincurveFivePipes",
     "joincurve",
     none,
     {"5", "1", "2", "3", "4"},
     1,
     "joincurve: stop: a connection has at most 4 pipes (5 typed); nothing was written"},
    {"JoincurveNoSuchSegment",
     "joincurve",
     hpot12,
     {"2", "1", "31"},
     1,
     "joincurve: stop: the segment number 31 of pipe 2 is outside 1 ... 30; nothing was written"},
    {"JoincurveNoSuchSection",
     "joincurve",
     hpot12,
     {"1", "1", "0", "16"},
     1,
     "joincurve: stop: the section number 16 is outside 1 ... 15; nothing was written"},
    {"JoincurveFourPipesInSeries",
     "joincurve",
     hpot12,
     {"4", "1", "2", "1", "2", "1"},
     1,
     "joincurve: stop: a series connection combines at most 3 pipes, 4 were given; nothing was "
     "written"},
    {"JoincurveConvergingBeyondBranchOne",
     "joincurve",
     risingBranches,
     {"2", "1", "2", "4", "0", "1", ""},
     1,
     "joincurve: stop: a grid head lies beyond the available heads of branch 1; nothing was "
     "written"},
    {"JoincurveRiseNotKeptBySegmentFile",
     "joincurve",
     branchesRising5m,
     {"2", "1", "2", "2", "1", "5", ""},
     0,
     "joincurve: note: HPOT5.BAS does not keep this connection's rise of 5 m (its "
     "last line holds words where a segment's curve file holds the elevations, read back as 0): "
     "where segment 5, or a connection that holds it as pipe 1, is used upstream in a series "
     "connection (pipe 2 or 3), add the 5 m to netcurve's Zb - Za instead"},
    {"JoincurveParallelCountsPipeOnesRiseTwice",
     "joincurve",
     branchesRising5m,
     {"2", "1", "2", "2", "0", "1", ""},
     0,
     "joincurve: note: the parallel connection's Hpotr and Hrasp count pipe 1's rise of 5 m twice "
     "(in pipe 1's first-row heads, and again as Z2 - Z1): as section 1, or as pipe 1 of a "
     "series, its required head is 5 m too high; take the 5 m off netcurve's Zb - Za"},
    {"JoincurveSeriesBeyondAnUpstreamCurve",
     "joincurve",
     feedCurveOf8,
     {"2", "4", "3", "1", "0", "1", ""},
     0,
     "joincurve: note: rows 18 ... 21 (8.5 ... 10 l/s) lie beyond the curve of pipe 2 (segment "
     "3, HPOT3.BAS), which ends at 8 l/s: its head loss there is extended linearly from its last "
     "rows; compute segment 3 with a largest flow rate of at least 10 l/s"},
    {"NetcurveMissingSection",
     "netcurve",
     none,
     {"2", "1", "0", "0", ""},
     2,
     "netcurve: error 53, file not found: SOED1.BAS in <dir> — save section 1 with joincurve first "
     "(status 0, section number 1), or run netcurve in the folder that holds the section files"},
    {"NetcurveFiveSections",
     "netcurve",
     sections4,
     {"5", "1", "0", "0", ""},
     1,
     "netcurve: stop: a pipeline has at most 4 sections, 5 were given; nothing was written"},
    {"NetcurveRowsBeyondSectionTwo",
     "netcurve",
     feedLineOf8,
     {"2", "1", "2", "7", ""},
     0,
     "netcurve: note: rows 18 ... 21 of HPTSUM.BAS (8.5 ... 10 l/s) lie beyond the curve of "
     "section 2, which ends at 8 l/s: their Hpotr and Hrasp of 0 are not computed heads; compute "
     "section 2's segments with a largest flow rate of at least 10 l/s"},
    {"NetcurveSectionWithoutHeadLoss",
     "netcurve",
     branchedSectionTwo,
     {"2", "1", "2", "7", ""},
     0,
     "netcurve: note: section 2 has a head loss of 0 in every row (a branched connection keeps its "
     "curve in Hpotr or Hrasp): netcurve adds no head loss for it"},
    {"NetcurveOneSection",
     "netcurve",
     sections4,
     {"1", "1", "0", "0", ""},
     1,
     "netcurve: stop: a pipeline has at least 2 sections, 1 was given; nothing was written"},
    {"NetcurveNoSection",
     "netcurve",
     sections4,
     {"0", "1", "0", "0", ""},
     1,
     "netcurve: stop: a pipeline has at least 2 sections, 0 were given; nothing was written"},
};

class Explanation : public testing::TestWithParam<Case> {};

// Builds the folder, runs the program once with the row's answers, and compares only the exit
// status and the last line; the transcript before it is shown on failure but not checked.
TEST_P(Explanation, OneLineOnStandardError) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  // Runs after the temporary folder is made and before the program starts. Some set-ups run other
  // programs themselves to produce the input.
  c.setUp();
  ::setenv("PIPELINE_NO_WAIT", "1", 1);
  // The child inherits the environment, so the waits have to be switched off before this call,
  // also for rows whose set-up starts no program. The variable is removed afterwards so that it
  // does not leak into later tests.
  const testsupport::ChildResult r = testsupport::runChild(
      program(c.program), dir.path(), testsupport::lines(c.answers), c.options);
  ::unsetenv("PIPELINE_NO_WAIT");
  EXPECT_EQ(r.exitStatus, c.status) << r.output;
  std::string expected = c.explanation;
  // The canonical path is used because the programs print the resolved folder; a temporary path
  // that passes through a symbolic link would otherwise differ. The 5 is the length of "<dir>".
  // Lines without the marker are compared unchanged.
  if (const std::size_t at = expected.find("<dir>"); at != std::string::npos)
    expected.replace(at, 5, fs::canonical(dir.path()).string());
  EXPECT_EQ(lastLine(r.output), expected) << r.output;
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(EveryReachableEnding, Explanation, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
