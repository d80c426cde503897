// Text record files: CP866 record lines ended by CR LF, written in one pass and read back field by
// field by a reader that does not depend on line breaks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "numbers/fault.h"

namespace console {

// Writes one output file ("file number 1"). The lines go to a temporary file in the same folder,
// which close() renames over the target once complete, so that a program that ends in the middle
// never leaves a truncated file in place of the previous one; a writer destroyed without close()
// removes its temporary file and leaves the target untouched. The open fails with the fatal error
// report (code 75) where the file cannot be created; a failed write is code 61 (disk full).
class RecordWriter {
 public:
  explicit RecordWriter(const std::string& fileName, Where where = Where::current());
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Zoned record line: numbers in the numeric print form, each starting at the next line position
  // that is a multiple of 14 (14 blanks when the position already is one). 1, 2, 1 give
  // ' 1 ', 11 blanks, ' 2 ', 11 blanks, ' 1 ' and CR LF.
  void zoned(std::initializer_list<long double> numbers, Where where = Where::current());
  // Delimited record line: "text" alone, or "text",number with the number's print form without
  // its blanks ('"ab",4').
  void delimited(std::string_view cp866Text, Where where = Where::current());
  void delimited(std::string_view cp866Text, long double number, Where where = Where::current());
  // Formatted record line: each value through the pattern's formatted field for files
  // (formatFieldForFile), with nothing between the fields. Deliberately not the screen's field:
  // a value that fills every integer place, or overflows into the '%' form, would stand against
  // the field before it, and the field reader would silently misread that line and every field
  // after it. Such a value is written as one blank and the value with the pattern's decimals, as
  // wide as it needs; every field that keeps its leading blank is byte-identical to the screen.
  void formatted(std::string_view pattern, std::initializer_list<long double> values,
                 Where where = Where::current());
  // Completes the file: everything written, flushed and renamed over the target.
  void close(Where where = Where::current());

 private:
  void put(std::string_view bytes, const Where& where);
  void discard();                              // closes and removes the temporary file
  [[noreturn]] void fail(const Where& where);  // discard(), then code 61

  std::string target_;
  std::string temp_;
  std::string buffer_;  // record lines not yet written to the temporary file
  int fd_ = -1;
};

// Reads one input file field by field. Opening a missing file is code 53; reading a field when the
// file has no more data is code 62. A byte 26 (Ctrl-Z) ends the file.
class FieldReader {
 public:
  explicit FieldReader(const std::string& fileName, Where where = Where::current());
  // Reads a whole text held in memory (for tests and fuzzing).
  static FieldReader fromBytes(std::string bytes);

  // Numeric field: blanks skipped; the run up to ',', blank, CR, LF or the end; its value by the
  // numeric answer rule; then blanks and TABs skipped and one ',' or one line end consumed.
  long double number(Where where = Where::current());
  // String field: a quoted text up to the closing quote, or an unquoted one up to ',', CR or LF.
  std::string text(Where where = Where::current());
  // A numeric field stored into a real (code 6 beyond the range) or a 16-bit integer.
  float real(Where where = Where::current());
  std::int16_t integer(Where where = Where::current());

 private:
  FieldReader() = default;
  void cutAtCtrlZ();  // a byte 26 ends the text
  void skipBlanks();
  void endField();  // blanks and TABs, then one ',' or one line end
  std::string data_;
  std::size_t pos_ = 0;
};

}  // namespace console
