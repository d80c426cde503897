// The content, the scales and the texts of a chart.
#include "chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace curveplot {

namespace {

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) s.erase(0, s[0] == '-');
  return s;
}

std::string general(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// " + 0.05 Q" or " - 0.05 Q" after the first term.
std::string term(double v, const char* unit) {
  return std::string(v < 0 ? " - " : " + ") + general(v < 0 ? -v : v) + unit;
}

std::string range(const hydraulics::FlowRange& r) {
  return general(r.lo) + " ... " + general(r.hi);
}

}  // namespace

double curveHeadAt(const PlotCurve& curve, double Q, bool available) {
  const std::vector<CurveRow>& r = curve.rows;
  auto value = [&](const CurveRow& row) { return available ? row.Hrasp : row.Hpotr; };
  if (Q <= r.front().Q) return value(r.front());
  if (Q >= r.back().Q) return value(r.back());
  std::size_t i = 1;
  while (r[i].Q < Q) ++i;
  const CurveRow& a = r[i - 1];
  const CurveRow& b = r[i];
  return value(a) + (value(b) - value(a)) * (Q - a.Q) / (b.Q - a.Q);
}

Chart makeChart(std::vector<PlotCurve> curves, std::optional<PumpChoice> choice,
                std::optional<hydraulics::PumpCurve> pump) {
  Chart c;
  c.curves = std::move(curves);
  c.pumpChoice = std::move(choice);
  c.pump = std::move(pump);
  double qLo = c.curves.front().rows.front().Q;
  double qHi = qLo;
  double hLo = c.curves.front().rows.front().Hpotr;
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
      head(r.Hpotr);
      if (curve.hasHrasp) head(r.Hrasp);
    }
  if (c.pump) {
    const hydraulics::FlowRange d = c.pump->domain();
    flow(d.lo);
    flow(d.hi);
    head(c.pump->headAt(d.lo));
    head(c.pump->headAt(d.hi));
    for (const hydraulics::FlowHead& p : c.pump->points()) head(p.H);
    const hydraulics::Quadratic& q = c.pump->quadratic();
    if (c.pump->kind() == hydraulics::PumpCurveKind::kQuadratic && q.c != 0) {
      const double vertex = -q.b / (2 * q.c);
      if (vertex > d.lo && vertex < d.hi) head(c.pump->headAt(vertex));
    }
    c.operating = hydraulics::operatingPoints(*c.pump, c.curves.front().requiredHead());
  }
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
    double Hmax = 1;
    for (const hydraulics::FlowHead& pt : p.points()) Hmax = std::max(Hmax, std::abs(pt.H));
    s += "H = " + general(q.a);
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
  if (const auto* points = std::get_if<std::vector<hydraulics::FlowHead>>(&*chart.operating))
    for (const hydraulics::FlowHead& p : *points)
      out.push_back("Q = " + fixed(p.Q, 3) + " л/с, H = " + fixed(p.H, 2) + " м");
  return out;
}

std::string operatingLine(const Chart& chart) {
  if (!chart.operating) return "";
  if (const auto* no = std::get_if<hydraulics::NoOperatingPoint>(&*chart.operating)) {
    const std::string name = chart.curves.front().name();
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
  const std::string name = chart.curves.front().name();
  switch (no->reason) {
    case hydraulics::NoCrossingReason::kPumpAbove:
      return "no operating point: the pump curve lies above the required-head curve of " + name +
             " over the whole common flow range " + range(no->overlap) +
             " l/s (the operating point lies beyond the curve's last row)";
    case hydraulics::NoCrossingReason::kPumpBelow:
      return "no operating point: the pump curve lies below the required-head curve of " + name +
             " over the whole common flow range " + range(no->overlap) +
             " l/s (a static head above the pump's shut-off head, for example)";
    case hydraulics::NoCrossingReason::kPumpFlowsBelowCurve:
      return "no operating point: the pump's flow rates " + range(no->pump) +
             " l/s end below the flow rates of " + name + ", " + range(no->pipeline) + " l/s";
    case hydraulics::NoCrossingReason::kPumpFlowsAboveCurve:
      return "no operating point: the pump's flow rates " + range(no->pump) +
             " l/s start above the flow rates of " + name + ", " + range(no->pipeline) + " l/s";
    case hydraulics::NoCrossingReason::kBadRequiredHeadCurve:
      break;
  }
  return "no operating point: the required-head curve of " + name + " is not usable";
}

}  // namespace curveplot
