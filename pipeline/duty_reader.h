// The reader of a description's [pump], [suction], [limits] and [project] tables
// (duty_description.h), beside the reader of the calculation's tables, which calls it once those
// are read. Internal to the description's library: it works on the TOML tree of toml++.
#pragma once

#include <toml++/toml.h>

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "description.h"
#include "duty_description.h"

namespace pipeline {

// Why a duty table was refused: the position of the offending key or value and the message.
struct DutyRefusal {
  int line = 0;
  int column = 0;
  std::string message;
};

// A value put into the [pump] table in place of its own (a variant's): the key and its node, or
// none where the key is left out.
struct PumpValue {
  std::string_view key;
  const toml::node* node = nullptr;
};

// The duty tables of the description's root table, checked against what the description holds so
// far (its segments, for the suction line; its pipeline, which a pump needs to meet), or the first
// error found: the tables in the order [pump], [suction], [limits], [project]; within each the
// earliest unknown key first, then each key in the order of duty_description.h; then [require].
// Never throws.
std::variant<DutyTables, DutyRefusal> readDutyTables(const toml::table& root,
                                                     const Description& description);

// The [pump] table `t` read as readDutyTables reads it, with the values of `put` in place of its
// own (a variant's speed ratio or count), or the first error found. Never throws.
std::variant<PumpTable, DutyRefusal> readPumpTable(const toml::table& t,
                                                   const Description& description,
                                                   std::span<const PumpValue> put);

}  // namespace pipeline
