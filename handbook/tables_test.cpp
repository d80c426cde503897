// The handbook's tables: pipes by outside x wall and by the sizes of each shipped catalogue and
// of a user's own, the shipped catalogues checked against the rules of their standards, the
// roughness and the fittings by name, fittings combined into resistances, and every refusal with
// its message.
#include "handbook/tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "handbook/fittings.h"
#include "handbook/lookup_error.h"
#include "handbook/names.h"
#include "testsupport/temp_dir.h"

namespace {

using handbook::LookupError;

// Runs the look-ups against the table files in the folder that HANDBOOK_TABLES names, and compares
// values, shown texts and the full wording of refusals. The tests that look something up build
// their own Tables, so nothing loaded passes from one test to another. refusal turns a thrown
// LookupError into text, which lets a refusal be compared like a value. The folder test changes
// the environment of the whole process and puts it back at its end.
const std::string kFolder = HANDBOOK_TABLES;

// The message of the LookupError that `work` throws, or "none".
template <typename Work>
std::string refusal(Work&& work) {
  // Only LookupError is caught; an exception of another type goes through and fails the test. A
  // call that does not throw gives "none", which then shows in the failed comparison.
  try {
    work();
  } catch (const LookupError& e) {
    return e.what();
  }
  return "none";
}

TEST(PipeBySizeTest, OutsideByWallAndTheSizesOfEachCatalogue) {
  struct Case {
    const char* written;
    const char* inside;
    const char* shown;
  };
  // One object serves all the cases, so the later water-gas cases also cover a catalogue that is
  // already loaded.
  handbook::Tables tables(kFolder);
  // The inside diameter is the outside less two walls, and less two linings where there are any:
  // 21.3 - 2 × 2.8 = 15.7, and 118 - 2 × 6 - 2 × 3 = 100. The cases also vary letter case, doubled
  // blanks and the blank before SDR.
  for (const Case& c : {
           Case{"159x4.5", "150", "159x4.5: d = 150.0 mm"},
           Case{"159 \u00D7 4.5", "150", "159 \u00D7 4.5: d = 150.0 mm"},
           Case{"21.3x2.8", "15.7", "21.3x2.8: d = 15.7 mm"},
           Case{"DN100 water-gas", "105",
                "DN100 water-gas: 114.0 x 4.5, d = 105.0 mm (GOST 3262-75, steel water-and-gas "
                "pipes, ordinary series)"},
           Case{"dn15  Water-Gas", "15.7", nullptr},
           Case{"DN15 water-gas-light", "16.6", nullptr},
           Case{"DN150 water-gas-reinforced", "154", nullptr},
           Case{"159x4.5 electric-welded", "150", nullptr},
           Case{"110 SDR11 PE100", "90", nullptr},
           Case{"110sdr17 pe100", "96.8", nullptr},
           Case{"DN100 ductile-iron", "100",
                "DN100 ductile-iron: 118 x 6.0, lining 3, d = 100.0 mm (ISO 2531 (EN 545), "
                "ductile iron pipes of class K9, cement mortar lining of ISO 4179)"},
           Case{"DN200 ductile-iron", "203.4", nullptr},
       }) {
    SCOPED_TRACE(c.written);
    const handbook::PipeBySize p = handbook::pipeBySize(c.written, tables);
    EXPECT_EQ(p.inside.text, c.inside);
    // A null shown means that the case checks the diameter alone.
    if (c.shown != nullptr) {
      EXPECT_EQ(p.shown, c.shown);
    }
  }
}

TEST(PipeBySizeTest, RefusesWhatIsNoSizeOfACatalogue) {
  handbook::Tables tables(kFolder);
  // The order ignores case: by bytes, 'PE100' would come first, since capitals sort before small
  // letters.
  const std::string catalogues =
      "'ductile-iron', 'electric-welded', 'PE100', 'water-gas', 'water-gas-light', "
      "'water-gas-reinforced'";
  struct Case {
    const char* written;
    std::string message;
  };
  // The wall of 159x80 exceeds half the outside, 79.5. For DN105 the sizes come by difference in
  // number (5, 15, 20); by edit distance DN125, one edit away, would precede DN90, two away. The
  // last case is the one that earns the hint about outside x wall.
  for (const Case& c : {
           Case{"159x80",
                "'159x80': the wall must be thicker than 0 and thinner than half the "
                "outside diameter (outside x wall, mm)"},
           Case{"159x0",
                "'159x0': the wall must be thicker than 0 and thinner than half the "
                "outside diameter (outside x wall, mm)"},
           Case{"DN100",
                "'DN100' is no pipe size: write outside x wall in mm ('159x4.5') or a "
                "size and its catalogue ('DN100 water-gas'); catalogues: " +
                    catalogues},
           Case{"DN100 cast-iron", "no catalogue 'cast-iron'; known: " + catalogues},
           Case{"DN105 water-gas", "no size 'DN105' in the catalogue water-gas (" + kFolder +
                                       "/catalogues/water-gas.csv); the nearest: 'DN100', "
                                       "'DN90', 'DN125'"},
           Case{"110 SDR13 PE100", "no size '110 SDR13' in the catalogue PE100 (" + kFolder +
                                       "/catalogues/PE100.csv); the nearest: '110 SDR11', '110 "
                                       "SDR17', '125 SDR11'"},
           Case{"160x4.5 electric-welded",
                "no size '160x4.5' in the catalogue electric-welded (" + kFolder +
                    "/catalogues/electric-welded.csv); the nearest: '159x4.5', '159x5.0', "
                    "'168x5.0'; outside x wall alone ('160x4.5') needs no catalogue"},
       }) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(refusal([&] { handbook::pipeBySize(c.written, tables); }), c.message);
  }
  // With no folder, a catalogue and a table fail in different places: catalogue throws its own
  // message before any path is built, while roughness fails inside path. That is why two wordings
  // are expected.
  handbook::Tables none("");
  EXPECT_EQ(refusal([&] { handbook::pipeBySize("DN100 water-gas", none); }),
            "no catalogue 'water-gas'; the shipped catalogues are not found: name their folder in "
            "the environment variable PIPELINE_HANDBOOK (installed as "
            "share/pipeline-suite/handbook)");
  EXPECT_EQ(refusal([&] { none.roughness(); }),
            "the handbook's tables are not found: name their folder in the environment variable "
            "PIPELINE_HANDBOOK (installed as share/pipeline-suite/handbook)");
  // Outside x wall needs no table.
  EXPECT_EQ(handbook::pipeBySize("159x4.5", none).inside.text, "150");
}

// The shipped catalogues against the rules of their standards, so that a mistyped figure shows.
TEST(PipeBySizeTest, TheShippedCataloguesKeepTheirStandardsRules) {
  handbook::Tables tables(kFolder);
  // GOST 3262-75: one outside diameter a size in every series; walls light < ordinary < reinforced
  // but where two series share one.
  const handbook::Catalogue& light = tables.catalogue("water-gas-light");
  // light is still in use after two more catalogues are read, so this test also relies on
  // references staying valid as the catalogues are added.
  const handbook::Catalogue& ordinary = tables.catalogue("water-gas");
  const handbook::Catalogue& reinforced = tables.catalogue("water-gas-reinforced");
  // The loop indexes the three lists together, so unequal lengths must stop the test here and not
  // merely be noted.
  ASSERT_EQ(light.pipes.size(), ordinary.pipes.size());
  ASSERT_EQ(reinforced.pipes.size(), ordinary.pipes.size());
  for (std::size_t i = 0; i < ordinary.pipes.size(); ++i) {
    SCOPED_TRACE(ordinary.pipes[i].size);
    EXPECT_EQ(light.pipes[i].size, ordinary.pipes[i].size);
    EXPECT_EQ(reinforced.pipes[i].size, ordinary.pipes[i].size);
    // With the outside diameter shared, a thinner wall shows as a wider bore: DN15 has 16.6 mm in
    // the light series and 15.7 mm in the ordinary one.
    EXPECT_GT(light.pipes[i].inside, ordinary.pipes[i].inside);
    EXPECT_GT(ordinary.pipes[i].inside, reinforced.pipes[i].inside);
    if (i > 0) {
      // Catches a row out of order or a figure mistyped by a whole size.
      EXPECT_GT(ordinary.pipes[i].inside, ordinary.pipes[i - 1].inside);
    }
  }
  // GOST 18599-2001: the wall is the outside diameter over the SDR within the standard's
  // rounding (up to 2.5 % more), never below 2 mm.
  for (const handbook::CataloguePipe& p : tables.catalogue("PE100").pipes) {
    SCOPED_TRACE(p.size);
    // "110 SDR11" gives "11".
    const std::string sdr = p.size.substr(p.size.find("SDR") + 3);
    // stold stops at the first character that is no part of a number, so "110 SDR11" reads as 110.
    const long double outside = std::stold(p.size);
    // The wall is worked back from the bore: (110 - 96.8) / 2 = 6.6 for 110 SDR17.
    const long double wall = (outside - p.inside) / 2;
    // For 110 SDR17 this is 110 / 17 = 6.47, so a wall of 6.6 lies within the 0.26 allowed. The
    // lower bound of 2 matters for small pipes, where the quotient falls below it.
    const long double nominal = std::max(2.0L, outside / std::stold(sdr));
    EXPECT_GE(wall, 2.0L);
    EXPECT_NEAR(static_cast<double>(wall), static_cast<double>(nominal),
                static_cast<double>(0.025L * nominal + 0.1L));
  }
  // ISO 2531 class K9: wall 9 (0.5 + 0.001 DN), at least 6 mm, to a tenth; lining of ISO 4179
  // 3 mm up to DN300, 5 mm up to DN600, 6 mm above; DE grows with DN.
  long double lastInside = 0;
  for (const handbook::CataloguePipe& p : tables.catalogue("ductile-iron").pipes) {
    SCOPED_TRACE(p.size);
    // Skips the letters "DN".
    const long double dn = std::stold(p.size.substr(2));
    // Multiplying by 90 and dividing the rounded result by 10 rounds to a tenth: DN200 gives 63
    // and so 6.3, while DN100 gives 5.4 and is raised to 6.
    const long double wall = std::max(6.0L, std::round(90 * (0.5L + 0.001L * dn)) / 10);
    const long double lining = dn <= 300 ? 3 : dn <= 600 ? 5 : 6;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.1Lf, lining %.0Lf", wall, lining);
    // Compares what follows the outside diameter as text: "118 x 6.0, lining 3" leaves "6.0,
    // lining 3". This checks the number of decimals too.
    EXPECT_EQ(p.dimensions.substr(p.dimensions.find(" x ") + 3), expected);
    EXPECT_GT(p.inside, lastInside);
    // The bore need only be near the nominal size: 203.4 for DN200 is well inside the 20 mm
    // allowed.
    EXPECT_NEAR(static_cast<double>(p.inside), static_cast<double>(dn), 0.1 * dn);
    lastInside = p.inside;
  }
  // GOST 10704-91: the size is outside x wall.
  for (const handbook::CataloguePipe& p : tables.catalogue("electric-welded").pipes) {
    SCOPED_TRACE(p.size);
    // Compared as text, so a size 159x5.0 must have the dimensions "159 x 5.0", with the same
    // decimals.
    EXPECT_EQ(p.dimensions,
              p.size.substr(0, p.size.find('x')) + " x " + p.size.substr(p.size.find('x') + 1));
  }
}

TEST(PipeBySizeTest, AUsersOwnCatalogue) {
  const testsupport::TempDir dir;
  // The text exercises the reader as well: CRLF line ends, a quoted comma and doubled quotes. K1
  // leaves inside_mm empty and gives outside and wall; K2 does the reverse.
  testsupport::writeBytes("site-pipes.csv",
                          "source,\"Plant drawing 12-345, revision 3\"\r\n"
                          "size,inside_mm,outside_mm,wall_mm,note\r\n"
                          "K1,,60.3,2.9,\"old main, \"\"east\"\"\"\r\n"
                          "K2,99.5,,,measured\r\n");
  handbook::Tables tables(kFolder);
  tables.addCatalogue("site-pipes.csv");
  const handbook::PipeBySize k1 = handbook::pipeBySize("K1 site-pipes", tables);
  // 60.3 - 2 × 2.9 = 54.5.
  EXPECT_EQ(k1.inside.text, "54.5");
  EXPECT_EQ(k1.shown, "K1 site-pipes: 60.3 x 2.9, d = 54.5 mm (Plant drawing 12-345, revision 3)");
  // Size and catalogue are found whatever their case, but the shown text repeats them as they were
  // written.
  EXPECT_EQ(handbook::pipeBySize("k2 Site-Pipes", tables).shown,
            "k2 Site-Pipes: inside 99.5, d = 99.5 mm (Plant drawing 12-345, revision 3)");
  // The user's catalogues lead the list, in spite of the alphabetical order of the shipped ones.
  EXPECT_EQ(tables.catalogueNames().front(), "site-pipes");
  // The shipped ones are still there.
  EXPECT_EQ(handbook::pipeBySize("DN100 water-gas", tables).inside.text, "105");

  // The content is a good catalogue, so the refusal can come from the name alone.
  testsupport::writeBytes("water-gas.csv", "source,mine\nsize,inside_mm\nDN100,100\n");
  EXPECT_EQ(refusal([&] { tables.addCatalogue("water-gas.csv"); }),
            "the catalogue water-gas.csv has the name of a catalogue that ships with the suite "
            "(water-gas): give its file another name");
  // No file is written at sub/site-pipes.csv. The clash is still what is reported, because names
  // are checked before the file is opened.
  EXPECT_EQ(refusal([&] { tables.addCatalogue("sub/site-pipes.csv"); }),
            "the catalogue site-pipes is named twice (site-pipes.csv, sub/site-pipes.csv)");
  // This name is free, so the call gets as far as reading and reports the system's reason.
  EXPECT_EQ(refusal([&] { tables.addCatalogue("none.csv"); }),
            "none.csv: cannot be read: No such file or directory");
}

TEST(PipeBySizeTest, RefusesAFileThatIsNoCatalogue) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{"size,inside_mm\nA,1\n",
                "my.csv:1: the first record must name the source of the table: source,\"<standard "
                "or book>\""},
           Case{"source,\n",
                "my.csv:1: the first record must name the source of the table: "
                "source,\"<standard or book>\""},
           Case{"source,x\n", "my.csv:1: the header record of the column names is missing"},
           Case{"source,x\n# comment\n\nname,inside_mm\n",
                "my.csv: the catalogue has no column 'size'"},
           Case{"source,x\nsize,outside_mm\n",
                "my.csv: the catalogue needs the columns outside_mm and wall_mm, or inside_mm"},
           Case{"source,x\nsize,inside_mm\nA,1\nB,2\na,3\n",
                "my.csv:5: the size 'a' stands twice (first at line 3)"},
           Case{"source,x\nsize,inside_mm\nA,1,5\n\nB,1;5\n",
                "my.csv:5: '1;5' in column inside_mm is no decimal number"},
           Case{"source,x\nsize,outside_mm,wall_mm\nA,10,5\n",
                "my.csv:3: the size 'A' has no inside diameter above 0"},
           Case{"source,x\nsize,inside_mm,outside_mm\nA,,10\n",
                "my.csv:3: the size 'A' gives no inside_mm"},
           Case{"source,x\nsize,inside_mm\n,1\n", "my.csv:3: a row without its size"},
           Case{"source,\"x\nsize,inside_mm\n", "my.csv:1: a quote \" is left open"},
       }) {
    SCOPED_TRACE(c.text);
    // Parsing and building both happen inside refusal, so an error of either stage is caught. The
    // text comes from memory, and "my.csv" is just the name put into the messages.
    EXPECT_EQ(
        refusal([&] { handbook::catalogueOf(handbook::parseCsvTable(c.text, "my.csv"), "my"); }),
        c.message);
  }
}

TEST(RoughnessTest, MaterialsByNameAndCondition) {
  handbook::Tables tables(kFolder);
  // The reference points into tables, which must outlive it.
  const handbook::NamedTable& roughness = tables.roughness();
  for (const auto& [name, mm] : std::vector<std::pair<std::string, std::string>>{
           {"steel, in service", "0.5"},
           {"Steel,in  service", "0.5"},
           {"steel, new", "0.05"},
           {"cast iron, old", "1.0"},
           {"polyethylene", "0.01"},
           {"PVC", "0.01"},
       }) {
    SCOPED_TRACE(name);
    const handbook::NamedValue& row = roughness.find(name);
    // Compares the text of the cell and not its value: "1.0" must keep its decimal.
    EXPECT_EQ(row.text, mm);
    EXPECT_FALSE(row.source.empty());
  }
  // In normal form 'steel, new' and 'steel, old' are both 5 edits away, so their order in the
  // table decides; 'steel, in service' is 9 away.
  EXPECT_EQ(refusal([&] { roughness.find("steel, rusty"); }),
            "no material 'steel, rusty' in " + kFolder +
                "/roughness.csv; the nearest: 'steel, new', 'steel, old', 'steel, in service'");
  // Every row names its source, and the table its books.
  EXPECT_NE(roughness.source.find("Idelchik"), std::string::npos);
  for (const handbook::NamedValue& row : roughness.rows)
    EXPECT_FALSE(row.source.empty()) << row.name;
}

// Crane's fT by the nominal size nearest the inside diameter, the ends of its table beyond them.
TEST(FittingsTest, FrictionFactorOfTheNearestNominalSize) {
  struct Case {
    long double millimetres, fT;
  };
  // 160 is nearer in ratio to 150 (1.07) than to 200 (1.25), hence 0.015. 10 and 1000 lie beyond
  // the ends and take the end values. The results are compared exactly, so the expected factors
  // carry the L suffix: a double 0.027 need not equal the long double.
  for (const Case& c : {Case{15, 0.027L}, Case{10, 0.027L}, Case{21, 0.025L}, Case{79.2L, 0.018L},
                        Case{105, 0.017L}, Case{150, 0.015L}, Case{160, 0.015L},
                        Case{203.4L, 0.014L}, Case{326, 0.013L}, Case{1000, 0.012L}}) {
    SCOPED_TRACE(static_cast<double>(c.millimetres));
    EXPECT_EQ(handbook::frictionFactorOfSize(c.millimetres), c.fT);
  }
  // A coefficient of its own does not depend on the size.
  handbook::Tables tables(kFolder);
  // The same kind at two diameters stays two resistances, even though both coefficients are 1. The
  // braces hold kind, count, diameter as text and value, line and column.
  const std::vector<handbook::FittingResistance> exits = handbook::fittingResistances(
      {{"exit", 1, {"25", 25}, 1, 1}, {"exit", 1, {"400", 400}, 2, 1}}, tables.fittings());
  ASSERT_EQ(exits.size(), 2u);
  // A coefficient given directly has no fT part in its shown text.
  EXPECT_EQ(exits[0].shown, "exit at 25 mm: \u03B6 = 1");
  EXPECT_EQ(exits[1].zeta.text, "1");
  // Row 'a' fills both columns, which leaves open which of the two values is meant.
  EXPECT_EQ(refusal([&] {
              handbook::namedTableOf(
                  handbook::parseCsvTable("source,x\nname,zeta,n\na,1,2\n", "f.csv"), "zeta",
                  "fitting", "n");
            }),
            "f.csv:3: give either zeta or n for 'a'");
}

TEST(FittingsTest, CountsMultiplyAndAlikeFittingsAtOneDiameterAreOneResistance) {
  handbook::Tables tables(kFolder);
  const handbook::Answer d150{"150", 150};
  const handbook::Answer d100{"100", 100};
  // The same value as d150 under another text, to show that grouping goes by the number.
  const handbook::Answer d150written{"150.0", 150};
  const std::vector<handbook::FittingUse> uses{
      {"bend 90", 6, d150, 10, 5},        {"gate valve", 1, d150, 11, 5},
      {"tee, branch", 1, d150, 12, 5},    {"bend 90", 2, d100, 13, 5},
      {"Bend 90", 2, d150written, 14, 5},  // one kind at one diameter, however written
  };
  const std::vector<handbook::FittingResistance> r =
      handbook::fittingResistances(uses, tables.fittings());
  // Five uses make four resistances: the last joins the first, since "Bend 90" and "bend 90" are
  // one kind.
  ASSERT_EQ(r.size(), 4u);
  // The counts add up before the coefficient is multiplied: (6 + 2) × 20 × 0.015 = 2.4.
  EXPECT_EQ(r[0].shown, "8 \u00D7 bend 90 at 150 mm: \u03B6 = 2.4 (20 fT, fT = 0.015)");
  EXPECT_EQ(r[0].zeta.text, "2.4");
  EXPECT_EQ(r[0].diameter.text, "150");
  EXPECT_EQ(r[0].line, 10);
  EXPECT_EQ(r[1].shown, "gate valve at 150 mm: \u03B6 = 0.12 (8 fT, fT = 0.015)");
  EXPECT_EQ(r[2].shown, "tee, branch at 150 mm: \u03B6 = 0.9 (60 fT, fT = 0.015)");
  // The smaller pipe has the larger fT, so two bends here give 2 × 20 × 0.017 = 0.68, where two at
  // 150 mm would give 0.6.
  EXPECT_EQ(r[3].shown, "2 \u00D7 bend 90 at 100 mm: \u03B6 = 0.68 (20 fT, fT = 0.017)");
  EXPECT_EQ(r[3].line, 13);

  const std::vector<handbook::FittingResistance> six =
      handbook::fittingResistances({{"bend 90", 6, d150, 1, 1}}, tables.fittings());
  // 6 × 20 × 0.015 = 1.8. at() throws on an empty result, where an index would be undefined
  // behaviour.
  EXPECT_EQ(six.at(0).shown, "6 \u00D7 bend 90 at 150 mm: \u03B6 = 1.8 (20 fT, fT = 0.015)");

  // An unknown kind stops the whole call, and the message names the table's file.
  EXPECT_EQ(refusal([&] {
              handbook::fittingResistances({{"bend 95", 1, d150, 1, 1}}, tables.fittings());
            }),
            "no fitting 'bend 95' in " + kFolder +
                "/fittings.csv; the nearest: 'bend 90', 'elbow 90', 'elbow 45'");
  for (const handbook::NamedValue& row : tables.fittings().rows)
    EXPECT_FALSE(row.source.empty()) << row.name;
}

// The folder that the environment names, else the one beside the running program: the build
// tree holds a copy of the tables where an installed program finds them.
TEST(TablesFolderTest, TheEnvironmentsElseBesideTheProgram) {
  const char* before = std::getenv(handbook::kTablesVariable);
  // Copied before setenv, which may change or free the text that getenv pointed to.
  const std::string saved = before != nullptr ? before : "";
  ::setenv(handbook::kTablesVariable, "/somewhere/tables", 1);
  // The folder need not exist: the variable's value comes back as it is.
  EXPECT_EQ(handbook::findTablesFolder(), "/somewhere/tables");
  ::unsetenv(handbook::kTablesVariable);
  // With the variable gone, the search starts from the test program's own location, so this needs
  // the copy of the tables in the build tree.
  const std::string beside = handbook::findTablesFolder();
  EXPECT_TRUE(beside.ends_with("/share/pipeline-suite/handbook")) << beside;
  // Equal bytes show that the copy beside the program is up to date with the source folder.
  EXPECT_EQ(testsupport::readBytes(beside + "/fittings.csv"),
            testsupport::readBytes(kFolder + "/fittings.csv"));
  // If the variable was unset at the start, it is unset already and needs nothing more. The checks
  // above do not end the test when they fail, so this still runs.
  if (before != nullptr) ::setenv(handbook::kTablesVariable, saved.c_str(), 1);
}

TEST(NamesTest, NormalFormOfANameAsWritten) {
  EXPECT_EQ(handbook::normalName(" Steel ,  in Service "), "steel,in service");
  // The sign goes without leaving a blank, so the name ends right after the digits.
  EXPECT_EQ(handbook::normalName("bend 90\u00B0"), "bend 90");
  EXPECT_EQ(handbook::normalName("tee,branch"), handbook::normalName("tee, branch"));
  // One byte differs, the last, so a single substitution is enough.
  EXPECT_EQ(handbook::editDistance("bend 95", "bend 90"), 1u);
  EXPECT_EQ(handbook::listed({"a", "b"}), "'a', 'b'");
}

}  // namespace
