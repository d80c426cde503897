// The network of a description. The segment data and the liquid go through the same conversions
// as the calculation's segdata and segcurve steps (steps.cpp: enterSegmentData and
// computeSegmentCurve) and through the data file's rounding, so that the model computes with
// exactly the values that segcurve computes with; the two must agree, and a test holds them equal
// for every example description.
#include "network_of.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "calculation/segcurve.h"
#include "datafiles/segment_file.h"
#include "numbers/fault.h"
#include "steps.h"

namespace pipeline {

namespace {

// Segment numbers with data and curve files; section files 1 ... 15; netcurve lays out 2 ... 4.
constexpr int kLastSegment = 30;
constexpr int kLastSection = 15;
constexpr int kFewestSections = 2;
constexpr int kMostSections = 4;

// An answer stored into a real, and into a 16-bit whole number, as the dialogues store them.
float real(const Number& n) { return numbers::toReal(n.value); }
std::int16_t whole(const Number& n) { return numbers::toInt(n.value); }

// The segment data that segdata writes for the segment, as segcurve reads it back: the same
// conversions as the calculation's own step, then the rounding of the data file's fields.
datafiles::SegmentData segmentData(const Segment& segment) {
  return datafiles::storedSegment(typedSegmentData(segment));
}

std::string place(const char* what, int number, int line) {
  return std::string(what) + " " + std::to_string(number) + " (line " + std::to_string(line) + ")";
}

}  // namespace

hydraulics::NetworkSegment networkSegment(const Segment& segment) {
  hydraulics::NetworkSegment s;
  s.data = segmentData(segment);
  s.name = "segment " + std::to_string(s.data.N);
  s.fluid = calculation::liquid(real(segment.liquid.density), real(segment.liquid.viscosity));
  s.largestFlow = real(segment.liquid.largestFlow);
  s.bundle = whole(segment.liquid.bundle);
  return s;
}

NetworkOfResult networkOf(const Description& description) { return networkOf(description, {}); }

NetworkOfResult networkOf(const Description& description,
                          std::span<const hydraulics::NetworkSegment> segments) {
  hydraulics::Network net;
  // What the curve file of each segment number, and the file of each section number, holds at the
  // moment a connection loads it: segments are computed first, then the connections in order.
  std::array<std::optional<hydraulics::NetworkPipe>, kLastSegment + 1> curveOf{};
  std::array<std::optional<std::size_t>, kLastSection + 1> sectionOf{};

  for (std::size_t k = 0; k < description.segments.size(); ++k) {
    const Segment& segment = description.segments[k];
    net.segments.push_back(k < segments.size() ? segments[k] : networkSegment(segment));
    const int n = net.segments.back().data.N;
    if (n >= 1 && n <= kLastSegment)
      curveOf[static_cast<std::size_t>(n)] = {hydraulics::NetworkPipe::Kind::kSegment,
                                              net.segments.size() - 1};
  }

  int placeNumber = 0;
  for (const Connection& connection : description.connections) {
    ++placeNumber;
    const std::string name = place("connection", placeNumber, connection.line);
    hydraulics::NetworkConnection c;
    c.name = "connection " + std::to_string(placeNumber);
    c.type = static_cast<hydraulics::ConnectionKind>(connection.type);
    if (connection.bound) c.bound = real(*connection.bound);
    for (std::size_t k = 0; k < connection.pipes.size(); ++k) {
      const int n = whole(connection.pipes[k]);
      const auto source =
          n >= 1 && n <= kLastSegment ? curveOf[static_cast<std::size_t>(n)] : std::nullopt;
      if (!source)
        return NetworkOfError{
            name + ": pipe " + std::to_string(k + 1) + " is segment " + std::to_string(n) +
            ", whose curve the description does not compute (HPOT" + std::to_string(n) +
            ".BAS would be a file already in the folder): the model has no data for it, so the "
            "state cannot be solved; describe segment " +
            std::to_string(n) + " as a [[segment]]"};
      c.pipes.push_back(*source);
    }
    net.connections.push_back(std::move(c));
    const std::size_t index = net.connections.size() - 1;
    const int number = whole(connection.save.number);
    if (whole(connection.save.status) == 0) {
      if (number >= 1 && number <= kLastSection)
        sectionOf[static_cast<std::size_t>(number)] = index;
    } else if (number >= 1 && number <= kLastSegment) {
      curveOf[static_cast<std::size_t>(number)] = {hydraulics::NetworkPipe::Kind::kConnection,
                                                   index};
    }
  }

  if (description.pipeline) {
    const Pipeline& p = *description.pipeline;
    const std::string name = "pipeline (line " + std::to_string(p.line) + ")";
    const int Nuch = whole(p.sections);
    if (Nuch < kFewestSections || Nuch > kMostSections)
      return NetworkOfError{name + ": a pipeline has 2 ... 4 sections, " + std::to_string(Nuch) +
                            " were given"};
    hydraulics::NetworkPipeline pl;
    pl.Za = real(p.za);
    pl.Zb = real(p.zb);
    for (int k = 1; k <= Nuch; ++k) {
      const auto source = sectionOf[static_cast<std::size_t>(k)];
      if (!source)
        return NetworkOfError{name + ": section " + std::to_string(k) +
                              " is saved by no connection of the description (SOED" +
                              std::to_string(k) +
                              ".BAS would be a file already in the folder): the state cannot "
                              "be solved; save a connection as section " +
                              std::to_string(k)};
      pl.sections.push_back(*source);
    }
    net.pipeline = std::move(pl);
  }
  return net;
}

}  // namespace pipeline
