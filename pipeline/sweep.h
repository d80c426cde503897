// The variants of a description that varies (pipeline --vary), every one computed in memory, with
// no data file written, through the functions of the single run: its segments and pump read as the
// description reads them with the variant's values put in, the largest flow rates of "auto"
// chosen, the calculation's curves kept as its files keep them (so that the pump is met on the rows
// HPTSUM.BAS would hold), the duty point on the model, the state back through the branches and the
// pump's side (runDutyOn), the requirements checked (requirements.h). A variant run alone, as its
// own description, gives the same numbers.
//
// What does not change from one variant to the next is made once: the pump for each combination of
// its values, and, in each worker, each segment's data for each combination of the values that
// vary it and its curve for each largest flow rate it is computed with. The variants
// run on `jobs` threads, each taking the next variant not yet taken; a variant's arithmetic does
// not depend on another's, so the rows are the same whatever the number of jobs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "description.h"
#include "duty_pump.h"
#include "duty_run.h"
#include "hydraulics/network.h"
#include "hydraulics/pump.h"
#include "requirements.h"

namespace pipeline {

// The variants that a description gives: the product of its keys' value counts, or none where it
// exceeds what 64 bits count.
std::optional<std::uint64_t> variantCount(const Description& description);

// The most variants a sweep computes unless --max-variants raises it.
inline constexpr std::uint64_t kMostVariants = 1'000'000;

// What a variant's run gives, as its row shows it.
struct VariantRow {
  std::uint64_t number = 0;  // 1 ... count, in the order the keys count them
  double cost = 0;           // the pipes' cost, or their volume (m³)
  std::string stop;          // why the variant gives no duty point ("" where it does)
  std::optional<hydraulics::FlowHead> duty;  // l/s, m
  bool onModel = false;                      // the duty point on the model (else the curve's)
  std::optional<VelocityExtremes> velocities;
  std::optional<double> hydraulicPower;  // W
  std::optional<double> shaftPower;      // W, where the efficiency is known
  std::vector<RequirementCheck> checks;  // [require]'s, their texts left out (see SweepPlan)
  bool meets = false;                    // it ran and every requirement holds
  std::vector<std::string> notes;        // what its duty run notes
};

class SweepPlan {
 public:
  // The plan of the description's sweep with the pump point file `pumpFile` where given, or why
  // it cannot be made, in one line: the description varies nothing, has no pump, or a pipeline
  // that cannot be computed in memory (a pipe or section that it does not describe).
  static std::variant<SweepPlan, std::string> make(const Description& description,
                                                   const std::optional<std::string>& pumpFile);

  const Description& description() const { return base_; }
  // The pump of the description as written (or of the point file).
  const DutyPump& pump() const { return *basePump_; }
  const std::vector<VaryKey>& keys() const { return keys_; }
  std::uint64_t count() const { return count_; }
  // Whether a key varies a segment's elevation or end pressure, so that the rule of za and zb is
  // checked for each variant (its warnings among the row's notes).
  bool elevationsVary() const { return elevationsVary_; }
  // Whether the costs are the pipes' costs per metre (else their volume).
  bool costed() const { return costed_; }
  // The network of the description as written: the names of its segments, for the rows' places.
  const hydraulics::Network& network() const { return network_; }

  // The value picked for each key in variant `index` (0 ... count - 1): the last key fastest.
  std::vector<Pick> picks(std::uint64_t index) const;

  // The variant's description: the values put in (its "auto" largest flows still to choose), or
  // why it cannot be read.
  std::variant<Description, std::string> variantDescription(std::uint64_t index) const;

  // Runs variant `index`; every way it can stop (a value refused in combination, the largest
  // flows not found, joincurve's stop, a fault of the arithmetic) is its row's `stop`.
  VariantRow run(std::uint64_t index) const;

  // The same with each worker's memory of the segments' curves (what a variant computes that a
  // later one may need again). Never throws for anything a variant meets.
  class Memory;
  VariantRow run(std::uint64_t index, Memory& memory) const;

  // How many variants in a row differ only in the pump: the product of the numbers of values of
  // the pump's keys that come last (vary fastest), at least 1.
  std::uint64_t pumpBlock() const;

  // A variant run in full, as the report shows it: its description (the values put in, the
  // "auto" largest flows chosen), its duty run with the findings, and its pipeline's curve as
  // HPTSUM.BAS would hold it.
  struct FullRun {
    Description description;
    std::optional<DutyRun> run;
  };
  // Variant `index` in full, with its row; the run is none where the row stops.
  VariantRow runInFull(std::uint64_t index, FullRun& full) const;

 private:
  SweepPlan() = default;

  // A segment's data for one combination of the values that vary it.
  struct SegmentCombination {
    std::optional<Segment> segment;
    hydraulics::NetworkSegment model;
    std::string refused;  // why the segment cannot be read with these values, or ""
  };
  struct PumpCombination {
    std::optional<DutyPump> pump;
    PumpTable table;
    std::string refused;
  };

  VariantRow compute(std::uint64_t index, Memory& memory, FullRun* full) const;
  std::size_t segmentCombination(std::size_t segment, const std::vector<Pick>& picks) const;
  // Segment `segment` read with combination `combination` of the values that vary it.
  SegmentCombination segmentWith(std::size_t segment, std::size_t combination) const;
  std::size_t pumpCombination(const std::vector<Pick>& picks) const;
  double costOf(const Description& variant, const std::vector<Pick>& picks) const;

  Description base_;
  std::vector<VaryKey> keys_;
  std::uint64_t count_ = 0;
  bool costed_ = false;
  bool elevationsVary_ = false;  // a key names a segment's z1, z2, p1 or p2
  hydraulics::Network network_;
  std::vector<hydraulics::NetworkSegment> baseSegments_;
  std::optional<DutyPump> basePump_;
  // The description as read, with its [[vary]], for reading a segment with a combination.
  Description varied_;
  // For each segment, the keys that vary it (a combination of their values counts the first key
  // slowest; the segment is read with one in a worker's Memory); the pump's keys and its data for
  // each combination of their values, made at once (they are few).
  std::vector<std::vector<std::size_t>> segmentKeys_;
  std::vector<std::size_t> pumpKeys_;
  std::vector<PumpCombination> pumpCombinations_;
};

// Runs every variant of the plan on `jobs` threads (at least 1), the rows in the variants' order.
std::vector<VariantRow> runSweep(const SweepPlan& plan, unsigned jobs);

}  // namespace pipeline
