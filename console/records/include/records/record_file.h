// Text record files: CP866 record lines ended by CR LF, written in one pass and read back field by
// field by a reader that does not depend on line breaks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "numbers/fault.h"

namespace console {

// Writes one output file ("file number 1"). The lines go to a temporary file in the same folder,
// which close() renames over the target once complete, so that a program that ends in the middle
// never leaves a truncated file in place of the previous one; a writer destroyed without close()
// removes its temporary file and leaves the target untouched. The open fails with the fatal error
// report (code 75) where the file cannot be created; a failed write is code 61 (disk full). Every
// fault names the file. Faults are raised at the caller's mark.
class RecordWriter {
 public:
  explicit RecordWriter(const std::string& fileName);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Zoned record line: numbers in the numeric print form, each starting at the next line position
  // that is a multiple of 14 (14 blanks when the position already is one). 1, 2, 1 give
  // ' 1 ', 11 blanks, ' 2 ', 11 blanks, ' 1 ' and CR LF.
  void zoned(std::initializer_list<long double> numbers);
  // Delimited record line: "text" alone, or "text",number with the number's print form without
  // its blanks ('"ab",4').
  void delimited(std::string_view cp866Text);
  void delimited(std::string_view cp866Text, long double number);
  // Formatted record line: each value through the pattern's formatted field for files
  // (formatFieldForFile), with nothing between the fields. Deliberately not the screen's field:
  // a value that fills every integer place, or overflows into the '%' form, would stand against
  // the field before it, and the field reader would silently misread that line and every field
  // after it. Such a value is written as one blank and the value with the pattern's decimals, as
  // wide as it needs; every field that keeps its leading blank is byte-identical to the screen.
  void formatted(std::string_view pattern, std::initializer_list<long double> values);
  // Completes the file: everything written, flushed and renamed over the target.
  void close();

 private:
  void put(std::string_view bytes);
  void discard();                    // closes and removes the temporary file
  [[noreturn]] void fail(int code);  // discard(), then the fault naming the file

  std::string target_;
  std::string temp_;
  std::string buffer_;  // record lines not yet written to the temporary file
  int fd_ = -1;
};

// Reads one input file field by field, from its start, a few kilobytes at a time: however large
// the file, only the fields asked for are read. The open refuses a missing file (code 53), a file
// that may not be read (code 75) and anything that is not a regular file, such as a folder, a FIFO
// or a device (code 75), without waiting. Reading a field when the file has no more data is code
// 62; a byte 26 (Ctrl-Z) ends the file. A field that spans more than kFieldSpanLimit bytes with the
// blanks and the line end around it is not a field of any data file of ours and is code 23; a
// failed read of the file system (an I/O error) is code 57. Every fault names the file and is
// raised at the caller's mark.
class FieldReader {
 public:
  static constexpr std::size_t kFieldSpanLimit = 1024;

  explicit FieldReader(const std::string& fileName);
  // Reads a text held in memory (for tests and fuzzing) as if it were the file fileName.
  static FieldReader fromBytes(std::string bytes, std::string fileName = "(bytes)");
  ~FieldReader();
  FieldReader(FieldReader&& other) noexcept;
  FieldReader& operator=(FieldReader&&) = delete;
  FieldReader(const FieldReader&) = delete;

  const std::string& fileName() const { return fileName_; }

  // Numeric field: blanks skipped; the run up to ',', blank, CR, LF or the end; its value by the
  // numeric answer rule; then blanks and TABs skipped and one ',' or one line end consumed.
  long double number();
  // String field: a quoted text up to the closing quote, or an unquoted one up to ',', CR or LF.
  std::string text();
  // A numeric field stored into a real (code 6 beyond the range) or a 16-bit integer.
  float real();
  std::int16_t integer();

 private:
  FieldReader() = default;
  // The next byte without taking it, or -1 at the end of the file (or at a Ctrl-Z).
  int peek();
  // Takes the byte that peek() showed, counting it against the span limit.
  void take();
  void startField();
  void skipBlanks();
  void endField();  // blanks and TABs, then one ',' or one line end
  [[noreturn]] void fail(int code, std::string detail = {}) const;

  std::string fileName_;
  int fd_ = -1;           // the file, or -1 once it has ended (or for bytes in memory)
  std::string buffer_;    // bytes read and not yet taken start at pos_
  std::size_t pos_ = 0;
  bool ended_ = false;    // the end of the file (or a Ctrl-Z) has been met
  std::size_t span_ = 0;  // bytes taken for the field being read
};

}  // namespace console
