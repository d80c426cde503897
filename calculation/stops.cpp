// The checks that stop the programs and the explanations of the stops.
#include "calculation/stops.h"

#include <cmath>
#include <string>

#include "datafiles/segment_file.h"
#include "numbers/numform.h"

namespace calculation {

namespace {

using hydraulics::ConnectionStop;

// Starts with a semicolon because it is appended to an explanation that is already a full clause.
const std::string kNothingWritten = "; nothing was written";

// A number as a person reads it in an explanation: the numeric print form without its blanks.
std::string plain(float value) {
  std::string s = numbers::numberForm(value);
  // If the form were all blanks, this would erase everything, and the next line would then work on
  // an empty string without harm.
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The messages below spell the upper limit out as 30, so a change of kLastSegment must be carried
// into them.
bool isSegmentNumber(int n) { return n >= 1 && n <= kLastSegment; }

}  // namespace

// As in the other checks here, an empty result means go on, and a Stop carries the explanation to
// show.
std::optional<Stop> segmentNumberStop(std::int16_t N) {
  if (isSegmentNumber(N)) return std::nullopt;
  return Stop{"the segment number " + std::to_string(N) +
              " is outside 1 ... 30; no file was written"};
}

std::optional<Stop> noSegmentDataStop(std::int16_t Notrez) {
  if (isSegmentNumber(Notrez)) return std::nullopt;
  return Stop{"the segment number " + std::to_string(Notrez) +
              " is outside 1 ... 30: no segment has a data file of that number" + kNothingWritten};
}

// Notr is the number read from the file and Notrez the one asked for, so this check can run only
// after the file has been loaded.
std::optional<Stop> otherSegmentStop(std::int16_t Notr, std::int16_t Notrez) {
  if (Notr == Notrez) return std::nullopt;
  return Stop{datafiles::segmentFileName(Notrez) + " holds the data of segment " +
              std::to_string(Notr) + ", not of segment " + std::to_string(Notrez) +
              " (the number in its first line)" + kNothingWritten};
}

// Tests the upper limit only; a count of 0 or below passes.
std::optional<Stop> pipeCountStop(std::int16_t Nt) {
  if (Nt <= kMostPipes) return std::nullopt;
  return Stop{"a connection has at most 4 pipes (" + std::to_string(Nt) + " typed)" +
              kNothingWritten};
}

// k serves only to name the pipe in the message; n is the number tested.
std::optional<Stop> pipeNumberStop(int k, std::int16_t n) {
  if (isSegmentNumber(n)) return std::nullopt;
  return Stop{"the segment number " + std::to_string(n) + " of pipe " + std::to_string(k) +
              " is outside 1 ... 30" + kNothingWritten};
}

// Words a stop that the connection's computation reported. The bound is used for parallel and
// diverging connections only; a converging one shows the step kept in stop.value.
Stop connectionStop(const ConnectionStop& stop, float bound) {
  switch (stop.kind) {
    case ConnectionStop::kSeriesFourPipes:
      return {"a series connection combines at most 3 pipes, 4 were given" + kNothingWritten};
    case ConnectionStop::kParallelPipe1:
    case ConnectionStop::kParallelPipe2:
    case ConnectionStop::kParallelPipe3:
      // The pipe number is the distance from the first kind plus 1, so kParallelPipe2 gives 2.
      // This needs the three kinds to stay consecutive in the enumeration, and the diverging
      // branches below rely on the same order.
      return {"the head bound Hmin = " + plain(bound) + " reaches beyond the head losses of pipe " +
              std::to_string(stop.kind - ConnectionStop::kParallelPipe1 + 1) +
              ": a grid head lies beyond its curve" + kNothingWritten};
    case ConnectionStop::kDivergingBranch1:
    case ConnectionStop::kDivergingBranch2:
    case ConnectionStop::kDivergingBranch3:
      return {"the top of the head grid Hmin = " + plain(bound) +
              " reaches beyond the required heads of branch " +
              std::to_string(stop.kind - ConnectionStop::kDivergingBranch1 + 1) + kNothingWritten};
    case ConnectionStop::kConvergingStep:
      // One kind covers two causes, told apart by the size of the step, whatever its sign. A float
      // 0.01 lies slightly below the double 0.01 and so counts as too small.
      if (std::fabs(static_cast<long double>(stop.value)) < 0.01)
        return {"the head step dH = " + plain(stop.value) +
                " is too small: the branches' available heads span less than 0.01 m a row" +
                kNothingWritten};
      // The step was large enough, so the stop is put down to the reach of branch 1.
      return {"a grid head lies beyond the available heads of branch 1" + kNothingWritten};
    case ConnectionStop::kConvergingBranch2:
    case ConnectionStop::kConvergingBranch3:
      return {"a grid head lies beyond the available heads of branch " +
              std::to_string(stop.kind == ConnectionStop::kConvergingBranch2 ? 2 : 3) +
              kNothingWritten};
  }
  // Reached only by a kind that has no case above, since every case returns.
  return {"the connection cannot be computed" + kNothingWritten};
}

std::optional<Stop> sectionNumberStop(std::int16_t m) {
  if (m >= 1 && m <= kLastSection) return std::nullopt;
  return Stop{"the section number " + std::to_string(m) + " is outside 1 ... 15" + kNothingWritten};
}

// Both limits are allowed; sectionCountStop uses this same test, so the two cannot disagree.
bool isSectionCount(int Nuch) { return Nuch >= kFewestSections && Nuch <= kMostSections; }

std::optional<Stop> sectionCountStop(std::int16_t Nuch) {
  if (isSectionCount(Nuch)) return std::nullopt;
  const std::string given = std::to_string(Nuch) + (Nuch == 1 ? " was given" : " were given");
  // The count is known to be out of range here, so one not below the minimum must be above the
  // maximum. A count of 1 reads "1 was given", and 5 reads "5 were given".
  if (Nuch < kFewestSections)
    return Stop{"a pipeline has at least 2 sections, " + given + kNothingWritten};
  return Stop{"a pipeline has at most 4 sections, " + given + kNothingWritten};
}

}  // namespace calculation
