// The explanation of a fatal error report or a stop on standard error.
#include "screen/diagnostic.h"

namespace console {

namespace {

// The folder of a file name: its own folder part, else the current folder.
std::string folderOf(const std::string& file, const std::string& folder) {
  // The last slash splits the name: "data/a.dat" gives "data" as written, not joined to the
  // current folder, while a plain "a.dat" gives the current folder.
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return folder;
  // For "/a.dat" the slash is at position 0 and the part before it would be empty, so the root is
  // named explicitly.
  return slash == 0 ? "/" : file.substr(0, slash);
}

std::string baseName(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// What the fault concerned: the file and what was wrong with it, or the answer and the question,
// or the statement, with what the check saw.
std::string subjectOf(const numbers::Fault& fault, const std::string& folder) {
  const std::string& detail = fault.detail();
  // A fault that carries a file name is described by that file, whatever its code; the answer and
  // statement forms below serve only faults without one.
  if (!fault.file().empty()) {
    std::string s = baseName(fault.file()) + " in " + folderOf(fault.file(), folder);
    // For a file not found, the name and folder say it all, so both the detail and the site are
    // left out.
    if (!detail.empty() && fault.code() != numbers::kFileNotFound) s += " (" + detail + ")";
    if (fault.site().number != 0 && fault.code() != numbers::kFileNotFound)
      s += std::string(", ") + fault.site().what;
    return s;
  }
  // The match is on the exact opening words, including the last blank. A detail worded otherwise
  // falls through to the bracketed form below.
  if (detail.starts_with("the answer ")) return detail + " to " + fault.site().what;
  std::string s = fault.site().what;
  if (!detail.empty()) s += " (" + detail + ")";
  return s;
}

}  // namespace

// Joins all the digits of the base name in order, so "run2/seg12.dat" gives "12": the 2 of the
// folder does not count. A name without digits gives an empty string.
std::string numberInFileName(const std::string& file) {
  std::string digits;
  for (const char c : baseName(file))
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

const char* codeMeaning(int code) {
  switch (code) {
    case numbers::kIllegalCall:
      return "illegal function call";
    case numbers::kOverflow:
      return "overflow";
    case numbers::kSubscript:
      return "index out of range";
    case numbers::kDivisionByZero:
      return "division by zero";
    case numbers::kLineBufferOverflow:
      return "line buffer overflow";
    case numbers::kBadFileNumber:
      return "bad file number";
    case numbers::kFileNotFound:
      return "file not found";
    case numbers::kBadFileMode:
      return "bad file mode";
    case numbers::kDeviceIO:
      return "device I/O error";
    case numbers::kDiskFull:
      return "disk full";
    case numbers::kInputPastEnd:
      return "input past end of file";
    case numbers::kFileAccess:
      return "path/file access error";
  }
  return "error";
}

// Returns an empty string, never null, for a code without a general hint, such as kBadFileMode;
// diagnosticLine copies the result into a std::string, which must not be built from null.
const char* codeHint(int code) {
  switch (code) {
    case numbers::kIllegalCall:
      return "a value that no formula can take, such as a negative roughness or diameter";
    case numbers::kOverflow:
      // The limits are those of the float and the std::int16_t in which inputReal and inputInt
      // return their answers.
      return "reals must lie within about -3.4E+38 ... 3.4E+38 and whole numbers within "
             "-32768 ... 32767";
    case numbers::kSubscript:
      // The table sizes are written out as text, so they do not follow a change of the tables by
      // themselves.
      return "more than the tables hold: 10 pipes and 20 local resistances a segment, 60 rows "
             "a curve";
    case numbers::kDivisionByZero:
      return "a zero where the calculation divides: a density, viscosity, diameter or roughness "
             "of 0 (a roughness of 0.0005 mm or less is stored as 0), or two rows of a curve with "
             "equal flow rates or heads";
    case numbers::kLineBufferOverflow:
      return "the file is not a data file of these programs (a field of more than 1024 bytes)";
    case numbers::kFileNotFound:
      return "run the program that writes it first, or run this program in the folder that "
             "holds the data files";
    case numbers::kDeviceIO:
      return "the disk or the file system failed while the file was read";
    case numbers::kDiskFull:
      return "the disk is full or the file grew too large; the previous file is kept as it was";
    case numbers::kInputPastEnd:
      return "the file is cut short, damaged or not a data file of this kind";
    case numbers::kFileAccess:
      return "the file may not be read or written here, or the name is not a regular file "
             "(a folder, a FIFO, a device)";
  }
  return "";
}

// Builds the line from the program name, the code with its meaning, the subject and a hint. An
// ending that is neither a stop nor a fatal error with its fault gives an empty string, meaning
// that there is nothing to explain.
std::string diagnosticLine(const std::string& program, const Ending& ending,
                           const std::string& folder, HintFunction programHint) {
  if (ending.kind == Ending::kStop) return program + ": stop: " + ending.stopWhy;
  // The fault is tested here because it is dereferenced on the next line.
  if (ending.kind != Ending::kFatal || !ending.fault) return "";
  const numbers::Fault& fault = *ending.fault;
  std::string line = program + ": error " + std::to_string(fault.code()) + ", " +
                     codeMeaning(fault.code()) + ": " + subjectOf(fault, folder);
  // Hints go from the most specific to the most general: the program's own, then the site's, then
  // the one for the code. Each later source is asked only while the hint is still empty, so an
  // empty answer from the program passes the choice on.
  std::string hint = programHint != nullptr ? programHint(fault) : "";
  if (hint.empty() && fault.site().hint != nullptr) hint = fault.site().hint;
  if (hint.empty()) hint = codeHint(fault.code());
  // The dash is added only together with a hint, so a line without one ends at the subject.
  if (!hint.empty()) line += " — " + hint;
  return line;
}

}  // namespace console
