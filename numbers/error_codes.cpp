// The meanings and hints of the error codes, looked up in the table.
#include "numbers/error_codes.h"

namespace numbers {

namespace {

struct CodeText {
  int code;
  const char* meaning;
  const char* hint;
};

constexpr CodeText kCodes[] = {
#define NUMBERS_ERROR_CODE(name, code, meaning, hint) {code, meaning, hint},
#include "numbers/error_codes.def"
#undef NUMBERS_ERROR_CODE
};

const CodeText* find(int code) {
  for (const CodeText& c : kCodes)
    if (c.code == code) return &c;
  return nullptr;
}

}  // namespace

const char* codeMeaning(int code) {
  const CodeText* c = find(code);
  return c != nullptr ? c->meaning : "error";
}

const char* codeHint(int code) {
  const CodeText* c = find(code);
  return c != nullptr ? c->hint : "";
}

}  // namespace numbers
