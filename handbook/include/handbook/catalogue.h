// Pipes by size: outside diameter x wall ("159x4.5"), or a size of a pipe catalogue
// ("DN100 water-gas"), to the inside diameter that the hydraulics take.
//
// A catalogue is a CSV table (csv_table.h) named by its file's name without ".csv"
// ("water-gas.csv" is the catalogue water-gas), with the columns
//   size          the size as a person names it: "DN100", "110 SDR11", "159x4.5"
//   outside_mm    outside diameter, mm   } the inside diameter is outside - 2 (wall + lining)
//   wall_mm       wall thickness, mm     }
//   lining_mm     optional: the thickness of an inner lining (cement mortar), mm
//   inside_mm     optional: the inside diameter itself, for a row without outside and wall
//   cost_per_m    optional: the cost of a metre of the pipe laid (of a user's own catalogue, for
//                 the cost of a sweep's variants), 0 or more; empty where not known
// and any other columns, which are not read. Sizes are compared without blanks and case, with
// '×' as 'x' ("110 sdr11" is "110 SDR11").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handbook/answer_text.h"
#include "handbook/csv_table.h"

namespace handbook {

// One pipe of a catalogue.
struct CataloguePipe {
  std::string size;        // as the catalogue names it
  long double inside = 0;  // mm
  std::string dimensions;  // how the inside follows, as the file writes it: "114 x 4.5",
                           // "118 x 6, lining 3", "inside 100"
  int line = 0;            // of its row
  std::optional<long double> costPerMetre;  // where the catalogue gives it
};

struct Catalogue {
  std::string name;
  std::string path;
  std::string source;
  std::vector<CataloguePipe> pipes;

  // The pipe of size `size`; a LookupError that names the nearest sizes where there is none.
  const CataloguePipe& find(std::string_view size) const;
};

// The catalogue held in `table`, called `name`. A LookupError ("<path>:<line>: ...") for a
// missing column, a number that is none, a size given twice, or an inside diameter of 0 or less.
Catalogue catalogueOf(const CsvTable& table, std::string name);

// The name of the catalogue in the file at `path`: its file name without the folder and ".csv".
std::string catalogueName(const std::string& path);

// A pipe given as outside diameter x wall in mm.
struct OutsideByWall {
  std::string outside;  // as written
  std::string wall;
  long double inside = 0;  // outside - 2 wall, mm
};

// `written` as outside x wall ("159x4.5", "159 x 4.5", "159×4.5"), or nothing where it is not of
// that form. A wall of 0 or less, or of half the outside diameter or more, is a LookupError.
std::optional<OutsideByWall> outsideByWall(std::string_view written);

}  // namespace handbook
