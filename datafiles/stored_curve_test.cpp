// The curves as their files hold them: each of the four curve formats written by its writer and
// read back by its reader gives, bit for bit, what storedCurve gives without the file; and the
// rounding of one value without its text is the text's for the floats where the two could part
// (the halves of the last place, their neighbours, values of every magnitude, the signs of zero).
#include "datafiles/stored_curve.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "datafiles/connection_segment_file.h"
#include "datafiles/curve_file.h"
#include "datafiles/pipeline_file.h"
#include "datafiles/section_file.h"
#include "numbers/fault.h"
#include "numbers/numform.h"
#include "testsupport/temp_dir.h"

namespace {

using datafiles::Curve;
using datafiles::CurveFileKind;

float throughText(const char* pattern, float v) {
  return numbers::toReal(numbers::parseNumber(numbers::formatFieldForFile(pattern, v)));
}

// The floats where rounding without the text could part from the text's: the exact halves of the
// last place (odd multiples of 1/32 for four decimals, of 1/8 for two) and their neighbours,
// values of every magnitude up to the largest float, the smallest ones and both zeros.
std::vector<float> hardValues() {
  std::vector<float> v{0.0f,       -0.0f,  FLT_MIN, -FLT_MIN, 1e-30f,       -4.9e-5f,
                       4.9999e-5f, 5e-5f,  -5e-5f,  0.00015f, 999999999.0f, 1e9f,
                       -1e9f,      1.2e9f, 3.3e12f, FLT_MAX,  -FLT_MAX};
  for (int m = -40001; m <= 40001; m += 2) {
    for (const float half : {static_cast<float>(m) / 32, static_cast<float>(m) / 8}) {
      v.push_back(half);
      v.push_back(std::nextafter(half, INFINITY));
      v.push_back(std::nextafter(half, -INFINITY));
    }
  }
  std::mt19937 random(2024);
  std::uniform_real_distribution<float> mantissa(1.0f, 2.0f);
  std::uniform_int_distribution<int> exponent(-40, 40);
  for (int k = 0; k < 40000; ++k) {
    const float x = std::ldexp(mantissa(random), exponent(random));
    v.push_back(k % 2 == 0 ? x : -x);
  }
  return v;
}

TEST(StoredCurve, RoundingWithoutTheTextIsTheTexts) {
  for (const float v : hardValues()) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(datafiles::storedFourDecimals(v)),
              std::bit_cast<std::uint32_t>(throughText("######.####", v)))
        << "four decimals of " << v;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(datafiles::storedTwoDecimals(v)),
              std::bit_cast<std::uint32_t>(throughText("#####.##", v)))
        << "two decimals of " << v;
  }
}

// A curve with values of more decimals than the files keep, halves of the last place, a
// negative value that rounds to zero and one too wide for its field.
Curve awkwardCurve() {
  Curve c;
  c.title = "t";
  c.number = 3;
  c.Nint = 20;
  for (int i = 1; i <= 21; ++i) {
    c.Q(i) = i == 1 ? 1e-6f : 0.37f * static_cast<float>(i) + 0.03125f;
    c.Hw(i) = 0.0123456f * static_cast<float>(i * i);
    c.Hpotr(i) = i == 21 ? 12345678.9f : 40.00005f + 1.1f * static_cast<float>(i);
    c.Hrasp(i) = i == 2 ? -0.00004f : 25.0f - 0.8765432f * static_cast<float>(i);
  }
  c.Z1 = 12.345f;
  c.Z2 = -3.125f;
  return c;
}

void expectSameCurve(const Curve& read, const Curve& stored, const std::string& what) {
  ASSERT_EQ(read.Nint, stored.Nint) << what;
  for (int i = 1; i <= read.Nint + 1; ++i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Q(i)), std::bit_cast<std::uint32_t>(stored.Q(i)))
        << what << " Q row " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Hw(i)), std::bit_cast<std::uint32_t>(stored.Hw(i)))
        << what << " Hw row " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Hpotr(i)),
              std::bit_cast<std::uint32_t>(stored.Hpotr(i)))
        << what << " Hpotr row " << i;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read.Hrasp(i)),
              std::bit_cast<std::uint32_t>(stored.Hrasp(i)))
        << what << " Hrasp row " << i;
  }
  EXPECT_EQ(read.Z1, stored.Z1) << what;
  EXPECT_EQ(read.Z2, stored.Z2) << what;
}

TEST(StoredCurve, EachFormatReadBackIsTheStoredCurve) {
  testsupport::TempDir dir;
  const Curve c = awkwardCurve();
  const std::string file = (dir.path() / "CURVE.BAS").string();

  datafiles::writeCurveFile(file, c);
  expectSameCurve(datafiles::readCurveFile(file), storedCurve(c, CurveFileKind::kSegmentCurve),
                  "a segment's curve");
  EXPECT_EQ(storedCurve(c, CurveFileKind::kSegmentCurve).Z1, 12.35f);

  datafiles::writeConnectionSegmentFile(file, c);
  expectSameCurve(datafiles::readCurveFile(file), storedCurve(c, CurveFileKind::kConnectionSegment),
                  "a connection segment");

  datafiles::writeSectionFile(file, c);
  expectSameCurve(datafiles::readSectionFile(file), storedCurve(c, CurveFileKind::kSection),
                  "a section");

  datafiles::writePipelineFile(file, c);
  const Curve pipeline = datafiles::readPipelineFile(file);
  expectSameCurve(pipeline, storedCurve(c, CurveFileKind::kPipeline), "the pipeline");
}

}  // namespace
