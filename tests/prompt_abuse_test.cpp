// Every question of every program (the four dialogues and curveplot) answered with what a careless
// or hostile user may type: an empty line, letters, '1,5', ' +3.5e1', '&H7FFF', '&HFFFF', '1e39',
// '1D400', a line of 300 characters, control characters and invalid UTF-8. Each answer reads as
// the numeric answer rule says (or ends the program with the fatal error report, code 6, where the
// value cannot be stored), and the run then goes exactly as it goes when the same value is typed
// plainly: the same end, the same questions, the same files with the same bytes, and no file where
// none may be. The programs run through runProgram on scripted keys (a virtual clock); a few of
// the same answers also go through the real programs in line mode, where the bytes pass the line
// mode's decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "curveplot/curveplot.h"
#include "datafiles/curve_file.h"
#include "datafiles/section_file.h"
#include "datafiles/segment_file.h"
#include "joincurve/joincurve.h"
#include "netcurve/netcurve.h"
#include "numbers/cp866.h"
#include "numbers/numform.h"
#include "screen/console.h"
#include "segcurve/segcurve.h"
#include "segdata/segdata.h"
#include "testsupport/child_process.h"
#include "testsupport/golden.h"
#include "testsupport/scripted_backend.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using console::Key;
using testsupport::readBytes;
using testsupport::ScriptedBackend;
using testsupport::writeBytes;

// ---- the abusive answers ----

// One way of answering: the keys it types and the value that the answer must read as (none: a
// value beyond every range, which no variable can store).
struct Abuse {
  const char* name;
  std::function<void(ScriptedBackend&)> type;  // the keys, Enter included
  std::optional<long double> value;
};

// Typed text followed by Enter.
std::function<void(ScriptedBackend&)> typed(std::string utf8) {
  return [utf8](ScriptedBackend& b) { b.type(utf8 + "\n"); };
}

// 254 blanks, then "1" and 45 more digits: only the first 255 characters are kept, so the answer
// reads as 1; the whole line would be a number beyond every range.
std::string longLine() { return std::string(254, ' ') + "1" + std::string(45, '2'); }

// Control keys as the line mode maps them: the control characters other than the editing keys
// are ignored (Ctrl-A, the bell, TAB); Esc clears the answer, Backspace takes back one character:
// "9", Esc, "45", Backspace, "2" leaves 42.
void controlKeys(ScriptedBackend& b) {
  const Key other{Key::kOther, 0};
  b.typeKey(other);  // Ctrl-A
  b.type("9");
  b.typeKey(Key{Key::kEsc, 0});
  b.type("45");
  b.typeKey(Key{Key::kBackspace, 0});
  b.typeKey(other);  // the bell
  b.type("2");
  b.typeKey(other);  // TAB
  b.type("\n");
}

const Abuse kAbuses[] = {
    {"Empty", typed(""), 0},
    {"Letters", typed("abcдеж"), 0},
    {"DecimalComma", typed("1,5"), 1},
    {"SignAndExponent", typed(" +3.5e1"), 35},
    {"HexMaximum", typed("&H7FFF"), 32767},
    {"HexAllOnes", typed("&HFFFF"), -1},
    {"BeyondSingle", typed("1e39"), std::nullopt},
    {"ExponentBeyond306", typed("1D400"), 0},
    {"Line300", typed(longLine()), 1},
    {"ControlKeys", controlKeys, 42},
    // An invalid UTF-8 byte becomes a character that is not a digit and ends the number.
    {"InvalidUtf8",
     typed("5\xff"
           "7"),
     5},
};

// The plain answer of a value: how a user types it without tricks.
std::string plain(long double v) {
  std::string s = numbers::numberForm(v);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// ---- the questions ----

enum class Kind { kReal, kInteger, kText };

// What a run must come to.
struct Outcome {
  int status = 0;                    // 0 normal end, 1 stop message, 2 fatal error report
  int code = 0;                      // the error code of the report
  int site = 0;                      // the number after "at pgm-ctr:" in the report
  std::vector<std::string> written;  // files created or replaced
};

Outcome wrote(std::vector<std::string> files) { return {0, 0, 0, std::move(files)}; }
Outcome stopped() { return {1, 0, 0, {}}; }
Outcome fatal(int code, int site) { return {2, code, site, {}}; }

// The site of each question: an answer beyond what its variable holds is reported there.
int questionSite(const std::string& name) {
  static const std::map<std::string, int> sites = {
      {"SegdataZ1", 1001},
      {"SegdataZ2", 1002},
      {"SegdataP1", 1003},
      {"SegdataP2", 1004},
      {"SegdataPipeCount", 1010},
      {"SegdataLength", 1012},
      {"SegdataDiameter", 1013},
      {"SegdataRoughness", 1014},
      {"SegdataResistanceCount", 1020},
      {"SegdataLossCoefficient", 1022},
      {"SegdataDiameterBehind", 1023},
      {"SegdataSegmentNumber", 1030},
      {"SegcurveDensity", 2001},
      {"SegcurveViscosity", 2002},
      {"SegcurveLargestFlow", 2003},
      {"SegcurveSegmentNumber", 2005},
      {"SegcurveBundleCount", 2006},
      {"JoincurvePipeCount", 3001},
      {"JoincurvePipe1", 3002},
      {"JoincurvePipe2", 3003},
      {"JoincurvePipe3", 3004},
      {"JoincurvePipe4", 3005},
      {"JoincurveConnectionType", 3010},
      {"JoincurveParallelBound", 3020},
      {"JoincurveDivergingBound", 3021},
      {"JoincurveStatus", 3030},
      {"JoincurveSectionNumber", 3031},
      {"JoincurveSegmentNumber", 3032},
      {"NetcurveSectionCount", 4001},
      {"NetcurvePipelineType", 4002},
      {"NetcurveStartElevation", 4003},
      {"NetcurveLastNodeElevation", 4004},
      {"NetcurveEndElevation", 4003},
      {"NetcurveFirstNodeElevation", 4004},
      {"CurveplotPumpSource", 5001},
      {"CurveplotPointCount", 5002},
      {"CurveplotPointQ", 5003},
      {"CurveplotPointH", 5004},
      {"CurveplotCurveKind", 5005},
      {"CurveplotPumpCount", 5006},
      {"CurveplotPumpJoin", 5007},
  };
  const auto it = sites.find(name);
  return it == sites.end() ? 0 : it->second;
}

struct Question {
  const char* name;
  const char* prompt;  // the question's prompt (UTF-8), before its "? "
  console::Program program;
  std::function<void()> setUp;       // the input files in the current folder
  std::vector<std::string> answers;  // every answer of the run; `at` is the one abused
  std::size_t at;
  Kind kind;
  std::function<Outcome(long double)> outcome;  // for a value that the variable can store
  // The value as the program stored it in its file, read back (for the questions whose value is
  // written as typed or scaled): nullptr where the files show it only through their bytes.
  std::function<long double()> stored = nullptr;
  long double scale = 1;  // stored = typed value * scale
};

fs::path golden(const std::string& name) { return testsupport::golden("chain/" + name); }
void copyGolden(const std::string& from, const std::string& to) {
  fs::copy_file(golden(from), to, fs::copy_options::overwrite_existing);
}

// A long tail of answers "1", so that a count typed larger than planned still finds answers.
std::vector<std::string> ones(std::vector<std::string> answers, std::size_t tail = 50) {
  answers.insert(answers.end(), tail, "1");
  return answers;
}

// segdata: every answer 1 except the abused one. Z1, Z2, P1, P2, Ntr, L, d, Delta, M, zeta, dz, N.
const std::vector<std::string> kSegdataOnes = ones({});

Outcome segdataWrites(long double) { return wrote({"trub1.bas"}); }
Outcome segdataPipes(long double v) { return v <= 10 ? wrote({"trub1.bas"}) : fatal(9, 1011); }
Outcome segdataResistances(long double v) {
  return v <= 20 ? wrote({"trub1.bas"}) : fatal(9, 1021);
}
Outcome segdataNumber(long double v) {
  if (v < 1 || v > 30) return stopped();
  return wrote({"trub" + plain(v) + ".bas"});
}
datafiles::SegmentData segmentOne() { return datafiles::readSegmentFile("trub1.bas"); }

// segcurve reads "trub1.bas", "trub4.bas" or "trub5.bas". Density, viscosity, largest flow,
// segment number, bundle count, Enter.
void segcurveFiles() {
  copyGolden("trub1.bas", "trub1.bas");
  copyGolden("trub4.bas", "trub4.bas");
  std::string five = readBytes(golden("trub4.bas"));
  five.replace(five.find("\",4\r\n"), 5, "\",5\r\n");
  writeBytes("trub5.bas", five);
}
const std::vector<std::string> kSegcurve = {"1000", "0.01", "10", "4", "1", "", "", ""};
Outcome segcurveWrites(long double) { return wrote({"HPOT4.BAS"}); }
// A density of 0 divides the pressure heads, a viscosity of 0 the Reynolds number of the pipe;
// below 0 neither is a liquid's (code 5 where the model uses it). A largest flow rate below 0
// makes the flows run the other way, a bundle count below 1 no flow at all (code 5).
Outcome segcurveDensity(long double v) {
  return v == 0 ? fatal(11, 316) : v < 0 ? fatal(5, 316) : wrote({"HPOT4.BAS"});
}
Outcome segcurveViscosity(long double v) {
  return v == 0 ? fatal(11, 312) : v < 0 ? fatal(5, 312) : wrote({"HPOT4.BAS"});
}
Outcome segcurveLargestFlow(long double v) { return v < 0 ? fatal(5, 320) : wrote({"HPOT4.BAS"}); }
Outcome segcurveBundle(long double v) { return v < 1 ? fatal(5, 321) : wrote({"HPOT4.BAS"}); }
Outcome segcurveSegment(long double v) {
  if (v == 1 || v == 4 || v == 5) return wrote({"HPOT" + plain(v) + ".BAS"});
  return stopped();
}

// joincurve loads "HPOT1.BAS" ... "HPOT5.BAS" and "HPOT9.BAS", a curve whose head losses and
// required heads stay at or below 0.01 m (0.0005 m a row), which opens the correction screens.
void joincurveFiles() {
  for (const char* f : {"HPOT1.BAS", "HPOT2.BAS", "HPOT3.BAS", "HPOT4.BAS", "HPOT5.BAS"})
    copyGolden(f, f);
  datafiles::Curve flat;
  flat.title = "flat";
  flat.number = 9;
  flat.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    const float h = 0.0005f * static_cast<float>(i - 1);
    flat.Q(i) = static_cast<float>(i - 1);
    flat.Hw(i) = h;
    flat.Hpotr(i) = h;
    flat.Hrasp(i) = -h;
  }
  datafiles::writeCurveFile("HPOT9.BAS", flat);
}
const std::vector<std::string> kJoinOne = ones({"1", "1", "1", "1"});  // Nt, Ntrub1, status, k
Outcome joinSegmentOne(long double) { return wrote({"HPOT1.BAS"}); }
Outcome joinCount(long double v) { return v > 4 ? stopped() : wrote({"HPOT1.BAS"}); }
Outcome joinPipe(long double v) { return v >= 1 && v <= 30 ? wrote({"HPOT1.BAS"}) : stopped(); }
// Correction screens: a typed bound above the curves' heads runs every search past the rows.
Outcome joinBound(long double v) { return v <= 0 ? wrote({"HPOT1.BAS"}) : stopped(); }
Outcome joinStatus(long double v) { return wrote({v == 0 ? "SOED1.BAS" : "HPOT1.BAS"}); }
Outcome joinSection(long double v) {
  if (v < 1 || v > 15) return stopped();
  return wrote({"SOED" + plain(v) + ".BAS"});
}
Outcome joinSegment(long double v) {
  if (v > 30) return wrote({"HPOT1.BAS"});  // asked again, then 1
  if (v < 1) return wrote({"APP.BAS"});
  return wrote({"HPOT" + plain(v) + ".BAS"});
}

// netcurve reads "SOED1.BAS" ... "SOED4.BAS". Section count, pipeline type, Za, Zb, Enter.
void netcurveFiles() {
  copyGolden("SOED1.BAS", "SOED1.BAS");
  copyGolden("SOED2.BAS", "SOED2.BAS");
  copyGolden("SOED2.BAS", "SOED3.BAS");
  copyGolden("SOED2.BAS", "SOED4.BAS");
}
const std::vector<std::string> kNetDistributing = {"2", "1", "2", "7", "", "", ""};
const std::vector<std::string> kNetCollecting = {"2", "2", "2", "7", "", "", ""};
Outcome netWrites(long double) { return wrote({"HPTSUM.BAS"}); }
// A section count outside 2 ... 4: the sections it loads are loaded (all four for 5 or more), then
// the program ends without a file.
Outcome netSections(long double v) { return v >= 5 || v <= 1 ? stopped() : wrote({"HPTSUM.BAS"}); }

// curveplot in a folder that holds the chain's "HPTSUM.BAS" alone: the curve, the pump (none,
// three typed points (0, 60), (4, 52), (8, 28), or a point file), the kind of its curve, the
// number of pumps and their connection, then Enter on the chart. Every run writes the picture
// "HPTSUM.SVG"; the answers after the abused one are those that a refused answer, asked again,
// and every value the abuses read as lead through to the chart.
void curveplotFiles() { copyGolden("HPTSUM.BAS", "HPTSUM.BAS"); }
const std::vector<std::string> kPoints = {"0", "60", "4", "52", "8", "28"};
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
Outcome plotWrites(long double) { return wrote({"HPTSUM.SVG"}); }

const std::vector<Question>& questions() {
  static const std::vector<Question> q = {
      {"SegdataZ1", "Аппликата начала отpезка (м.) Z1=", segdata::run, [] {}, kSegdataOnes, 0,
       Kind::kReal, segdataWrites, [] { return segmentOne().Z1; }},
      {"SegdataZ2", "Аппликата конца отpезка (м.)  Z2=", segdata::run, [] {}, kSegdataOnes, 1,
       Kind::kReal, segdataWrites, [] { return segmentOne().Z2; }},
      {"SegdataP1", "Давление в начале отpезка (Кпа) P1=", segdata::run, [] {}, kSegdataOnes, 2,
       Kind::kReal, segdataWrites, [] { return segmentOne().P1; }, 1000},
      {"SegdataP2", "Давление в конце отpезка (Кпа)  P2=", segdata::run, [] {}, kSegdataOnes, 3,
       Kind::kReal, segdataWrites, [] { return segmentOne().P2; }, 1000},
      {"SegdataPipeCount", "Укажите число тpуб в отpезке =", segdata::run, [] {}, kSegdataOnes, 4,
       Kind::kInteger, segdataPipes, [] { return segmentOne().Ntr; }},
      {"SegdataLength", " - длина (м) L=", segdata::run, [] {}, kSegdataOnes, 5, Kind::kReal,
       segdataWrites, [] { return segmentOne().L(1); }},
      {"SegdataDiameter", " - диаметp (мм) d=", segdata::run, [] {}, kSegdataOnes, 6, Kind::kReal,
       segdataWrites, [] { return segmentOne().d(1); }, 0.001L},
      {"SegdataRoughness", " - экв. шеpоховатость (мм) =", segdata::run, [] {}, kSegdataOnes, 7,
       Kind::kReal, segdataWrites, [] { return segmentOne().Delta(1); }, 0.001L},
      {"SegdataResistanceCount", "Укажите число местных сопpотивлений  M =", segdata::run, [] {},
       kSegdataOnes, 8, Kind::kInteger, segdataResistances},
      {"SegdataLossCoefficient", " - коэфф-т сопpотивления =", segdata::run, [] {}, kSegdataOnes, 9,
       Kind::kReal, segdataWrites, [] { return segmentOne().zeta(1); }},
      {"SegdataDiameterBehind", " - диаметp тpубы ЗА сопpотивлением (мм) =", segdata::run, [] {},
       kSegdataOnes, 10, Kind::kReal, segdataWrites, [] { return segmentOne().dz(1); }, 0.001L},
      {"SegdataSegmentNumber", "Укажите номеp отpезка тpубопpовода ->", segdata::run, [] {},
       kSegdataOnes, 11, Kind::kInteger, segdataNumber},

      {"SegcurveDensity", " - плотность жидкости (кг/м куб) =", segcurve::run, segcurveFiles,
       kSegcurve, 0, Kind::kReal, segcurveDensity},
      {"SegcurveViscosity", " - коэфф-т кинемат-й вязкости (Ст) =", segcurve::run, segcurveFiles,
       kSegcurve, 1, Kind::kReal, segcurveViscosity},
      {"SegcurveLargestFlow", " - максимальный pасход в тpубе (л/сек)=", segcurve::run,
       segcurveFiles, kSegcurve, 2, Kind::kReal, segcurveLargestFlow},
      {"SegcurveSegmentNumber", "Укажите номеp отpезка тpубопpовода  k=", segcurve::run,
       segcurveFiles, kSegcurve, 3, Kind::kInteger, segcurveSegment},
      {"SegcurveBundleCount", "Укажите число тpуб в пучке =", segcurve::run, segcurveFiles,
       kSegcurve, 4, Kind::kInteger, segcurveBundle},
      {"SegcurveEnter", "Нажмите <Enter>", segcurve::run, segcurveFiles, kSegcurve, 5, Kind::kText,
       segcurveWrites},

      {"JoincurvePipeCount", "Укажите число тpуб в соединении (1,2,3,4) =", joincurve::run,
       joincurveFiles, kJoinOne, 0, Kind::kInteger, joinCount},
      {"JoincurvePipe1", "Укажите номеp пеpвой тpубы =", joincurve::run, joincurveFiles, kJoinOne,
       1, Kind::kInteger, joinPipe},
      {"JoincurvePipe2", "Укажите номеp втоpой тpубы =", joincurve::run, joincurveFiles,
       ones({"2", "1", "1"}), 2, Kind::kInteger, joinPipe},
      {"JoincurvePipe3", "Укажите номеp тpетьей тpубы =", joincurve::run, joincurveFiles,
       ones({"3", "1", "1", "1"}), 3, Kind::kInteger, joinPipe},
      // Four pipes in parallel (series refuses four): pipes 1 ... 3 are combined.
      {"JoincurvePipe4", "Укажите номеp четвеpтой тpубы =", joincurve::run, joincurveFiles,
       ones({"4", "1", "1", "1", "1", "2"}), 4, Kind::kInteger, joinPipe},
      // A connection type other than 1 ... 4 shows the menu again; the next answer is 1.
      {"JoincurveConnectionType", "Укажите вид соединения ->", joincurve::run, joincurveFiles,
       ones({"2", "1", "2", "1"}), 3, Kind::kInteger, joinSegmentOne},
      {"JoincurveParallelBound", "Укажите Hmin=", joincurve::run, joincurveFiles,
       ones({"2", "9", "9", "2", "0"}), 4, Kind::kReal, joinBound},
      {"JoincurveDivergingBound", "Укажите МИНИМАЛЬНЫЙ НАПОP Hmin (m)=", joincurve::run,
       joincurveFiles, ones({"2", "9", "9", "3", "0"}), 4, Kind::kReal, joinBound},
      {"JoincurveStatus", "Укажите статус соединения (0/1)->", joincurve::run, joincurveFiles,
       ones({"1", "1", "0"}), 2, Kind::kInteger, joinStatus},
      {"JoincurveSectionNumber", "Укажите номер участка -> m=", joincurve::run, joincurveFiles,
       ones({"1", "1", "0", "1"}), 3, Kind::kInteger, joinSection},
      {"JoincurveSegmentNumber", "Укажите НОВЫЙ номер отрезка k=", joincurve::run, joincurveFiles,
       kJoinOne, 3, Kind::kInteger, joinSegment},
      {"JoincurveEnter", "Нажмите <Enter>", joincurve::run, joincurveFiles,
       ones({"1", "1", "0", "1", ""}), 4, Kind::kText,
       [](long double) { return wrote({"SOED1.BAS"}); }},

      {"NetcurveSectionCount", "Укажите число участков тpуб (2,3,4) =", netcurve::run,
       netcurveFiles, kNetDistributing, 0, Kind::kInteger, netSections},
      {"NetcurvePipelineType", "Укажите тип тpубопpовода (1 или 2)", netcurve::run, netcurveFiles,
       kNetDistributing, 1, Kind::kInteger, netWrites},
      {"NetcurveStartElevation", "Укажите аппликату  Za (м)=", netcurve::run, netcurveFiles,
       kNetDistributing, 2, Kind::kReal, netWrites},
      {"NetcurveLastNodeElevation", "Укажите аппликату  Zb (м)=", netcurve::run, netcurveFiles,
       kNetDistributing, 3, Kind::kReal, netWrites},
      {"NetcurveEndElevation", "Укажите аппликату Za (м)=", netcurve::run, netcurveFiles,
       kNetCollecting, 2, Kind::kReal, netWrites},
      {"NetcurveFirstNodeElevation", "Укажите аппликату Zb (м)=", netcurve::run, netcurveFiles,
       kNetCollecting, 3, Kind::kReal, netWrites},
      {"NetcurveEnter", "Enter", netcurve::run, netcurveFiles, kNetDistributing, 4, Kind::kText,
       netWrites},

      // An abuse of the curves' numbers is refused and asked again ("0" too), then curve 1 and
      // no pump; the line of 300 characters keeps its first 255, "1": no pump at once.
      {"CurveplotCurves",
       "Укажите номера кривых (до 4-х через пробел) ->",
       curveplot::run,
       curveplotFiles,
       {"1", "0", "1", "0", ""},
       0,
       Kind::kText,
       plotWrites},
      // 0: no pump; 1: the typed points; anything else asked again ("3" too), then none.
      {"CurveplotPumpSource", "Характеристика насоса ->", curveplot::run, curveplotFiles,
       joined({{"1", "0", "3"}, kPoints, {"1", "1", ""}}), 1, Kind::kInteger, plotWrites},
      // 3 ... 20 points: 5 reads the answers after it as points, the others ask again.
      {"CurveplotPointCount", "Число точек характеристики насоса (3 ... 20) =", curveplot::run,
       curveplotFiles, joined({{"1", "1", "3", "3"}, kPoints, {"1", "1", "", "1", "1", ""}}), 2,
       Kind::kInteger, plotWrites},
      {"CurveplotPointQ", "Q(1) =", curveplot::run, curveplotFiles,
       joined({{"1", "1", "3"}, kPoints, {"1", "1", ""}}), 3, Kind::kReal, plotWrites},
      {"CurveplotPointH", "H(1) =", curveplot::run, curveplotFiles,
       joined({{"1", "1", "3"}, kPoints, {"1", "1", ""}}), 4, Kind::kReal, plotWrites},
      {"CurveplotCurveKind", "Вид кривой насоса ->", curveplot::run, curveplotFiles,
       joined({{"1", "1", "3"}, kPoints, {"1", "1", "1", ""}}), 9, Kind::kInteger, plotWrites},
      {"CurveplotPumpCount", "Число одинаковых насосов (1,2,3) =", curveplot::run, curveplotFiles,
       joined({{"1", "1", "3"}, kPoints, {"1", "1", "1", "1", ""}}), 10, Kind::kInteger,
       plotWrites},
      {"CurveplotPumpJoin", "Соединение насосов ->", curveplot::run, curveplotFiles,
       joined({{"1", "1", "3"}, kPoints, {"1", "2", "1", "1", ""}}), 11, Kind::kInteger,
       plotWrites},
      // No abuse names a point file: each is refused with the reason, and the pump asked again.
      {"CurveplotPumpFile",
       "Имя файла точек насоса ->",
       curveplot::run,
       curveplotFiles,
       {"1", "2", "pump.txt", "0", ""},
       2,
       Kind::kText,
       plotWrites},
  };
  return q;
}

// ---- running ----

// The folder's files and their bytes.
std::map<std::string, std::string> folder() {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator("."))
    files[e.path().filename().string()] = readBytes(e.path());
  return files;
}

// One scripted run of a program in a fresh temporary folder.
struct RunResult {
  int status = -1;
  int code = 0;           // error code of the fatal error report, 0 without one
  int site = 0;           // its site
  std::size_t asked = 0;  // questions asked
  std::map<std::string, std::string> before, after;
  std::optional<long double> stored;
  std::string promptRow;  // the row of the cursor when the abused answer was asked (UTF-8)
};

// The error code and the site of the fatal error report on the screen, 0 when it shows none.
std::pair<int, int> reportedFault(const console::Screen& screen) {
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    const std::string row = screen.rowTextTrimmed(r);
    if (!row.starts_with("Error")) continue;
    const std::size_t at = row.find("at pgm-ctr:");
    return {
        static_cast<int>(numbers::parseNumber(row.substr(5))),
        at == std::string::npos ? -1 : static_cast<int>(numbers::parseNumber(row.substr(at + 11)))};
  }
  return {0, 0};
}

RunResult run(const Question& q, const std::function<void(ScriptedBackend&)>& abused) {
  testsupport::TempDir dir;
  q.setUp();
  RunResult r;
  r.before = folder();
  ScriptedBackend keys;
  for (std::size_t i = 0; i < q.answers.size(); ++i) {
    if (i == q.at) {
      abused(keys);
    } else {
      keys.type(q.answers[i] + "\n");
    }
  }
  r.status = console::runProgram(keys, q.program);
  if (r.status == 2) std::tie(r.code, r.site) = reportedFault(keys.screen());
  r.asked = keys.screensAtKeys().size();
  if (q.at < r.asked) {
    const console::Screen& asking = keys.screensAtKeys()[q.at];
    r.promptRow = numbers::toUtf8(asking.rowTextTrimmed(asking.cursorRow()));
  }
  r.after = folder();
  if (q.stored && r.status == 0) r.stored = q.stored();
  return r;
}

// The names of the files that a run created or changed, and of those it removed.
std::set<std::string> changed(const RunResult& r) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : r.after) {
    const auto was = r.before.find(name);
    if (was == r.before.end() || was->second != bytes) names.insert(name);
  }
  for (const auto& [name, bytes] : r.before)
    if (!r.after.contains(name)) names.insert(name + " (removed)");
  return names;
}

struct Case {
  const Question* question;
  const Abuse* abuse;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.question->name << "/" << c.abuse->name; }

std::vector<Case> everyCase() {
  std::vector<Case> cases;
  for (const Question& q : questions())
    for (const Abuse& a : kAbuses) cases.push_back({&q, &a});
  return cases;
}

class PromptAbuse : public testing::TestWithParam<Case> {};

// The abused answer gives the outcome that its value calls for, and the same run, file for file
// and byte for byte, as the value typed plainly; only the files of that outcome are written.
TEST_P(PromptAbuse, ReadsAsItsValue) {
  const Question& q = *GetParam().question;
  const Abuse& a = *GetParam().abuse;
  const RunResult got = run(q, a.type);
  EXPECT_NE(got.promptRow.find(std::string(q.prompt) + "?"), std::string::npos)
      << "the abused answer was not given to its question: " << got.promptRow;

  Outcome want;
  const bool storable = a.value.has_value() || q.kind == Kind::kText;
  if (!storable) {
    want = fatal(6, questionSite(q.name));
  } else {
    want = q.outcome(q.kind == Kind::kText ? 0 : *a.value);
  }
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.code, want.code);
  EXPECT_EQ(got.site, want.site);
  EXPECT_EQ(changed(got), std::set<std::string>(want.written.begin(), want.written.end()))
      << "files written";

  if (!storable) return;
  if (q.kind != Kind::kText) {
    // The same value typed as a plain number makes the same run.
    const RunResult same = run(q, typed(plain(*a.value)));
    EXPECT_EQ(got.status, same.status);
    EXPECT_EQ(got.code, same.code);
    EXPECT_EQ(got.asked, same.asked) << "questions asked";
    EXPECT_EQ(got.after, same.after)
        << "the files' bytes differ from those of '" << plain(*a.value) << "'";
  }
  if (got.stored && q.kind == Kind::kReal) {
    EXPECT_EQ(static_cast<float>(*got.stored), numbers::toReal(*a.value * q.scale));
  }
  if (got.stored && q.kind == Kind::kInteger) {
    EXPECT_EQ(*got.stored, *a.value);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, PromptAbuse, testing::ValuesIn(everyCase()),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.question->name) + "_" +
                                  info.param.abuse->name;
                         });

// ---- the real programs in line mode ----

fs::path program(const char* name) {
  if (std::string(name) == "segdata") return SUITE_SEGDATA;
  if (std::string(name) == "segcurve") return SUITE_SEGCURVE;
  if (std::string(name) == "joincurve") return SUITE_JOINCURVE;
  return SUITE_NETCURVE;
}

// Raw bytes through the line mode: an invalid UTF-8 byte and an overlong sequence read as
// characters that end a number, ignored control characters, Esc and DEL editing the answer.
TEST(PromptAbuseLineMode, SegdataInvalidUtf8AndControlBytes) {
  testsupport::TempDir dir;
  std::vector<std::string> a(11, "1");
  a[0] =
      "5\xff"
      "7";  // Z1: 5
  a[2] =
      "\xc0\x80"
      "9";  // P1: '??9' reads as 0
  // N: Ctrl-A, "9", Esc, "15", DEL, the bell, "2", TAB: 12.
  std::string input = testsupport::lines(a) +
                      "\x01"
                      "9\x1b"
                      "15\x7f\x07"
                      "2\t\n";
  const testsupport::ChildResult r = testsupport::runChild(program("segdata"), dir.path(), input);
  ASSERT_EQ(r.exitStatus, 0) << r.output;
  const datafiles::SegmentData s = datafiles::readSegmentFile("trub12.bas");
  EXPECT_EQ(s.Z1, 5);
  EXPECT_EQ(s.Z2, 1);
  EXPECT_EQ(s.P1, 0);
  EXPECT_EQ(s.N, 12);
  EXPECT_EQ(folder().size(), 1u);
}

// A line of 300 characters in line mode keeps its first 255: the segment number reads as 4.
TEST(PromptAbuseLineMode, SegcurveLongLineKeepsFirst255Characters) {
  testsupport::TempDir dir;
  copyGolden("trub4.bas", "trub4.bas");
  const std::string k = std::string(254, ' ') + "4" + std::string(45, '2');
  const testsupport::ChildResult r = testsupport::runChild(
      program("segcurve"), dir.path(), testsupport::lines({"1000", "0.01", "10", k, "1", ""}));
  ASSERT_EQ(r.exitStatus, 0) << r.output;
  EXPECT_EQ(readBytes("HPOT4.BAS"), readBytes(golden("HPOT4.BAS")));
}

// A density beyond the single-precision range ends segcurve with error 6 before any file.
TEST(PromptAbuseLineMode, SegcurveValueBeyondSingleIsError6) {
  testsupport::TempDir dir;
  copyGolden("trub4.bas", "trub4.bas");
  const testsupport::ChildResult r = testsupport::runChild(
      program("segcurve"), dir.path(), testsupport::lines({"1e39", "0.01", "10", "4", "1", ""}));
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.output.find("Error 6  at pgm-ctr: 2001\n"), std::string::npos) << r.output;
  EXPECT_EQ(folder().size(), 1u);
}

// ' +3.5e1' pipes are 35, more than four: joincurve asks four numbers and stops without a file.
TEST(PromptAbuseLineMode, JoincurveSignAndExponentCountStops) {
  testsupport::TempDir dir;
  copyGolden("HPOT1.BAS", "HPOT1.BAS");
  const testsupport::ChildResult r = testsupport::runChild(
      program("joincurve"), dir.path(), testsupport::lines({" +3.5e1", "1", "1", "1", "1"}));
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.output.find("stop --> A5"), std::string::npos) << r.output;
  EXPECT_EQ(folder().size(), 1u);
}

// '&H7FFF' sections are 32767: netcurve loads four sections and stops without a file.
TEST(PromptAbuseLineMode, NetcurveHexSectionCountStops) {
  testsupport::TempDir dir;
  netcurveFiles();
  const testsupport::ChildResult r = testsupport::runChild(
      program("netcurve"), dir.path(), testsupport::lines({"&H7FFF", "1", "2", "7", ""}));
  EXPECT_EQ(r.exitStatus, 1) << r.output;
  EXPECT_NE(r.output.find(numbers::toUtf8(numbers::cp866("Данные четвеpтого участка введены"))),
            std::string::npos)
      << r.output;
  EXPECT_EQ(folder().size(), 4u);
}

}  // namespace
