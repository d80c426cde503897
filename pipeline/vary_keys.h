// How the key of a [[vary]] table names a value of the description. A key is a path of words and
// numbers joined by dots:
//   segment.N.z1, .z2, .p1, .p2                       the segment whose 'number' is N
//   segment.N.pipes.J.length, .diameter, .roughness   its J-th pipe in the order written (from 1);
//                                                     'diameter' is the inside diameter however the
//                                                     pipe gives it ('diameter' or 'pipe')
//   segment.N.resistances.J.zeta, .diameter           its J-th resistance of 'resistances' as
//                                                     written (not those its fittings make)
//   pump.speed, pump.count                            the [pump] table's speed ratio and count
// A segment is named by its number, as every message names it ("segment 3"), so that a key
// stays right when segments are moved about in the file; a pipe or resistance by its place, as
// the messages name them ("segment 3, pipe 2"). Pure text and arithmetic: the reader of the
// description (description.cpp) finds the values so named.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pipeline {

// What the keys can name in a description: its segments (their numbers, how many pipes and written
// resistances each has, in the order of the file) and whether it has a [pump] table.
struct KeyShape {
  struct SegmentShape {
    int number = 0;
    std::size_t pipes = 0;
    std::size_t resistances = 0;
  };
  std::vector<SegmentShape> segments;
  bool pump = false;
};

// A value a key names.
struct KeyPath {
  enum class Kind {
    kSegment,     // z1, z2, p1, p2 of a segment
    kPipe,        // length, diameter, roughness of a pipe
    kResistance,  // zeta, diameter of a resistance
    kPump,        // speed, count of the pump
  };
  Kind kind = Kind::kSegment;
  std::size_t segment = 0;  // index in KeyShape::segments (and in the description's segments)
  std::size_t item = 0;     // the pipe's or resistance's index (from 0)
  std::string leaf;         // the last word: "z1", "diameter", "speed"
};

// The value `key` names in a description of that shape, or why none: "no value 'segment.3.pipes.
// 1.diametr' can vary; the nearest: 'segment.3.pipes.1.diameter', ...".
std::variant<KeyPath, std::string> resolveKey(std::string_view key, const KeyShape& shape);

// Every key that names a value of a description of that shape, in the order of the file.
std::vector<std::string> keyPaths(const KeyShape& shape);

// The unit of a bare number given for the value ("mm", "m", "kPa"; "" for a coefficient, a speed
// ratio or a count): the dialogue's, as the value in place takes it.
std::string keyUnit(const KeyPath& path);

}  // namespace pipeline
