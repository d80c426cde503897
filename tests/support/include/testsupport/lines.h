// The record lines of a data file as a test reads them back.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The lines of a file's bytes, each without its CR LF. Bytes after the last CR LF (a last line
// without its line end) come as a last line of their own, so a test that compares the line count
// sees them.
inline std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) out.push_back(bytes.substr(start));
  return out;
}

}  // namespace testsupport
