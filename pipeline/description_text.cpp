// The scan of a description's text before it is parsed: one pass, a stack of the arrays and inline
// tables open, the quoted texts and comments stepped over.
#include "description_text.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace pipeline {

namespace {

// What holds the values being read: the root table (under its last header), an array, an inline
// table.
enum class Holder { kRoot, kArray, kInlineTable };

// What comes next in a holder.
enum class Next {
  kKey,         // a key (the root table, an inline table): or a header, a comment, a line end
  kInKey,       // more parts of the key, or its '='
  kValue,       // a value (after '=' or in an array)
  kAfterValue,  // the rest of a value, a ',' or the holder's end
};

struct Level {
  Holder holder;
  int depth;  // how deep the holder stands: the root table at its header's depth
  Next next;
  int keyParts;  // the parts of the key being read (the root table, an inline table)
};

// The character that starts at `text[at]` for a message: "'в'", or "the byte 0xFF" where no
// character of UTF-8 starts there; `code` receives its code point (0 for a byte).
std::string shownCharacter(std::string_view text, std::size_t at, std::uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, least = 0x10000;
  }
  bool whole = length != 0 && at + length <= text.size();
  for (std::size_t k = 1; whole && k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) whole = false;
    value = value << 6 | (byte(k) & 0x3F);
  }
  if (whole && value >= least && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) {
    code = value;
    return "'" + std::string(text.substr(at, length)) + "'";
  }
  code = 0;
  char shown[32];
  std::snprintf(shown, sizeof shown, "the byte 0x%02X", lead);
  return shown;
}

// The escape that writes code point `code` in a basic text: "\u0432", "\U0001F600".
std::string escapeOf(std::uint32_t code) {
  char shown[16];
  if (code <= 0xFFFF)
    std::snprintf(shown, sizeof shown, "\\u%04X", static_cast<unsigned>(code));
  else
    std::snprintf(shown, sizeof shown, "\\U%08X", static_cast<unsigned>(code));
  return shown;
}

bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }

class Scan {
 public:
  explicit Scan(std::string_view text) : text_(text) {}

  ScannedText run() {
    levels_.push_back({Holder::kRoot, 0, Next::kKey, 0});
    while (!found_.refusal && at_ < text_.size()) step();
    if (found_.refusal) found_.bareValues.clear();
    return std::move(found_);
  }

 private:
  // ---- Places and refusals ----

  unsigned char byte(std::size_t k = 0) const {
    return at_ + k < text_.size() ? static_cast<unsigned char>(text_[at_ + k]) : 0;
  }

  // Moves over one byte, counting lines and the code points of the line.
  void take() {
    const unsigned char c = byte();
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column_;
    }
    ++at_;
  }

  // Refuses the text at the current byte.
  void refuse(std::string message) {
    found_.refusal = TextRefusal{line_, column_, std::move(message)};
  }

  // One more key or value; false (and the text refused) past the most.
  bool counted() {
    if (++keysAndValues_ <= kMostKeysAndValues) return true;
    refuse("more than " + std::to_string(kMostKeysAndValues) +
           " keys and values: a description of a whole calculation holds a few thousand");
    return false;
  }

  void refuseOutside() {
    std::uint32_t code = 0;
    refuse(shownCharacter(text_, at_, code) +
           " stands outside a quoted text or a comment: only ASCII characters may "
           "stand there (names and units are written in quotes)");
  }

  // A character that the TOML parser of this build mishandles at this place of a multi-line
  // basic text; `place` says where it stands.
  void refuseInMultiLineText(const std::string& place) {
    std::uint32_t code = 0;
    const std::string shown = shownCharacter(text_, at_, code);
    refuse(shown + " " + place +
           " in a multi-line text (\"\"\"): the TOML reader of this build mishandles it "
           "there" +
           (code != 0 ? "; write it as " + escapeOf(code) : std::string()));
  }

  void refuseDeeper() {
    refuse("nesting deeper than " + std::to_string(kDeepestNesting) +
           " levels (table headers, dotted keys, arrays and inline tables together): "
           "no description nests more than a few");
  }

  // ---- The structure ----

  Level& top() { return levels_.back(); }

  // How deep a value of the top holder stands.
  int valueDepth() {
    const Level& l = top();
    if (l.holder == Holder::kArray) return l.depth + 1;
    return l.depth + (l.keyParts > 0 ? l.keyParts : 1);
  }

  // An array or inline table opens at the current byte, as a value of the top holder.
  void open(Holder holder) {
    const int depth = valueDepth();
    if (depth + 1 > kDeepestNesting) return refuseDeeper();
    if (!counted()) return;
    top().next = Next::kAfterValue;
    levels_.push_back({holder, depth, holder == Holder::kArray ? Next::kValue : Next::kKey, 0});
    take();
  }

  // The array or inline table on top closes at the current byte.
  void close() {
    levels_.pop_back();
    top().next = Next::kAfterValue;
    take();
  }

  // A key starts, or gets one more part, at the current byte.
  void keyPart() {
    Level& l = top();
    if (l.next != Next::kInKey) {
      l.next = Next::kInKey;
      l.keyParts = 0;
    }
    if (l.depth + ++l.keyParts > kDeepestNesting) return refuseDeeper();
    counted();
  }

  void step() {
    const unsigned char c = byte();
    if (c >= 0x80) return refuseOutside();
    Level& l = top();
    switch (c) {
      case '\n':
        if (l.holder == Holder::kRoot) l.next = Next::kKey;
        return take();
      case ' ':
      case '\t':
      case '\r':
        return take();
      case '#':
        while (at_ < text_.size() && byte() != '\n') take();
        return;
      case '"':
      case '\'':
        // A quote after a value (in the rest of a value written bare, say) opens no quoted text:
        // the parser takes it as a character of the value and looks at the ones after it.
        if (l.next == Next::kAfterValue) return take();
        if (!begin(l)) return;
        return quotedText();
      case '[':
        if (l.holder == Holder::kRoot && l.next == Next::kKey) return header();
        return open(Holder::kArray);
      case '{':
        return open(Holder::kInlineTable);
      case ']':
        if (l.holder == Holder::kArray) return close();
        return take();
      case '}':
        if (l.holder == Holder::kInlineTable) return close();
        return take();
      case ',':
        if (l.holder == Holder::kArray) l.next = Next::kValue;
        if (l.holder == Holder::kInlineTable) l.next = Next::kKey;
        return take();
      case '=':
        if (l.next == Next::kKey || l.next == Next::kInKey) {
          if (l.next == Next::kKey) l.keyParts = 1;
          l.next = Next::kValue;
        }
        return take();
      case '.':
        if (l.next == Next::kInKey) {
          keyPart();
          return take();
        }
        [[fallthrough]];
      default:
        // A bare key's character, or one of a value written bare (a number, true, a date).
        if (l.next == Next::kValue) found_.bareValues.push_back({line_, column_, at_});
        if (!begin(l)) return;
        return take();
    }
  }

  // What a quoted text or a bare character begins where it stands: a key where a key is next (or
  // nothing more than its part), a value where a value is next. False where the key is too deep.
  bool begin(Level& l) {
    if (l.next == Next::kKey) keyPart();
    if (l.next == Next::kValue) {
      l.next = Next::kAfterValue;
      counted();
    }
    return !found_.refusal;
  }

  // A table header, '[a.b]' or '[[a.b]]', from its first '['; it sets the depth of the root table.
  void header() {
    take();
    int parts = 1;
    if (byte() == '[') {
      take();
      ++parts;  // the array of the tables
    }
    if (!counted()) return;
    while (!found_.refusal && at_ < text_.size()) {
      const unsigned char c = byte();
      if (c >= 0x80) return refuseOutside();
      if (c == '\n' || c == '#') break;
      if (c == '"' || c == '\'') {
        quotedText();
        continue;
      }
      if (c == '.') {
        if (++parts > kDeepestNesting) return refuseDeeper();
        if (!counted()) return;
      }
      take();
      if (c == ']') {
        if (byte() == ']') take();
        break;
      }
    }
    top().depth = parts;
    top().next = Next::kAfterValue;
  }

  // A quoted text of any of the four kinds, from its first quote to the byte after its end (or
  // the end of the line for a text of one line that is not closed, the end of the text for one of
  // several lines).
  void quotedText() {
    const unsigned char quote = byte();
    const bool multiLine = byte(1) == quote && byte(2) == quote;
    take();
    if (multiLine) {
      take();
      take();
    }
    while (!found_.refusal && at_ < text_.size()) {
      const unsigned char c = byte();
      if (c == quote) {
        if (!multiLine) return take();
        std::size_t quotes = 0;
        while (byte(quotes) == quote) ++quotes;
        if (quotes >= 3) {
          for (std::size_t k = 0; k < quotes && k < 5; ++k) take();
          return;
        }
        for (std::size_t k = 0; k < quotes; ++k) take();
        continue;
      }
      if (c == '\n' && !multiLine) return;
      if (c == '\\' && quote == '"') {
        take();
        if (multiLine) {
          escapeInMultiLineText();
        } else if (at_ < text_.size() && byte() != '\n') {
          take();
        }
        continue;
      }
      take();
    }
  }

  // After a backslash in a multi-line basic text: an escape, or a line-ending backslash and the
  // blanks and line breaks it skips. The parser asks whether the character there is a blank.
  void escapeInMultiLineText() {
    if (at_ >= text_.size()) return;
    if (byte() >= 0x80) return refuseInMultiLineText("right after a backslash");
    if (!isBlank(byte()) && byte() != '\r' && byte() != '\n') return take();  // an escape
    while (isBlank(byte())) take();
    if (byte() >= 0x80) return refuseInMultiLineText("after a backslash and blanks");
    if (byte() != '\r' && byte() != '\n') return;  // refused by the parser
    while (isBlank(byte()) || byte() == '\r' || byte() == '\n') take();
    if (byte() >= 0x80)
      refuseInMultiLineText("at the start of a line that a line-ending backslash continues");
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int column_ = 1;  // of the byte at_, in code points
  std::vector<Level> levels_;
  std::size_t keysAndValues_ = 0;
  ScannedText found_;
};

}  // namespace

ScannedText scanDescriptionText(std::string_view text) { return Scan(text).run(); }

}  // namespace pipeline
