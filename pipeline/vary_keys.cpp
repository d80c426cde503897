// The keys of the values a sweep varies.
#include "vary_keys.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "handbook/names.h"

namespace pipeline {

namespace {

// resolved() accepts the words of these four arrays and keyPaths() lists them in the order written
// here, so a word added to one becomes valid and is offered in messages at once. keyUnit() has no
// such table and must be given the new word's unit by hand.
constexpr std::string_view kEnds[] = {"z1", "z2", "p1", "p2"};
constexpr std::string_view kPipeValues[] = {"length", "diameter", "roughness"};
constexpr std::string_view kResistanceValues[] = {"zeta", "diameter"};
constexpr std::string_view kPumpValues[] = {"speed", "count"};

// Splits at each dot and keeps empty parts: "pump." gives "pump" and "", and an empty key gives
// one empty part, so the result holds at least one element. The parts are views into the key and
// must not outlive it.
std::vector<std::string_view> partsOf(std::string_view key) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = key.find('.', start);
    parts.push_back(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// A whole number of decimal digits only ("3", not "+3", "03" or "3.0"), from 1.
std::optional<long long> counted(std::string_view text) {
  // Nine digits stay below a thousand million. Refusing a leading zero leaves a number one
  // spelling and rules out 0, since places count from 1.
  if (text.empty() || text.size() > 9 || text[0] == '0') return std::nullopt;
  long long n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that does not belong to the number, so without the
  // check of the end "3a" would pass as 3.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

template <std::size_t N>
bool among(std::string_view word, const std::string_view (&words)[N]) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// The number of parts selects the form: two for the pump, three for a segment's end, five for a
// pipe or resistance. A refusal carries no reason; resolveKey() words it.
std::optional<KeyPath> resolved(std::string_view key, const KeyShape& shape) {
  const std::vector<std::string_view> parts = partsOf(key);
  KeyPath p;
  if (parts.size() == 2 && parts[0] == "pump") {
    if (!shape.pump || !among(parts[1], kPumpValues)) return std::nullopt;
    p.kind = KeyPath::Kind::kPump;
    p.leaf = parts[1];
    return p;
  }
  if (parts.size() < 3 || parts[0] != "segment") return std::nullopt;
  const std::optional<long long> number = counted(parts[1]);
  if (!number) return std::nullopt;
  // Looks up the written number, not the position: with segments numbered 4 and 7, "segment.7.z1"
  // gets index 1.
  const auto s = std::find_if(shape.segments.begin(), shape.segments.end(),
                              [&](const KeyShape::SegmentShape& g) { return g.number == *number; });
  if (s == shape.segments.end()) return std::nullopt;
  p.segment = static_cast<std::size_t>(s - shape.segments.begin());
  if (parts.size() == 3) {
    if (!among(parts[2], kEnds)) return std::nullopt;
    p.kind = KeyPath::Kind::kSegment;
    p.leaf = parts[2];
    return p;
  }
  if (parts.size() != 5) return std::nullopt;
  const std::optional<long long> place = counted(parts[3]);
  if (!place) return std::nullopt;
  p.item = static_cast<std::size_t>(*place - 1);
  p.leaf = parts[4];
  // The index must be below the count: with two pipes, place 3 becomes item 2 and is refused.
  if (parts[2] == "pipes" && p.item < s->pipes && among(parts[4], kPipeValues)) {
    p.kind = KeyPath::Kind::kPipe;
    return p;
  }
  if (parts[2] == "resistances" && p.item < s->resistances && among(parts[4], kResistanceValues)) {
    p.kind = KeyPath::Kind::kResistance;
    return p;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> keyPaths(const KeyShape& shape) {
  std::vector<std::string> paths;
  for (const KeyShape::SegmentShape& s : shape.segments) {
    const std::string segment = "segment." + std::to_string(s.number) + ".";
    for (std::string_view end : kEnds) paths.push_back(segment + std::string(end));
    for (std::size_t j = 1; j <= s.pipes; ++j)
      for (std::string_view v : kPipeValues)
        paths.push_back(segment + "pipes." + std::to_string(j) + "." + std::string(v));
    for (std::size_t j = 1; j <= s.resistances; ++j)
      for (std::string_view v : kResistanceValues)
        paths.push_back(segment + "resistances." + std::to_string(j) + "." + std::string(v));
  }
  if (shape.pump)
    for (std::string_view v : kPumpValues) paths.push_back("pump." + std::string(v));
  return paths;
}

// The full list of paths is built only after a refusal, to find near spellings.
std::variant<KeyPath, std::string> resolveKey(std::string_view key, const KeyShape& shape) {
  if (std::optional<KeyPath> p = resolved(key, shape)) return *p;
  const std::vector<std::string> paths = keyPaths(shape);
  std::string why = "no value '" + std::string(key) + "' can vary";
  // Each segment adds four paths and a pump two, so an empty list means that neither exists.
  if (paths.empty()) return why + ": the description has no segment and no [pump]";
  return why + "; the nearest: " + handbook::listed(handbook::nearestNames(key, paths));
}

std::string keyUnit(const KeyPath& path) {
  switch (path.kind) {
    case KeyPath::Kind::kSegment:
      // The first letter is enough here, as the ends are z1, z2, p1 and p2.
      return path.leaf[0] == 'z' ? "m" : "kPa";
    case KeyPath::Kind::kPipe:
      return path.leaf == "length" ? "m" : "mm";
    case KeyPath::Kind::kResistance:
      return path.leaf == "diameter" ? "mm" : "";
    case KeyPath::Kind::kPump:
      break;
  }
  return "";
}

}  // namespace pipeline
