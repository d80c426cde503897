// The explanation of a fatal error report or a stop on standard error.
#include "ending/explanation.h"

namespace ending {

namespace {

// The folder of a file name: its own folder part, else the current folder.
std::string folderOf(const std::string& file, const std::string& folder) {
  const std::size_t slash = file.rfind('/');
  if (slash == std::string::npos) return folder;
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
  if (!fault.file().empty()) {
    std::string s = baseName(fault.file()) + " in " + folderOf(fault.file(), folder);
    if (!detail.empty() && fault.code() != numbers::kFileNotFound) s += " (" + detail + ")";
    if (fault.site().number != 0 && fault.code() != numbers::kFileNotFound)
      s += std::string(", ") + fault.site().what;
    return s;
  }
  if (detail.starts_with("the answer ")) return detail + " to " + fault.site().what;
  std::string s = fault.site().what;
  if (!detail.empty()) s += " (" + detail + ")";
  return s;
}

}  // namespace

std::string numberInFileName(const std::string& file) {
  std::string digits;
  for (const char c : baseName(file))
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::string explanationLine(const std::string& program, const Ending& ending,
                            const std::string& folder, HintFunction programHint) {
  if (ending.kind == Ending::kStop) return program + ": stop: " + ending.stopWhy;
  if (ending.kind != Ending::kFatal || !ending.fault) return "";
  const numbers::Fault& fault = *ending.fault;
  std::string line = program + ": error " + std::to_string(fault.code()) + ", " +
                     numbers::codeMeaning(fault.code()) + ": " + subjectOf(fault, folder);
  std::string hint = programHint != nullptr ? programHint(fault) : "";
  if (hint.empty() && fault.site().hint != nullptr) hint = fault.site().hint;
  if (hint.empty()) hint = numbers::codeHint(fault.code());
  if (!hint.empty()) line += " — " + hint;
  return line;
}

}  // namespace ending
