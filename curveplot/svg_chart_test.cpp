// The SVG picture of a chart: its coordinates against hand calculations, its UTF-8 texts, its name
// beside the data, and its writing as a whole file or none.
#include "svg_chart.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "numbers/cp866.h"
#include "sites.h"
#include "testsupport/curveplot_charts.h"
#include "testsupport/faults.h"
#include "testsupport/temp_dir.h"

namespace curveplot {
namespace {

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// "HPTSUM.BAS" with the sample pump on Q 0 ... 12, H 0 ... 70: x = 70 + Q / 12 · 690,
// y = 440 − H / 70 · 400. Row 1 (0, 25.1937) at (70, 296.04), row 11 (5, 33.6005) at
// (357.5, 248.00); the pump's point (4, 66) at (300, 62.86); the operating point
// (8.8111, 49.5114) at (576.64, 157.08); the tick 10 m at y 382.86.
TEST(SvgChart, CoordinatesAndTexts) {
  const Chart chart = test::chartWithPump({test::chainCurve("HPTSUM.BAS")}, test::samplePump());
  const std::string svg = chartSvg(chart);
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  EXPECT_TRUE(has(svg,
                  "stroke=\"#0080a0\" stroke-width=\"2.5\" stroke-linejoin=\"round\" "
                  "points=\"70.00,296.04 "));
  EXPECT_TRUE(has(svg, " 357.50,248.00 "));
  EXPECT_TRUE(has(svg, "stroke-dasharray=\"8,5\""));  // Hrasp
  EXPECT_TRUE(has(svg, "<circle cx=\"300.00\" cy=\"62.86\" r=\"3.50\""));
  EXPECT_TRUE(has(svg, "<circle cx=\"576.64\" cy=\"157.08\" r=\"6.00\" fill=\"#000000\""));
  EXPECT_TRUE(has(svg, ">10</text>"));
  EXPECT_TRUE(has(svg, "<text x=\"60.00\" y=\"387.86\""));
  EXPECT_TRUE(has(svg, ">HPTSUM.BAS — Это кривая потребного напора сложного тpубопровода</text>"));
  EXPECT_TRUE(has(svg, ">Насос: по 5 точкам</text>"));
  EXPECT_TRUE(has(svg, ">Рабочая точка: Q = 8.811 л/с, H = 49.51 м</text>"));
}

// Text from a file is escaped for XML; a chart without a pump has no pump or marker.
TEST(SvgChart, EscapedTitleAndNoPump) {
  PlotCurve c = test::curveOf("A.BAS", {{0, 1}, {1, 2}});
  c.title = numbers::cp866("a<b & \"c\"");
  const std::string svg = chartSvg(makeChart({c}));
  EXPECT_TRUE(has(svg, ">A.BAS — a&lt;b &amp; &quot;c&quot;</text>"));
  EXPECT_FALSE(has(svg, "<circle"));
  EXPECT_FALSE(has(svg, "Насос"));
}

// The part of a picture below its title: from the background's rectangle on, without it (and
// without the group that moves it down, where there is a title).
std::string body(const std::string& svg) {
  std::string rest = svg.substr(svg.find("fill=\"#ffffff\"/>\n") + 17);
  if (rest.starts_with("<text")) {
    rest = rest.substr(rest.find("<g transform="));
    rest = rest.substr(rest.find('\n') + 1);
    rest.erase(rest.size() - std::string("</g>\n</svg>\n").size());
    rest += "</svg>\n";
  }
  return rest;
}

// A title is escaped for XML, held whole in the <title> element and drawn bold above the plot;
// the picture below it is the untitled one moved down by the title's band (24 px a line and 6),
// and the page grows by as much. A title too long for three lines ends in "…" there.
TEST(SvgChart, TitleAboveThePlot) {
  const Chart chart = test::chartWithPump({test::chainCurve("HPTSUM.BAS")}, test::samplePump());
  const std::string plain = chartSvg(chart);
  const std::string titled = chartSvg(chart, {"Насос <№2> & «лето»", false});
  EXPECT_TRUE(titled.starts_with(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "width=\"800.00\" height=\"618.00\" viewBox=\"0 0 800.00 618.00\" font-family=\"DejaVu "
      "Sans, Arial, sans-serif\">\n<title>Насос &lt;№2&gt; &amp; «лето»</title>\n<rect x=\"0\" "
      "y=\"0\" width=\"800.00\" height=\"618.00\" fill=\"#ffffff\"/>\n<text x=\"400.00\" "
      "y=\"30.00\" font-size=\"18\" font-weight=\"bold\" text-anchor=\"middle\">Насос "
      "&lt;№2&gt; &amp; «лето»</text>\n<g transform=\"translate(0,30.00)\">\n"));
  EXPECT_TRUE(has(plain, "height=\"588.00\""));
  EXPECT_EQ(body(titled), body(plain));
  EXPECT_FALSE(has(plain, "<title>"));
  // Blanks are no title.
  EXPECT_EQ(chartSvg(chart, {" \t ", false}), plain);

  std::string words;
  for (int i = 1; i <= 60; ++i) words += "участок " + std::to_string(i) + " ";
  const std::string longer = chartSvg(chart, {words, false});
  EXPECT_TRUE(has(longer, "<title>" + words + "</title>"));
  EXPECT_TRUE(has(longer, "<text x=\"400.00\" y=\"78.00\" font-size=\"18\" font-weight=\"bold\""));
  EXPECT_FALSE(has(longer, "y=\"102.00\" font-size=\"18\""));
  EXPECT_TRUE(has(longer, "…</text>\n<g transform=\"translate(0,78.00)\">\n"));
  EXPECT_EQ(body(longer), body(plain));
}

// A picture of the required head only draws no dashed line, neither a curve's nor the legend's,
// and its legend says that Hrasp is not shown; the required head, the pump and the operating
// point stay where they were.
TEST(SvgChart, RequiredHeadOnly) {
  std::vector<PlotCurve> curves = {test::chainCurve("HPTSUM.BAS"), test::chainCurve("SOED1.BAS")};
  const std::string both = chartSvg(test::chartWithPump(curves, test::samplePump()));
  ASSERT_EQ(leaveOutAvailableHeads(curves), std::nullopt);
  const std::string only = chartSvg(test::chartWithPump(curves, test::samplePump()), {"", true});
  for (const std::string& svg : {both, only}) {
    SCOPED_TRACE(&svg == &both ? "both heads" : "the required head only");
    EXPECT_TRUE(has(svg, "points=\"70.00,296.04 "));
    EXPECT_TRUE(has(svg, "<circle cx=\"576.64\" cy=\"157.08\" r=\"6.00\" fill=\"#000000\""));
    EXPECT_TRUE(has(svg, ">Рабочая точка: Q = 8.811 л/с, H = 49.51 м</text>"));
  }
  EXPECT_TRUE(has(both, "stroke-dasharray"));
  EXPECT_TRUE(has(both, ">сплошная линия — Hпотр, пунктир — Hрасп</text>"));
  EXPECT_FALSE(has(only, "stroke-dasharray"));
  EXPECT_FALSE(has(only, "пунктир"));
  EXPECT_TRUE(has(only, ">сплошная линия — Hпотр; Hрасп не показан</text>"));
  // The option alone, on curves that still hold Hrasp, draws no dashed line either.
  EXPECT_FALSE(
      has(chartSvg(makeChart({test::chainCurve("HPOT4.BAS")}), {"", true}), "stroke-dasharray"));
}

TEST(SvgChart, NameBesideTheFirstCurve) {
  const PlotCurve a = test::curveOf("data/HPOT4.BAS", {{0, 1}, {1, 2}});
  const PlotCurve b = test::curveOf("HPTSUM.BAS", {{0, 1}, {1, 2}});
  EXPECT_EQ(svgNameFor(makeChart({b})), "HPTSUM.SVG");
  EXPECT_EQ(svgNameFor(makeChart({a})), "data/HPOT4.SVG");
  EXPECT_EQ(svgNameFor(makeChart({a, b})), "data/CURVES.SVG");
  EXPECT_EQ(svgNameFor(makeChart({b, a})), "CURVES.SVG");
}

// The feed line computed to 8 l/s with the sample pump, on Q 0 ... 12 and H 0 ... 70: the required
// head's line ends at row 17, (8, 40.1636) at x = 70 + 8 / 12 · 690 = 530, y = 440 − 40.1636 /
// 70 · 400 = 210.49, and the legend's second line says where the curve ends; no operating point
// is marked.
TEST(SvgChart, CurveThatEndsEarly) {
  const std::string svg = chartSvg(test::chartWithPump({test::feedTo8Curve()}, test::samplePump()));
  EXPECT_TRUE(has(svg, " 530.00,210.49\"/>\n"));
  EXPECT_FALSE(has(svg, " 559."));  // 8.5 l/s, the first row beyond
  EXPECT_TRUE(has(svg, ">HPTSUM.BAS — Это кривая потребного напора сложного тpубопровода</text>"));
  EXPECT_TRUE(has(svg,
                  "<text x=\"150.00\" y=\"522.00\" font-size=\"12\" text-anchor=\"start\">"
                  "вычислена до Q = 8 л/с; строки 18 ... 21 (8.5 ... 10 л/с) за концом кривой "
                  "участка 2</text>"));
  EXPECT_TRUE(has(svg,
                  ">Нет рабочей точки в вычисленной части: кривая HPTSUM.BAS вычислена до 8 "
                  "л/с</text>"));
  EXPECT_FALSE(has(svg, "r=\"6.00\""));
}

// Only the columns that hold the curve are drawn: a converging connection's available head,
// dashed, and no solid line of the required head it does not hold; two files of one name in the
// legend by the files as given.
TEST(SvgChart, ColumnsThatHoldTheCurveAndNamesOfOneFileName) {
  PlotCurve converging = test::curveOf("SOED4.BAS", {{0, 0}, {50, 0}});
  converging.rows[0].Hrasp = 30;
  converging.rows[1].Hrasp = 14;
  converging.hasHpotr = false;
  converging.hasHrasp = true;
  const std::string svg = chartSvg(makeChart({converging}));
  EXPECT_TRUE(has(svg,
                  "stroke=\"#0080a0\" stroke-width=\"2.5\" stroke-linejoin=\"round\" "
                  "stroke-dasharray=\"8,5\""));
  EXPECT_FALSE(has(svg,
                   "stroke=\"#0080a0\" stroke-width=\"2.5\" stroke-linejoin=\"round\" "
                   "points="));
  const std::string two = chartSvg(makeChart({test::curveOf("run1/HPTSUM.BAS", {{0, 1}, {1, 2}}),
                                              test::curveOf("run2/HPTSUM.BAS", {{0, 1}, {1, 3}})}));
  EXPECT_TRUE(has(two, ">run1/HPTSUM.BAS — кривая</text>"));
  EXPECT_TRUE(has(two, ">run2/HPTSUM.BAS — кривая</text>"));
}

// A head the doubles cannot place on the page (1e308 on an axis that holds only ±1e300) is the
// overflow fault at the caller's mark, never "inf" or "nan" in the picture.
TEST(SvgChart, CoordinateBeyondTheDoublesIsCode6) {
  const numbers::At at(site::kSvgWrite);
  const Chart chart = makeChart({test::curveOf("A.BAS", {{0, 1}, {1, 1e308}})});
  const numbers::Fault f = testsupport::faultOf([&] { chartSvg(chart); });
  EXPECT_EQ(f.code(), numbers::kOverflow);
  EXPECT_EQ(f.location(), 5020);
}

// The file is replaced whole and no temporary file stays; a file that cannot be created is code
// 75 naming it, and nothing is left behind.
TEST(SvgChart, WholeFileOrNone) {
  testsupport::TempDir dir;
  testsupport::writeBytes("A.SVG", "old");
  console::writeWholeFile("A.SVG", "<svg/>\n");
  EXPECT_EQ(testsupport::readBytes("A.SVG"), "<svg/>\n");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"A.SVG"});

  const numbers::Fault f =
      testsupport::faultOf([] { console::writeWholeFile("no/such/B.SVG", "x"); });
  EXPECT_EQ(f.code(), numbers::kFileAccess);
  EXPECT_EQ(f.file(), "no/such/B.SVG");
}

}  // namespace
}  // namespace curveplot
