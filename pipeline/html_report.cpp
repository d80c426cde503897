// The HTML report of a duty run.
#include "html_report.h"

#include "duty_chart.h"
#include "input_tables.h"

namespace pipeline {

namespace {

// The page's style: plain and dense for the screen; on A4 the tables keep their rows whole and a
// heading stays with what follows it.
constexpr const char* kStyle =
    R"(body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif;
  font-size: 10.5pt; color: #111; line-height: 1.35; max-width: 64em; margin: 1.5em auto;
  padding: 0 1em; }
h1 { font-size: 1.6em; margin: 0 0 0.2em; }
h2 { font-size: 1.2em; margin: 1.5em 0 0.4em; padding-bottom: 0.1em; border-bottom: 1px solid #888; }
h3 { font-size: 1.05em; margin: 1.2em 0 0.3em; }
p { margin: 0.3em 0; }
.made { color: #555; }
.summary { background: #f2f6f8; border: 1px solid #c8d6de; padding: 0.5em 0.8em; }
.warning { color: #8a1f00; }
table { border-collapse: collapse; margin: 0.3em 0 0.4em; font-size: 0.92em; }
th, td { border: 1px solid #bbb; padding: 0.15em 0.45em; vertical-align: top; }
th { background: #eef3f6; text-align: left; font-weight: 600; }
td:first-child { white-space: nowrap; }
td.n { text-align: right; white-space: nowrap; font-variant-numeric: tabular-nums; }
.wide { overflow-x: auto; }
.wide table { font-size: 0.8em; }
.wide td { white-space: nowrap; }
.wide td:last-child { white-space: normal; min-width: 14em; }
p.note { font-size: 0.92em; color: #333; }
figure { margin: 0.5em 0; }
figure svg { width: 100%; max-width: 48em; height: auto; display: block; }
figcaption { font-size: 0.92em; color: #333; }
@page { size: A4; margin: 14mm 12mm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 8.5pt; }
  h2, h3 { break-after: avoid; }
  tr, figure, .summary { break-inside: avoid; }
  table { font-size: 0.9em; }
  .wide { overflow: visible; }
  .wide table { font-size: 0.7em; }
  .wide td { white-space: normal; }
  .wide td.n { white-space: nowrap; }
  .wide td:last-child { min-width: 0; }
}
)";

// A table of more columns than the page's width holds at the body's size (a sweep's variants) is
// set smaller, and scrolls sideways on a narrow screen rather than squeezing its cells.
constexpr std::size_t kWideTable = 12;

// `heading` is the name of the heading element, such as "h2", and goes into the tags as it stands,
// as does the table's id; title, column heads, cells and notes are escaped. A table without rows
// gets no table element, yet its title and notes still appear.
void table(std::string& out, const Table& t, const char* heading) {
  out += std::string("<") + heading + ">" + htmlEscaped(t.title) + "</" + heading + ">\n";
  if (!t.rows.empty()) {
    // The limit itself still counts as normal: 12 columns are set at the body's size, 13 get the
    // wrapper. The same flag opens and closes the div, so both tests must agree.
    const bool wide = t.columns.size() > kWideTable;
    if (wide) out += "<div class=\"wide\">\n";
    out += "<table id=\"" + t.id + "\">\n<thead><tr>";
    for (const TableColumn& c : t.columns) {
      // The head is escaped before the break marks go in, or their angle brackets would be shown
      // as text. The search resumes six characters on, past the dot and the five of the mark:
      // "a.b" has its dot at 1, becomes "a.<wbr>b", and the search goes on at 7, the "b".
      std::string head = htmlEscaped(c.head());
      // A key's path as a head may break after each dot.
      if (wide)
        for (std::size_t dot = head.find('.'); dot != std::string::npos;
             dot = head.find('.', dot + 6))
          head.insert(dot + 1, "<wbr>");
      out += "<th>" + head + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& row : t.rows) {
      out += "<tr>";
      // The columns set the width, not the row: a short row is filled up with empty cells and
      // cells beyond the last column are dropped, so the grid stays even.
      for (std::size_t k = 0; k < t.columns.size(); ++k) {
        const std::string& cell = k < row.size() ? row[k] : std::string();
        // Cells of a column that is not text get the class that the style aligns right and keeps
        // on one line.
        out += t.columns[k].text ? "<td>" : "<td class=\"n\">";
        out += htmlEscaped(cell) + "</td>";
      }
      out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
    if (wide) out += "</div>\n";
  }
  // The notes stand outside the wide wrapper, so they wrap at the page's width and do not scroll
  // with the table.
  for (const std::string& n : t.notes) out += "<p class=\"note\">" + htmlEscaped(n) + "</p>\n";
}

// The duty in a few sentences.
std::string summary(const DutyRun& run) {
  std::string s;
  // This sentence is then the whole summary: power, NPSH and the count of findings are left out.
  // The early return also guards the reads of run.duty below.
  if (!run.duty) return "The pump and the pipeline do not meet: there is no operating point.";
  s = (run.pump.set.count > 1 ? "The pumps deliver " : "The pump delivers ") +
      decimals(run.duty->Q, 2) + " l/s at " + decimals(run.duty->H, 2) + " m (" +
      (run.dutyOnModel ? "on the model" : "on the pipeline's curve") + ")";
  // Power is added to the same sentence, which is why the full stop waits until after this block.
  // The division by 1000 turns watts into kilowatts, 5500 into 5.5; shaft power is named only
  // where it is known.
  if (run.pumpDuty) {
    s += ", drawing " + decimals(run.pumpDuty->hydraulicPower / 1000, 2) + " kW hydraulic";
    if (run.pumpDuty->shaftPower)
      s += " and " + decimals(*run.pumpDuty->shaftPower / 1000, 2) + " kW at the shaft";
  }
  s += ".";
  // The margin is read wherever a required NPSH is set, so whoever fills the run must set the two
  // together. With no required value the sentence ends after the available one.
  if (run.npsh)
    s += " NPSH available " + decimals(run.npsh->available, 2) + " m" +
         (run.npsh->required
              ? " against " + decimals(*run.npsh->required, 2) + " m required, a margin of " +
                    decimals(*run.npsh->margin, 2) + " m"
              : "") +
         ".";
  // The closing "(below)" belongs to the counted forms alone: none gives "No finding.", one gives
  // "1 finding (below).", three give "3 findings (below)."
  s += " " + (run.findings.empty()
                  ? std::string("No finding.")
                  : std::to_string(run.findings.size()) +
                        (run.findings.size() == 1 ? " finding" : " findings") + " (below).");
  return s;
}

}  // namespace

// Each character is looked at once and the result is never scanned again, so the ampersand of an
// entity just written is not escaped a second time: "a<b" becomes "a&lt;b". Escaping a text twice
// would show the entity itself. The bytes of a multi-byte UTF-8 character match no case and pass
// unchanged. An apostrophe passes too, so attribute values must stand in double quotes.
std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string htmlReport(const Description& description, const DutyRun& run,
                       const std::vector<Table>& tables, const Table& pipelineCurve,
                       const ReportMade& made) {
  // A project without a title is treated like no project: the name of the description's file
  // stands in. The same text serves as the window's title and the page's main heading.
  const std::string title = description.duty.project && !description.duty.project->title.empty()
                                ? description.duty.project->title
                                : "The duty point of " + made.description;
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>" + htmlEscaped(title) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n";
  out += "<body>\n<header>\n<h1>" + htmlEscaped(title) + "</h1>\n";
  out += "<p class=\"made\">Made on " + htmlEscaped(made.date) + " by pipeline " +
         htmlEscaped(made.version) + " from " + htmlEscaped(made.description) + ".</p>\n";
  if (description.duty.project)
    for (const std::string& n : description.duty.project->notes)
      out += "<p>" + htmlEscaped(n) + "</p>\n";
  out += "</header>\n<main>\n";
  // summary() returns plain text and is escaped here, once, so it must not carry markup of its
  // own.
  out += "<p class=\"summary\">" + htmlEscaped(summary(run)) + "</p>\n";
  for (const std::string& n : run.notes) out += "<p class=\"warning\">" + htmlEscaped(n) + "</p>\n";

  // The chart is markup and goes in unescaped, inside the figure that its caption closes.
  out += "<h2>The pump and the pipeline</h2>\n<figure>\n" + dutyChartSvg(run);
  out +=
      "<figcaption>The pipeline's required head over its computed rows and the pumps' head "
      "over their points' range; the operating point on the curve (filled) and on the model "
      "(ring).</figcaption>\n</figure>\n";
  // The run's tables are main sections of the page, in the order the caller gives them. Those
  // after "The inputs" are one level lower, the pipeline's curve included, so they belong under
  // that heading.
  for (const Table& t : tables) table(out, t, "h2");
  out += "<h2>The inputs</h2>\n";
  for (const Table& t : inputTables(description)) table(out, t, "h3");
  table(out, pipelineCurve, "h3");
  out += "</main>\n</body>\n</html>\n";
  return out;
}

// The page arrives as a finished string, so a fault while it is being built happens before the
// batch is touched.
void writeHtmlReport(const std::string& file, const std::string& page, console::WriteBatch& batch,
                     std::span<const console::KeptFile> kept) {
  console::writeWholeFile(file, page, batch, kept);
}

}  // namespace pipeline
