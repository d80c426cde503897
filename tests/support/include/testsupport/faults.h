// What a test sees of a fault: its code, or the whole row of the fatal error report, number
// included, or nothing when the action raises none.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "numbers/fault.h"

namespace testsupport {

// The code of the fault that action raises, or 0 when it returns normally.
inline int faultCode(const std::function<void()>& action) {
  try {
    action();
  } catch (const numbers::Fault& fault) {
    return fault.code();
  }
  return 0;
}

// The report row of the fault that action raises ('Error 62  at pgm-ctr: 224 '), or "" when it
// raises none.
inline std::string faultReport(const std::function<void()>& action) {
  try {
    action();
  } catch (const numbers::Fault& fault) {
    return numbers::fatalReportLine(fault);
  }
  return "";
}

// The fault that action raises; a test failure (and a fault of code 0) when it raises none.
inline numbers::Fault faultOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const numbers::Fault& fault) {
    return fault;
  }
  ADD_FAILURE() << "no fault raised";
  return numbers::Fault(0, numbers::kUnmarked);
}

}  // namespace testsupport
