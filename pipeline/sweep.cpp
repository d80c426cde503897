// The variants of a sweep, each run in memory as its own description would run.
#include "sweep.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <utility>

#include "datafiles/curve.h"
#include "duty_program.h"
#include "duty_run.h"
#include "duty_sites.h"
#include "elevations.h"
#include "ending/explanation.h"
#include "hydraulics/network_curves.h"
#include "kept_curves.h"
#include "network_of.h"
#include "numbers/fault.h"

namespace pipeline {

namespace {

// π/4 as the volume of a pipe counts it (m³ from metres).
constexpr double kQuarterPi = 0.78539816339744830962;

// The first line of what `err` was told, without its line end.
std::string firstLine(const std::ostringstream& err) {
  std::string text = err.str();
  const std::size_t end = text.find('\n');
  if (end != std::string::npos) text.erase(end);
  return text;
}

std::string faultText(const numbers::Fault& fault) {
  ending::Ending e;
  e.kind = ending::Ending::kFatal;
  e.status = 2;
  e.fault = fault;
  return ending::explanationLine("the variant", e, ".");
}

// The row of a variant that stops midway: its number, its cost and why.
VariantRow stopped(const VariantRow& row, std::string why) {
  VariantRow r;
  r.number = row.number;
  r.cost = row.cost;
  r.stop = std::move(why);
  return r;
}

}  // namespace

// What a worker has computed that a later variant may need again: each segment read with a
// combination of the values that vary it, and its curve, by that combination and the largest flow
// rate it is computed with (the data of a combination are fixed; only an "auto" largest flow rate
// changes with the variant). They are needed again by the variants that differ from their own only
// in the other segments' values or the pump's, which come soon after it in the variants' order; so
// each memory is forgotten whole when it holds kKept of them, and a worker holds a few megabytes
// whatever the number of variants.
class SweepPlan::Memory {
 public:
  static constexpr std::size_t kKept = 1024;

  // The segment read with a combination, valid until the next call; the same forgetting.
  const SegmentCombination& segment(const SweepPlan& plan, std::size_t segment,
                                    std::size_t combination) {
    const std::pair<std::size_t, std::size_t> key{segment, combination};
    if (segments_.size() >= kKept && !segments_.contains(key)) segments_.clear();
    auto [at, added] = segments_.try_emplace(key);
    if (added) at->second = plan.segmentWith(segment, combination);
    return at->second;
  }

  // The curve, valid until the next call.
  const datafiles::Curve& segmentCurve(std::size_t segment, std::size_t combination,
                                       const hydraulics::NetworkSegment& s) {
    const Key key{segment, combination, std::bit_cast<std::uint32_t>(s.largestFlow)};
    if (curves_.size() >= kKept && !curves_.contains(key)) curves_.clear();
    auto [at, added] = curves_.try_emplace(key);
    if (added) at->second = hydraulics::networkSegmentCurve(s);
    return at->second;
  }

  // The pipeline's curve as the files keep it and the network's curves in memory, as the last
  // variant computed them, by every segment's combination and largest flow rate: the variants
  // that differ only in the pump (their indices next to each other) share them.
  struct Curves {
    std::vector<std::size_t> combination;
    std::vector<std::uint32_t> largestFlows;
    hydraulics::NetworkCurvesOutcome kept;
    hydraulics::NetworkCurvesOutcome inMemory;
    // The pipeline's required head on the model, by the bits of the flow rate, as asked for.
    std::vector<std::pair<std::uint64_t, double>> requiredHeads;
  };
  std::optional<Curves> curves;

 private:
  struct Key {
    std::size_t segment;
    std::size_t combination;
    std::uint32_t largestFlow;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      return (k.segment * 1000003u + k.combination) * 1000003u + k.largestFlow;
    }
  };
  std::unordered_map<Key, datafiles::Curve, Hash> curves_;
  std::map<std::pair<std::size_t, std::size_t>, SegmentCombination> segments_;
};

std::optional<std::uint64_t> variantCount(const Description& description) {
  std::uint64_t count = 1;
  for (const VaryKey& k : description.vary) {
    const std::uint64_t n = k.values.size();
    if (n != 0 && count > UINT64_MAX / n) return std::nullopt;
    count *= n;
  }
  return count;
}

std::variant<SweepPlan, std::string> SweepPlan::make(const Description& description,
                                                     const std::optional<std::string>& pumpFile) {
  if (description.vary.empty())
    return description.fileName + ": the description varies nothing: give [[vary]] tables";
  const std::optional<std::uint64_t> count = variantCount(description);
  if (!count) return description.fileName + ": the variants are too many to count";
  SweepPlan plan;
  plan.keys_ = description.vary;
  plan.count_ = *count;
  plan.base_ = description;
  plan.base_.lookedUp.clear();

  auto made = dutyPump(description, pumpFile);
  if (const auto* why = std::get_if<std::string>(&made)) return *why;
  plan.basePump_ = std::get<std::optional<DutyPump>>(std::move(made));
  if (!plan.basePump_)
    return description.fileName +
           ": the variants are compared at their duty point: the description needs a [pump] (or "
           "--pump FILE)";

  try {
    NetworkOfResult built = networkOf(description);
    if (const auto* e = std::get_if<NetworkOfError>(&built))
      return description.fileName + ": a sweep computes every variant in memory, and " + e->message;
    plan.network_ = std::get<hydraulics::Network>(std::move(built));
    plan.baseSegments_ = plan.network_.segments;
  } catch (const numbers::Fault& fault) {
    return description.fileName + ": " + faultText(fault);
  }

  for (const VaryKey& k : plan.keys_)
    if (k.path.kind == KeyPath::Kind::kPipe && k.path.leaf == "diameter" &&
        k.values.front().costPerMetre)
      plan.costed_ = true;
  // An elevation or an end pressure that varies may break the rule of za and zb in some variants
  // only: each variant is then checked as the single run checks it.
  for (const VaryKey& k : plan.keys_)
    if (k.path.kind == KeyPath::Kind::kSegment) plan.elevationsVary_ = true;

  // The keys that vary each segment and the pump; the pump's data for every combination of its
  // values, the first key slowest.
  const std::size_t segments = description.segments.size();
  plan.segmentKeys_.resize(segments);
  for (std::size_t k = 0; k < plan.keys_.size(); ++k) {
    if (plan.keys_[k].path.kind == KeyPath::Kind::kPump)
      plan.pumpKeys_.push_back(k);
    else
      plan.segmentKeys_[plan.keys_[k].path.segment].push_back(k);
  }
  const auto combinations = [&](const std::vector<std::size_t>& keys, auto&& each) {
    std::size_t n = 1;
    for (std::size_t k : keys) n *= plan.keys_[k].values.size();
    std::vector<Pick> picks(keys.size());
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t rest = c;
      for (std::size_t i = keys.size(); i-- > 0;) {
        const std::size_t values = plan.keys_[keys[i]].values.size();
        picks[i] = {keys[i], rest % values};
        rest /= values;
      }
      each(picks);
    }
  };
  if (!plan.pumpKeys_.empty()) {
    combinations(plan.pumpKeys_, [&](const std::vector<Pick>& picks) {
      PumpCombination c;
      std::variant<PumpTable, DescriptionError> read = variantPump(description, picks);
      if (const auto* e = std::get_if<DescriptionError>(&read)) {
        c.refused = errorText(*e);
      } else {
        c.table = std::get<PumpTable>(std::move(read));
        Description withPump = plan.base_;
        withPump.duty.pump = c.table;
        auto pump = dutyPump(withPump, pumpFile);
        if (const auto* why = std::get_if<std::string>(&pump))
          c.refused = *why;
        else
          c.pump = *std::get<std::optional<DutyPump>>(std::move(pump));
      }
      plan.pumpCombinations_.push_back(std::move(c));
    });
  }
  plan.varied_ = description;
  plan.varied_.lookedUp.clear();
  plan.base_.vary.clear();
  plan.base_.variants.reset();
  return plan;
}

SweepPlan::SegmentCombination SweepPlan::segmentWith(std::size_t segment,
                                                     std::size_t combination) const {
  const std::vector<std::size_t>& keys = segmentKeys_[segment];
  std::vector<Pick> picks(keys.size());
  for (std::size_t i = keys.size(); i-- > 0;) {
    const std::size_t values = keys_[keys[i]].values.size();
    picks[i] = {keys[i], combination % values};
    combination /= values;
  }
  SegmentCombination c;
  std::variant<Segment, DescriptionError> read = variantSegment(varied_, segment, picks);
  if (const auto* e = std::get_if<DescriptionError>(&read)) {
    c.refused = errorText(*e);
    return c;
  }
  try {
    c.model = networkSegment(std::get<Segment>(read));
    c.segment = std::get<Segment>(std::move(read));
  } catch (const numbers::Fault& fault) {
    c.refused = faultText(fault);
  }
  return c;
}

std::vector<Pick> SweepPlan::picks(std::uint64_t index) const {
  std::vector<Pick> picks(keys_.size());
  for (std::size_t k = keys_.size(); k-- > 0;) {
    const std::uint64_t values = keys_[k].values.size();
    picks[k] = {k, static_cast<std::size_t>(index % values)};
    index /= values;
  }
  return picks;
}

std::size_t SweepPlan::segmentCombination(std::size_t segment,
                                          const std::vector<Pick>& picks) const {
  std::size_t c = 0;
  for (std::size_t k : segmentKeys_[segment]) c = c * keys_[k].values.size() + picks[k].value;
  return c;
}

std::uint64_t SweepPlan::pumpBlock() const {
  std::uint64_t block = 1;
  for (std::size_t k = keys_.size(); k-- > 0 && keys_[k].path.kind == KeyPath::Kind::kPump;)
    block *= keys_[k].values.size();
  return std::max<std::uint64_t>(block, 1);
}

std::size_t SweepPlan::pumpCombination(const std::vector<Pick>& picks) const {
  std::size_t c = 0;
  for (std::size_t k : pumpKeys_) c = c * keys_[k].values.size() + picks[k].value;
  return c;
}

double SweepPlan::costOf(const Description& variant, const std::vector<Pick>& picks) const {
  double cost = 0;
  if (costed_) {
    // The cost per metre of each diameter that varies, times its pipe's length.
    for (std::size_t k = 0; k < keys_.size(); ++k) {
      const KeyPath& p = keys_[k].path;
      if (p.kind != KeyPath::Kind::kPipe || p.leaf != "diameter") continue;
      const double perMetre = keys_[k].values[picks[k].value].costPerMetre.value_or(0);
      cost +=
          perMetre * static_cast<double>(variant.segments[p.segment].pipes[p.item].length.value);
    }
    return cost;
  }
  // The inside volume of every pipe of every segment, m³.
  for (const Segment& s : variant.segments)
    for (const Pipe& p : s.pipes) {
      const double d = static_cast<double>(p.diameter.value) / 1000;
      cost += kQuarterPi * d * d * static_cast<double>(p.length.value);
    }
  return cost;
}

std::variant<Description, std::string> SweepPlan::variantDescription(std::uint64_t index) const {
  const std::vector<Pick> picked = picks(index);
  Description d = base_;
  for (std::size_t s = 0; s < segmentKeys_.size(); ++s) {
    if (segmentKeys_[s].empty()) continue;
    const SegmentCombination c = segmentWith(s, segmentCombination(s, picked));
    if (!c.segment) return c.refused;
    d.segments[s] = *c.segment;
  }
  if (!pumpKeys_.empty()) {
    const PumpCombination& c = pumpCombinations_[pumpCombination(picked)];
    if (!c.pump) return c.refused;
    d.duty.pump = c.table;
  }
  return d;
}

VariantRow SweepPlan::run(std::uint64_t index) const {
  Memory memory;
  return run(index, memory);
}

VariantRow SweepPlan::run(std::uint64_t index, Memory& memory) const {
  return compute(index, memory, nullptr);
}

VariantRow SweepPlan::runInFull(std::uint64_t index, FullRun& full) const {
  Memory memory;
  return compute(index, memory, &full);
}

VariantRow SweepPlan::compute(std::uint64_t index, Memory& memory, FullRun* full) const {
  VariantRow row;
  row.number = index + 1;
  const std::vector<Pick> picked = picks(index);
  Description d = base_;
  std::vector<hydraulics::NetworkSegment> segments = baseSegments_;
  std::vector<std::size_t> combination(segments.size(), 0);
  std::string refused;
  for (std::size_t s = 0; s < segmentKeys_.size(); ++s) {
    if (segmentKeys_[s].empty()) continue;
    combination[s] = segmentCombination(s, picked);
    const SegmentCombination& c = memory.segment(*this, s, combination[s]);
    if (!c.segment) {
      if (refused.empty()) refused = c.refused;
      continue;
    }
    d.segments[s] = *c.segment;
    segments[s] = c.model;
  }
  row.cost = costOf(d, picked);
  const DutyPump* pump = &*basePump_;
  if (!pumpKeys_.empty()) {
    const PumpCombination& c = pumpCombinations_[pumpCombination(picked)];
    if (!c.pump && refused.empty()) refused = c.refused;
    if (c.pump) {
      d.duty.pump = c.table;
      pump = &*c.pump;
    }
  }
  if (!refused.empty()) {
    row.stop = refused;
    return row;
  }

  try {
    const numbers::At at(site::kSweepVariant);
    std::ostringstream err;
    std::variant<PreparedDuty, int> made = chooseLargestFlows(std::move(d), *pump, err);
    if (std::holds_alternative<int>(made)) {
      row.stop = firstLine(err);
      return row;
    }
    const PreparedDuty& prepared = std::get<PreparedDuty>(made);
    const Description& variant = prepared.description;
    // The largest flow rates chosen for "auto" are the only values of a segment that the
    // combination does not fix.
    for (std::size_t s = 0; s < segments.size(); ++s)
      segments[s].largestFlow = numbers::toReal(variant.segments[s].liquid.largestFlow.value);
    NetworkOfResult built = networkOf(variant, segments);
    if (const auto* e = std::get_if<NetworkOfError>(&built)) {
      row.stop = e->message;
      return row;
    }
    hydraulics::Network network = std::get<hydraulics::Network>(std::move(built));
    std::vector<std::uint32_t> largestFlows;
    for (const hydraulics::NetworkSegment& s : network.segments)
      largestFlows.push_back(std::bit_cast<std::uint32_t>(s.largestFlow));
    if (!memory.curves || memory.curves->combination != combination ||
        memory.curves->largestFlows != largestFlows) {
      memory.curves.reset();
      std::vector<datafiles::Curve> curves;
      curves.reserve(network.segments.size());
      for (std::size_t s = 0; s < network.segments.size(); ++s)
        curves.push_back(memory.segmentCurve(s, combination[s], network.segments[s]));
      // The calculation as its files would carry it: where joincurve stops, the variant stops.
      hydraulics::NetworkCurvesOutcome kept = keptCurves(network, curves);
      hydraulics::NetworkCurvesOutcome inMemory =
          std::holds_alternative<hydraulics::NetworkFault>(kept)
              ? hydraulics::NetworkCurvesOutcome(hydraulics::NetworkCurves{})
              : hydraulics::networkCurves(network, curves, nullptr);
      memory.curves = Memory::Curves{
          combination, std::move(largestFlows), std::move(kept), std::move(inMemory), {}};
    }
    const hydraulics::NetworkCurvesOutcome& kept = memory.curves->kept;
    if (const auto* f = std::get_if<hydraulics::NetworkFault>(&kept)) {
      row.stop = f->where + ": " + f->why;
      return row;
    }
    const datafiles::Curve& pipeline = *std::get<hydraulics::NetworkCurves>(kept).pipeline;
    DutyModel model = dutyModel(std::move(network), memory.curves->inMemory);
    DutyRun run = runDutyOn(variant, *prepared.pump, pipeline, prepared.chosen, prepared.model,
                            std::move(model), full ? DutyScope::kReport : DutyScope::kVariant);

    row.notes = run.notes;
    if (elevationsVary_)
      for (const std::string& w : elevationWarnings(variant)) row.notes.push_back("warning: " + w);
    if (!run.duty) {
      row.stop = "no duty point: the pump and the pipeline do not meet";
      // The note that says why is the row's reason, not said twice.
      const auto why = std::find_if(row.notes.begin(), row.notes.end(), [](const std::string& n) {
        return n.starts_with("no operating point");
      });
      if (why != row.notes.end()) {
        row.stop = *why;
        row.notes.erase(why);
      }
    } else {
      row.duty = *run.duty;
      row.onModel = run.dutyOnModel;
      row.velocities = velocityExtremes(run);
      if (run.pumpDuty) {
        row.hydraulicPower = run.pumpDuty->hydraulicPower;
        row.shaftPower = run.pumpDuty->shaftPower;
      }
    }
    if (variant.duty.require) {
      // The required head at flow_min, as the network's other variants found it.
      std::vector<std::pair<std::uint64_t, double>>& known = memory.curves->requiredHeads;
      const auto onModel = [&](double flow) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(flow);
        for (const auto& [b, head] : known)
          if (b == bits) return head;
        const double head =
            std::get<double>(hydraulics::pipelineRequiredHead(*run.network, *run.curves, flow));
        known.emplace_back(bits, head);
        return head;
      };
      row.checks = checkRequirements(*variant.duty.require, run, onModel);
      for (RequirementCheck& c : row.checks) c.where.clear();
    }
    row.meets = row.stop.empty();
    for (const RequirementCheck& c : row.checks) row.meets = row.meets && c.holds;
    if (full) {
      full->description = variant;
      full->run = std::move(run);
    }
  } catch (const numbers::Fault& fault) {
    return stopped(row, faultText(fault));
  } catch (const std::exception& e) {
    return stopped(row, e.what());
  }
  return row;
}

std::vector<VariantRow> runSweep(const SweepPlan& plan, unsigned jobs) {
  const std::uint64_t count = plan.count();
  std::vector<VariantRow> rows(static_cast<std::size_t>(count));
  // A worker takes the variants a block at a time: those that differ only in the keys of the
  // pump that vary fastest, which share the network's curves.
  const std::uint64_t block = plan.pumpBlock();
  std::atomic<std::uint64_t> next{0};
  const auto work = [&] {
    SweepPlan::Memory memory;
    for (;;) {
      const std::uint64_t first = next.fetch_add(block, std::memory_order_relaxed);
      if (first >= count) return;
      for (std::uint64_t i = first; i < std::min(count, first + block); ++i)
        rows[static_cast<std::size_t>(i)] = plan.run(i, memory);
    }
  };
  const std::uint64_t workers = std::max<std::uint64_t>(1, std::min<std::uint64_t>(jobs, count));
  std::vector<std::thread> threads;
  for (std::uint64_t w = 1; w < workers; ++w) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: the ones there are, and this one, take the rest
    }
  }
  work();
  for (std::thread& t : threads) t.join();
  return rows;
}

}  // namespace pipeline
