// The titles of the connection types and the explanations of the connections' stops.
#include "joincurve/connection_texts.h"

#include <cmath>

#include "numbers/cp866.h"
#include "numbers/numform.h"

namespace joincurve {

namespace {

using hydraulics::ConnectionStop;

// A number as a person reads it in an explanation: the numeric print form without its blanks.
std::string plain(float value) {
  // The form can carry a blank before the number and after it, and both ends are trimmed. A text
  // of blanks alone becomes empty without an error: the first erase removes everything, and npos +
  // 1 wraps to 0 in the second.
  std::string s = numbers::numberForm(value);
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

}  // namespace

// Several letters P in these literals are Latin and not Cyrillic, and they have other byte values
// in code page 866, so retyping a title changes what is shown.
std::string connectionTitle(std::int16_t Tsoed) {
  switch (Tsoed) {
    case 0:
    case 1:
      return numbers::cp866("ПОСЛЕДОВАТЕЛЬНОЕ СОЕДИНЕНИЕ ИЛИ ОДНА ТPУБА");
    case 2:
      return numbers::cp866("ПАPАЛЛЕЛЬНОЕ СОЕДИНЕНИЕ");
    case 3:
      return numbers::cp866("PАЗВЕТВЛЕННОЕ PАСХОДЯЩЕЕСЯ");
    case 4:
      return numbers::cp866("PАЗВЕТВЛЕННОЕ СХОДЯЩЕЕСЯ СОЕДИНЕНИЕ");
  }
  return "";
}

// The bound enters only the parallel and diverging texts; the converging step reads the value that
// the stop itself carries.
std::string whyStopped(const ConnectionStop& stop, float bound) {
  const std::string none = "; nothing was written";
  switch (stop.kind) {
    case ConnectionStop::kSeriesFourPipes:
      return "a series connection combines at most 3 pipes, 4 were given" + none;
    case ConnectionStop::kParallelPipe1:
    case ConnectionStop::kParallelPipe2:
    case ConnectionStop::kParallelPipe3:
      // The pipe number comes from the distance between enumerators, so the three kinds must stay
      // consecutive and in order: kParallelPipe3 gives 2 + 1 = 3.
      return "the head bound Hmin = " + plain(bound) + " reaches beyond the head losses of pipe " +
             std::to_string(stop.kind - ConnectionStop::kParallelPipe1 + 1) +
             ": a grid head lies beyond its curve" + none;
    case ConnectionStop::kDivergingBranch1:
    case ConnectionStop::kDivergingBranch2:
    case ConnectionStop::kDivergingBranch3:
      return "the top of the head grid Hmin = " + plain(bound) +
             " reaches beyond the required heads of branch " +
             std::to_string(stop.kind - ConnectionStop::kDivergingBranch1 + 1) + none;
    case ConnectionStop::kConvergingStep:
      // One kind covers two causes, told apart by the size of the step: 0.0099 is reported as too
      // small, while -5.0001 means that the grid left the curve of branch 1.
      if (std::fabs(static_cast<long double>(stop.value)) < 0.01)
        return "the head step dH = " + plain(stop.value) +
               " is too small: the branches' available heads span less than 0.01 m a row" + none;
      return "a grid head lies beyond the available heads of branch 1" + none;
    case ConnectionStop::kConvergingBranch2:
    case ConnectionStop::kConvergingBranch3:
      return "a grid head lies beyond the available heads of branch " +
             std::to_string(stop.kind == ConnectionStop::kConvergingBranch2 ? 2 : 3) + none;
  }
  return "the connection cannot be computed" + none;
}

}  // namespace joincurve
