// The script mode of curveplot.
#include "script_mode.h"

#include <cstdio>

#include "chart.h"
#include "curveplot/curveplot.h"
#include "ending/explanation.h"
#include "sites.h"
#include "svg_chart.h"
#include "svg_title.h"

namespace curveplot {

namespace {

constexpr char kProgram[] = "curveplot";

// Both wantsScript and the title check of parseScriptArgs rely on this list, so a new option
// belongs here as well as in the parser. --no-wait is left out because it does not select the
// script mode on its own.
bool isScriptOption(const std::string& a) {
  return a == "--pump" || a == "--svg" || a == "--fit" || a == "--series" || a == "--parallel" ||
         a == "--title" || a == "--required-only";
}

// The status set here is the same 2 that runScript returns after printing the line.
std::string faultLine(const numbers::Fault& fault, const std::string& folder) {
  ending::Ending ending;
  ending.kind = ending::Ending::kFatal;
  ending.status = 2;
  ending.fault = fault;
  return ending::explanationLine(kProgram, ending, folder, programInfo().hint);
}

}  // namespace

bool wantsScript(const std::vector<std::string>& args) {
  // One match anywhere is enough. An empty argument, or an unknown one starting with '-', does not
  // select the script mode by itself.
  for (const std::string& a : args)
    if (isScriptOption(a) || (!a.empty() && a[0] != '-')) return true;
  return false;
}

// The first error found ends the parsing. Rules that depend on the whole command line are checked
// after the loop, so --fit may stand before --pump.
std::variant<ScriptArgs, std::string> parseScriptArgs(const std::vector<std::string>& args) {
  ScriptArgs s;
  bool counted = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Checking for a following argument here, once for all five options, is what keeps each
    // args[++i] below within the vector.
    const bool takesValue =
        a == "--pump" || a == "--svg" || a == "--series" || a == "--parallel" || a == "--title";
    if (takesValue && i + 1 >= args.size()) return a + " needs a value";
    if (a == "--pump") {
      s.pump = args[++i];
    } else if (a == "--svg") {
      s.svg = args[++i];
    } else if (a == "--fit") {
      s.fit = true;
    } else if (a == "--title") {
      const std::string& text = args[++i];
      // Only an exact option name is refused, so a title that merely begins with a dash passes.
      if (isScriptOption(text) || text == "--no-wait")
        return "--title needs a value, not the option '" + text + "'";
      if (const auto why = unusableTitle(text)) return "--title: " + *why;
      s.title = text;
    } else if (a == "--required-only") {
      s.requiredOnly = true;
    } else if (a == "--series" || a == "--parallel") {
      const std::string& n = args[++i];
      if (n != "2" && n != "3") return a + " needs 2 or 3, not '" + n + "'";
      // The flag is set by either option, so a second --series is refused as well as a mix of the
      // two.
      if (counted) return "--series and --parallel exclude each other";
      counted = true;
      // The text is exactly "2" or "3" at this point, so subtracting '0' yields the number: '3' -
      // '0' is 3.
      s.count = n[0] - '0';
      s.join = a == "--series" ? PumpJoin::kSeries : PumpJoin::kParallel;
    } else if (a == "--no-wait") {
      // The script mode never waits.
    } else if (!a.empty() && a[0] == '-') {
      return "unknown argument '" + a + "'";
    } else {
      s.curves.push_back(a);
    }
  }
  if (s.curves.empty()) return "no curve file given";
  if (s.curves.size() > static_cast<std::size_t>(kMostCurves))
    return "at most 4 curve files, " + std::to_string(s.curves.size()) + " were given";
  if (s.pump.empty() && (s.fit || counted))
    return std::string(s.fit ? "--fit" : "--series or --parallel") + " needs --pump FILE";
  return s;
}

int runScript(const ScriptArgs& args, std::ostream& out, std::ostream& err,
              const std::string& folder) {
  // All names are checked before the first curve is loaded.
  for (const std::string& f : args.curves)
    if (const auto why = notACurveFile(f)) {
      err << kProgram << ": " << *why << "\n";
      return 2;
    }
  // Every input as it was opened: the picture never replaces one of them.
  std::vector<console::KeptFile> inputs;
  std::vector<PlotCurve> curves;
  try {
    for (const std::string& f : args.curves) {
      // The identity comes from the same opening that reads the rows, so it describes the file
      // really read even if the name later leads elsewhere.
      console::FileIdentity opened;
      curves.push_back(loadPlotCurve(f, &opened));
      inputs.push_back({opened, f});
    }
  } catch (const numbers::Fault& fault) {
    err << faultLine(fault, folder) << "\n";
    return 2;
  }
  // This must come before makeChart, so that the available heads do not enter the head scale. A
  // returned index names the curve without a required head.
  if (args.requiredOnly)
    if (const auto k = leaveOutAvailableHeads(curves)) {
      err << kProgram << ": " << requiredHeadMissingEnglish(curves[*k]) << "\n";
      return 2;
    }
  // Both stay empty without --pump, and the chart then holds curves only.
  std::optional<PumpChoice> choice;
  std::optional<hydraulics::PumpCurve> pump;
  if (!args.pump.empty()) {
    console::FileIdentity opened;
    auto points = readPumpFile(args.pump, &opened);
    if (const auto* why = std::get_if<std::string>(&points)) {
      err << kProgram << ": " << *why << "\n";
      return 2;
    }
    inputs.push_back({opened, args.pump});
    PumpChoice c;
    c.points = std::get<std::vector<hydraulics::FlowHead>>(std::move(points));
    c.kind = args.fit ? hydraulics::PumpCurveKind::kQuadratic : hydraulics::PumpCurveKind::kPoints;
    c.count = args.count;
    c.join = args.join;
    c.source = args.pump;
    // The choice is passed by const reference and is still whole when it is moved into the
    // optional below.
    auto made = makePumpCurve(c);
    if (const auto* why = std::get_if<std::string>(&made)) {
      err << kProgram << ": " << args.pump << ": " << *why << "\n";
      return 2;
    }
    pump = std::get<hydraulics::PumpCurve>(std::move(made));
    choice = std::move(c);
  }
  // The curves, the choice and the pump are moved away here; everything after this line must read
  // them from the chart.
  const Chart chart = makeChart(std::move(curves), std::move(choice), std::move(pump));
  // The check needs the finished chart but precedes the writing, so a refused pump leaves no
  // picture.
  if (const std::string why = unusablePumpEnglish(chart); !why.empty()) {
    err << kProgram << ": " << args.pump << ": " << why << "\n";
    return 2;
  }
  // svgNameFor takes the front curve, which exists because parseScriptArgs refuses an empty list.
  const std::string svg = args.svg.empty() ? svgNameFor(chart) : args.svg;
  try {
    // The mark must be alive during the call: a coordinate overflow raised in num takes its
    // location from the current mark, here 5020.
    const numbers::At at(site::kSvgWrite);
    writeChartSvg(svg, chart, inputs, SvgOptions{args.title, args.requiredOnly});
  } catch (const numbers::Fault& fault) {
    err << faultLine(fault, folder) << "\n";
    return 2;
  }
  for (const PlotCurve& curve : chart.curves)
    if (curve.end) err << kProgram << ": " << curveEndEnglish(curve) << "\n";
  if (chart.operating) {
    // The pointer is null when the result is not a list of points; the else branch then explains
    // why on err.
    if (const auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&*chart.operating)) {
      for (const hydraulics::FlowHead& p : *points) {
        char line[96];
        std::snprintf(line, sizeof line, "%.4f l/s %.4f m\n", p.Q, p.H);
        out << line;
      }
      // Points were found, yet there may be something to say about the part beyond a curve's end.
      // It goes to err, so that out carries nothing but point lines.
      if (const std::string beyond = beyondTheEndEnglish(chart); !beyond.empty())
        err << kProgram << ": " << beyond << "\n";
    } else {
      err << kProgram << ": " << noOperatingPointEnglish(chart) << "\n";
    }
  }
  out.flush();
  return 0;
}

}  // namespace curveplot
