// Scripted runs of the segment data entry dialogue: the file it writes, its screens, pauses and
// tones, its stops and its faults.
#include "segdata/segdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafiles/segment_file.h"
#include "numbers/cp866.h"
#include "testsupport/golden.h"
#include "testsupport/scripted_backend.h"
#include "testsupport/temp_dir.h"

namespace {

using console::Attr;
using console::Screen;
using testsupport::ScriptedBackend;

const std::filesystem::path kGolden = testsupport::golden("chain/trub4.bas");

// The answers of the example segment 4: one pipe (1000 m, 100 mm, 0.1 mm), one resistance
// (2, 100 mm), elevations 0 and 10 m, pressures 500 and 100 kPa.
const std::vector<std::string> kExample = {"0",   "10",  "500", "100", "1",   "1000",
                                           "100", "0.1", "1",   "2",   "100", "4"};

const Attr kWhite = Attr::of(15, 0);
const Attr kYellow = Attr::of(14, 0);
const Attr kGrey = Attr::of(7, 0);
const Attr kBrown = Attr::of(6, 0);
const Attr kBlinkingBlue = Attr::of(17, 0);

struct Outcome {
  ScriptedBackend backend;
  int status = -1;
};

// Runs the program in the current folder with one answer a line.
Outcome runWith(const std::vector<std::string>& answers) {
  Outcome r{ScriptedBackend::answering(answers)};
  r.status = console::runProgram(r.backend, segdata::run);
  return r;
}

// The cells from (row, col) hold `utf8` (as CP866), each in `attr`.
testing::AssertionResult shows(const Screen& s, int row, int col, const std::string& utf8,
                               Attr attr) {
  const std::string want = numbers::cp866(utf8);
  const std::string got = s.rowText(row).substr(col - 1, want.size());
  if (got != want)
    return testing::AssertionFailure()
           << "row " << row << " col " << col << ": '" << numbers::toUtf8(got) << "' instead of '"
           << utf8 << "'; row: '" << numbers::toUtf8(s.rowText(row)) << "'";
  for (std::size_t k = 0; k < want.size(); ++k) {
    const Attr a = s.cell(row, col + static_cast<int>(k)).attr;
    if (a != attr)
      return testing::AssertionFailure() << "row " << row << " col " << col + k << ": attribute "
                                         << int(a.value) << " instead of " << int(attr.value);
  }
  return testing::AssertionSuccess();
}

bool folderIsEmpty() { return std::filesystem::is_empty(std::filesystem::current_path()); }

int lineCount(const std::string& bytes) {
  int n = 0;
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
    ++n;
  return n;
}

// Answers for a segment: ends 0/10 m, pressures 500/100 kPa, the pipe count as typed and `pipes`
// pipes (L = 100 + i m, d = 50 + i mm, Delta = 0.01 i mm), the resistance count as typed and
// `resistances` resistances (zeta = j, dz = 60 + j mm), then the segment number.
std::vector<std::string> answersFor(const std::string& ntr, int pipes, const std::string& m,
                                    int resistances, const std::string& n = "7") {
  std::vector<std::string> a = {"0", "10", "500", "100", ntr};
  for (int i = 1; i <= pipes; ++i) {
    a.push_back(std::to_string(100 + i));
    a.push_back(std::to_string(50 + i));
    a.push_back(std::to_string(i) + "E-2");
  }
  a.push_back(m);
  for (int j = 1; j <= resistances; ++j) {
    a.push_back(std::to_string(j));
    a.push_back(std::to_string(60 + j));
  }
  a.push_back(n);
  return a;
}

// The example segment gives exactly the five record lines of its file, CR LF included, and no
// other file.
TEST(Segdata, ExampleSegmentWritesGoldenFile) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  EXPECT_EQ(r.status, 0);
  const std::string golden = testsupport::readBytes(kGolden);
  ASSERT_FALSE(golden.empty()) << kGolden;
  EXPECT_EQ(testsupport::readBytes("trub4.bas"), golden);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);
}

// Each question of the example stands at its place with the texts, echoes and colours around it.
TEST(Segdata, ScreenAtEachQuestion) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  ASSERT_EQ(r.backend.screensAtKeys().size(), kExample.size());
  struct Case {
    int question;  // index of the answer being waited for
    int row, col;
    std::string text;
    Attr attr;
  };
  const std::vector<Case> cases = {
      {0, 1, 4, "Пpогpамма подготовки данных об отpезках сложного тpубопpовода", kWhite},
      {0, 2, 14, "Укажите: ", kYellow},
      {0, 3, 4, "Аппликата начала отpезка (м.) Z1=? ", kWhite},
      {1, 4, 4, "Аппликата конца отpезка (м.)  Z2=? ", kWhite},
      // After the pause the prompts are erased and the elevations echoed.
      {2, 3, 4, std::string(48, ' '), kWhite},
      {2, 4, 4, std::string(48, ' '), kWhite},
      {2, 3, 62, "Z1=  0.00", kWhite},
      {2, 3, 72, "Z2= 10.00", kWhite},
      {2, 5, 45, "Укажите P1=0, если оно НЕИЗВЕСТНО !", kYellow},
      {2, 5, 4, "Давление в начале отpезка (Кпа) P1=? ", kWhite},
      {3, 6, 45, "Укажите P2=0, если оно НЕИЗВЕСТНО !", kYellow},
      {3, 6, 4, "Давление в конце отpезка (Кпа)  P2=? ", kWhite},
      // Rows 5 and 6 blanked whole; the pressures echoed in kPa.
      {4, 4, 62, "P1=500.00", kWhite},
      {4, 4, 72, "P2=100.00", kWhite},
      {4, 5, 1, "   Укажите число тpуб в отpезке =? ", kWhite},
      {4, 5, 36, std::string(45, ' '), kWhite},
      {4, 6, 1, std::string(80, ' '), kWhite},
      {5, 6, 4, " Тpуба - 1 ", kBlinkingBlue},
      {5, 7, 4, " - длина (м) L=? ", kWhite},
      {6, 8, 4, " - диаметp (мм) d=? ", kWhite},
      {7, 9, 4, " - экв. шеpоховатость (мм) =? ", kWhite},
      // The pipe rows are erased, the resistance count asked on row 5.
      {8, 5, 4, "Укажите число местных сопpотивлений  M =? ", kWhite},
      {8, 6, 4, std::string(43, ' '), kWhite},
      {8, 7, 4, std::string(43, ' '), kWhite},
      {8, 9, 4, std::string(43, ' '), kWhite},
      {9, 6, 4, " Местное сопpотивление - 1 ", kBlinkingBlue},
      {9, 7, 4, " - коэфф-т сопpотивления =? ", kWhite},
      {10, 8, 35, "Диаметp отpезка тpубы (мм) =100.0", kBlinkingBlue},
      {10, 10, 4, " - диаметp тpубы ЗА сопpотивлением (мм) =? ", kWhite},
      // The data screen is gone; the number is asked in grey.
      {11, 1, 1, std::string(80, ' '), kWhite},
      {11, 2, 5, "Укажите номеp отpезка тpубопpовода ->? ", kGrey},
      {11, 3, 1, std::string(80, ' '), kWhite},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(shows(r.backend.screensAtKeys()[c.question], c.row, c.col, c.text, c.attr))
        << "at question " << c.question;
  // The number screen was cleared in 15/0 before the colour went back to 7/0.
  EXPECT_TRUE(shows(r.backend.screen(), 20, 1, "   ", kWhite));
  EXPECT_TRUE(shows(r.backend.screen(), 20, 4, "Пpогpамма завеpшена !!! ", kGrey));
  EXPECT_TRUE(shows(r.backend.screen(), 2, 5, "Укажите номеp отpезка тpубопpовода ->? 4", kGrey));
}

// The label of a pipe is blinking blue on the background in force, not light blue.
TEST(Segdata, PipeLabelBlinksInBlue) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  const console::Cell c = r.backend.screensAtKeys()[5].cell(6, 5);
  EXPECT_TRUE(c.attr.blink());
  EXPECT_EQ(c.attr.foreground(), 1);
  EXPECT_EQ(c.attr.background(), 0);
}

// The reference diameter beside every resistance is pipe 1's diameter in mm, 0.0 without pipes.
TEST(Segdata, ReferenceDiameterBesideEachResistance) {
  struct Case {
    std::vector<std::string> answers;
    std::vector<int> questions;  // the diameter-behind questions
    std::string shown;
  };
  const std::vector<Case> cases = {
      {{"0", "10", "500", "100", "0", "2", "1", "100", "2", "100", "4"}, {7, 9}, "  0.0"},
      {{"0", "10", "500", "100", "-3", "1", "1", "100", "4"}, {7}, "  0.0"},
      {{"0", "10", "500", "100", "2", "1000", "100", "0.1", "5", "250", "1", "2", "1", "100", "2",
        "100", "4"},
       {13, 15},
       "100.0"},
      // 12.25 mm is held as 0.01224999968 m: the product shows 12.2, not the 12.25 of a real.
      {{"0", "10", "500", "100", "1", "10", "12.25", "0", "1", "1", "100", "4"}, {10}, " 12.2"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(c.answers);
    EXPECT_EQ(r.status, 0);
    for (int q : c.questions)
      EXPECT_TRUE(shows(r.backend.screensAtKeys()[q], 8, 35,
                        "Диаметp отpезка тpубы (мм) =" + c.shown, kBlinkingBlue))
          << "question " << q;
  }
}

// Pauses of 0.51 s, 0.5 s a pipe, 0.5 s a resistance and 1 s, then the closing tone, which the
// end waits for.
TEST(Segdata, PausesAndClosingTone) {
  testsupport::TempDir dir;
  const Outcome r = runWith(kExample);
  EXPECT_EQ(r.backend.sleeps(), (std::vector<double>{9, 9, 9, 18, 4}));
  const auto tones = r.backend.tones();
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_EQ(tones[0].hz, 67);
  EXPECT_EQ(tones[0].ticks, 4);
  EXPECT_EQ(tones[0].at, 45);
}

// An echo too wide for "###.##" shows the overflow form, and the file keeps the value as typed.
TEST(Segdata, EchoOverflowLeavesStoredValue) {
  testsupport::TempDir dir;
  std::vector<std::string> answers = kExample;
  answers[0] = "1000";  // Z1, m
  answers[2] = "-100";  // P1, kPa
  const Outcome r = runWith(answers);
  ASSERT_EQ(r.status, 0);
  const Screen& s = r.backend.screensAtKeys()[4];  // at the pipe count
  EXPECT_TRUE(shows(s, 3, 62, "Z1=%1000 ", kWhite));
  EXPECT_TRUE(shows(s, 3, 72, "Z2= 10.00", kWhite));
  EXPECT_TRUE(shows(s, 4, 62, "P1=%-100 ", kWhite));
  EXPECT_TRUE(shows(s, 4, 72, "P2=100.00", kWhite));
  const std::string bytes = testsupport::readBytes("trub4.bas");
  EXPECT_NE(bytes.find("     1000.000       10.000  -100000.000   100000.000\r\n"),
            std::string::npos);
}

// A segment number without a file name stops with the message, the number and a low tone, and
// writes nothing.
TEST(Segdata, SegmentNumberOutOfRangeStops) {
  struct Case {
    std::string answer, shown;
  };
  for (const Case& c : std::vector<Case>{{"31", "N = 31 "}, {"0", "N = 0 "}, {"-1", "N =-1 "}}) {
    testsupport::TempDir dir;
    std::vector<std::string> answers = kExample;
    answers.back() = c.answer;
    const Outcome r = runWith(answers);
    EXPECT_EQ(r.status, 1) << c.answer;
    const Screen& s = r.backend.screen();
    EXPECT_TRUE(shows(s, 2, 1, std::string(80, ' '), kGrey));
    EXPECT_TRUE(shows(s, 4, 1, "   ", kGrey));
    EXPECT_TRUE(
        shows(s, 4, 4, "Невеpно указан номеp отpезка тpубы, пpогpамма остановлена !!!", kBrown));
    EXPECT_TRUE(shows(s, 6, 1, "   ", kGrey));
    EXPECT_TRUE(shows(s, 6, 4, c.shown, kBrown));
    const auto tones = r.backend.tones();
    ASSERT_EQ(tones.size(), 1u);
    EXPECT_EQ(tones[0].hz, 77);
    EXPECT_EQ(tones[0].ticks, 10);
    EXPECT_EQ(r.backend.sleeps().back(), 10) << "the end waits for the tone";
    EXPECT_TRUE(folderIsEmpty()) << c.answer;
  }
}

// The highest segment number has its file, named without leading zeros.
TEST(Segdata, SegmentThirtyWritesItsFile) {
  testsupport::TempDir dir;
  std::vector<std::string> answers = kExample;
  answers.back() = "30";
  const Outcome r = runWith(answers);
  EXPECT_EQ(r.status, 0);
  const std::string bytes = testsupport::readBytes("trub30.bas");
  const std::string golden = testsupport::readBytes(kGolden);
  // The same file as segment 4's but for the number at the end of the header record.
  const std::size_t eol = golden.find("\r\n");
  EXPECT_EQ(bytes, golden.substr(0, eol - 1) + "30" + golden.substr(eol));
}

// Typed counts are rounded halves to even; a resistance count below 1 asks and writes one; a
// pipe count below 1 asks none and is written as typed.
TEST(Segdata, CountsAsTyped) {
  struct Case {
    std::string ntr;
    int pipes;
    std::string m;
    int resistances;
    int writtenM, writtenNtr;
  };
  const std::vector<Case> cases = {
      {"2.5", 2, "1", 1, 1, 2}, {"3.5", 4, "1", 1, 1, 4}, {"1", 1, "0", 1, 1, 1},
      {"1", 1, "-4", 1, 1, 1},  {"0", 0, "2.5", 2, 2, 0}, {"-2", 0, "1", 1, 1, -2},
      {"", 0, "", 1, 1, 0},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(answersFor(c.ntr, c.pipes, c.m, c.resistances));
    ASSERT_EQ(r.status, 0) << "pipes '" << c.ntr << "', resistances '" << c.m << "'";
    const std::string bytes = testsupport::readBytes("trub7.bas");
    EXPECT_EQ(lineCount(bytes), 3 + c.pipes + c.resistances) << c.ntr << " / " << c.m;
    const datafiles::SegmentData data = datafiles::readSegmentFile("trub7.bas");
    EXPECT_EQ(data.M, c.writtenM);
    EXPECT_EQ(data.Ntr, c.writtenNtr);
    EXPECT_EQ(data.Nref, 1);
  }
}

// Full tables are accepted and every pipe and resistance is written in SI units.
TEST(Segdata, TenPipesAndTwentyResistancesWrittenCompletely) {
  testsupport::TempDir dir;
  const Outcome r = runWith(answersFor("10", 10, "20", 20));
  ASSERT_EQ(r.status, 0);
  const std::string bytes = testsupport::readBytes("trub7.bas");
  EXPECT_EQ(lineCount(bytes), 33);
  const datafiles::SegmentData data = datafiles::readSegmentFile("trub7.bas");
  EXPECT_EQ(data.N, 7);
  ASSERT_EQ(data.Ntr, 10);
  ASSERT_EQ(data.M, 20);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(data.L(i), static_cast<float>(100 + i)) << i;
    EXPECT_EQ(data.d(i), static_cast<float>((50 + i) / 1000.0L)) << i;
    EXPECT_EQ(data.Delta(i), static_cast<float>(i / 100000.0L)) << i;
  }
  for (int j = 1; j <= 20; ++j) {
    EXPECT_EQ(data.zeta(j), static_cast<float>(j)) << j;
    EXPECT_EQ(data.dz(j), static_cast<float>((60 + j) / 1000.0L)) << j;
  }
  EXPECT_EQ(data.Z2, 10);
  EXPECT_EQ(data.P1, 500000);
  EXPECT_EQ(data.P2, 100000);
}

// One item beyond a table shows its label and question, then the storing of the answer ends the
// program with the index-out-of-range report; nothing is written.
TEST(Segdata, ItemBeyondTableEndsWithIndexFault) {
  struct Case {
    std::vector<std::string> answers;
    std::string label;
    std::string report;
  };
  std::vector<std::string> pipes = answersFor("11", 10, "1", 0);
  pipes.resize(5 + 3 * 10);
  pipes.push_back("1");  // the length of pipe 11
  std::vector<std::string> resistances = answersFor("1", 1, "21", 20);
  resistances.back() = "1";  // the coefficient of resistance 21 instead of the number
  const std::vector<Case> cases = {
      {pipes, " Тpуба - 11 ", "Error 9  at pgm-ctr: 1011 "},
      {resistances, " Местное сопpотивление - 21 ", "Error 9  at pgm-ctr: 1021 "},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(c.answers);
    EXPECT_EQ(r.status, 2);
    const Screen& s = r.backend.screen();
    EXPECT_TRUE(shows(s, 6, 4, c.label, kBlinkingBlue));
    EXPECT_TRUE(shows(s, 9, 1, c.report, kGrey));
    EXPECT_EQ(r.backend.tones().size(), 0u);
    EXPECT_TRUE(folderIsEmpty());
  }
}

// A count beyond 16 bits or a real beyond single precision ends the program with the overflow
// report on the row after the answer; nothing is written.
TEST(Segdata, AnswerOutOfRangeEndsWithOverflowFault) {
  struct Case {
    std::vector<std::string> answers;
    int reportRow;
    std::string report;
  };
  std::vector<std::string> lastNumber = kExample;
  lastNumber.back() = "40000";
  const std::vector<Case> cases = {
      {{"1E39"}, 5, "Error 6  at pgm-ctr: 1001 "},                                  // Z1 on row 3
      {{"0", "10", "500", "100", "40000"}, 7, "Error 6  at pgm-ctr: 1010 "},        // pipes, row 5
      {{"0", "10", "500", "100", "0", "-40000"}, 7, "Error 6  at pgm-ctr: 1020 "},  // resistances
      {lastNumber, 4, "Error 6  at pgm-ctr: 1030 "},  // segment number on row 2
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const Outcome r = runWith(c.answers);
    EXPECT_EQ(r.status, 2) << c.answers.back();
    EXPECT_TRUE(shows(r.backend.screen(), c.reportRow, 1, c.report, kGrey)) << c.answers.back();
    EXPECT_TRUE(folderIsEmpty());
  }
}

}  // namespace
