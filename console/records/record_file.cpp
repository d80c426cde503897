// Text record files: the writer of the three record line forms (zoned, delimited, formatted), whose
// file is replaced whole (records/whole_file.h), and the field reader that takes numbers and texts
// regardless of line breaks.
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "numbers/numform.h"

namespace console {

namespace {

constexpr char kCtrlZ = 26;             // a byte that ends a text file on reading
constexpr std::size_t kZoneWidth = 14;  // print zone width of a zoned record line
constexpr char kLineEnd[] = "\r\n";

// The numeric print form without its sign-place blank and its trailing blank ("4", "-3").
std::string bareNumber(long double value) {
  std::string s = numbers::numberForm(value);
  if (!s.empty() && s.back() == ' ') s.pop_back();
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Raises the fault of a file: its code, what the system said, and the file's name.
[[noreturn]] void fileFault(int code, const std::string& fileName, std::string detail = {}) {
  numbers::Fault fault(code, numbers::currentSite(), std::move(detail));
  fault.setFile(fileName);
  throw fault;
}

std::string systemError(int err) { return std::strerror(err); }

}  // namespace

RecordWriter::RecordWriter(const std::string& fileName, Pending pending)
    : file_(fileName, pending) {}

RecordWriter::RecordWriter(const std::string& fileName, WriteBatch* batch)
    : file_(fileName, batch) {}

void RecordWriter::zoned(std::initializer_list<long double> numbers) {
  std::string line;
  bool first = true;
  for (const long double v : numbers) {
    // The remainder is 0 to 13, so 14 down to 1 blanks are added and two numbers never touch.
    // After " 1 " (3 characters) come 11 blanks; after a form of exactly 14 characters, a whole
    // zone of 14.
    if (!first) line.append(kZoneWidth - line.size() % kZoneWidth, ' ');
    line += numbers::numberForm(v);
    first = false;
  }
  line += kLineEnd;
  file_.write(line);
}

void RecordWriter::delimited(std::string_view cp866Text) {
  std::string line;
  line += '"';
  line += cp866Text;
  line += '"';
  line += kLineEnd;
  file_.write(line);
}

void RecordWriter::delimited(std::string_view cp866Text, long double number) {
  std::string line;
  line += '"';
  line += cp866Text;
  line += "\",";
  line += bareNumber(number);
  line += kLineEnd;
  file_.write(line);
}

void RecordWriter::formatted(std::string_view pattern, std::initializer_list<long double> values) {
  std::string line;
  for (const long double v : values) line += numbers::formatFieldForFile(pattern, v);
  line += kLineEnd;
  file_.write(line);
}

void RecordWriter::close() { file_.close(); }

// ---- reading ----

namespace {

constexpr std::size_t kReadChunk = 4096;

// What a name that is not a regular file is.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a data file";
  if (S_ISFIFO(mode)) return "a FIFO, not a data file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a data file";
  if (S_ISSOCK(mode)) return "a socket, not a data file";
  return "not a regular file";
}

}  // namespace

FieldReader::FieldReader(const std::string& fileName) : FieldReader(fileName, nullptr) {}

FieldReader::FieldReader(const std::string& fileName, const WriteBatch* batch)
    : fileName_(fileName) {
  if (batch != nullptr) {
    // A file that the batch holds is a complete regular file of this program's own.
    fd_ = batch->duplicateHeld(fileName);
    if (fd_ >= 0) {
      // Reads of a held file use pread at offset_, so they neither depend on the descriptor's own
      // file position nor move it.
      positioned_ = true;
      struct stat st {};
      if (::fstat(fd_, &st) == 0) identity_ = {st.st_dev, st.st_ino};
      return;
    }
  }
  // Without waiting: a FIFO opens at once (and is refused below) instead of waiting for a writer.
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    // Each case throws through fail, so none runs into the next. A loop of links or a path through
    // a plain file counts as a missing file here.
    switch (err) {
      case ENOENT:
      case ENOTDIR:
      case ELOOP:
      case ENAMETOOLONG:
        fail(numbers::kFileNotFound, systemError(err));
      case EACCES:
      case EPERM:
        fail(numbers::kFileAccess, systemError(err));
      default:
        fail(numbers::kDeviceIO, systemError(err));
    }
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // errno is kept before close can overwrite it. The descriptor is closed by hand because a
    // constructor that throws runs no destructor.
    const int err = errno;
    ::close(fd);
    fail(numbers::kDeviceIO, systemError(err));
  }
  // The check is on the open descriptor, not on the name, so what was checked is what gets read.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    fail(numbers::kFileAccess, kindOf(st.st_mode));
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  identity_ = {st.st_dev, st.st_ino};
  fd_ = fd;
}

FieldReader FieldReader::fromBytes(std::string bytes, std::string fileName) {
  FieldReader r;
  r.fileName_ = std::move(fileName);
  r.buffer_ = std::move(bytes);
  return r;
}

FieldReader::~FieldReader() {
  if (fd_ >= 0) ::close(fd_);
}

// The descriptor passes to the new reader and the old one gets -1, so that only one destructor
// closes it.
FieldReader::FieldReader(FieldReader&& other) noexcept
    : fileName_(std::move(other.fileName_)),
      identity_(other.identity_),
      fd_(std::exchange(other.fd_, -1)),
      positioned_(other.positioned_),
      offset_(other.offset_),
      buffer_(std::move(other.buffer_)),
      pos_(other.pos_),
      ended_(other.ended_),
      span_(other.span_) {}

void FieldReader::fail(int code, std::string detail) const {
  fileFault(code, fileName_, std::move(detail));
}

// Gives the next byte as 0 to 255 without consuming it, or -1 at the end. A used-up buffer is
// refilled here, so even a look ahead can raise a device fault.
int FieldReader::peek() {
  if (pos_ >= buffer_.size()) {
    // Needed after a Ctrl-Z, which leaves the descriptor open: without this test the next chunk
    // would be read as data.
    if (ended_) return -1;
    buffer_.clear();
    pos_ = 0;
    if (fd_ < 0) {
      ended_ = true;
      return -1;
    }
    char chunk[kReadChunk];
    ssize_t n;
    do {
      n = positioned_ ? ::pread(fd_, chunk, sizeof chunk, offset_)
                      : ::read(fd_, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) fail(numbers::kDeviceIO, systemError(errno));
    offset_ += n;
    if (n == 0) {
      ended_ = true;
      ::close(fd_);
      fd_ = -1;
      return -1;
    }
    buffer_.assign(chunk, static_cast<std::size_t>(n));
  }
  // Unsigned, or a byte 0xFF would become -1 and pass for the end of the file.
  const unsigned char c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == kCtrlZ) {
    ended_ = true;
    buffer_.clear();
    pos_ = 0;
    return -1;
  }
  return c;
}

// Consumes the byte that peek has just shown, so peek must have returned one. Skipped blanks and
// separators count too: 1022 characters with CR LF make 1024 and pass, one more character fails.
void FieldReader::take() {
  ++pos_;
  if (++span_ > kFieldSpanLimit)
    fail(numbers::kLineBufferOverflow,
         "a field longer than " + std::to_string(kFieldSpanLimit) + " bytes");
}

void FieldReader::startField() { span_ = 0; }

void FieldReader::skipBlanks() {
  while (peek() == ' ') take();
}

// Consumes trailing blanks and TABs, then at most one separator, so "1 ,,2" keeps an empty field
// between its commas. Without a separator nothing more is taken, and "3 .5" reads as two numbers.
void FieldReader::endField() {
  for (int c = peek(); c == ' ' || c == '\t'; c = peek()) take();
  const int c = peek();
  if (c == ',') {
    take();
  } else if (c == '\r') {
    // LFs after a CR belong to the same line end: "1\r\n\n\n2" holds two fields, but "1\n\n2"
    // holds three, as a lone LF ends a line by itself.
    take();
    while (peek() == '\n') take();
  } else if (c == '\n') {
    take();
  }
}

long double FieldReader::number() {
  startField();
  skipBlanks();
  // Past this test at least one byte is left, and either the field or endField takes it, so
  // repeated reads come to an end.
  if (peek() < 0) fail(numbers::kInputPastEnd, "the file ends before all its fields are read");
  std::string field;
  for (int c = peek(); c >= 0 && c != ',' && c != ' ' && !isLineEnd(static_cast<char>(c));
       c = peek()) {
    field.push_back(static_cast<char>(c));
    take();
  }
  const long double value = numbers::parseNumber(field);
  endField();
  return value;
}

std::string FieldReader::text() {
  startField();
  skipBlanks();
  if (peek() < 0) fail(numbers::kInputPastEnd, "the file ends before all its fields are read");
  std::string field;
  if (peek() == '"') {
    take();
    for (int c = peek(); c != '"'; c = peek()) {
      if (c < 0) fail(numbers::kInputPastEnd, "the file ends inside a quoted text");
      field.push_back(static_cast<char>(c));
      take();
    }
    take();
  } else {
    // Unlike a number, an unquoted text must be ended by a comma or a line end; the end of the
    // file is a fault. Inner and trailing blanks are kept.
    for (int c = peek(); c != ',' && !isLineEnd(static_cast<char>(c)); c = peek()) {
      if (c < 0) fail(numbers::kInputPastEnd, "the file ends inside a text");
      field.push_back(static_cast<char>(c));
      take();
    }
  }
  endField();
  return field;
}

float FieldReader::real() {
  const long double v = number();
  try {
    return numbers::toReal(v);
  } catch (numbers::Fault& f) {
    // The conversion is given no file name, so it is added here. The field is already consumed: a
    // caller that catches the fault reads on with the next one.
    f.setFile(fileName_);
    throw;
  }
}

std::int16_t FieldReader::integer() {
  const long double v = number();
  try {
    // Halves round to even, 2.5 to 2 and 3.5 to 4, and 40000 is an overflow fault.
    return numbers::toInt(v);
  } catch (numbers::Fault& f) {
    f.setFile(fileName_);
    throw;
  }
}

}  // namespace console
