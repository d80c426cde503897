// The description of a whole pipeline calculation (a TOML file): the liquid, the segments that
// segdata and segcurve are given, the connections that joincurve combines, the pipeline that
// netcurve lays out. The reader keeps every number as the literal text that stands in the file,
// with its position, so that each can be answered to a dialogue exactly as if it had been typed.
//
// Layout of a description (every table may be left out, but not all of them):
//
//   catalogues = ["site.csv"]   optional: the user's own pipe catalogues (CSV, beside the
//                               description unless the path says otherwise)
//
//   [liquid]                 the liquid of every segment that does not give its own
//   density = 1000           kg/m³
//   viscosity = 0.01         St
//   water = { temperature = 10 }   °C, 0 ... 99: instead of density and viscosity, liquid water
//                            at atmospheric pressure (its vapour pressure is kept as well)
//   largest_flow = 10        l/s
//   bundle = 1               bundle count, optional
//
//   [[segment]]              one a segment, computed in the order they stand
//   number = 4               1 ... 30
//   z1 = 0                   elevations of the ends, m
//   z2 = 10
//   p1 = 500                 pressures of the ends, kPa (0: not known)
//   p2 = 100
//   pipes = [ { length = 1000, diameter = 100, roughness = 0.1 } ]   m, mm, mm; 0 ... 10 pipes
//            instead of diameter: pipe = "159x4.5" (outside x wall, mm) or a size of a
//            catalogue, pipe = "DN100 water-gas"; roughness by name: "steel, in service";
//            fittings of the pipe, at its diameter: fittings = [ { kind = "bend 90", count = 6 } ]
//   resistances = [ { zeta = 2, diameter = 100 } ]   diameter behind it, mm; 1 ... 20
//   fittings = [ { kind = "gate valve", count = 1, diameter = 100 } ]   optional, count and
//            diameter too (the diameter of the segment's pipes, where they have one)
//   liquid = { largest_flow = 12 }   optional: any of the [liquid] keys, for this segment only
//
//   [[connection]]           one a joincurve run, in the order they stand
//   type = "series"          series | parallel | diverging | converging
//   pipes = [7, 8]           1 ... 4 segment numbers in the dialogue's order
//   save = { section = 1 }   or { segment = 5 }, { segment = 5, status = 2 }
//   bound = 42.5             optional: the head bound Hmin typed by hand
//
//   [pipeline]
//   sections = 2
//   type = 1                 1 distributing, 2 collecting
//   za = 10                  m: where the flow enters sections 2 ... 4
//   zb = 25                  where section 1 begins (zb - za: the rise of sections 2 ... 4,
//                            which add only their head loss; pipeline/elevations.h)
//
//   [pump], [suction], [limits], [project]   how the pipeline is run and reported: see
//                            duty_description.h; largest_flow = "auto" in a liquid lets the
//                            pump's operating point choose it
//
// Numbers with a unit: every value of a length, diameter, roughness, elevation or head,
// pressure, density, viscosity or flow rate may be a text of a number and its unit ("2.5 bar",
// "1.31 mm2/s", "1.2 km", "150 mm", "36 m3/h"; the units are those of handbook/units.h). It is
// given to the dialogue in the dialogue's unit, written as the shortest decimal that the dialogue
// reads back to the same stored value (in its own unit, as written).
//
// What is looked up or converted becomes the Numbers of the dialogues' answers, and is listed in
// the description's `lookedUp`, each with its place and from what it was found.
//
// Local resistances and fittings in one segment: the segment's resistances are those of
// 'resistances', as written and in their order, then one for each kind of fitting at each
// diameter, in the order of their first fitting (the segment's fittings, then each pipe's in the
// order of the pipes), its coefficient the table's times the fittings' count. Together they must
// be 1 ... 20; 'resistances' may be left out or empty where the segment has fittings.
//
// Rules of the reader beyond the layout:
// - A number is a TOML integer or float literal, taken as text and read by numbers::parseNumber.
//   Literals that TOML reads otherwise than a typed answer are refused: digit separators '_',
//   the prefixes 0x, 0o, 0b, inf and nan, and a written exponent beyond +-306 (a typed answer
//   reads '1e307' as 0). An integer literal beyond the 64-bit range, or a float that TOML cannot
//   hold ('1e400'), is a syntax error of the TOML reader.
// - Whole-number keys (the segment number, bundle, the connection's pipe numbers, section,
//   segment, status, the pipeline's sections and type) take any number, as the dialogue does; it
//   is checked rounded to the nearest whole number, halves to even, and must lie within
//   -32768 ... 32767. Every other number must lie within the single-precision range. So
//   numbers::toInt and numbers::toReal never fault on a value of a description read.
// - Every key of a segment, a pipe, a resistance, [pipeline] and a connection (but 'bound', and
//   'type' for one pipe) must be given; p1 = 0 is written out. A pipe gives either 'diameter'
//   or 'pipe'. [liquid], where it stands, must give density and viscosity, or water, and
//   largest_flow; 'water' does not stand beside 'density' or 'viscosity'. A segment's liquid
//   takes each key from its own liquid table, else from [liquid] (water counts as density and
//   viscosity); a key that neither gives is an error at the segment.
// - A segment may have no pipes (the dialogue's count 0); it must have 1 ... 20 resistances,
//   counting those its fittings make. Two segments of the same number are an error.
// - A value that segcurve will refuse is an error at its place (calculation/segdata.h and
//   segcurve.h say which): a length below 0, a diameter of a pipe or behind a resistance that is
//   0 or below as the segment data file holds it, a roughness below 0 or held as 0 (0.0005 mm
//   and less); a density, viscosity or largest flow rate below 0, a bundle count below 1.
// - A fitting's kind must be a name of the fittings table (an error names the nearest ones); its
//   count, 1 when left out, a whole number of 1 ... 32767. A roughness written as a text that
//   does not begin with a number is a name of the roughness table; a pipe's size is outside x
//   wall or a size and the catalogue that has it (handbook/catalogue.h). Each look-up's error
//   stands at its value.
// - A connection's pipe numbers must lie within 1 ... 30 (joincurve stops for any other); they
//   are not checked against the segments described, since a connection may combine curves
//   already in the folder, and a number may repeat. A connection of one pipe is computed as the
//   series connection without the menu of connection types: its type may be left out, and if
//   given must be "series". 'bound' is refused where the dialogue never asks for one (series
//   and converging connections).
// - save: exactly one of 'section' (1 ... 15; status 0) and 'segment' (at most 30; 0 or below
//   writes "APP.BAS"), and 'status' only with 'segment' (not 0, default 1).
// - [pipeline]: sections 2 ... 4 (netcurve stops for any other count), type 1 or 2.
// - A description that has no segment, no connection and no [pipeline] is an error.
// - Before the TOML syntax the text is scanned (description_text.h): a character outside ASCII
//   stands only inside a quoted text or a comment, and tables, dotted keys, arrays and inline
//   tables nest at most 64 levels deep in all.
// - Errors come one at a time, the first found: the scan of the text, the TOML syntax, then the
//   keys of the description, then [liquid], the segments and the connections in order, [pipeline],
//   the emptiness. Within a table an unknown key comes first (the earliest in the file), then each
//   key in the order of the layout above; but a segment's number comes before its unknown keys
//   (the messages name the segment by it), and a connection's missing type after its pipes.
// - The tables of duty_description.h are read after [pipeline], before the emptiness.
// - Lines and columns count from 1; a column counts characters (UTF-8 code points, a TAB is one),
//   as the TOML reader reports them. A UTF-8 byte order mark at the start is skipped.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "duty_description.h"
#include "sweep_description.h"

namespace handbook {
class Tables;
}

namespace pipeline {

// A number of the description: the literal as written ('0.10', '1e-3', '+5'), where it starts,
// and its value read as a typed answer (numbers::parseNumber(text)). A value that the
// description leaves out holds the answer the dialogue is given for it, at line 0 and column 0.
struct Number {
  std::string text;
  int line = 0;
  int column = 0;
  long double value = 0;
};

// Liquid water given by its temperature: the temperature (°C) as written and the vapour
// pressure at it (kPa), for the suction side of a pump.
struct Water {
  Number temperature;
  long double vapourPressure = 0;
};

// A liquid: density (kg/m³), kinematic viscosity (St), largest flow rate (l/s), bundle count
// ("1" at line 0 where none is given), and the water where both the density and the viscosity
// come from one water = { temperature }.
struct Liquid {
  Number density;
  Number viscosity;
  Number largestFlow;
  Number bundle;
  std::optional<Water> water;
  // largest_flow = "auto": the largest flow rate is chosen in memory to cover the pump's operating
  // point (largest_flows.h) before the calculation runs; until then largestFlow is "auto" at the
  // place written, with the value 0.
  bool autoLargestFlow = false;
};

// One pipe of a segment: length (m), diameter (mm), equivalent roughness (mm).
struct Pipe {
  Number length;
  Number diameter;
  Number roughness;
  int line = 0;
};

// One local resistance of a segment: loss coefficient and the diameter behind it (mm).
struct Resistance {
  Number zeta;
  Number diameter;
  int line = 0;
};

// One segment: what segdata asks (elevations in m, pressures in kPa, pipes, resistances, the
// number) and the liquid that segcurve is given for it, each key resolved from the segment's own
// liquid or from [liquid]. `line` is the line of its [[segment]] header.
struct Segment {
  Number number;
  Number z1;
  Number z2;
  Number p1;
  Number p2;
  std::vector<Pipe> pipes;
  std::vector<Resistance> resistances;
  Liquid liquid;
  int line = 0;
};

// The connection types, numbered as in joincurve's menu.
enum class ConnectionType { kSeries = 1, kParallel = 2, kDiverging = 3, kConverging = 4 };

// Where a combined curve is saved: as a section "SOED<m>.BAS", or as a new segment
// "HPOT<k>.BAS" ("APP.BAS" for k of 0 or below) with its status. `status` is the status answer:
// "0" at line 0 for a section, the status written or "1" at line 0 for a segment.
struct Save {
  enum class Kind { kSection, kSegment };
  Kind kind = Kind::kSection;
  Number number;  // m (1 ... 15) or k (at most 30)
  Number status;
  int line = 0;
};

// One joincurve run: the pipes' segment numbers in the dialogue's order (for a series connection
// the most downstream first), the connection type (kSeries for one pipe, where the dialogue shows
// no menu), the saving, and the manual head bound where one is given. `line` is the line of its
// [[connection]] header; connections are named by their place, "connection 2".
struct Connection {
  ConnectionType type = ConnectionType::kSeries;
  std::vector<Number> pipes;
  Save save;
  std::optional<Number> bound;
  int line = 0;
};

// The netcurve run: section count, pipeline type (1 distributing, 2 collecting), elevations of
// the two end nodes (m).
struct Pipeline {
  Number sections;
  Number type;
  Number za;
  Number zb;
  int line = 0;
};

// A value looked up in the handbook or converted from its unit: where it stands (its line, and
// in words: "segment 4, pipe 1") and what it is, from what: "159x4.5: d = 150.0 mm",
// "p1 \"2.5 bar\" = 250 kPa", "6 × bend 90 at 150 mm: ζ = 1.8".
struct LookedUp {
  int line = 0;
  std::string where;
  std::string what;
};

// What a description that varies keeps of itself to read its variants (description.cpp).
struct VariantSource;

// A description read whole. `fileName` is the name it was read under, for the runner's messages.
struct Description {
  std::string fileName;
  std::vector<LookedUp> lookedUp;  // in the order of their lines
  std::optional<Liquid> liquid;
  std::vector<Segment> segments;
  std::vector<Connection> connections;
  std::optional<Pipeline> pipeline;
  DutyTables duty;  // [pump], [suction], [limits], [project], [require] (duty_description.h)
  std::vector<VaryKey> vary;  // [[vary]] (sweep_description.h), in the order written
  std::shared_ptr<const VariantSource> variants;  // where `vary` is not empty
};

// Why a description was refused: the file, the position of the offending key or value (line 0,
// column 0 for a file that cannot be read) and the message.
struct DescriptionError {
  std::string fileName;
  int line = 0;
  int column = 0;
  std::string message;
};

using DescriptionResult = std::variant<Description, DescriptionError>;

// The largest description read: one of a whole calculation is a few kilobytes (the worked chain's
// 2), so a file larger than this is no description, and is refused before it is read.
inline constexpr std::size_t kLargestDescription = std::size_t{4} << 20;  // 4 MiB

// The description held in `text`, named `fileName` in its errors, or the first error found.
// Never throws and never ends the program.
//   parseDescription("[pipeline]\nsections = 2\n", "calc.toml") is the error
//   {"calc.toml", 1, 1, "pipeline: missing 'type'"}
// What the description looks up comes from the tables of handbook::findTablesFolder(); the
// user's own catalogues are found beside the file `fileName` names.
DescriptionResult parseDescription(std::string_view text, const std::string& fileName);

// The same with the tables of `tables` (the user's catalogues are added to them).
DescriptionResult parseDescription(std::string_view text, const std::string& fileName,
                                   handbook::Tables& tables);

// The description in the file at `path` (named by `path` in its errors), or the first error
// found. The file is read as the dialogues read their data files: a regular file or a link to one,
// opened without waiting (a FIFO, a folder or a device is refused at once), of at most
// kLargestDescription bytes. A file that cannot be read is the error "cannot be read: <reason>" at
// line 0 ("cannot be read: a FIFO, not a file of text").
DescriptionResult readDescription(const std::string& path);
DescriptionResult readDescription(const std::string& path, handbook::Tables& tables);

// Segment `segment` (its index) of a description that varies, with the values of the picks that
// concern it put in (the others stay as written), read as the description reads a segment: its
// fittings at the diameters of the variant, each value checked at its place. The segment as
// described where no pick concerns it. Why the variant's segment cannot be read, at the place
// the reader names (a combination of values may be refused where each alone is not: more than 20
// resistances of its fittings, say). Never throws.
std::variant<Segment, DescriptionError> variantSegment(const Description& description,
                                                       std::size_t segment,
                                                       std::span<const Pick> picks);

// The [pump] table of a description that varies, with the picks' values of pump.speed and
// pump.count put in, read as the description reads it. Never throws.
std::variant<PumpTable, DescriptionError> variantPump(const Description& description,
                                                      std::span<const Pick> picks);

// The print form of an error: "calc.toml:12:5: <message>", or "calc.toml: <message>" at line 0.
std::string errorText(const DescriptionError& error);

}  // namespace pipeline
