// The folder of the handbook's tables, the tables read from it, and pipes by size.
#include "handbook/tables.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "handbook/lookup_error.h"
#include "handbook/names.h"

namespace handbook {

namespace {

namespace fs = std::filesystem;

// Finds the folder of the tables, loads tables and catalogues from it on demand, and resolves a
// written pipe size to its inside diameter. Tables keeps what it has read, so a later call gets
// the same object without another read. Catalogue names are compared through lower, and the user's
// catalogues are searched before the shipped ones. pipeBySize first tries outside x wall, which
// touches no table, and turns to Tables::catalogue after that.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string findTablesFolder() {
  // A folder named here is returned unchecked, so a wrong one shows up when a table is first read.
  // An empty variable counts as unset.
  if (const char* named = std::getenv(kTablesVariable); named != nullptr && *named != '\0')
    return named;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  const fs::path folder = program.parent_path() / ".." / "share" / "pipeline-suite" / "handbook";
  if (!fs::is_directory(folder, ec)) return "";
  // Folds the ".." away: /opt/bin/program gives /opt/share/pipeline-suite/handbook.
  return folder.lexically_normal().string();
}

Tables::Tables(std::string folder) : folder_(std::move(folder)) {}

std::string Tables::path(const std::string& file) const {
  if (folder_.empty())
    throw LookupError(std::string("the handbook's tables are not found: name their folder in the "
                                  "environment variable ") +
                      kTablesVariable + " (installed as share/pipeline-suite/handbook)");
  return (fs::path(folder_) / file).string();
}

void Tables::listShipped() {
  // An empty list is also a result and is kept; a failure below leaves the optional unset, so the
  // next call tries again.
  if (shippedFiles_) return;
  const fs::path folder = path("catalogues");
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.ends_with(".csv")) names.push_back(file);
  }
  // A folder that cannot be opened gives an iterator already at its end, so the error is looked at
  // after the loop. A missing catalogues folder means no shipped catalogues.
  if (ec && ec != std::errc::no_such_file_or_directory)
    throw LookupError(folder.string() + ": cannot be read: " + ec.message());
  // Sorts by catalogue name because file names order differently: '-' comes before '.', which
  // would put water-gas-light.csv ahead of water-gas.csv.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return lower(catalogueName(a)) < lower(catalogueName(b));
  });
  shippedFiles_ = std::move(names);
}

void Tables::addCatalogue(const std::string& file) {
  const std::string name = catalogueName(file);
  for (const Catalogue& c : own_) {
    if (lower(c.name) == lower(name))
      throw LookupError("the catalogue " + name + " is named twice (" + c.path + ", " + file + ")");
  }
  // Without a folder there is nothing to clash with, and listShipped would throw from path.
  if (!folder_.empty()) {
    listShipped();
    for (const std::string& shipped : *shippedFiles_) {
      if (lower(catalogueName(shipped)) == lower(name))
        throw LookupError("the catalogue " + file +
                          " has the name of a catalogue that ships with "
                          "the suite (" +
                          name + "): give its file another name");
    }
  }
  // The file is read after the name checks, and own_ grows only once it has proved to be a
  // catalogue.
  own_.push_back(catalogueOf(readCsvTable(file), name));
}

std::vector<std::string> Tables::catalogueNames() {
  std::vector<std::string> names;
  for (const Catalogue& c : own_) names.push_back(c.name);
  if (!folder_.empty()) {
    listShipped();
    for (const std::string& file : *shippedFiles_) names.push_back(catalogueName(file));
  }
  return names;
}

const Catalogue& Tables::catalogue(std::string_view name) {
  for (const Catalogue& c : own_)
    if (lower(c.name) == lower(name)) return c;
  for (const Catalogue& c : shipped_)
    if (lower(c.name) == lower(name)) return c;
  // The user's catalogues have been searched by now, so they work without a folder. Here
  // catalogueNames lists just those.
  if (folder_.empty())
    throw LookupError(
        "no catalogue '" + std::string(name) + "'" +
        (own_.empty() ? "" : " among the description's own (" + listed(catalogueNames()) + ")") +
        "; the shipped catalogues are not found: name their folder in the "
        "environment variable " +
        kTablesVariable + " (installed as share/pipeline-suite/handbook)");
  listShipped();
  for (const std::string& file : *shippedFiles_) {
    if (lower(catalogueName(file)) != lower(name)) continue;
    // The catalogue takes its name from the file, not from the request: asking for "Water-Gas"
    // stores "water-gas".
    shipped_.push_back(catalogueOf(readCsvTable(path("catalogues/" + file)), catalogueName(file)));
    return shipped_.back();
  }
  throw LookupError("no catalogue '" + std::string(name) + "'; known: " + listed(catalogueNames()));
}

const NamedTable& Tables::roughness() {
  // A read that throws leaves the optional empty, so the next call reads the file again.
  if (!roughness_)
    roughness_ = namedTableOf(readCsvTable(path("roughness.csv")), "roughness_mm", "material");
  return *roughness_;
}

const NamedTable& Tables::fittings() {
  if (!fittings_)
    fittings_ = namedTableOf(readCsvTable(path("fittings.csv")), "zeta", "fitting", "fT_multiple");
  return *fittings_;
}

std::string shownMillimetres(const Answer& diameter) {
  std::string text = diameter.text;
  // "150" becomes "150.0"; "15.7" stays, and so does a text with an exponent, which ".0" would
  // spoil.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

PipeBySize pipeBySize(std::string_view written, Tables& tables) {
  PipeBySize p;
  // A text of this form whose wall is impossible, such as 159x80, throws here and never reaches
  // the catalogues.
  if (const std::optional<OutsideByWall> ow = outsideByWall(written)) {
    p.inside = answerOf(ow->inside);
    p.shown = std::string(written) + ": d = " + shownMillimetres(p.inside) + " mm";
    return p;
  }
  std::string_view text = written;
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // The ends are trimmed already, so this blank has a word on both sides: "110 SDR11 PE100" splits
  // into "110 SDR11" and "PE100".
  const std::size_t blank = text.find_last_of(" \t");
  if (blank == std::string_view::npos)
    throw LookupError("'" + std::string(written) +
                      "' is no pipe size: write outside x wall in mm ('159x4.5') or a size and "
                      "its catalogue ('DN100 water-gas'); catalogues: " +
                      listed(tables.catalogueNames()));
  const std::string_view name = text.substr(blank + 1);
  std::string_view size = text.substr(0, blank);
  while (!size.empty() && (size.back() == ' ' || size.back() == '\t')) size.remove_suffix(1);
  const Catalogue& catalogue = tables.catalogue(name);
  const CataloguePipe* found = nullptr;
  try {
    found = &catalogue.find(size);
  } catch (const LookupError& e) {
    // A size of outside x wall needs no catalogue.
    bool byWall = false;
    // A size such as 160x80 makes outsideByWall throw as well. That second error is dropped so
    // that the catalogue's own message reaches the user.
    try {
      byWall = outsideByWall(size).has_value();
    } catch (const LookupError&) {
    }
    // Passes on the catalogue's error unchanged, as for DN105; 160x4.5 gets the hint added below.
    if (!byWall) throw;
    throw LookupError(std::string(e.what()) + "; outside x wall alone ('" + std::string(size) +
                      "') needs no catalogue");
  }
  const CataloguePipe& pipe = *found;
  p.inside = answerOf(pipe.inside);
  p.shown = std::string(text) + ": " + pipe.dimensions + ", d = " + shownMillimetres(p.inside) +
            " mm (" + catalogue.source + ")";
  p.costPerMetre = pipe.costPerMetre;
  return p;
}

}  // namespace handbook
