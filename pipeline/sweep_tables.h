// The tables of a sweep as a person reads them: the values that vary, and one row a variant, the
// cheapest first, with what its duty point gives (the digits of the single run's tables) and
// whether the requirements hold; where no variant meets them, which one comes nearest and by how
// much. The same tables go to standard output, to the CSV file and into the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duty_tables.h"
#include "sweep.h"

namespace pipeline {

// The rows in the order a sweep shows them: the cheapest first, a variant of equal cost in the
// order of its number.
std::vector<const VariantRow*> cheapestFirst(const std::vector<VariantRow>& rows);

// Of those, the `most` first that meet the requirements (every one that ran, where [require] is
// not given).
std::vector<const VariantRow*> bestOf(const std::vector<const VariantRow*>& sorted,
                                      std::size_t most);

// The values that vary: each key, its values as written, their unit and costs per metre.
Table keysTable(const SweepPlan& plan);

// The variants `shown` as a table: its number, the value of each key (the column named by the
// key), the cost (or the pipes' volume), the duty point's flow and head, the largest and the
// smallest velocity and where, the pump's powers and, with [require], the head margin and which
// requirement fails by how much. `title` heads it; under it, how many variants there are, meet,
// fail and stop, each shown variant's stop and notes, and `notes`. With `everything` (the CSV
// file) a stop and the notes stand in columns of their own instead.
Table variantsTable(const SweepPlan& plan, const std::vector<VariantRow>& all,
                    const std::vector<const VariantRow*>& shown, const std::string& title,
                    const std::vector<std::string>& notes, bool everything);

// Where no variant meets the requirements, the sentences that say so and how near they came: the
// variant nearest to meeting them (the fewest requirements failed, then the least shortfall as a
// part of each limit) with what it fails by how much, then each requirement's best value among the
// variants. Empty where one meets them, or where there are no requirements.
std::vector<std::string> nearestMisses(const SweepPlan& plan, const std::vector<VariantRow>& rows);

// A variant in words: "variant 7 (segment.2.pipes.1.diameter = 160 SDR17 PE100, pump.speed = 1)".
std::string variantName(const SweepPlan& plan, std::uint64_t number);

}  // namespace pipeline
