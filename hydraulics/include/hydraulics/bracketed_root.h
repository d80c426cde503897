// The one-dimensional solve behind the state of a pipeline and its operating point: the zero of a
// function that changes sign over a bracket, found by Brent's method (inverse quadratic and secant
// steps where they stay well inside the bracket, bisection where they do not), so that it never
// leaves the bracket and never needs more steps than bisection would by more than a small factor.
// A first estimate, where one is known, narrows the bracket before the search. Pure arithmetic on
// doubles; the function is called as often as the search needs and must give the same value for
// the same argument.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace hydraulics {

// A bracket [lo, hi] (lo < hi) with the function's values at its ends, of opposite signs or one of
// them zero.
struct Bracket {
  double lo = 0, flo = 0;
  double hi = 0, fhi = 0;
};

// When the search stops: once |f(x)| <= fTol, or once the bracket is no wider than xTol.
struct RootTolerance {
  double xTol = 0;
  double fTol = 0;
};

struct Root {
  double x = 0;            // the point found: of the final bracket's ends, the one of smaller |f|
  double fx = 0;           // the function there
  double width = 0;        // the width of the final bracket
  int evaluations = 0;     // calls of the function, those of the narrowing included
  bool converged = false;  // stopped by a tolerance, not by the limit of evaluations
};

// The most calls of the function one search makes: far more than bisection needs to halve a
// bracket down to the resolution of a double.
inline constexpr int kMostRootEvaluations = 200;

// Narrows the bracket around an estimate: evaluates f there and keeps the half that holds the
// sign change, then steps from the estimate towards the other end by `step`, four times as far
// each time, until the sign changes or the end is reached. An estimate outside the bracket's
// interior, or a step of 0 or below, leaves the bracket as it is. Counts its calls in `calls`.
template <typename F>
Bracket narrowBracket(F&& f, Bracket b, double estimate, double step, int& calls) {
  if (!(estimate > b.lo && estimate < b.hi) || !(step > 0)) return b;
  const double fe = f(estimate);
  ++calls;
  if (fe == 0) return {estimate, fe, estimate, fe};
  const bool rootAbove = (fe < 0) == (b.flo < 0 || (b.flo == 0 && b.fhi > 0));
  if (rootAbove) {
    b.lo = estimate;
    b.flo = fe;
    for (double x = estimate + step; x < b.hi; step *= 4, x = b.lo + step) {
      const double fx = f(x);
      ++calls;
      if ((fx < 0) != (fe < 0) || fx == 0) {
        b.hi = x;
        b.fhi = fx;
        break;
      }
      b.lo = x;
      b.flo = fx;
    }
  } else {
    b.hi = estimate;
    b.fhi = fe;
    for (double x = estimate - step; x > b.lo; step *= 4, x = b.hi - step) {
      const double fx = f(x);
      ++calls;
      if ((fx < 0) != (fe < 0) || fx == 0) {
        b.lo = x;
        b.flo = fx;
        break;
      }
      b.hi = x;
      b.fhi = fx;
    }
  }
  return b;
}

// The zero of f in the bracket, by Brent's method. The bracket's ends must have values of
// opposite signs or one of them zero (else the end of smaller |f| comes back, not converged).
template <typename F>
Root findRoot(F&& f, const Bracket& bracket, const RootTolerance& tol, int calls = 0) {
  double a = bracket.lo, fa = bracket.flo, b = bracket.hi, fb = bracket.fhi;
  Root r;
  r.evaluations = calls;
  const auto finish = [&](double x, double fx, double width, bool converged) {
    r.x = x;
    r.fx = fx;
    r.width = width;
    r.converged = converged;
    return r;
  };
  if (fa == 0) return finish(a, fa, 0, true);
  if (fb == 0) return finish(b, fb, 0, true);
  if ((fa < 0) == (fb < 0))
    return std::abs(fa) <= std::abs(fb) ? finish(a, fa, b - a, false) : finish(b, fb, b - a, false);
  double c = a, fc = fa, d = b - a, e = d;
  constexpr double eps = std::numeric_limits<double>::epsilon();
  for (;;) {
    if ((fb < 0) == (fc < 0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::abs(fc) < std::abs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 2 * eps * std::abs(b) + 0.5 * tol.xTol;
    const double xm = 0.5 * (c - b);
    if (fb == 0 || std::abs(fb) <= tol.fTol || std::abs(xm) <= tol1)
      return finish(b, fb, std::abs(c - b), true);
    if (r.evaluations >= kMostRootEvaluations) return finish(b, fb, std::abs(c - b), false);
    if (std::abs(e) >= tol1 && std::abs(fa) > std::abs(fb)) {
      const double s = fb / fa;
      double p, q;
      if (a == c) {
        p = 2 * xm * s;
        q = 1 - s;
      } else {
        const double qa = fa / fc, rb = fb / fc;
        p = s * (2 * xm * qa * (qa - rb) - (b - a) * (rb - 1));
        q = (qa - 1) * (rb - 1) * (s - 1);
      }
      if (p > 0) q = -q;
      p = std::abs(p);
      if (2 * p < std::min(3 * xm * q - std::abs(tol1 * q), std::abs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    b += std::abs(d) > tol1 ? d : std::copysign(tol1, xm);
    fb = f(b);
    ++r.evaluations;
  }
}

}  // namespace hydraulics
