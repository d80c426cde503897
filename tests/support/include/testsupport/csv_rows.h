// The CSV files that pipeline writes (its duty point's tables, a sweep's variants), read back as
// rows of cells: the byte order mark checked and taken off, CR LF line ends, quoted cells with
// doubled quotes inside. A test then picks a cell by its row's first cells and its column's head.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/temp_dir.h"

namespace testsupport {

using CsvRows = std::vector<std::vector<std::string>>;

inline CsvRows readCsv(const std::filesystem::path& file) {
  std::string text = readBytes(file);
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << file;
  text.erase(0, 3);
  CsvRows rows(1);
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().push_back(cell);
      cell.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rows.back().push_back(cell);
      cell.clear();
      rows.emplace_back();
      ++i;
    } else {
      cell += c;
    }
  }
  rows.pop_back();  // after the last line end
  return rows;
}

// The index of the first column headed `head` (the size of the head row where none is).
inline std::size_t columnOf(const CsvRows& rows, const std::string& head) {
  for (std::size_t k = 0; k < rows.front().size(); ++k)
    if (rows.front()[k] == head) return k;
  ADD_FAILURE() << "no column " << head;
  return rows.front().size();
}

// The cell of the last column headed `head` in the first row whose first cells are `keys`.
inline std::string cellOf(const CsvRows& rows, const std::vector<std::string>& keys,
                          const std::string& head) {
  std::size_t column = rows.front().size();
  for (std::size_t k = 0; k < rows.front().size(); ++k)
    if (rows.front()[k] == head) column = k;
  EXPECT_LT(column, rows.front().size()) << head;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    bool match = rows[r].size() > column;
    for (std::size_t k = 0; match && k < keys.size(); ++k) match = rows[r][k] == keys[k];
    if (match) return rows[r][column];
  }
  ADD_FAILURE() << "no row " << (keys.empty() ? "" : keys.front()) << " for " << head;
  return "";
}

}  // namespace testsupport
