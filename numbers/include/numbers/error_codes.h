// The error codes of the fatal error report with their meanings and hints, all taken from the one
// table numbers/error_codes.def.
#pragma once

namespace numbers {

// Error codes of the fatal error report.
enum ErrorCode : int {
#define NUMBERS_ERROR_CODE(name, code, meaning, hint) name = code,
#include "numbers/error_codes.def"
#undef NUMBERS_ERROR_CODE
};

// The meaning of an error code ("file not found" for 53), or "error" for a code not in the table.
const char* codeMeaning(int code);

// What usually causes a fault of that code and what to do, or "" (a code without a hint, or not in
// the table).
const char* codeHint(int code);

}  // namespace numbers
