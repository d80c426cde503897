// Text record files: the writer of the three record line forms (zoned, delimited, formatted) with
// an atomic replace of the target, and the field reader that takes numbers and texts regardless of
// line breaks.
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "numbers/numform.h"

namespace console {

namespace {

constexpr char kCtrlZ = 26;             // a byte that ends a text file on reading
constexpr std::size_t kZoneWidth = 14;  // print zone width of a zoned record line
constexpr std::size_t kFlushAt = 1 << 16;
constexpr char kLineEnd[] = "\r\n";

// The folder part of a file name ("." for a bare name) and the name part.
std::pair<std::string, std::string> splitName(const std::string& fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash == std::string::npos) return {".", fileName};
  return {slash == 0 ? std::string(1, '/') : fileName.substr(0, slash), fileName.substr(slash + 1)};
}

// The permissions a newly created file gets: 0666 less the process's file mode mask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes all of bytes to fd; false on any failure (a full disk, a file too large, an I/O error).
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The numeric print form without its sign-place blank and its trailing blank ("4", "-3").
std::string bareNumber(long double value) {
  std::string s = numberForm(value);
  if (!s.empty() && s.back() == ' ') s.pop_back();
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

RecordWriter::RecordWriter(const std::string& fileName, Where where) : target_(fileName) {
  const auto [dir, name] = splitName(fileName);
  if (name.empty()) raise(kFileAccess, where);
  struct stat st {};
  if (::lstat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) raise(kFileAccess, where);
  // An existing file that may not be written cannot be emptied: the open fails, as it would when
  // writing the file in place.
  if (::access(fileName.c_str(), F_OK) == 0 && ::access(fileName.c_str(), W_OK) != 0)
    raise(kFileAccess, where);
  std::string pattern = dir + "/." + name + ".XXXXXX";
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) raise(kFileAccess, where);
  temp_ = std::move(pattern);
}

RecordWriter::~RecordWriter() { discard(); }

void RecordWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
  }
  buffer_.clear();
}

void RecordWriter::fail(const Where& where) {
  discard();
  raise(kDiskFull, where);
}

void RecordWriter::put(std::string_view bytes, const Where& where) {
  if (fd_ < 0) raise(kBadFileNumber, where);
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushAt) {
    if (!writeAll(fd_, buffer_)) fail(where);
    buffer_.clear();
  }
}

void RecordWriter::zoned(std::initializer_list<long double> numbers, Where where) {
  std::string line;
  bool first = true;
  for (const long double v : numbers) {
    if (!first) line.append(kZoneWidth - line.size() % kZoneWidth, ' ');
    line += numberForm(v);
    first = false;
  }
  line += kLineEnd;
  put(line, where);
}

void RecordWriter::delimited(std::string_view cp866Text, Where where) {
  std::string line;
  line += '"';
  line += cp866Text;
  line += '"';
  line += kLineEnd;
  put(line, where);
}

void RecordWriter::delimited(std::string_view cp866Text, long double number, Where where) {
  std::string line;
  line += '"';
  line += cp866Text;
  line += "\",";
  line += bareNumber(number);
  line += kLineEnd;
  put(line, where);
}

void RecordWriter::formatted(std::string_view pattern, std::initializer_list<long double> values,
                             Where where) {
  std::string line;
  for (const long double v : values) line += formatFieldForFile(pattern, v);
  line += kLineEnd;
  put(line, where);
}

void RecordWriter::close(Where where) {
  if (fd_ < 0) return;
  if (!writeAll(fd_, buffer_)) fail(where);
  buffer_.clear();
  if (::fchmod(fd_, newFileMode()) != 0) fail(where);
  if (::fsync(fd_) != 0) fail(where);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    ::unlink(temp_.c_str());
    raise(kDiskFull, where);
  }
  // rename() replaces a symbolic link at the target itself, never the file it points to.
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    raise(kDiskFull, where);
  }
  // Make the new directory entry durable too; a folder that cannot be synced changes nothing.
  const int dirFd = ::open(splitName(target_).first.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

FieldReader::FieldReader(const std::string& fileName, Where where) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) raise(errno == EACCES ? kFileAccess : kFileNotFound, where);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    raise(kFileNotFound, where);
  }
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data_.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  cutAtCtrlZ();
}

FieldReader FieldReader::fromBytes(std::string bytes) {
  FieldReader r;
  r.data_ = std::move(bytes);
  r.cutAtCtrlZ();
  return r;
}

void FieldReader::cutAtCtrlZ() {
  const std::size_t z = data_.find(kCtrlZ);
  if (z != std::string::npos) data_.resize(z);
}

void FieldReader::skipBlanks() {
  while (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
}

void FieldReader::endField() {
  while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
  if (pos_ >= data_.size()) return;
  if (data_[pos_] == ',') {
    ++pos_;
  } else if (data_[pos_] == '\r') {
    ++pos_;
    while (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  } else if (data_[pos_] == '\n') {
    ++pos_;
  }
}

long double FieldReader::number(Where where) {
  skipBlanks();
  if (pos_ >= data_.size()) raise(kInputPastEnd, where);
  const std::size_t start = pos_;
  while (pos_ < data_.size()) {
    const char c = data_[pos_];
    if (c == ',' || c == ' ' || isLineEnd(c)) break;
    ++pos_;
  }
  const long double value = parseNumber(std::string_view(data_).substr(start, pos_ - start));
  endField();
  return value;
}

std::string FieldReader::text(Where where) {
  skipBlanks();
  if (pos_ >= data_.size()) raise(kInputPastEnd, where);
  std::string field;
  if (data_[pos_] == '"') {
    const std::size_t close = data_.find('"', pos_ + 1);
    if (close == std::string::npos) raise(kInputPastEnd, where);
    field = data_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
  } else {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    if (pos_ >= data_.size()) raise(kInputPastEnd, where);
    field = data_.substr(start, pos_ - start);
  }
  endField();
  return field;
}

float FieldReader::real(Where where) { return toReal(number(where), where); }

std::int16_t FieldReader::integer(Where where) { return toInt(number(where), where); }

}  // namespace console
