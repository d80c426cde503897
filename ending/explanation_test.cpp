// The explanation on standard error: one line for each kind of fatal report and for a stop, naming
// the program, the code and its meaning, what was concerned and a hint; nothing for a normal end.
#include "ending/explanation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ending {
namespace {

constexpr numbers::Site kOpen{210, "opening the segment data file"};
constexpr numbers::Site kRows{224, "reading the point lines of the curve file"};
constexpr numbers::Site kDensity{2001, "the density of the liquid"};
constexpr numbers::Site kRoughness{313, "the relative roughness of a pipe",
                                   "a roughness of 0 divides"};

Ending fatal(int code, const numbers::Site& site, const std::string& detail,
             const std::string& file) {
  numbers::Fault fault(code, site, detail);
  fault.setFile(file);
  Ending e;
  e.kind = Ending::kFatal;
  e.status = 2;
  e.fault = fault;
  return e;
}

std::string missingSegment(const numbers::Fault& fault) {
  return fault.code() == numbers::kFileNotFound ? "run segdata for it first" : "";
}

// Each kind of fault names what it concerned: a file (with its folder, the detail the reader gave
// and the statement, except for a missing file), an answer (with its question), a statement; the
// hint is the program's own, else the site's, else the code's.
TEST(ExplanationLine, NamesWhatTheFaultConcerned) {
  struct Case {
    Ending ending;
    HintFunction hint;
    std::string line;
  };
  const std::vector<Case> cases = {
      {fatal(numbers::kFileNotFound, kOpen, "No such file or directory", "trub7.bas"),
       missingSegment,
       "segcurve: error 53, file not found: trub7.bas in /home/u/pipe — run segdata for it first"},
      {fatal(numbers::kFileNotFound, kOpen, "No such file or directory", "/data/trub7.bas"),
       nullptr,
       "segcurve: error 53, file not found: trub7.bas in /data — run the program that writes it "
       "first, or run this program in the folder that holds the data files"},
      {fatal(numbers::kSubscript, kRows, "index 61 outside 0 ... 60", "HPOT4.BAS"), missingSegment,
       "segcurve: error 9, index out of range: HPOT4.BAS in /home/u/pipe (index 61 outside 0 ... "
       "60), reading the point lines of the curve file — more than the tables hold: 10 pipes and "
       "20 local resistances a segment, 60 rows a curve"},
      {fatal(numbers::kFileAccess, kOpen, "a FIFO, not a data file", "trub4.bas"), nullptr,
       "segcurve: error 75, path/file access error: trub4.bas in /home/u/pipe (a FIFO, not a data "
       "file), opening the segment data file — the file may not be read or written here, or the "
       "name is not a regular file (a folder, a FIFO, a device)"},
      {fatal(numbers::kOverflow, kDensity, "the answer '1e39'", ""), nullptr,
       "segcurve: error 6, overflow: the answer '1e39' to the density of the liquid — reals must "
       "lie within about -3.4E+38 ... 3.4E+38 and whole numbers within -32768 ... 32767"},
      {fatal(numbers::kDivisionByZero, kRoughness, "", ""), nullptr,
       "segcurve: error 11, division by zero: the relative roughness of a pipe — a roughness of 0 "
       "divides"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(explanationLine("segcurve", c.ending, "/home/u/pipe", c.hint), c.line);
}

// The number a program's hint names is the digits of the file's own name, not of its folder.
TEST(ExplanationLine, NumberInFileName) {
  EXPECT_EQ(numberInFileName("trub7.bas"), "7");
  EXPECT_EQ(numberInFileName("/w2/data/HPOT12.BAS"), "12");
  EXPECT_EQ(numberInFileName("APP.BAS"), "");
}

// A stop says what it means; a normal end, an end of input and a signal say nothing here.
TEST(ExplanationLine, StopsAndOtherEndings) {
  Ending stop;
  stop.kind = Ending::kStop;
  stop.status = 1;
  stop.stopWhy = "the segment number 31 is outside 1 ... 30; no file was written";
  EXPECT_EQ(explanationLine("segdata", stop, "/w"),
            "segdata: stop: the segment number 31 is outside 1 ... 30; no file was written");
  for (const Ending::Kind kind : {Ending::kNormal, Ending::kInputEnded, Ending::kSignal}) {
    Ending e;
    e.kind = kind;
    EXPECT_EQ(explanationLine("segdata", e, "/w"), "") << kind;
  }
}

}  // namespace
}  // namespace ending
