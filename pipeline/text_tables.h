// The tables of a duty run on standard output: each under its title, its columns aligned (numbers
// to the right, words to the left), its sentences wrapped below it.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "duty_tables.h"

namespace pipeline {

// Writes the tables one after another, a blank line after each. Widths count characters (UTF-8
// code points), so that "λ" and "m³" take one column.
void printTables(std::ostream& out, const std::vector<Table>& tables);

// The width of a UTF-8 text in characters.
std::size_t textWidth(std::string_view text);

}  // namespace pipeline
