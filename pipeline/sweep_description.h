// The tables of a description that make a sweep (pipeline --vary): the values that vary, each
// named by its key (vary_keys.h) with the values it takes and, for a pipe's diameter, their cost
// per metre. Every combination of the values is a variant: the description with those values put
// in, read as the description itself is read (variantSegment, variantPump in description.h).
//
//   [[vary]]                 one a value that varies, in the order the variants are counted
//   key = "segment.3.pipes.1.diameter"   the value's key
//   values = [100, 125, 150] the values, each as the key takes it in place (a number in its unit,
//                            or a text with a unit, a roughness by name)
//   pipes = ["108x4", "133x4", "159x4.5"]   for a pipe's diameter, instead of values: sizes as
//                            'pipe' takes them (outside x wall, or a catalogue's size)
//   cost_per_m = [20, 28, 37]   optional, for a pipe's diameter: the cost of a metre of pipe at
//                            each value; given for every diameter that varies or for none
//
// The variants are counted with the last [[vary]] fastest: variant 1 takes every first value,
// variant 2 the last key's second, and so on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vary_keys.h"

namespace pipeline {

// One value a key takes: as written (the number's literal, or the text), where, and its cost per
// metre where one is given.
struct VaryValue {
  std::string shown;
  int line = 0;
  int column = 0;
  std::optional<double> costPerMetre;
};

// One [[vary]] table.
struct VaryKey {
  std::string key;  // as written
  int line = 0;     // where the key's text stands
  int column = 0;
  KeyPath path;
  std::string unit;     // the unit of the values as shown ("mm"); "" where they carry their own
  bool sizes = false;   // pipes = [...]: pipe sizes
  bool numbers = true;  // every value written as a bare number
  std::vector<VaryValue> values;
};

// The value picked for one key of a variant: the key's index in Description::vary, the value's in
// VaryKey::values.
struct Pick {
  std::size_t key = 0;
  std::size_t value = 0;
};

}  // namespace pipeline
