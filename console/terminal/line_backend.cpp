// The line mode: keys from the bytes of standard input, the screen written out as a transcript of
// pages, pauses in real time.
#include "terminal/line_backend.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <utility>

namespace console {

namespace {

// The glyphs of the control codes 1 ... 31 on the PC text screen.
constexpr char32_t kControlGlyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

// How long one wait lasts at most before the signal flag is looked at again, in milliseconds.
constexpr int kPollMs = 50;

long long steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

char32_t shownChar(unsigned char b) {
  if (b < 32) return kControlGlyphs[b];
  if (b == 127) return U'\u2302';
  return numbers::unicodeOf(b);
}

std::string utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (c >> 18)));
    s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return s;
}

// ---- clock ----

SteadyLineClock::SteadyLineClock() : startNs_(steadyNs()) {}

double SteadyLineClock::nowTicks() {
  return static_cast<double>(steadyNs() - startNs_) * 1e-9 * kTicksPerSecond;
}

void SteadyLineClock::wait(double ticks) {
  if (ticks <= 0) return;
  const double seconds = ticks / kTicksPerSecond;
  timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  nanosleep(&ts, nullptr);  // a signal ends it early; the caller looks at the flag
}

// ---- transcript ----

void Transcript::writeRow(const std::array<Cell, 80>& row) {
  int last = 80;
  while (last > 0 && shownChar(row[last - 1].ch) == U' ') --last;
  if (last == 0) {
    ++pendingEmptyRows_;
    return;
  }
  if (!pageHasRows_ && anyPageWritten_) out_ << "\f\n";
  for (; pendingEmptyRows_ > 0; --pendingEmptyRows_) out_ << '\n';
  std::string line;
  for (int c = 0; c < last; ++c) line += utf8Of(shownChar(row[c].ch));
  out_ << line << '\n';
  pageHasRows_ = true;
  anyPageWritten_ = true;
}

void Transcript::endPage() {
  pendingEmptyRows_ = 0;
  pageHasRows_ = false;
  out_.flush();
}

void Transcript::rowScrolledOff(const std::array<Cell, 80>& row) {
  writeRow(row);
  out_.flush();
  if (rowLost_) rowLost_();
}

void Transcript::beforeClear() {
  if (screen_ != nullptr) flushScreen(*screen_);
  if (pageEnded_) pageEnded_();
}

void Transcript::flushScreen(const Screen& screen) {
  for (int r = 1; r <= Screen::kRows; ++r) writeRow(screen.rowCells(r));
  endPage();
}

// ---- backend ----

LineBackend::LineBackend(int inputFd, std::ostream& out, std::ostream& err, std::string programName,
                         LineClock& clock, const volatile std::sig_atomic_t& signalFlag,
                         LineAudience audience)
    : inputFd_(inputFd),
      out_(out),
      err_(err),
      programName_(std::move(programName)),
      clock_(clock),
      signalFlag_(signalFlag),
      audience_(audience),
      inputIsTerminal_(isatty(inputFd) != 0),
      transcript_(out) {}

void LineBackend::attach(Screen& screen) {
  screen_ = &screen;
  transcript_.watch(screen);
  transcript_.onPageEnd([this] { shownRows_ = 0; },
                        [this] {
                          if (shownRows_ > 0) --shownRows_;
                          if (questionRow_ > 0) --questionRow_;
                        });
  screen.setObserver(&transcript_);
}

namespace {

// The text of cells from..to of a row (1-based, inclusive) as UTF-8, trailing blanks cut.
std::string rowText(const Screen& screen, int row, int from, int to) {
  std::string line;
  int last = from - 1;
  for (int c = from; c <= to; ++c)
    if (shownChar(screen.cell(row, c).ch) != U' ') last = c;
  for (int c = from; c <= last; ++c) line += utf8Of(shownChar(screen.cell(row, c).ch));
  return line;
}

}  // namespace

void LineBackend::showQuestion() {
  const Screen& s = *screen_;
  const int row = s.cursorRow();
  const int col = s.cursorCol() > Screen::kCols ? Screen::kCols + 1 : s.cursorCol();
  std::string text;
  // Rows above the question that the person has not seen: written whole, empty ones too, so
  // that the question stands below them as it does on the screen.
  for (int r = shownRows_ + 1; r < row; ++r) text += rowText(s, r, 1, Screen::kCols) + "\n";
  // The question's row up to the cursor, blanks included: the answer follows it.
  for (int c = 1; c < col; ++c) text += utf8Of(shownChar(s.cell(row, c).ch));
  out_ << text;
  out_.flush();
  shownRows_ = row;
  questionRow_ = row;
  questionCol_ = col;
}

void LineBackend::echoAnswer() {
  if (questionCol_ == 0) return;
  const Screen& s = *screen_;
  const int row = questionRow_ > 0 ? questionRow_ : s.cursorRow();
  out_ << rowText(s, row, questionCol_, Screen::kCols) << "\n";
  out_.flush();
  questionCol_ = 0;
}

void LineBackend::show(const Screen& /*screen*/) {
  // Nothing is shown until rows are lost; the transcript is written then.
}

void LineBackend::checkSignal() const {
  if (const int sig = signalFlag_; sig != 0) throw Interrupted(sig);
}

int LineBackend::nextByte() {
  if (bufferPos_ < bufferLen_) return static_cast<unsigned char>(buffer_[bufferPos_++]);
  if (inputEnded_) return -1;
  for (;;) {
    checkSignal();
    pollfd p{inputFd_, POLLIN, 0};
    const int ready = poll(&p, 1, kPollMs);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    // A terminal that has hung up or fails ends the program as its hang-up does; its end of
    // input (Ctrl-D) is the end of the answers, as at the end of a file.
    if (inputIsTerminal_ && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      throw Interrupted(SIGHUP);
    const ssize_t n = read(inputFd_, buffer_, sizeof buffer_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0 && inputIsTerminal_) throw Interrupted(SIGHUP);
    if (n <= 0) break;
    bufferLen_ = static_cast<int>(n);
    bufferPos_ = 1;
    return static_cast<unsigned char>(buffer_[0]);
  }
  inputEnded_ = true;
  return -1;
}

Key LineBackend::readKey() {
  if (audience_ != LineAudience::kScript && atQuestion_ && screen_ != nullptr) showQuestion();
  atQuestion_ = false;
  const Key key = nextKey();
  if (key.kind == Key::kEnter || key.kind == Key::kEnd) {
    if (audience_ == LineAudience::kPersonReading && screen_ != nullptr) echoAnswer();
    atQuestion_ = true;
  }
  return key;
}

Key LineBackend::nextKey() {
  for (;;) {
    const int byte = nextByte();
    if (byte < 0) return Key{Key::kEnd, 0};
    const bool afterCr = afterCr_;
    afterCr_ = false;
    const int ch = decoder_.feed(static_cast<unsigned char>(byte));
    if (ch < 0) continue;  // a UTF-8 character not yet complete
    switch (ch) {
      case '\r':
        afterCr_ = true;
        return Key{Key::kEnter, 0};
      case '\n':
        if (afterCr) continue;  // CR LF is one Enter
        return Key{Key::kEnter, 0};
      case 8:
      case 127:
        return Key{Key::kBackspace, 0};
      case 27:
        return Key{Key::kEsc, 0};
      default:
        if (ch < 32) return Key{Key::kOther, 0};
        return Key{Key::kChar, static_cast<unsigned char>(ch)};
    }
  }
}

void LineBackend::sleepUntil(double tick) {
  for (;;) {
    checkSignal();
    const double left = tick - clock_.nowTicks();
    if (left <= 0) return;
    const double slice = kPollMs * 1e-3 * kTicksPerSecond;
    clock_.wait(left < slice ? left : slice);
  }
}

void LineBackend::playTone(double /*hz*/, double /*ticks*/, double /*startTick*/) {}

void LineBackend::finish(const Screen& screen) {
  if (finished_) return;
  finished_ = true;
  transcript_.flushScreen(screen);
}

void LineBackend::reportInputEnded() {
  err_ << programName_ << ": input ended while an answer was still needed\n";
  err_.flush();
}

}  // namespace console
