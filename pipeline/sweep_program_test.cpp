// The sweep through the program pipeline itself (pipeline --vary), read back from the CSV file of
// its variants: every row of the sizing example equals, to the printed digits, the single run of
// that variant's own description (the values put into the text by the test); the rows and files
// do not depend on the number of jobs; a variant that stops is a row with its reason; a rise that
// no section counts is said; with no variant meeting the requirements, the nearest miss is said;
// the limit of variants and the options that go with --vary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program.h"
#include "testsupport/csv_rows.h"
#include "testsupport/pipeline_run.h"
#include "testsupport/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CsvRows;
using testsupport::readBytes;
using testsupport::readCsv;
using testsupport::TempDir;
using testsupport::writeBytes;

using testsupport::Ran;
using testsupport::run;

std::string sizingText() { return readBytes(fs::path(PIPELINE_EXAMPLES) / "sizing.toml"); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t found = text.find(from);
  EXPECT_NE(found, std::string::npos) << from;
  if (found != std::string::npos) text.replace(found, from.size(), to);
  return text;
}

// The sizing example without its [[vary]] tables (they close the file).
std::string withoutVary(const std::string& text) { return text.substr(0, text.find("[[vary]]")); }

// The row of a CSV table whose first cell is `first`.
const std::vector<std::string>& rowOf(const CsvRows& rows, const std::string& first) {
  for (const auto& r : rows)
    if (!r.empty() && r.front() == first) return r;
  ADD_FAILURE() << "no row " << first;
  return rows.front();
}

std::string cell(const CsvRows& rows, const std::vector<std::string>& row,
                 const std::string& head) {
  return row.at(testsupport::columnOf(rows, head));
}

// The second column headed `head` (the lowest velocity's place follows the highest's).
std::string secondCell(const CsvRows& rows, const std::vector<std::string>& row,
                       const std::string& head) {
  std::size_t seen = 0;
  for (std::size_t k = 0; k < rows.front().size(); ++k)
    if (rows.front()[k] == head && ++seen == 2) return row.at(k);
  ADD_FAILURE() << "no second column " << head;
  return "";
}

// Every variant of the example (two branches' pipes of three sizes, the pump at two speeds) run
// alone: its description is the example's text with the row's values written in, and what the
// single run prints of its duty point (the operating point on the model, the pipes' velocities,
// the pump's powers, the requirements) is what the sweep's row gives, digit for digit.
TEST(Sweep, EveryRowIsTheSingleRunOfItsVariant) {
  TempDir dir;
  writeBytes("sizing.toml", sizingText());
  const Ran swept = run({"--vary", "--quiet", "--csv", "sweep", "sizing.toml"});
  ASSERT_EQ(swept.status, 0) << swept.err;
  const CsvRows variants = readCsv("sweep/variants.csv");
  ASSERT_EQ(variants.size(), 19u);  // the head and 18 variants

  const std::string base = withoutVary(sizingText());
  double lastCost = 0;
  for (std::size_t r = 1; r < variants.size(); ++r) {
    const std::vector<std::string>& row = variants[r];
    const std::string upper = cell(variants, row, "segment.2.pipes.1.diameter");
    const std::string lower = cell(variants, row, "segment.3.pipes.1.diameter");
    const std::string speed = cell(variants, row, "pump.speed");
    SCOPED_TRACE("variant " + row.front() + ": " + upper + ", " + lower + ", " + speed);

    // The cheapest first; the cost is the branches' metres times their cost per metre.
    const auto perMetre = [](const std::string& size) {
      return size.starts_with("125")   ? 26.0
             : size.starts_with("140") ? 31.0
             : size.starts_with("160") ? 39.0
                                       : 48.0;
    };
    const double cost = 900 * perMetre(upper) + 1300 * perMetre(lower);
    EXPECT_EQ(std::stod(cell(variants, row, "cost")), cost);
    EXPECT_GE(cost, lastCost);
    lastCost = cost;

    std::string text = replaced(base, "length = 900, pipe = \"160 SDR17 PE100\"",
                                "length = 900, pipe = \"" + upper + "\"");
    text = replaced(text, "length = 1300, pipe = \"140 SDR17 PE100\"",
                    "length = 1300, pipe = \"" + lower + "\"");
    text =
        replaced(text, "name = \"NK 80-200\"\n", "name = \"NK 80-200\"\nspeed = " + speed + "\n");
    const std::string name = "variant" + row.front();
    writeBytes(name + ".toml", text);
    const Ran single = run({"--quiet", "--out", name, "--csv", name + "/tables", name + ".toml"});
    ASSERT_EQ(single.status, 0) << single.err;
    const std::string tables = name + "/tables/";

    const CsvRows op = readCsv(tables + "operating_point.csv");
    const std::vector<std::string>& onModel = rowOf(op, "on the model");
    EXPECT_EQ(cell(variants, row, "Q (l/s)"), cell(op, onModel, "Q (l/s)"));
    EXPECT_EQ(cell(variants, row, "H (m)"), cell(op, onModel, "H (m)"));

    // The fastest and the slowest pipe, found in the single run's table of the pipes.
    const CsvRows pipes = readCsv(tables + "pipes.csv");
    const auto velocity = [&](const std::vector<std::string>& p) {
      return std::stod(cell(pipes, p, "velocity (m/s)"));
    };
    const auto fastest =
        std::max_element(pipes.begin() + 1, pipes.end(),
                         [&](const auto& a, const auto& b) { return velocity(a) < velocity(b); });
    const auto slowest =
        std::min_element(pipes.begin() + 1, pipes.end(),
                         [&](const auto& a, const auto& b) { return velocity(a) < velocity(b); });
    EXPECT_EQ(cell(variants, row, "highest velocity (m/s)"),
              cell(pipes, *fastest, "velocity (m/s)"));
    EXPECT_EQ(cell(variants, row, "where"),
              cell(pipes, *fastest, "segment") + ", pipe " + cell(pipes, *fastest, "pipe"));
    EXPECT_EQ(cell(variants, row, "lowest velocity (m/s)"),
              cell(pipes, *slowest, "velocity (m/s)"));
    EXPECT_EQ(secondCell(variants, row, "where"),
              cell(pipes, *slowest, "segment") + ", pipe " + cell(pipes, *slowest, "pipe"));

    const CsvRows side = readCsv(tables + "pump_side.csv");
    EXPECT_EQ(cell(variants, row, "hydraulic power (kW)"),
              cell(side, rowOf(side, "hydraulic power ρ·g·Q·H"), "value"));
    EXPECT_EQ(cell(variants, row, "shaft power (kW)"),
              cell(side, rowOf(side, "shaft power"), "value"));

    const CsvRows require = readCsv(tables + "requirements.csv");
    EXPECT_EQ(cell(variants, row, "head margin (m)"),
              cell(require, rowOf(require, "head_margin_min"), "value"));
    std::string failing;
    for (std::size_t k = 1; k < require.size(); ++k)
      if (cell(require, require[k], "holds") != "yes") failing += require[k].front() + " ";
    const std::string verdict = cell(variants, row, "requirements");
    if (failing.empty()) {
      EXPECT_EQ(verdict, "hold");
    } else {
      EXPECT_TRUE(verdict.starts_with("fail: ")) << verdict;
      for (std::size_t k = 1; k < require.size(); ++k)
        EXPECT_EQ(verdict.find(require[k].front() + " by") != std::string::npos,
                  cell(require, require[k], "holds") != "yes")
            << verdict << " / " << require[k].front();
    }
    EXPECT_EQ(cell(variants, row, "stop"), "");
  }
}

// The variants are shared out among the threads as they come, but each row is its variant's
// alone: the table and the CSV file are the same for one job, three and every core. A grid of 72
// variants with some that stop (a main lifted 100 m above the pump's reach).
TEST(Sweep, TheRowsDoNotDependOnTheJobs) {
  TempDir dir;
  writeBytes("sizing.toml", sizingText() +
                                "[[vary]]\nkey = \"segment.1.z2\"\n"
                                "values = [0, 4, 8, 100]\n");
  std::vector<std::string> outputs;
  std::vector<std::string> files;
  for (const std::string jobs : {"1", "3", ""}) {
    std::vector<std::string> args{"--vary", "--csv", "csv" + jobs};
    if (!jobs.empty()) args.insert(args.end(), {"--jobs", jobs});
    args.push_back("sizing.toml");
    const Ran r = run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    outputs.push_back(r.out.substr(0, r.out.find("The table is written")));
    files.push_back(readBytes("csv" + jobs + "/variants.csv"));
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(outputs[0], outputs[2]);
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
  EXPECT_NE(outputs[0].find("72 variants"), std::string::npos) << outputs[0];
}

// A variant that cannot reach the pump is a row with its reason, and the sweep goes on; a lift
// of the main that zb does not count is said for each variant that has it.
TEST(Sweep, AVariantThatStopsIsARowWithItsReason) {
  TempDir dir;
  std::string text = replaced(sizingText(), "values = [0.95, 1]", "values = [1]");
  text += "[[vary]]\nkey = \"segment.1.z2\"\nvalues = [0, 30]\n";
  writeBytes("sizing.toml", text);
  const Ran r = run({"--vary", "--csv", "csv", "sizing.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  const CsvRows variants = readCsv("csv/variants.csv");
  ASSERT_EQ(variants.size(), 19u);
  std::size_t warned = 0;
  for (std::size_t k = 1; k < variants.size(); ++k) {
    const std::vector<std::string>& row = variants[k];
    const bool lifted = cell(variants, row, "segment.1.z2 (m)") == "30";
    const std::string notes = cell(variants, row, "notes");
    if (lifted) {
      EXPECT_NE(notes.find("warning: zb - za = 0 m, but the rise that no section counts is 30 m"),
                std::string::npos)
          << notes;
      ++warned;
    } else {
      EXPECT_EQ(notes.find("warning:"), std::string::npos) << notes;
    }
  }
  EXPECT_EQ(warned, 9u);

  // The main lifted 60 m and the lift counted (zb = 60): the pump cannot reach the pipeline,
  // and each variant is a row that says so; a report then has no duty point to show.
  std::string lifted = replaced(sizingText(), "values = [0.95, 1]", "values = [1]");
  lifted = replaced(lifted, "za = 0\nzb = 0", "za = 0\nzb = 60");
  lifted = replaced(lifted, "z2 = 0\np1 = 0\np2 = 0\npipes = [ { length = 1500",
                    "z2 = 60\np1 = 0\np2 = 0\npipes = [ { length = 1500");
  writeBytes("lifted.toml", lifted);
  const Ran stopped = run({"--vary", "--csv", "lifted", "lifted.toml"});
  ASSERT_EQ(stopped.status, 0) << stopped.err;
  const CsvRows rows = readCsv("lifted/variants.csv");
  ASSERT_EQ(rows.size(), 10u);
  for (std::size_t k = 1; k < rows.size(); ++k) {
    EXPECT_EQ(cell(rows, rows[k], "Q (l/s)"), "");
    EXPECT_TRUE(cell(rows, rows[k], "stop")
                    .starts_with("no operating point on the pipeline's "
                                 "curve: the pump's head falls short"))
        << cell(rows, rows[k], "stop");
    EXPECT_EQ(cell(rows, rows[k], "notes"), "");
  }
  EXPECT_NE(stopped.out.find("9 variants: 0 meet the requirements, 0 do not, 9 stop."),
            std::string::npos)
      << stopped.out;
  const Ran report = run({"--vary", "--quiet", "--report", "r.html", "lifted.toml"});
  EXPECT_EQ(report.status, 1);
  EXPECT_NE(report.err.find("every variant stops: there is no duty point to report"),
            std::string::npos)
      << report.err;
  EXPECT_FALSE(fs::exists("r.html"));
}

// With no variant meeting the requirements, --best keeps none and says which requirement comes
// nearest, in which variant and by how much.
TEST(Sweep, NoVariantMeetsTheRequirements) {
  TempDir dir;
  writeBytes("sizing.toml", replaced(sizingText(), "flow_min = 25 ", "flow_min = 40 "));
  const Ran r = run({"--vary", "--best", "3", "sizing.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("18 variants: 0 meet the requirements, 18 do not, 0 stop."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("No variant meets the requirements."), std::string::npos);
  // The pump slowed reaches no 40 l/s, so those variants' head margin is not known: the nearest
  // is one whose every shortfall is known, the one that falls shortest.
  EXPECT_NE(r.out.find("The nearest is variant 18 "), std::string::npos) << r.out;

  // curveplot's small sample pump reaches 25 l/s in no variant: every head margin is unknown, and
  // the nearest is the one that falls shortest of the rest (variant 6: 10.3932 l/s), not merely
  // the cheapest.
  const fs::path pump = fs::path(PIPELINE_EXAMPLES) / "../../curveplot/examples/pump.txt";
  writeBytes("sizing.toml", sizingText());
  const Ran small = run({"--vary", "--best", "1", "--pump", pump.string(), "sizing.toml"});
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_NE(small.out.find("The nearest is variant 6 "), std::string::npos) << small.out;
  EXPECT_NE(r.out.find("flow_min comes nearest in variant 18: 30.8137 l/s, 9.1863 l/s below 40."),
            std::string::npos)
      << r.out;
}

// The report of a sweep: the duty point of the cheapest variant that meets the requirements, with
// the values that vary and the best variants' table before it.
TEST(Sweep, TheReportShowsTheBestVariant) {
  TempDir dir;
  writeBytes("sizing.toml", sizingText());
  const Ran r = run({"--vary", "--quiet", "--csv", "csv", "--report", "r.html", "sizing.toml"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string page = readBytes("r.html");
  const CsvRows variants = readCsv("csv/variants.csv");
  const std::vector<std::string>& cheapest = rowOf(variants, "2");  // 61700 and it holds
  EXPECT_EQ(cell(variants, cheapest, "requirements"), "hold");
  EXPECT_NE(page.find("The values that vary"), std::string::npos);
  EXPECT_NE(page.find("The best variants: the 9 cheapest that meet the requirements"),
            std::string::npos);
  EXPECT_NE(page.find("The duty point below is that of variant 2 (segment.2.pipes.1.diameter = "
                      "140 SDR17 PE100, segment.3.pipes.1.diameter = 125 SDR17 PE100, "
                      "pump.speed = 1), the cheapest that meets the requirements."),
            std::string::npos);
  // The operating point of the page is that row's.
  EXPECT_NE(
      page.find("<td>on the model</td><td class=\"n\">" + cell(variants, cheapest, "Q (l/s)") +
                "</td><td class=\"n\">" + cell(variants, cheapest, "H (m)") + "</td>"),
      std::string::npos);
}

// What a sweep refuses, with its exit status and its one line.
TEST(Sweep, Refusals) {
  TempDir dir;
  writeBytes("sizing.toml", sizingText());
  writeBytes("plain.toml", withoutVary(sizingText()));
  const std::string text = sizingText();
  const std::size_t pump = text.find("[pump]");
  const std::size_t vary = text.find("[[vary]]");
  const std::size_t speed = text.find("[[vary]]", text.find("segment.3.pipes.1.diameter"));
  writeBytes("nopump.toml", text.substr(0, pump) + text.substr(vary, speed - vary));
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  const std::vector<Case> cases{
      {{"--vary", "--max-variants", "17", "sizing.toml"},
       64,
       "18 variants (3 x 3 x 2 values of 3 keys) are more than the 17 a sweep computes; "
       "--max-variants N raises the limit"},
      {{"--vary", "plain.toml"}, 64, "no [[vary]] table"},
      {{"--vary", "nopump.toml"}, 64, "the description needs a [pump] (or --pump FILE)"},
      {{"--best", "3", "sizing.toml"}, 64, "--best goes with --vary"},
      {{"--jobs", "2", "sizing.toml"}, 64, "--jobs goes with --vary"},
      {{"--vary", "--jobs", "0", "sizing.toml"}, 64, "--jobs needs a whole number of 1 or more"},
      {{"--vary", "--out", "d", "sizing.toml"}, 64, "--out does not go with --vary"},
      {{"--vary", "--answers", "sizing.toml"}, 64, "--answers does not go with --vary"},
  };
  for (const Case& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.front() << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_EQ(run({"--vary", "--quiet", "--max-variants", "18", "sizing.toml"}).status, 0);
  EXPECT_FALSE(fs::exists("d"));

  // More than a million variants is refused at once, with the count.
  std::string many = withoutVary(sizingText()) + "[[vary]]\nkey = \"segment.1.z2\"\nvalues = [";
  for (int i = 0; i < 1001; ++i) many += (i ? ", " : "") + std::to_string(i);
  many += "]\n[[vary]]\nkey = \"segment.2.z2\"\nvalues = [";
  for (int i = 0; i < 1000; ++i) many += (i ? ", " : "") + std::to_string(i);
  many += "]\n";
  writeBytes("many.toml", many);
  const Ran r = run({"--vary", "many.toml"});
  EXPECT_EQ(r.status, 64);
  EXPECT_NE(r.err.find("1001000 variants (1001 x 1000 values of 2 keys) are more than the "
                       "1000000 a sweep computes"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
