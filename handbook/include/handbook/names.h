// Names as a person writes them in a description ("Steel,  in service", "bend 90°"), matched
// against the names of a table, and the nearest names for the message of a name not found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace handbook {

// The form in which names are compared: ASCII letters in lower case, runs of blanks as one, no
// blanks at the ends or around a comma, the degree sign left out.
//   normalName(" Steel ,  in Service ") == "steel,in service",  normalName("bend 90°") == "bend 90"
std::string normalName(std::string_view name);

// The edit distance of two texts: the fewest insertions, deletions and substitutions of bytes
// that make one the other.
std::size_t editDistance(std::string_view a, std::string_view b);

// Up to `most` of `names` nearest to `wanted` (in edit distance between the normal forms; on a
// tie in the order of `names`).
std::vector<std::string> nearestNames(std::string_view wanted,
                                      const std::vector<std::string>& names, std::size_t most = 3);

// The names quoted and separated by commas: "'bend 90', 'bend 45'".
std::string listed(const std::vector<std::string>& names);

}  // namespace handbook
