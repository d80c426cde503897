// What a description gives the calculation, as tables for the report: the segments with their
// pipes, resistances and liquids, the connections, the pipeline, the limits checked and the
// values looked up in the handbook; each value as the dialogues are given it.
#pragma once

#include <vector>

#include "description.h"
#include "duty_tables.h"

namespace pipeline {

std::vector<Table> inputTables(const Description& description);

}  // namespace pipeline
