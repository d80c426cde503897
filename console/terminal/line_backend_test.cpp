// Tests of the line mode: the transcript of screen pages written to standard output, the keys
// read from the bytes of standard input, the end of input, signals and the clock of pauses.
#include "terminal/line_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "screen/console.h"
#include "testsupport/test_pty.h"

namespace console {
namespace {

using testsupport::TestPty;

// The site of the questions of these tests.
constexpr numbers::Site kQuestion{901, "asking a test question"};

// A virtual clock: every wait advances it at once. It can raise the signal flag after a number of
// waits, as a signal arriving during a pause would.
class FakeClock : public LineClock {
 public:
  double nowTicks() override { return now_; }
  void wait(double ticks) override {
    now_ += ticks;
    ++waits_;
    if (flag_ != nullptr && waits_ == signalAfterWaits_) *flag_ = SIGTERM;
  }
  double now_ = 0;
  int waits_ = 0;
  int signalAfterWaits_ = 0;
  volatile std::sig_atomic_t* flag_ = nullptr;
};

struct LineRun {
  int status;
  std::string out;
  std::string err;
  double ticks;
};

// What the program's answers were, for programs that keep them.
std::vector<std::string> gAnswers;

// Runs a program in line mode with the given bytes as standard input.
LineRun runLine(const std::string& input, Program program, std::sig_atomic_t initialSignal = 0,
                int signalAfterWaits = 0) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  std::ostringstream out;
  std::ostringstream err;
  FakeClock clock;
  volatile std::sig_atomic_t flag = initialSignal;
  clock.flag_ = &flag;
  clock.signalAfterWaits_ = signalAfterWaits;
  gAnswers.clear();
  LineBackend backend(fds[0], out, err, "segdata", clock, flag);
  const int status = runProgram(backend, program);
  close(fds[0]);
  return LineRun{status, out.str(), err.str(), clock.now_};
}

// Screen pages are written at each clear, separated by a form-feed line; a clear of an empty
// screen writes nothing, and the final screen is written at the end.
TEST(LineTranscript, PagesAreSeparatedByFormFeedsAndEmptyPagesVanish) {
  const LineRun r = runLine(
      "1\n", +[](Console& con) {
        con.cls();  // the screen shows nothing yet: no page
        con.print("A");
        con.endLine();
        con.print("B");
        con.endLine();
        con.inputReal("Q", kQuestion);
        con.cls();
        con.cls();  // a second clear of an empty screen: still one separator only
        con.print("C");
      });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A\nB\nQ? 1\n\f\nC\n");
}

// Within a page, empty rows before and between texts are kept, the trailing blanks of each row and
// the empty rows at the end of the page (row 25 included) are left out.
TEST(LineTranscript, TrailingBlanksAndTrailingEmptyRowsAreCut) {
  const LineRun r = runLine(
      "", +[](Console& con) {
        con.cls();
        con.locate(3, 5);
        con.print("x   ");
        con.locate(6, 1);
        con.print("y z");
        con.locate(10, 70);
        con.color(7, 4);  // blanks in another colour still look blank in a transcript
        con.print("    ");
      });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "\n\n    x\n\n\ny z\n");
}

// Rows that scroll off the top are written as they go, in order, before the rows still shown; an
// empty row that scrolled off is written only when text follows it on the same page.
TEST(LineTranscript, ScrolledOffRowsComeFirstAndInOrder) {
  const LineRun r = runLine(
      "", +[](Console& con) {
        con.cls();
        for (int i = 1; i <= 30; ++i) {
          con.print("L" + std::to_string(i));
          con.endLine();
          if (i == 3) con.endLine();  // an empty row between L3 and L4
        }
        for (int i = 0; i < 30; ++i) con.endLine();  // scroll everything off with empty rows
        con.cls();
        con.print("next");
      });
  std::string expected;
  for (int i = 1; i <= 30; ++i) {
    expected += "L" + std::to_string(i) + "\n";
    if (i == 3) expected += "\n";
  }
  expected += "\f\nnext\n";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, expected);
}

// CP866 characters of the screen are written as UTF-8, and UTF-8 keys arrive as CP866 characters.
TEST(LineTranscript, Utf8KeysAndUtf8Transcript) {
  const LineRun r = runLine(
      "Да\n", +[](Console& con) {
        con.cls();
        gAnswers.push_back(con.input(numbers::cp866("Ответ")));
      });
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(gAnswers.size(), 1u);
  EXPECT_EQ(gAnswers[0], numbers::cp866("Да"));
  EXPECT_EQ(r.out, "Ответ? Да\n");
}

// LF, CR and CR LF each end one answer (CR LF one Enter only); 8 and 127 erase the last character,
// Esc the whole answer; other control bytes are ignored.
TEST(LineKeys, LineEndsAndEditingBytes) {
  const LineRun r = runLine(
      "1\r\n2\r3\n\r\n12\b3\x7f"
      "4\x1b"
      "56\n\tx\x01y\n",
      +[](Console& con) {
        for (;;) gAnswers.push_back(con.input(""));
      });
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(gAnswers, (std::vector<std::string>{"1", "2", "3", "", "56", "xy"}));
}

// When the input ends while an answer is needed, the program ends with status 3 and a message on
// standard error; the screen it showed is still written, and nothing more happens.
TEST(LineKeys, InputEndedEndsTheProgramWithStatus3) {
  const LineRun r = runLine(
      "5\n", +[](Console& con) {
        con.cls();
        con.inputReal("A", kQuestion);
        con.inputReal("B", kQuestion);
        con.print("never");
      });
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "segdata: input ended while an answer was still needed\n");
  EXPECT_EQ(r.out, "A? 5\nB?\n");
}

// An answer typed without a final line end counts as entered when the input ends.
TEST(LineKeys, UnfinishedLastAnswerCountsAsEntered) {
  const LineRun r = runLine(
      "7", +[](Console& con) { gAnswers.push_back(con.input("N")); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(gAnswers, std::vector<std::string>{"7"});
  EXPECT_EQ(r.err, "");
}

// Pauses and the tone queue take their time on the line clock (here virtual, so nothing sleeps).
TEST(LineClockUse, PausesAndTonesWaitOnTheClock) {
  const LineRun r = runLine(
      "", +[](Console& con) {
        con.pause(1);      // 18 ticks
        con.tone(77, 10);  // the end waits for it
      });
  EXPECT_EQ(r.status, 0);
  EXPECT_GE(r.ticks, 28.0);
  EXPECT_LT(r.ticks, 29.0);
}

// A signal ends the program at its next wait with status 128 + signal, whether it waits for a key
// or sleeps; the screen it showed is still written.
TEST(LineSignals, SignalEndsTheProgramAtItsNextWait) {
  const LineRun atKey = runLine(
      "1\n",
      +[](Console& con) {
        con.print("asked");
        con.endLine();
        con.inputReal("X", kQuestion);
      },
      SIGINT);
  EXPECT_EQ(atKey.status, 128 + SIGINT);
  EXPECT_EQ(atKey.out, "asked\nX?\n");

  const LineRun inPause = runLine(
      "",
      +[](Console& con) {
        con.print("waiting");
        con.pause(100);
        con.print("never");
      },
      0, 3);
  EXPECT_EQ(inPause.status, 128 + SIGTERM);
  EXPECT_LT(inPause.ticks, 10.0);
  EXPECT_EQ(inPause.out, "waiting\n");
}

// Answers typed at a terminal (standard input a terminal, standard output not): its end of input
// (Ctrl-D) ends the answers as the end of a file does (status 3), while a terminal that has gone
// ends the program as its hang-up does (status 129), instead of counting as answers that ended.
TEST(LineInput, TerminalThatHasGoneIsAHangUp) {
  const Program asks = +[](Console& con) {
    con.inputReal("Q", kQuestion);
    con.inputReal("R", kQuestion);
  };
  for (const bool gone : {false, true}) {
    TestPty pty(/*keyByKey=*/false);
    ASSERT_GE(pty.slave, 0);
    std::ostringstream out;
    std::ostringstream err;
    InstantLineClock clock;
    volatile std::sig_atomic_t flag = 0;
    LineBackend backend(pty.slave, out, err, "segdata", clock, flag, LineAudience::kPersonTyping);
    ASSERT_EQ(::write(pty.master, "1\n", 2), 2);
    if (gone)
      pty.closeMaster();
    else
      ASSERT_EQ(::write(pty.master, "\x04", 1), 1);
    ending::Ending ending;
    EXPECT_EQ(runProgram(backend, asks, &ending), gone ? 128 + SIGHUP : 3) << gone;
    EXPECT_EQ(ending.kind, gone ? ending::Ending::kSignal : ending::Ending::kInputEnded);
  }
}

}  // namespace
}  // namespace console
