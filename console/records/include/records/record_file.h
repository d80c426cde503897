// Text record files: CP866 record lines ended by CR LF, written in one pass and read back field by
// field by a reader that does not depend on line breaks.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "numbers/fault.h"

namespace console {

// Writes one output file ("file number 1") so that the name always holds either the previous
// complete file or the new complete one, whatever ends the program and whenever.
//
// The lines go to an unnamed file (O_TMPFILE) in the target's folder, which close() gives a name
// only once it is complete and durable: linked straight at the target's name when there is no file
// there yet; otherwise linked under a hidden name (".<name>.XXXXXX") and at once renamed over the
// target, both by a short-lived process of the writer's own in a process group of its own, which a
// kill of the program does not reach, so that a program killed at that moment leaves no hidden
// file either. Then the folder is synced. Where the file system has no unnamed files, the lines go
// to the hidden named file from the start; where no process can be started, the writer names and
// renames the file itself. A writer destroyed without close() removes what it wrote and leaves the
// target untouched; a program killed outright (SIGKILL) before close() leaves nothing, unless the
// file system forced the named file (or the writer had to rename it itself and was killed between
// the two steps): the next writer of the same target removes such a hidden file of this user once
// it has stood unchanged for a minute.
//
// What the target keeps: a file that is replaced keeps its permission bits (rwx for owner, group
// and others; set-id and sticky bits are not carried over); a new file gets 0666 less the process's
// file mode mask. A symbolic link at the name stays a link: the links are followed to their final
// target, which is replaced (or created, when the links end at a name that does not exist yet) in
// its own folder. The open fails with the fatal error report (code 75) where the file cannot be
// created: its folder is missing or takes no new files, the name or the links' final target is a
// folder or anything else that is not a regular file, an existing file may not be written, or the
// links form a loop (more than 40 in a chain). A failed write is code 61 (disk full). Every fault
// names the file as the program gave it. Faults are raised at the caller's mark.
class RecordWriter {
 public:
  // How the file being written stands in its folder until close().
  enum class Pending {
    kUnnamed,  // an unnamed file where the file system allows it, else as kNamed
    kNamed,    // the hidden named file ".<name>.XXXXXX" beside the target
  };

  explicit RecordWriter(const std::string& fileName, Pending pending = Pending::kUnnamed);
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
  // Completes the file: everything written and synced, the file named, the folder synced.
  void close();

 private:
  void put(std::string_view bytes);
  void discard();                    // closes the file, removing a named one
  [[noreturn]] void fail(int code);  // discard(), then the fault naming the file
  // Gives the complete unnamed file its name: at the target, or at a hidden name renamed over it.
  void nameUnnamedFile();
  // Where an unnamed file cannot be named: its bytes copied into the hidden named file.
  void copyIntoNamedFile();

  std::string target_;      // the name as the program gave it, for the faults
  std::string path_;        // the file replaced: the target, or the final target of its links
  bool replacing_ = false;  // a file stands at path_ (its permission bits are in mode_)
  bool replaced_ = false;   // the complete file has been renamed over path_
  mode_t mode_ = 0;         // the permission bits the complete file gets
  std::string temp_;        // the hidden named file, "" while the file is unnamed
  std::string buffer_;      // record lines not yet written to the file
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
  int fd_ = -1;         // the file, or -1 once it has ended (or for bytes in memory)
  std::string buffer_;  // bytes read and not yet taken start at pos_
  std::size_t pos_ = 0;
  bool ended_ = false;    // the end of the file (or a Ctrl-Z) has been met
  std::size_t span_ = 0;  // bytes taken for the field being read
};

}  // namespace console
