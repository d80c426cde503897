// The console operations as the programs use them, through the scripted backend and the top
// level: the edited input line and the scroll of the window at its Enter, numeric answers and the
// faults of those out of range, pauses, beeps and the tone queue, argument checks, the fatal error
// report at the site of the failing statement, and the exit statuses.
#include "screen/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "numbers/cp866.h"
#include "numbers/numform.h"
#include "testsupport/faults.h"
#include "testsupport/scripted_backend.h"

namespace console {
namespace {

using testsupport::faultOf;
using testsupport::faultReport;
using testsupport::ScriptedBackend;

// The sites of the statements of these tests.
constexpr numbers::Site kQuestion{901, "asking the test question"};
constexpr numbers::Site kStatement{902, "a console operation of the test"};

struct EditCase {
  const char* typed;   // keys: '\b' Backspace, '\x1d' Left arrow, '\x1b' Esc, '\n' Enter
  std::string answer;  // CP866
  std::string row;     // row 1 afterwards, trailing blanks cut
};

// Printable keys are appended and echoed; Backspace and Left remove the last one, Esc all.
TEST(InputLine, EditingKeys) {
  const EditCase cases[] = {
      {"12\n", "12", "Q? 12"},
      {"12\b3\n", "13", "Q? 13"},
      {"12\x1d"
       "9\n",
       "19", "Q? 19"},
      {"1\x1d\x1d\x1d\b7\n", "7", "Q? 7"},  // nothing to remove: the prompt stays
      {"abc\x1bxy\n", "xy", "Q? xy"},
      {"abc\x1b\n", "", "Q?"},
      {"\n", "", "Q?"},
      {"1 000\n", "1 000", "Q? 1 000"},
      {"Да\n", "\x84\xA0", "Q? \x84\xA0"},
  };
  for (const EditCase& c : cases) {
    ScriptedBackend b(c.typed);
    Console con(b);
    EXPECT_EQ(con.input("Q"), c.answer) << c.typed;
    EXPECT_EQ(con.screen().rowTextTrimmed(1), c.row) << c.typed;
    EXPECT_EQ(con.screen().cursorRow(), 2);
    EXPECT_EQ(con.screen().cursorCol(), 1);
  }
}

// The arrow keys that only a chart uses leave the answer and the screen as they are.
TEST(InputLine, ChartArrowKeysAreIgnored) {
  ScriptedBackend b;
  b.type("1");
  for (Key::Kind k : {Key::kRight, Key::kUp, Key::kDown}) b.typeKey(Key{k, 0});
  b.type("2\n");
  Console con(b);
  EXPECT_EQ(con.input("Q"), "12");
  EXPECT_EQ(con.screen().rowTextTrimmed(1), "Q? 12");
}

// putCell writes one cell, row 25 and column 80 included, without moving the cursor, wrapping or
// scrolling; readKey shows the screen and hands over every key as it comes.
TEST(Cells, PutCellAndReadKey) {
  ScriptedBackend b;
  b.typeKey(Key{Key::kDown, 0});
  b.type("x");
  Console con(b);
  con.locate(3, 5);
  con.putCell(25, 80, 0xDF, Attr::of(14, 1));
  con.putCell(1, 1, 'A', Attr::of(7, 0));
  EXPECT_EQ(con.screen().cell(25, 80), (Cell{0xDF, Attr::of(14, 1)}));
  EXPECT_EQ(con.screen().cell(1, 1).ch, 'A');
  EXPECT_EQ(con.screen().cell(24, 1).ch, ' ');
  EXPECT_EQ(con.screen().cursorRow(), 3);
  EXPECT_EQ(con.screen().cursorCol(), 5);
  EXPECT_EQ(con.readKey().kind, Key::kDown);
  EXPECT_EQ(b.screen().cell(25, 80).ch, 0xDF);  // shown before the key was read
  const Key x = con.readKey();
  EXPECT_EQ(x.kind, Key::kChar);
  EXPECT_EQ(x.ch, 'x');
  EXPECT_EQ(con.readKey().kind, Key::kEnd);
}

// An answer holds at most 255 characters; keys beyond are neither kept nor echoed.
TEST(InputLine, At255CharactersFurtherKeysAreIgnored) {
  ScriptedBackend b(std::string(300, 'x') + "\b" + "yz\n");
  Console con(b);
  EXPECT_EQ(con.input(""), std::string(254, 'x') + "y");
  // "? " and 255 characters: three full rows and 17 cells of the fourth.
  EXPECT_EQ(con.screen().rowTextTrimmed(3), std::string(80, 'x'));
  EXPECT_EQ(con.screen().rowTextTrimmed(4), std::string(16, 'x') + "y");
  EXPECT_EQ(con.screen().cursorRow(), 5);
}

// The prompt is written where the cursor stands, without the fitting test of an item.
TEST(InputLine, PromptIsWrittenWithoutTheFittingTest) {
  ScriptedBackend b("5\n");
  Console con(b);
  con.locate(3, 75);
  con.input("ABCDEFGH");
  EXPECT_EQ(con.screen().rowText(3).substr(74), "ABCDEF");
  EXPECT_EQ(con.screen().rowTextTrimmed(4), "GH? 5");
  EXPECT_EQ(con.screen().cursorRow(), 5);

  // "? " itself is split over the row end rather than moved to the next row.
  ScriptedBackend b2("7\n");
  Console con2(b2);
  con2.input(std::string(79, '.'));
  EXPECT_EQ(con2.screen().cell(1, 80).ch, '?');
  EXPECT_EQ(con2.screen().rowText(2).substr(0, 2), " 7");
}

// An answer ending in column 80 has moved the cursor already: Enter leaves an empty row.
TEST(InputLine, AnswerEndingInColumn80LeavesAnEmptyRow) {
  ScriptedBackend b("12\n");
  Console con(b);
  con.input(std::string(76, '.'));
  EXPECT_EQ(con.screen().rowText(1).substr(76), "? 12");
  EXPECT_EQ(con.screen().cursorRow(), 3);
  EXPECT_EQ(con.screen().cursorCol(), 1);
}

// The Enter of an answer typed on row 24 moves below the window, which scrolls rows 1 ... 24 up
// once: the closing prompts of segcurve at (24, 55) and joincurve at (24, 36) leave the title of
// row 1 scrolled away and the prompt with its answer on row 23, row 24 empty and row 25 as it
// stood. An answer that reaches column 80 scrolls once too, at its Enter.
TEST(InputLine, EnterOnRow24ScrollsTheWindowOnce) {
  struct Case {
    int col;
    const char* typed;
    std::string row23;  // CP866, trailing blanks cut
  };
  const std::string prompt = numbers::cp866("Нажмите <Enter>") + "?";
  const Case cases[] = {
      {55, "\n", std::string(54, ' ') + prompt},
      {36, "\n", std::string(35, ' ') + prompt},
      {55, "123456789\n", std::string(54, ' ') + prompt + " 123456789"},
  };
  for (const Case& c : cases) {
    ScriptedBackend b(c.typed);
    Console con(b);
    con.locate(1, 2);
    con.print("TITLE");
    con.locate(2, 1);
    con.print("second");
    con.locate(25, 1);
    con.print("status");
    con.locate(24, c.col);
    con.input(numbers::cp866("Нажмите <Enter>"));
    ASSERT_EQ(b.screensAtKeys().size(), 1u);
    EXPECT_EQ(b.screensAtKeys()[0].rowTextTrimmed(1), " TITLE") << c.col;
    const Screen& s = con.screen();
    EXPECT_EQ(s.rowTextTrimmed(1), "second") << c.col;
    EXPECT_EQ(s.rowTextTrimmed(2), "") << c.col;
    EXPECT_EQ(s.rowTextTrimmed(23), c.row23) << c.col;
    EXPECT_EQ(s.rowTextTrimmed(24), "") << c.col;
    EXPECT_EQ(s.rowTextTrimmed(25), "status") << c.col;
    EXPECT_EQ(s.cursorRow(), 24);
    EXPECT_EQ(s.cursorCol(), 1);
  }
}

struct IntAnswer {
  const char* typed;
  int stored;
};

// Numeric answers stored into an integer: rule of the numeric reading, then halves to even.
TEST(NumericAnswers, IntegerVariables) {
  const IntAnswer cases[] = {
      {"2.5", 2},   {"3.5", 4}, {"-2.5", -2},   {"12abc", 12},    {"abc", 0},         {"", 0},
      {"1,5", 1},   {" 7", 7},  {"&HFFFF", -1}, {"32767", 32767}, {"-32768", -32768}, {"1e2", 100},
      {"1 000", 1},
  };
  for (const IntAnswer& c : cases) {
    ScriptedBackend b = ScriptedBackend::answering({c.typed});
    Console con(b);
    EXPECT_EQ(con.inputInt("N", kQuestion), c.stored) << c.typed;
  }
}

struct RealAnswer {
  const char* typed;
  const char* printed;  // the numeric print form of the stored single
};

// Numeric answers stored into a real show the single-precision value when printed.
TEST(NumericAnswers, RealVariables) {
  const RealAnswer cases[] = {
      {"0.1", " .1000000014901161 "},
      {"0.05", " 5.000000074505806E-002 "},
      {"100", " 100 "},
      {"-1.5", "-1.5 "},
      {"1e-50", " 0 "},
      {"3.4e38", " 3.399999952144364E+038 "},
  };
  for (const RealAnswer& c : cases) {
    ScriptedBackend b = ScriptedBackend::answering({c.typed});
    Console con(b);
    EXPECT_EQ(numbers::numberForm(con.inputReal("x", kQuestion)), c.printed) << c.typed;
  }
}

struct StatusCase {
  std::vector<std::string> answers;
  void (*program)(Console&);
  int status;
  const char* report;  // the row that shows the report, or nullptr
};

void askInt(Console& con) { con.inputInt("N", kQuestion); }
void askReal(Console& con) { con.inputReal("x", kQuestion); }

// Values beyond the variable's range end the program with the report of code 6 at the question's
// site.
TEST(NumericAnswers, OutOfRangeIsAFatalError) {
  const StatusCase cases[] = {
      {{"40000"}, askInt, 2, "Error 6  at pgm-ctr: 901 "},
      {{"-32769"}, askInt, 2, "Error 6  at pgm-ctr: 901 "},
      {{"32767.5"}, askInt, 2, "Error 6  at pgm-ctr: 901 "},
      {{"1e39"}, askReal, 2, "Error 6  at pgm-ctr: 901 "},
      {{"-1e39"}, askReal, 2, "Error 6  at pgm-ctr: 901 "},
      {{"1e38"}, askReal, 0, nullptr},
  };
  for (const StatusCase& c : cases) {
    ScriptedBackend b = ScriptedBackend::answering(c.answers);
    EXPECT_EQ(runProgram(b, c.program), c.status) << c.answers[0];
    EXPECT_EQ(b.screen().rowTextTrimmed(1).substr(0, 2), c.program == askInt ? "N?" : "x?");
    // The answer's Enter moved to row 2; the report goes to the row after that.
    if (c.report) {
      EXPECT_EQ(b.screen().rowTextTrimmed(3) + " ", c.report) << c.answers[0];
    }
  }
}

// The answer that overflowed, as typed (in UTF-8), is the fault's detail.
TEST(NumericAnswers, TheAnswerThatOverflowedIsTheDetail) {
  ScriptedBackend real = ScriptedBackend::answering({"1e39ю"});
  Console realCon(real);
  const numbers::Fault r = faultOf([&] { realCon.inputReal("x", kQuestion); });
  EXPECT_EQ(r.code(), numbers::kOverflow);
  EXPECT_EQ(r.detail(), "the answer '1e39ю'");
  ScriptedBackend integer = ScriptedBackend::answering({" 40000"});
  Console intCon(integer);
  const numbers::Fault i = faultOf([&] { intCon.inputInt("N", kQuestion); });
  EXPECT_EQ(numbers::fatalReportLine(i), "Error 6  at pgm-ctr: 901 ");
  EXPECT_EQ(i.detail(), "the answer ' 40000'");
}

struct PauseCase {
  double seconds;
  std::vector<double> sleeps;  // ticks
};

// A pause of s seconds waits s * 18.2065 ticks rounded to a whole number.
TEST(Pause, LastsWholeClockTicks) {
  const PauseCase cases[] = {
      {0.5, {9}},  {1, {18}},   {4, {73}},   {0.02, {}}, {0.2, {4}},
      {0.35, {6}}, {0.51, {9}}, {1.2, {22}}, {3, {55}},  {0, {}},
  };
  for (const PauseCase& c : cases) {
    ScriptedBackend b;
    Console con(b);
    con.pause(c.seconds);
    EXPECT_EQ(b.sleeps(), c.sleeps) << c.seconds;
  }
}

// Successive pauses add up their ticks on the clock.
TEST(Pause, SuccessivePausesFollowEachOther) {
  ScriptedBackend b;
  Console con(b);
  con.pause(0.5);
  con.pause(1);
  EXPECT_EQ(b.now(), 27);
}

using Event = ScriptedBackend::Event;

void expectEvents(const std::vector<Event>& got, const std::vector<Event>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].kind, want[i].kind) << i;
    EXPECT_DOUBLE_EQ(got[i].at, want[i].at) << i;
    EXPECT_DOUBLE_EQ(got[i].ticks, want[i].ticks) << i;
    EXPECT_DOUBLE_EQ(got[i].hz, want[i].hz) << i;
  }
}

// beep(n): n times an 800 Hz tone of 4.5 ticks and a wait of 8 ticks; beep(0) does nothing.
TEST(Beep, TonesAndWaits) {
  ScriptedBackend b;
  Console con(b);
  con.beep(0);
  EXPECT_TRUE(b.events().empty());
  con.beep(2);
  expectEvents(b.events(), {{Event::kTone, 0, 4.5, 800},
                            {Event::kSleep, 0, 8, 0},
                            {Event::kTone, 8, 4.5, 800},
                            {Event::kSleep, 8, 8, 0}});
  const numbers::At at(kStatement);
  EXPECT_EQ(faultReport([&] { con.beep(-1); }), "Error 5  at pgm-ctr: 902 ");
}

// Tones queue after each other and return at once; the end of the program waits for them.
TEST(Tone, QueueAndEndOfProgram) {
  ScriptedBackend b;
  const int status = runProgram(b, [](Console& con) {
    con.tone(77, 10);
    con.tone(67, 4);
    con.tone(77, 7);
  });
  EXPECT_EQ(status, 0);
  expectEvents(b.events(), {{Event::kTone, 0, 10, 77},
                            {Event::kTone, 10, 4, 67},
                            {Event::kTone, 14, 7, 77},
                            {Event::kSleep, 0, 21, 0}});
  EXPECT_TRUE(b.finished());
}

// A tone queued after the queue has run dry starts at once; a beep waits behind queued tones.
TEST(Tone, StartsWhenThePreviousOnesHaveFinished) {
  ScriptedBackend b;
  runProgram(b, [](Console& con) {
    con.tone(44, 5);
    con.pause(1);      // to tick 18: the tone has finished
    con.tone(77, 10);  // starts at 18
    con.beep(1);       // its tone starts at 28; the wait is from 18 to 26
  });
  expectEvents(b.events(), {{Event::kTone, 0, 5, 44},
                            {Event::kSleep, 0, 18, 0},
                            {Event::kTone, 18, 10, 77},
                            {Event::kTone, 28, 4.5, 800},
                            {Event::kSleep, 18, 8, 0},
                            {Event::kSleep, 26, 6.5, 0}});
}

struct ArgumentCase {
  const char* what;
  std::function<void(Console&)> action;
  const char* report;  // the report row of the fault, "" for none
};

// Screen, colour and sound arguments out of range are code 5 at the statement's site; the limits
// themselves are valid.
TEST(ArgumentChecks, OutOfRangeIsIllegalCall) {
  const char* const kIllegal = "Error 5  at pgm-ctr: 902 ";
  const ArgumentCase cases[] = {
      {"color 32", [](Console& c) { c.color(32); }, kIllegal},
      {"color -1", [](Console& c) { c.color(-1); }, kIllegal},
      {"color 7,16", [](Console& c) { c.color(7, 16); }, kIllegal},
      {"color 7,-1", [](Console& c) { c.color(7, -1); }, kIllegal},
      {"color 32,0", [](Console& c) { c.color(32, 0); }, kIllegal},
      {"locate 0,1", [](Console& c) { c.locate(0, 1); }, kIllegal},
      {"locate 26,1", [](Console& c) { c.locate(26, 1); }, kIllegal},
      {"locate 1,0", [](Console& c) { c.locate(1, 0); }, kIllegal},
      {"locate 1,81", [](Console& c) { c.locate(1, 81); }, kIllegal},
      {"tone 36", [](Console& c) { c.tone(36, 1); }, kIllegal},
      {"beep -1", [](Console& c) { c.beep(-1); }, kIllegal},
      {"color 31", [](Console& c) { c.color(31); }, ""},
      {"color 7,15", [](Console& c) { c.color(7, 15); }, ""},
      {"color 0,0", [](Console& c) { c.color(0, 0); }, ""},
      {"locate 25,80", [](Console& c) { c.locate(25, 80); }, ""},
      {"locate 1,1", [](Console& c) { c.locate(1, 1); }, ""},
      {"putCell 0,1", [](Console& c) { c.putCell(0, 1, 'x', Attr{}); }, kIllegal},
      {"putCell 26,1", [](Console& c) { c.putCell(26, 1, 'x', Attr{}); }, kIllegal},
      {"putCell 1,0", [](Console& c) { c.putCell(1, 0, 'x', Attr{}); }, kIllegal},
      {"putCell 1,81", [](Console& c) { c.putCell(1, 81, 'x', Attr{}); }, kIllegal},
      {"putCell 25,80", [](Console& c) { c.putCell(25, 80, 'x', Attr{}); }, ""},
      {"tone 37", [](Console& c) { c.tone(37, 1); }, ""},
  };
  const numbers::At at(kStatement);
  for (const ArgumentCase& c : cases) {
    ScriptedBackend b;
    Console con(b);
    EXPECT_EQ(faultReport([&] { c.action(con); }), c.report) << c.what;
  }
}

// A foreground alone keeps the background; 17 is blinking blue.
TEST(Colours, ForegroundAloneKeepsTheBackground) {
  ScriptedBackend b;
  Console con(b);
  con.color(7, 4);
  con.color(17);
  con.print("x");
  EXPECT_EQ(con.screen().cell(1, 1).attr, Attr::of(17, 4));
  EXPECT_TRUE(con.screen().cell(1, 1).attr.blink());
  EXPECT_EQ(con.screen().cell(1, 1).attr.foreground(), 1);
}

// Items of a print statement follow each other; numbers and fields are items of their own.
TEST(PrintStatement, ItemsFollowEachOther) {
  ScriptedBackend b;
  Console con(b);
  con.print("N =");
  con.printNumber(31);
  con.endLine();
  con.printUsing("###.##", 12.5);
  con.printUsing("###.##", -0.001);
  con.printUsing("###.##", -123.4);
  con.printUsing("###.##", 1);
  con.endLine();
  con.locate(3, 78);
  con.printNumber(-123);  // '-123 ' does not fit: next row
  EXPECT_EQ(con.screen().rowTextTrimmed(1), "N = 31");
  EXPECT_EQ(con.screen().rowTextTrimmed(2), " 12.50 -0.00%-123.4   1.00");
  EXPECT_EQ(con.screen().rowTextTrimmed(3), "");
  EXPECT_EQ(con.screen().rowTextTrimmed(4), "-123");
}

constexpr numbers::Site kReported{100, "the statement of the report test"};

// The report: next row, colour 7/0, 'Error 9  at pgm-ctr: 100 ', exit status 2; the screen stays.
TEST(FatalReport, TextColourAndStatus) {
  ScriptedBackend b;
  const int status = runProgram(b, [](Console& con) {
    con.cls();
    con.color(14, 1);
    con.print("abc");
    throw numbers::Fault(numbers::kSubscript, kReported);
  });
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(b.finished());
  const Screen& s = b.screen();
  EXPECT_EQ(s.rowTextTrimmed(1), "abc");
  EXPECT_EQ(s.rowText(2).substr(0, 26), "Error 9  at pgm-ctr: 100  ");
  for (int col = 1; col <= 25; ++col) EXPECT_EQ(s.cell(2, col).attr, Attr::of(7, 0)) << col;
  EXPECT_EQ(s.cell(1, 1).attr, Attr::of(14, 1));
}

// A fault raised by a console operation reports the innermost mark of the program's statement.
TEST(FatalReport, SiteOfTheFailingStatement) {
  ScriptedBackend b;
  const int status = runProgram(b, [](Console& con) {
    const numbers::At at(kStatement);
    con.locate(0, 1);
  });
  EXPECT_EQ(status, 2);
  EXPECT_EQ(b.screen().rowText(2).substr(0, 26), "Error 5  at pgm-ctr: 902  ");
}

// Exit statuses: normal end 0, stop message 1, fatal error 2, input ended 3.
TEST(RunProgram, ExitStatuses) {
  ScriptedBackend normal;
  EXPECT_EQ(runProgram(normal, [](Console& con) { con.print("done"); }), 0);
  EXPECT_EQ(normal.screen().rowTextTrimmed(1), "done");
  EXPECT_EQ(normal.screen().cursorCol(), 5);  // the cursor stays where it stands

  ScriptedBackend stopped;
  EXPECT_EQ(runProgram(stopped,
                       [](Console& con) {
                         con.print("stop");
                         con.stop("a stop of the test");
                       }),
            1);
  EXPECT_EQ(stopped.screen().rowTextTrimmed(1), "stop");
  EXPECT_TRUE(stopped.finished());

  ScriptedBackend fatal;
  EXPECT_EQ(runProgram(fatal, [](Console&) { numbers::raiseFault(numbers::kFileNotFound); }), 2);

  ScriptedBackend ended;
  EXPECT_EQ(runProgram(ended, [](Console& con) { con.input("Q"); }), 3);
}

}  // namespace
}  // namespace console
