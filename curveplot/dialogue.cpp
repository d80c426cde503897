// The dialogue of curveplot.
#include "dialogue.h"

#include <algorithm>
#include <filesystem>

#include "chart_raster.h"
#include "curveplot/curveplot.h"
#include "numbers/cp866.h"
#include "numbers/numform.h"
#include "sites.h"
#include "svg_chart.h"

namespace curveplot {

namespace {

using numbers::cp866;

// Literals and file names are held in UTF-8, while the console takes CP866, where one byte is one
// character cell. Text is therefore converted just before it is printed or used as a question.
void printAt(console::Console& con, int row, int col, const std::string& utf8) {
  con.locate(row, col);
  con.print(cp866(utf8));
  con.endLine();
}

// The number comes back unchecked. Each caller tests the range itself and, on a wrong answer,
// calls complain and asks again.
std::int16_t askAt(console::Console& con, int row, int col, const std::string& utf8,
                   const numbers::Site& question) {
  con.locate(row, col);
  return con.inputInt(cp866(utf8), question);
}

// A mistake in an answer: the message in white at (row, 4), a low tone, a pause to read it.
void complain(console::Console& con, int row, const std::string& utf8, double seconds = 0.5) {
  con.color(15, 0);
  printAt(con, row, 4, utf8);
  con.color(7, 0);
  con.tone(44, 5);
  // The callers' loops clear the screen for the next attempt, so this pause is all the time the
  // message stays readable.
  con.pause(seconds);
}

void heading(console::Console& con, const std::string& title) {
  con.cls();
  con.color(7, 0);
  printAt(con, 1, 4, title);
}

// The title line of a curve file for the list, or what is wrong with the file.
std::string listTitle(const std::string& file) {
  // The whole curve is loaded although only its title is shown, so a file that fails any check of
  // loadPlotCurve is marked here. Catching the fault keeps one bad file from stopping the list.
  // The file can still be chosen, and the load in run then reports the fault in full.
  try {
    return numbers::toUtf8(loadPlotCurve(file).title);
  } catch (const numbers::Fault& f) {
    return f.code() == numbers::kFileNotFound ? "(нет файла)" : "(файл повреждён)";
  }
}

// The list of the curve files, page by page, and the choice of up to four of them.
std::vector<std::string> chooseCurves(console::Console& con) {
  const std::vector<std::string> files = curveFilesIn(".");
  if (files.empty()) {
    heading(con, "ПРОГРАММА ПОСТРОЕНИЯ ГРАФИКОВ ХАРАКТЕРИСТИК");
    con.color(15, 0);
    printAt(con, 4, 4, "В папке нет файлов кривых HPOT*.BAS, SOED*.BAS, APP.BAS, HPTSUM.BAS !");
    con.color(7, 0);
    con.stop(
        "no curve file (HPOT1.BAS ... HPOT30.BAS, SOED1.BAS ... SOED15.BAS, APP.BAS, "
        "HPTSUM.BAS) in this folder; nothing was drawn");
  }
  std::vector<std::string> titles;
  for (const std::string& f : files) titles.push_back(listTitle(f));
  const int count = static_cast<int>(files.size());
  // Rounds up, so a partly filled last page counts: 47 files give (47 + 15) / 16 = 3 pages.
  const int pages = (count + kFilesPerPage - 1) / kFilesPerPage;
  int page = 0;
  for (;;) {
    heading(con, "ПРОГРАММА ПОСТРОЕНИЯ ГРАФИКОВ ХАРАКТЕРИСТИК");
    printAt(con, 2, 6, "( и рабочей точки насоса )");
    // The bounds are half open: with 47 files, page 1 (the second) runs from index 16 up to but
    // not including 32, shown as numbers 17 ... 32.
    const int first = page * kFilesPerPage;
    const int last = std::min(count, first + kFilesPerPage);
    for (int i = first; i < last; ++i) {
      char number[16];
      std::snprintf(number, sizeof number, "%2d", i + 1);
      std::string name = files[static_cast<std::size_t>(i)];
      // Pads the name to 12 places so that the titles line up; the longest name, such as
      // HPTSUM.BAS, has 10.
      name.resize(12, ' ');
      std::string line = std::string(number) + "  " + name + titles[static_cast<std::size_t>(i)];
      std::string bytes = cp866(line);
      // Cut only after the conversion to CP866, so that 74 counts screen cells: in UTF-8 a
      // Cyrillic letter takes two bytes and could be split in half. From column 4 the line then
      // ends at column 77 at the latest.
      if (bytes.size() > 74) bytes.resize(74);
      // Sixteen files fill rows 4 ... 19, just above the hint on row 20. A larger kFilesPerPage
      // would run into it.
      con.locate(4 + i - first, 4);
      con.print(bytes);
      con.endLine();
    }
    con.color(4, 0);
    printAt(con, 20, 4, "Первая из кривых - основная: по ней ходит курсор, с ней сводится насос");
    con.color(7, 0);
    con.locate(21, 4);
    const std::string question = pages > 1 ? "Номера кривых (до 4-х; Enter - другие файлы) ->"
                                           : "Укажите номера кривых (до 4-х через пробел) ->";
    const std::string answer = con.input(cp866(question));
    // A blank answer turns the page, going from the last back to the first. With a single page it
    // falls through to parseChoice, which refuses it.
    if (pages > 1 && answer.find_first_not_of(" \t") == std::string::npos) {
      page = (page + 1) % pages;
      continue;
    }
    if (const auto chosen = parseChoice(answer, count)) {
      std::vector<std::string> out;
      // Numbers count from 1 over all pages, so a file of a page not on the screen can be chosen
      // too. The order typed is kept, because the first curve is the one the cursor and the pump
      // use.
      for (int n : *chosen) out.push_back(files[static_cast<std::size_t>(n - 1)]);
      return out;
    }
    complain(con, 23, "Неверно указаны номера кривых !");
  }
}

// A menu of lines at column 45 from the row, then the question at (row + 1, 4), asked again until
// the answer is one of lo ... hi.
int menu(console::Console& con, const std::string& title, int row,
         const std::vector<std::string>& lines, const std::string& question, int lo, int hi,
         const numbers::Site& site) {
  for (;;) {
    heading(con, title);
    for (std::size_t i = 0; i < lines.size(); ++i)
      printAt(con, row + static_cast<int>(i), 45, lines[i]);
    const int answer = askAt(con, row + 1, 4, question, site);
    if (answer >= lo && answer <= hi) return answer;
    // The message goes below both the menu lines and the question: with three lines from row 3 it
    // stands on row 8.
    complain(con, row + static_cast<int>(lines.size()) + 2, "Неверно указан номер !");
  }
}

constexpr char kPumpTitle[] = "ХАРАКТЕРИСТИКА НАСОСА";
// More points than one screen holds: 20 of them take a screen of 12 and a second one of 8.
constexpr int kMostTypedPoints = 20;
constexpr int kPointRows = 12;  // rows 9 ... 20 hold the typed points

// The maker's points typed one by one: Q at column 4, H at column 34 of the same row.
std::vector<hydraulics::FlowHead> typePoints(console::Console& con) {
  int n = 0;
  for (;;) {
    heading(con, kPumpTitle);
    n = askAt(con, 3, 4, "Число точек характеристики насоса (3 ... 20) =", site::kPointCount);
    if (n >= 3 && n <= kMostTypedPoints) break;
    complain(con, 5, "Нужно от 3 до 20 точек !");
  }
  printAt(con, 5, 4, "Подача Q в л/с, напор H в м");
  std::vector<hydraulics::FlowHead> points;
  for (int k = 1; k <= n; ++k) {
    // Point 13 starts a fresh screen. Point 1 is left out because its heading and hint are already
    // there, along with the answer giving the number of points.
    if (k > 1 && (k - 1) % kPointRows == 0) {
      heading(con, kPumpTitle);
      printAt(con, 5, 4, "Подача Q в л/с, напор H в м");
    }
    // Point 12 lands on row 9 + 11 = 20 and point 13 is back on row 9.
    const int row = 9 + (k - 1) % kPointRows;
    std::string index(1, '(');
    index += std::to_string(k);
    index += ')';
    con.locate(row, 4);
    const float Q = con.inputReal(cp866("Q" + index + " ="), site::kPointQ);
    con.locate(row, 34);
    const float H = con.inputReal(cp866("H" + index + " ="), site::kPointH);
    points.push_back({Q, H});
  }
  return points;
}

// The points of a pump point file, or none after a message on what is wrong with it.
std::optional<std::vector<hydraulics::FlowHead>> filePoints(console::Console& con,
                                                            std::string& source,
                                                            console::FileIdentity& identity) {
  heading(con, kPumpTitle);
  printAt(con, 3, 4, "Файл: по точке в строке, Q (л/с) и H (м) через пробел или запятую");
  con.locate(5, 4);
  // The typed name arrives in CP866 and is turned into UTF-8 for opening the file and for later
  // messages. The caller's source is set even when the file proves unusable.
  source = numbers::toUtf8(con.input(cp866("Имя файла точек насоса ->")));
  auto read = readPumpFile(source, &identity);
  if (auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&read))
    return std::move(*points);
  con.color(15, 0);
  printAt(con, 7, 4, "Файл не годится:");
  std::string why = cp866(std::get<std::string>(read));
  // Shortened after conversion, to end at column 79 at the latest.
  if (why.size() > 76) why.resize(76);
  con.locate(8, 4);
  con.print(why);
  con.endLine();
  con.color(7, 0);
  con.tone(44, 5);
  con.pause(2);
  return std::nullopt;
}

// The pump of the chart, or none; pumpFile receives the identity of the point file read, if any.
std::optional<std::pair<PumpChoice, hydraulics::PumpCurve>> askPump(
    console::Console& con, console::FileIdentity& pumpFile) {
  for (;;) {
    const int source =
        menu(con, kPumpTitle, 3, {"0 - без насоса;", "1 - ввести точки;", "2 - точки из файла."},
             "Характеристика насоса ->", 0, 2, site::kPumpSource);
    if (source == 0) return std::nullopt;
    // Made anew on each round, so nothing of a refused pump carries over. In particular, source
    // stays empty for typed points, which is how run tells that no point file was used.
    PumpChoice choice;
    if (source == 1) {
      choice.points = typePoints(con);
    } else {
      auto points = filePoints(con, choice.source, pumpFile);
      if (!points) continue;
      choice.points = std::move(*points);
    }
    // Typed points number at least 3, so only a file can bring fewer; the question is then skipped
    // and kind keeps its default.
    if (choice.points.size() >= 3) {
      const int kind = menu(con, kPumpTitle, 3, {"1 - ломаная по точкам;", "2 - парабола по МНК."},
                            "Вид кривой насоса ->", 1, 2, site::kCurveKind);
      choice.kind =
          kind == 2 ? hydraulics::PumpCurveKind::kQuadratic : hydraulics::PumpCurveKind::kPoints;
    }
    for (;;) {
      heading(con, kPumpTitle);
      choice.count = askAt(con, 3, 4, "Число одинаковых насосов (1,2,3) =", site::kPumpCount);
      if (choice.count >= 1 && choice.count <= 3) break;
      complain(con, 5, "Насосов может быть 1, 2 или 3 !");
    }
    // A single pump has nothing to be joined to, so join keeps its default.
    if (choice.count > 1) {
      const int join = menu(con, kPumpTitle, 3, {"1 - последовательно;", "2 - параллельно."},
                            "Соединение насосов ->", 1, 2, site::kPumpJoin);
      choice.join = join == 1 ? PumpJoin::kSeries : PumpJoin::kParallel;
    }
    auto made = makePumpCurve(choice);
    if (auto* pump = std::get_if<hydraulics::PumpCurve>(&made))
      return std::make_pair(std::move(choice), std::move(*pump));
    heading(con, kPumpTitle);
    // After this the loop starts over from the choice of source, not just from the points.
    complain(con, 3, "Точки насоса не годятся: две точки с одной подачей !", 1);
  }
}

}  // namespace

std::optional<std::vector<int>> parseChoice(const std::string& answer, int count) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < answer.size()) {
    const char ch = answer[i];
    if (ch == ' ' || ch == ',' || ch == '\t') {
      ++i;
      continue;
    }
    if (ch < '0' || ch > '9') return std::nullopt;
    int n = 0;
    while (i < answer.size() && answer[i] >= '0' && answer[i] <= '9') {
      n = n * 10 + (answer[i] - '0');
      // Stops a long run of digits before it can overflow: n is at most 1000 before each step, so
      // the next value is at most 10009.
      if (n > 1000) return std::nullopt;
      ++i;
    }
    if (i < answer.size() && answer[i] != ' ' && answer[i] != ',' && answer[i] != '\t')
      return std::nullopt;
    if (n < 1 || n > count) return std::nullopt;
    // A repeated number refuses the whole answer rather than being dropped: "1 1" gives
    // std::nullopt, while "2 1" gives 2, 1 in that order.
    if (std::find(out.begin(), out.end(), n) != out.end()) return std::nullopt;
    out.push_back(n);
    if (out.size() > static_cast<std::size_t>(kMostCurves)) return std::nullopt;
  }
  // Reached with nothing collected when the answer is empty or holds separators only.
  if (out.empty()) return std::nullopt;
  return out;
}

void showChart(console::Console& con, const Chart& chart) {
  // The cursor is a position among the rows kept in the first curve, counted from 1. It can differ
  // from the row number in the file, since loadPlotCurve may drop leading rows.
  const int rows = static_cast<int>(chart.curves.front().rows.size());
  int cursor = 1;
  for (;;) {
    // The screen is computed and put out whole after each key, so no trace of the previous cursor
    // position is left.
    const ChartScreen s = chartScreen(chart, cursor);
    for (int r = 1; r <= console::Screen::kRows; ++r)
      for (int c = 1; c <= console::Screen::kCols; ++c) {
        const console::Cell& cell = s.cells[r - 1][c - 1];
        con.putCell(r, c, cell.ch, cell.attr);
      }
    con.locate(s.cursorRow, s.cursorCol);
    const console::Key key = con.readKey();
    switch (key.kind) {
      case console::Key::kLeft:
        cursor = std::max(1, cursor - 1);
        break;
      case console::Key::kRight:
        cursor = std::min(rows, cursor + 1);
        break;
      case console::Key::kDown:
        // Down goes towards row 1 and Up towards the last row. Steps are held at the ends: from
        // row 3, Down gives max(1, -2) = 1.
        cursor = std::max(1, cursor - 5);
        break;
      case console::Key::kUp:
        cursor = std::min(rows, cursor + 5);
        break;
      case console::Key::kEnter:
      case console::Key::kEsc:
      case console::Key::kEnd:
        return;
      default:
        break;
    }
  }
}

// Runs the dialogue in order: curves, pump, picture, notes, chart, closing screen. The picture is
// written before the chart is shown, so it exists however long the chart stays open.
void run(console::Console& con) {
  const std::vector<std::string> files = chooseCurves(con);
  // Every input as it was opened: the picture never replaces one of them.
  std::vector<console::KeptFile> inputs;
  std::vector<PlotCurve> curves;
  for (const std::string& f : files) {
    console::FileIdentity opened;
    curves.push_back(loadPlotCurve(f, &opened));
    inputs.push_back({opened, f});
  }
  // A pump whose heads at the first curve's flow rates are lost in rounding cannot be met with
  // it: said, and another pump asked for.
  Chart chart;
  for (;;) {
    console::FileIdentity pumpFile;
    auto pump = askPump(con, pumpFile);
    if (!pump) {
      // The curves can be moved here because the loop ends; with a pump they are copied, since a
      // refused one needs them again.
      chart = makeChart(std::move(curves));
      break;
    }
    // Must come before makeChart, which takes the pump choice, and its source with it, by move.
    if (!pump->first.source.empty()) inputs.push_back({pumpFile, pump->first.source});
    chart = makeChart(curves, std::move(pump->first), std::move(pump->second));
    if (unusablePumpEnglish(chart).empty()) break;
    heading(con, kPumpTitle);
    complain(con, 3, "Точки насоса слишком далеки: его напоры при подачах кривой не вычислимы !",
             1);
    // Takes back the refused pump's file, so that inputs lists only files the final chart was made
    // from. The name is read from the chart because the choice was moved into it.
    if (!chart.pumpChoice->source.empty()) inputs.pop_back();
  }
  const std::string svg = svgNameFor(chart);
  {
    const numbers::At at(site::kSvgWrite);
    writeChartSvg(svg, chart, inputs);
  }
  // Where a curve ends early, and what that means for the pump, beside the screen.
  for (const PlotCurve& curve : chart.curves)
    if (curve.end) con.note(curveEndEnglish(curve));
  // Only the first curve is met with the pump, so an early end of the others does not bear on the
  // operating points.
  if (chart.curves.front().end) {
    if (const std::string none = noOperatingPointEnglish(chart); !none.empty()) con.note(none);
    if (const std::string beyond = beyondTheEndEnglish(chart); !beyond.empty()) con.note(beyond);
  }
  con.cls();
  con.color(7, 0);
  showChart(con, chart);
  con.color(7, 0);
  con.cls();
  printAt(con, 2, 4, "Рисунок графика записан в файл " + svg);
  const std::string operating = operatingLine(chart);
  if (!operating.empty()) printAt(con, 4, 4, operating);
}

}  // namespace curveplot
