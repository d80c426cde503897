// The content, the scales and the texts of a chart.
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace curveplot {

namespace {

// Drops the sign of a result that rounds to zero: -0.0004 with 3 decimals prints as "-0.000",
// which holds nothing but '-', '0' and '.', so erase removes one character and leaves "0.000". For
// a positive zero the erase count is 0.
std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) s.erase(0, s[0] == '-');
  return s;
}

// Four significant digits without trailing zeros, so 8.5 stays "8.5". From 10000 up, %g turns to
// exponent form: 123456 gives "1.235e+05".
std::string general(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// " + 0.05 Q" or " - 0.05 Q" after the first term.
std::string term(double v, const char* unit) {
  // The sign becomes the operator and only the magnitude is printed; otherwise -0.25 would read "
  // + -0.25 Q²".
  return std::string(v < 0 ? " - " : " + ") + general(v < 0 ? -v : v) + unit;
}

std::string range(const hydraulics::FlowRange& r) {
  return general(r.lo) + " ... " + general(r.hi);
}

// The curve of the first file that the pump is met on, in words.
std::string meetingCurveEnglish(const PlotCurve& curve) {
  return std::string(curve.hasHpotr ? "the required-head curve of "
                                    : "the available-head curve of ") +
         curve.name();
}

// The sections that a pipeline's rows beyond can lie beyond, by its section count.
std::string laterSectionsRussian(int sections) {
  if (sections <= 2) return "участка 2";
  if (sections == 3) return "участка 2 или 3";
  return "участка 2, 3 или 4";
}

// Whether the pump's crossing with the first curve would lie beyond the curve's end: the pump
// reaches past it, and there is no crossing on the computed rows because the pump lies above them
// (or starts beyond them).
bool crossingBeyondTheEnd(const Chart& chart, const hydraulics::NoOperatingPoint& no) {
  const PlotCurve& first = chart.curves.front();
  // A true result also tells the callers that first.end is set: operatingLine and
  // noOperatingPointEnglish then read lastQ without a check of their own.
  if (!first.end || !chart.pump) return false;
  // A pump whose flow rates start past the curve needs no check of its reach. One that lies above
  // must reach past lastQ: with a curve ending at 8 l/s, a pump up to 12 counts, but one up to 7
  // does not, as its own points run out first.
  if (no.reason == hydraulics::NoCrossingReason::kPumpFlowsAboveCurve) return true;
  return no.reason == hydraulics::NoCrossingReason::kPumpAbove &&
         chart.pump->domain().hi > first.end->lastQ;
}

}  // namespace

// Each curve is compared with all the others, so both of two equal names turn into their files,
// not just the later one. k must be a valid index.
std::string legendName(const Chart& chart, std::size_t k) {
  const PlotCurve& curve = chart.curves[k];
  for (std::size_t j = 0; j < chart.curves.size(); ++j)
    if (j != k && chart.curves[j].name() == curve.name()) return curve.file;
  return curve.name();
}

std::string curveEndShort(const PlotCurve& curve) {
  if (!curve.end) return "";
  return "до " + general(curve.end->lastQ) + " л/с";
}

namespace {

// "строки 18 ... 21 (8.5 ... 10 л/с) за концом кривой участка 2", the flow rates only when asked.
std::string rowsBeyondRussian(const CurveEnd& e, bool withFlows) {
  std::string s = e.firstBeyond == e.fileRows ? "строка " + std::to_string(e.firstBeyond)
                                              : "строки " + std::to_string(e.firstBeyond) +
                                                    " ... " + std::to_string(e.fileRows);
  if (withFlows)
    s += " (" +
         (e.beyondLo == e.beyondHi ? general(e.beyondLo)
                                   : general(e.beyondLo) + " ... " + general(e.beyondHi)) +
         " л/с)";
  return s + " за концом кривой " + laterSectionsRussian(e.sections);
}

}  // namespace

std::string curveEndText(const PlotCurve& curve) {
  if (!curve.end) return "";
  return "вычислена до Q = " + general(curve.end->lastQ) + " л/с; " +
         rowsBeyondRussian(*curve.end, true);
}

std::string curveEndLine(const Chart& chart) {
  const PlotCurve& first = chart.curves.front();
  if (!first.end) return "";
  return "Кривая " + legendName(chart, 0) + " " + curveEndShort(first) + ": " +
         rowsBeyondRussian(*first.end, false);
}

double curveHeadAt(const PlotCurve& curve, double Q, bool available) {
  const std::vector<CurveRow>& r = curve.rows;
  auto value = [&](const CurveRow& row) { return available ? row.Hrasp : row.Hpotr; };
  if (Q <= r.front().Q) return value(r.front());
  if (Q >= r.back().Q) return value(r.back());
  // Past both returns Q lies strictly between the first and the last flow rate, so the loop stops
  // at the last row at the latest. It leaves a.Q < Q <= b.Q, which keeps the divisor above zero
  // even where two rows share a flow rate.
  std::size_t i = 1;
  while (r[i].Q < Q) ++i;
  const CurveRow& a = r[i - 1];
  const CurveRow& b = r[i];
  // Between rows (0, 20) and (2, 24), Q 0.5 gives 20 + 4 · 0.5 / 2 = 21.
  return value(a) + (value(b) - value(a)) * (Q - a.Q) / (b.Q - a.Q);
}

Chart makeChart(std::vector<PlotCurve> curves, std::optional<PumpChoice> choice,
                std::optional<hydraulics::PumpCurve> pump) {
  Chart c;
  c.curves = std::move(curves);
  c.pumpChoice = std::move(choice);
  c.pump = std::move(pump);
  // The parameters have been moved from, so everything below reads the chart's own members. At
  // least one curve with at least one row is needed here.
  const PlotCurve& first = c.curves.front();
  double qLo = first.rows.front().Q;
  double qHi = qLo;
  double hLo = first.meetingHeadOf(first.rows.front());
  double hHi = hLo;
  auto flow = [&](double q) {
    qLo = std::min(qLo, q);
    qHi = std::max(qHi, q);
  };
  auto head = [&](double h) {
    hLo = std::min(hLo, h);
    hHi = std::max(hHi, h);
  };
  for (const PlotCurve& curve : c.curves)
    for (const CurveRow& r : curve.rows) {
      flow(r.Q);
      // A column that the curve does not hold may still carry zeros in its rows; counting them
      // would pull the head axis down to 0 m.
      if (curve.hasHpotr) head(r.Hpotr);
      if (curve.hasHrasp) head(r.Hrasp);
    }
  if (c.pump) {
    const hydraulics::FlowRange d = c.pump->domain();
    flow(d.lo);
    flow(d.hi);
    head(c.pump->headAt(d.lo));
    head(c.pump->headAt(d.hi));
    // The given points need not lie on a fitted curve, so their heads widen the scale separately.
    for (const hydraulics::FlowHead& p : c.pump->points()) head(p.H);
    const hydraulics::Quadratic& q = c.pump->quadratic();
    // A parabola can go beyond the heads at both ends of its domain. Its extreme lies where b +
    // 2cQ = 0: b = 2 and c = -0.25 give Q = 4, which counts on a domain 0 ... 12. With c = 0 there
    // is no vertex and the division would fail.
    if (c.pump->kind() == hydraulics::PumpCurveKind::kQuadratic && q.c != 0) {
      const double vertex = -q.b / (2 * q.c);
      if (vertex > d.lo && vertex < d.hi) head(c.pump->headAt(vertex));
    }
    // Sought against the first curve alone, which is why the texts about crossings name only that
    // one. Without a pump the member stays empty, and those texts test for it.
    c.operating = hydraulics::operatingPoints(*c.pump, c.curves.front().meetingHead());
  }
  // The scales come last, because each flow and head call above may still widen the ranges.
  c.flow = axisScale(qLo, qHi, kFlowTicks);
  c.head = axisScale(hLo, hHi, kHeadTicks);
  return c;
}

std::string pumpText(const Chart& chart) {
  if (!chart.pump || !chart.pumpChoice) return "";
  const hydraulics::PumpCurve& p = *chart.pump;
  std::string s = "Насос: ";
  if (p.kind() == hydraulics::PumpCurveKind::kQuadratic) {
    // A term that adds less than 1e-9 of the largest head over the domain is rounding: left out.
    const hydraulics::Quadratic& q = p.quadratic();
    const double Qmax = std::max(std::abs(p.domain().lo), std::abs(p.domain().hi));
    // Starts at 1 so that the limit below stays above zero even when all the heads are 0.
    double Hmax = 1;
    for (const hydraulics::FlowHead& pt : p.points()) Hmax = std::max(Hmax, std::abs(pt.H));
    s += "H = " + general(q.a);
    // Each term is weighed at its largest, at Qmax: with Hmax 70 and Qmax 12 the limit is 7e-8, so
    // a b of magnitude below about 5.8e-9 is left out.
    if (std::abs(q.b) * Qmax >= 1e-9 * Hmax) s += term(q.b, " Q");
    if (std::abs(q.c) * Qmax * Qmax >= 1e-9 * Hmax) s += term(q.c, " Q²");
    s += ", R² = " + fixed(p.rSquared(), 4);
  } else {
    s += "по " + std::to_string(chart.pumpChoice->points.size()) + " точкам";
  }
  const PumpChoice& c = *chart.pumpChoice;
  if (c.count > 1 && c.join == PumpJoin::kSeries)
    s += ", " + std::to_string(c.count) + " последовательно";
  if (c.count > 1 && c.join == PumpJoin::kParallel)
    s += ", " + std::to_string(c.count) + " параллельно";
  return s;
}

std::vector<std::string> operatingPointTexts(const Chart& chart) {
  std::vector<std::string> out;
  if (!chart.operating) return out;
  // The variant holds either the points or the reason there are none; for a reason get_if gives
  // null and the list stays empty.
  if (const auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&*chart.operating))
    for (const hydraulics::FlowHead& p : *points)
      out.push_back("Q = " + fixed(p.Q, 3) + " л/с, H = " + fixed(p.H, 2) + " м");
  return out;
}

std::string operatingLine(const Chart& chart) {
  if (!chart.operating) return "";
  if (const auto* no = std::get_if<hydraulics::NoOperatingPoint>(&*chart.operating)) {
    const std::string name = legendName(chart, 0);
    // Must come before the switch: kPumpAbove and kPumpFlowsAboveCurve have texts there too, and
    // those would say that the curves do not cross although this one was only computed up to
    // lastQ.
    if (crossingBeyondTheEnd(chart, *no))
      return "Нет рабочей точки в вычисленной части: кривая " + name + " вычислена до " +
             general(chart.curves.front().end->lastQ) + " л/с";
    switch (no->reason) {
      case hydraulics::NoCrossingReason::kPumpAbove:
        return "Нет пересечения: кривая насоса выше кривой " + name + " при Q " +
               range(no->overlap) + " л/с";
      case hydraulics::NoCrossingReason::kPumpBelow:
        return "Нет пересечения: кривая насоса ниже кривой " + name + " при Q " +
               range(no->overlap) + " л/с";
      case hydraulics::NoCrossingReason::kPumpFlowsBelowCurve:
        return "Нет пересечения: подачи насоса до " + general(no->pump.hi) + " л/с, кривая " +
               name + " с " + general(no->pipeline.lo) + " л/с";
      case hydraulics::NoCrossingReason::kPumpFlowsAboveCurve:
        return "Нет пересечения: подачи насоса от " + general(no->pump.lo) + " л/с, кривая " +
               name + " до " + general(no->pipeline.hi) + " л/с";
      case hydraulics::NoCrossingReason::kHeadsNotComputable:
        return "Нет рабочей точки: напоры насоса при Q " + range(no->overlap) +
               " л/с не вычислимы, его точки слишком далеки";
      // Leaves for the text after the switch. Without a default, a compiler that warns about
      // unhandled enumerators can point out a new reason.
      case hydraulics::NoCrossingReason::kBadRequiredHeadCurve:
        break;
    }
    return "Нет пересечения: кривая " + name + " непригодна";
  }
  const std::vector<std::string> texts = operatingPointTexts(chart);
  if (texts.size() == 1) return "Рабочая точка: " + texts.front();
  std::string s = "Рабочие точки:";
  for (std::size_t i = 0; i < texts.size(); ++i) s += (i == 0 ? " " : "; ") + texts[i];
  return s;
}

std::string noOperatingPointEnglish(const Chart& chart) {
  if (!chart.operating) return "";
  const auto* no = std::get_if<hydraulics::NoOperatingPoint>(&*chart.operating);
  if (no == nullptr) return "";
  const PlotCurve& first = chart.curves.front();
  const std::string name = first.name();
  const std::string curve = meetingCurveEnglish(first);
  if (crossingBeyondTheEnd(chart, *no)) {
    const std::string head = "no operating point within the computed range (the curve ends at " +
                             general(first.end->lastQ) + " l/s): ";
    if (no->reason == hydraulics::NoCrossingReason::kPumpFlowsAboveCurve)
      return head + "the pump's flow rates " + range(no->pump) + " l/s start beyond the end of " +
             curve;
    return head + "the pump curve lies above " + curve + " over " + range(no->overlap) +
           " l/s, so that the crossing would lie beyond the curve's end";
  }
  switch (no->reason) {
    // The bracket tells which of the two ends first: with a common range up to 6 l/s and a
    // pipeline up to 10, the pump's points ran out; with both ending at 10, the curve did.
    case hydraulics::NoCrossingReason::kPumpAbove:
      return "no operating point: the pump curve lies above " + curve +
             " over the whole common flow range " + range(no->overlap) + " l/s (" +
             (no->overlap.hi < no->pipeline.hi
                  ? "the pump's points end before the crossing"
                  : "the operating point lies beyond the curve's last row") +
             ")";
    case hydraulics::NoCrossingReason::kPumpBelow:
      return "no operating point: the pump curve lies below " + curve +
             " over the whole common flow range " + range(no->overlap) +
             " l/s (a static head above the pump's shut-off head, for example)";
    case hydraulics::NoCrossingReason::kPumpFlowsBelowCurve:
      return "no operating point: the pump's flow rates " + range(no->pump) +
             " l/s end below the flow rates of " + name + ", " + range(no->pipeline) + " l/s";
    case hydraulics::NoCrossingReason::kPumpFlowsAboveCurve:
      return "no operating point: the pump's flow rates " + range(no->pump) +
             " l/s start above the flow rates of " + name + ", " + range(no->pipeline) + " l/s";
    // unusablePumpEnglish tests for this same reason again, so its text is never empty here.
    case hydraulics::NoCrossingReason::kHeadsNotComputable:
      return unusablePumpEnglish(chart);
    case hydraulics::NoCrossingReason::kBadRequiredHeadCurve:
      break;
  }
  return "no operating point: " + curve + " is not usable";
}

std::string unusablePumpEnglish(const Chart& chart) {
  if (!chart.operating) return "";
  const auto* no = std::get_if<hydraulics::NoOperatingPoint>(&*chart.operating);
  if (no == nullptr || no->reason != hydraulics::NoCrossingReason::kHeadsNotComputable) return "";
  return "the pump's points lie so far apart (flow rates " + range(no->pump) +
         " l/s) that its heads over " + range(no->overlap) + " l/s, where it meets " +
         meetingCurveEnglish(chart.curves.front()) +
         ", are lost in rounding: no operating point can be found; give the maker's points of the "
         "range the pump works in";
}

std::string beyondTheEndEnglish(const Chart& chart) {
  if (!chart.operating || !chart.pump) return "";
  // A NoOperatingPoint is left to noOperatingPointEnglish, so at most one of the two functions
  // gives a text for a chart.
  if (!std::holds_alternative<std::vector<hydraulics::FlowHead>>(*chart.operating)) return "";
  const PlotCurve& first = chart.curves.front();
  if (!first.end || !(chart.pump->domain().hi > first.end->lastQ)) return "";
  const CurveRow& last = first.rows.back();
  // Compared at the last computed row: a pump at 45 m over a curve at 40 m is still above it, so
  // the two may meet again further on. The negated form also returns "" when a head is NaN.
  if (!(chart.pump->headAt(last.Q) > first.meetingHeadOf(last))) return "";
  return "the pump lies above the curve of " + first.name() + " where the curve ends (" +
         general(last.Q) + " l/s): a further operating point may lie beyond the computed range";
}

}  // namespace curveplot
