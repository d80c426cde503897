// Text record files: CP866 record lines ended by CR LF, written in one pass and read back field by
// field by a reader that does not depend on line breaks.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "numbers/fault.h"
#include "records/whole_file.h"
#include "records/write_batch.h"

namespace console {

// Writes one output file ("file number 1") in the three record line forms. The file is replaced
// whole (WholeFileWriter, records/whole_file.h): the name always holds either the previous complete
// file or the new complete one, whatever ends the program and whenever; a symbolic link at the name
// stays a link, a replaced file keeps its permission bits, a name that is a folder, a FIFO or a
// device is code 75 at the open, a failed write code 61; every fault names the file as the program
// gave it and is raised at the caller's mark.
class RecordWriter {
 public:
  // How the file being written stands in its folder until close().
  using Pending = WholeFileWriter::Pending;

  explicit RecordWriter(const std::string& fileName, Pending pending = Pending::kUnnamed);
  // The file as one of the files of batch (records/write_batch.h), or on its own where batch is
  // nullptr: close() then hands the complete file to the batch, which puts it in place.
  RecordWriter(const std::string& fileName, WriteBatch* batch);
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
  // Completes the file: everything written and synced, the file named, the folder synced (in a
  // batch: everything written, and the file handed to the batch).
  void close();

 private:
  WholeFileWriter file_;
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
  // The same, except that a file that batch holds for fileName's target (written, not yet in
  // place) is read instead of what stands at the name: through a descriptor of its own, with
  // positioned reads. Where batch is nullptr or holds no such file, as above.
  FieldReader(const std::string& fileName, const WriteBatch* batch);
  // Reads a text held in memory (for tests and fuzzing) as if it were the file fileName.
  static FieldReader fromBytes(std::string bytes, std::string fileName = "(bytes)");
  ~FieldReader();
  FieldReader(FieldReader&& other) noexcept;
  FieldReader& operator=(FieldReader&&) = delete;
  FieldReader(const FieldReader&) = delete;

  const std::string& fileName() const { return fileName_; }
  // What was opened: the device and inode of the file read (zeros for bytes in memory), so that a
  // program can tell an output name that leads to this input without looking the name up again.
  const FileIdentity& identity() const { return identity_; }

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
  FileIdentity identity_;
  int fd_ = -1;              // the file, or -1 once it has ended (or for bytes in memory)
  bool positioned_ = false;  // fd_ is a batch's file, read with pread at offset_
  off_t offset_ = 0;         // where the next positioned read starts
  std::string buffer_;       // bytes read and not yet taken start at pos_
  std::size_t pos_ = 0;
  bool ended_ = false;    // the end of the file (or a Ctrl-Z) has been met
  std::size_t span_ = 0;  // bytes taken for the field being read
};

}  // namespace console
