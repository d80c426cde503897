// The table of error codes: every code that a program can raise has its meaning and a hint, and a
// code outside the table reads as a plain "error".
#include "numbers/error_codes.h"

#include <gtest/gtest.h>

#include <utility>

namespace numbers {
namespace {

// Every code of the fatal report that the programs raise has its meaning and a hint.
TEST(ErrorCodes, EveryCodeHasAMeaningAndAHint) {
  for (const int code : {kIllegalCall, kOverflow, kSubscript, kDivisionByZero, kLineBufferOverflow,
                         kFileNotFound, kDeviceIO, kDiskFull, kInputPastEnd, kFileAccess}) {
    EXPECT_STRNE(codeMeaning(code), "error") << code;
    EXPECT_STRNE(codeHint(code), "") << code;
  }
  EXPECT_STREQ(codeMeaning(kInputPastEnd), "input past end of file");
  EXPECT_STREQ(codeMeaning(kDeviceIO), "device I/O error");
}

// The codes keep the numbers of the report, and a number outside the table has no meaning of its
// own and no hint.
TEST(ErrorCodes, NumbersOfTheReport) {
  const std::pair<int, int> numbers[] = {
      {kIllegalCall, 5},         {kOverflow, 6},       {kSubscript, 9},     {kDivisionByZero, 11},
      {kLineBufferOverflow, 23}, {kBadFileNumber, 52}, {kFileNotFound, 53}, {kBadFileMode, 54},
      {kDeviceIO, 57},           {kDiskFull, 61},      {kInputPastEnd, 62}, {kFileAccess, 75},
  };
  for (const auto& [code, number] : numbers) EXPECT_EQ(code, number);
  EXPECT_STREQ(codeMeaning(52), "bad file number");
  EXPECT_STREQ(codeMeaning(99), "error");
  EXPECT_STREQ(codeHint(99), "");
}

}  // namespace
}  // namespace numbers
