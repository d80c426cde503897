// The tables of the handbook as the suite ships them, in one folder
//   roughness.csv          equivalent roughness by material and condition
//   fittings.csv           loss coefficients by fitting
//   catalogues/<name>.csv  pipe catalogues (catalogue.h)
// installed as share/pipeline-suite/handbook, with the catalogues a user names beside them. Each
// table is read when first needed and then kept, so that a description that looks nothing up
// needs no folder.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handbook/answer_text.h"
#include "handbook/catalogue.h"
#include "handbook/named_table.h"

namespace handbook {

// The environment variable that names the folder of the tables.
inline constexpr char kTablesVariable[] = "PIPELINE_HANDBOOK";

// The folder of the tables: the one the environment variable PIPELINE_HANDBOOK names, else
// ../share/pipeline-suite/handbook from the folder of the running program where that is a folder
// (an installed program, and a program of the build tree, which holds a copy); "" for none.
std::string findTablesFolder();

class Tables {
 public:
  // The tables in `folder` ("" where none was found: a table then asked for is a LookupError
  // that says how to name the folder).
  explicit Tables(std::string folder);

  const std::string& folder() const { return folder_; }

  // Adds the user's catalogue in the file at `path`, named by catalogueName(path). A LookupError
  // for a file that cannot be read or is no catalogue, and for a name that a shipped catalogue or
  // another of the user's has already.
  void addCatalogue(const std::string& path);

  // The catalogue called `name` (case ignored): the user's, else the shipped one. A LookupError
  // that lists the catalogues known where there is none.
  const Catalogue& catalogue(std::string_view name);

  // The names of the catalogues known: the user's, then the shipped ones in the order of their
  // names.
  std::vector<std::string> catalogueNames();

  const NamedTable& roughness();
  const NamedTable& fittings();

 private:
  std::string path(const std::string& file) const;
  void listShipped();

  std::string folder_;
  // Deques: the references handed out stay valid as catalogues are added.
  std::deque<Catalogue> own_;                             // the user's
  std::deque<Catalogue> shipped_;                         // the shipped ones read so far
  std::optional<std::vector<std::string>> shippedFiles_;  // the shipped catalogues' file names
  std::optional<NamedTable> roughness_;
  std::optional<NamedTable> fittings_;
};

// A pipe given by its size: the inside diameter as the dialogue is given it, and what it was
// found from, to be shown: "159x4.5: d = 150.0 mm",
// "DN100 water-gas: 114 x 4.5, d = 105.0 mm (GOST 3262-75, ...)".
struct PipeBySize {
  Answer inside;  // mm
  std::string shown;
  std::optional<long double> costPerMetre;  // the catalogue's, where it gives one
};

// `written` as outside x wall ("159x4.5"), or as a size followed by the name of a catalogue
// ("DN100 water-gas", "110 SDR11 PE100"; the catalogue is the last word). A LookupError for a
// text of neither form, an unknown catalogue or size (with the nearest), or a wall too thick.
PipeBySize pipeBySize(std::string_view written, Tables& tables);

// A diameter in mm as it is shown: its answer text with at least one decimal ("150.0", "15.7").
std::string shownMillimetres(const Answer& diameter);

}  // namespace handbook
