// Golden screen files: writing a screen in the file's form and comparing it with a file.
#include "testsupport/screen_file.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "numbers/cp866.h"
#include "testsupport/golden.h"
#include "testsupport/temp_dir.h"

namespace testsupport {

namespace {

// The digit of a foreground: the programs' colour numbers 0 ... 31, 16 ... 31 blinking.
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";

// A screen file taken apart: the 25 rows of text, of foreground and of background digits, and the
// cursor line.
struct ScreenLines {
  std::vector<std::string> text, foreground, background;
  std::string cursor;
};

// Takes the file's text apart; false when it is not a screen file.
bool split(const std::string& file, ScreenLines& out) {
  // getline drops each line's newline, so the newline that ends the file adds no empty last line
  // to the count.
  std::vector<std::string> lines;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A screen file has 78 lines: rows at 0 to 24, 26 to 50 and 52 to 76, blank separators at 25 and
  // 51, the cursor line at 77. The count is tested first, so the indexing that follows stays in
  // range. A file that does not exist reads as "" and fails here with no lines.
  if (lines.size() != 25 + 1 + 25 + 1 + 25 + 1 || !lines[25].empty() || !lines[51].empty())
    return false;
  out.text.assign(lines.begin(), lines.begin() + 25);
  out.foreground.assign(lines.begin() + 26, lines.begin() + 51);
  out.background.assign(lines.begin() + 52, lines.begin() + 77);
  out.cursor = lines[77];
  return true;
}

// Saving writes the whole image, so it is allowed only when all rows and the cursor are under
// comparison. Otherwise a test of a few rows would also replace the parts of the file it never
// checks.
bool wholeScreen(const ScreenPart& part) {
  return part.first == 1 && part.last == 25 && part.cursor;
}

}  // namespace

ScreenImage imageOf(const console::Screen& screen) {
  ScreenImage image;
  // Screen rows count from 1 and the image's from 0.
  for (int r = 1; r <= console::Screen::kRows; ++r) image.cells[r - 1] = screen.rowCells(r);
  image.cursorRow = screen.cursorRow();
  image.cursorCol = screen.cursorCol();
  return image;
}

std::string screenFileText(const ScreenImage& image) {
  std::string out;
  for (const auto& row : image.cells) {
    std::string bytes;
    // Each cell gives one byte, and trailing blanks are cut before the conversion to UTF-8, so a
    // blank row becomes an empty line. The colour rows are not cut, so a coloured blank at the end
    // of a row still counts in the comparison.
    for (const console::Cell& c : row) bytes.push_back(static_cast<char>(c.ch));
    while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
    out += numbers::toUtf8(bytes) + "\n";
  }
  out += "\n";
  for (const auto& row : image.cells) {
    // Blinking adds 16 to the foreground: colour 7 is written as '7', blinking 7 as digit 23, 'n'.
    for (const console::Cell& c : row)
      out += kDigits[c.attr.foreground() + (c.attr.blink() ? 16 : 0)];
    out += "\n";
  }
  out += "\n";
  for (const auto& row : image.cells) {
    for (const console::Cell& c : row) out += kDigits[c.attr.background()];
    out += "\n";
  }
  out += "cursor " + std::to_string(image.cursorRow) + " " + std::to_string(image.cursorCol) + "\n";
  return out;
}

testing::AssertionResult matchesScreenFile(const ScreenImage& image, std::string_view name,
                                           ScreenPart part) {
  const std::string path = golden(name).string();
  const std::string actual = screenFileText(image);
  if (const char* save = std::getenv("SUITE_SAVE_GOLDEN");
      save != nullptr && std::string(save) == "1" && wholeScreen(part)) {
    writeBytes(path, actual);
    return testing::AssertionSuccess() << "written: " << path;
  }
  ScreenLines want, got;
  if (!split(readBytes(path), want))
    return testing::AssertionFailure() << path << " is missing or not a screen file";
  // The actual screen passes through the same text form and the same split, so both sides have
  // been trimmed and coded alike.
  split(actual, got);
  std::ostringstream why;
  // The loop does not stop at the first difference, so one failure message lists all differing
  // rows of the part. Row numbers count from 1, so row 3 is at index 2.
  for (int r = part.first; r <= part.last; ++r) {
    const std::size_t i = static_cast<std::size_t>(r - 1);
    if (got.text[i] != want.text[i])
      why << "\n  row " << r << " reads  '" << got.text[i] << "'\n"
          << "    instead of '" << want.text[i] << "'";
    if (got.foreground[i] != want.foreground[i])
      why << "\n  row " << r << " foreground " << got.foreground[i] << "\n"
          << "      instead of " << want.foreground[i];
    if (got.background[i] != want.background[i])
      why << "\n  row " << r << " background " << got.background[i] << "\n"
          << "      instead of " << want.background[i];
  }
  if (part.cursor && got.cursor != want.cursor)
    why << "\n  " << got.cursor << " instead of " << want.cursor;
  if (why.str().empty()) return testing::AssertionSuccess();
  // Only the last folder of the name is kept: "a/b/c.txt" gives "b-c.txt.actual" in the temporary
  // folder.
  const std::filesystem::path review =
      std::filesystem::temp_directory_path() /
      (std::filesystem::path(name).parent_path().filename().string() + "-" +
       std::filesystem::path(name).filename().string() + ".actual");
  // The whole actual screen is written, even when only part of it was compared.
  writeBytes(review, actual);
  return testing::AssertionFailure()
         << "the screen differs from " << path << " (rows " << part.first << " ... " << part.last
         << "; the actual screen in " << review.string() << "):" << why.str();
}

testing::AssertionResult matchesScreenFile(const console::Screen& screen, std::string_view name,
                                           ScreenPart part) {
  return matchesScreenFile(imageOf(screen), name, part);
}

}  // namespace testsupport
