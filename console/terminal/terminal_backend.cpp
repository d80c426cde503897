// The terminal backend: the screen model drawn through ncursesw, keys read with a short timeout so
// that signals, resizes and a terminal that has gone are seen at once, the final screen left in
// the terminal, and the terminal given back even when the program crashes.
#include "terminal/terminal_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "numbers/cp866.h"
#include "terminal/line_backend.h"

namespace console {

namespace {

// The PC colour numbers 0 ... 7 (black, blue, green, cyan, red, magenta, brown, light grey) as the
// terminal's colour numbers, which are also the digits of the ANSI colour sequences.
constexpr short kTerminalColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                      COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How long one wait for a key lasts at most before the signal flag is looked at again.
constexpr int kPollMs = 50;

// How long a lone Esc waits for the rest of an escape sequence, in milliseconds.
constexpr int kEscDelayMs = 25;

long long steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A cell that shows nothing on a black terminal: a blank (or code 0) on background 0.
bool plainBlank(const Cell& cell) {
  return (cell.ch == ' ' || cell.ch == 0) && cell.attr.background() == 0;
}

// The ANSI select-graphic-rendition sequence of a colour attribute.
std::string sgrOf(Attr attr, bool brightColours) {
  const int fg = attr.foreground();
  std::string s = "\x1b[0";
  if (fg >= 8 && !brightColours) s += ";1";
  if (attr.blink()) s += ";5";
  s += ';';
  s += std::to_string((fg >= 8 && brightColours ? 90 : 30) + kTerminalColour[fg & 7]);
  s += ';';
  s += std::to_string(40 + kTerminalColour[attr.background()]);
  s += 'm';
  return s;
}

// Forces a UTF-8 character type when the environment's locale has another one, so that every
// CP866 character can be shown.
void chooseUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
    return;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C.utf8");
}

// The terminal's size as the kernel knows it now, or the terminal library's idea of it.
void terminalSize(int& rows, int& cols) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  } else {
    rows = LINES;
    cols = COLS;
  }
}

void writeAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // the terminal has gone (hang-up): nothing more can be shown
    }
  }
}

// ---- the terminal given back when the program crashes ----

// The signals of a program that has failed: each would end it at once, the terminal left in the
// program's modes (the alternate screen, the keypad mode, no echo, no line editing).
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT};

// What a crash handler needs, prepared while the terminal is taken over, so that the handler does
// no more than write() and tcsetattr(), both safe in a signal handler.
struct CrashRestore {
  volatile std::sig_atomic_t armed = 0;
  int fd = -1;           // the terminal whose settings the terminal library changed
  termios settings{};    // its settings before
  char bytes[256] = {};  // the sequences that leave the program's terminal modes
  std::size_t length = 0;
  struct sigaction previous[NSIG];  // the actions before ours, by signal number
};
CrashRestore gCrash;
char gCrashStack[1 << 16];  // a stack of its own: a crash may come from an exhausted stack

void onCrash(int sig, siginfo_t* info, void* /*context*/) {
  if (gCrash.armed != 0) {
    gCrash.armed = 0;
    std::size_t done = 0;
    while (done < gCrash.length) {
      const ssize_t n = ::write(gCrash.fd, gCrash.bytes + done, gCrash.length - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::tcsetattr(gCrash.fd, TCSANOW, &gCrash.settings);
  }
  // The action that was there before ours (the default one, unless a tool such as a sanitizer had
  // installed its own) takes over: a fault of an instruction happens again when the handler
  // returns; a signal that was sent is sent again.
  struct sigaction next = gCrash.previous[sig];
  if (next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;
  ::sigaction(sig, &next, nullptr);
  if (info == nullptr || info->si_code <= 0 || sig == SIGABRT) ::raise(sig);
}

// Appends a terminal capability's sequence, if the terminal has it, to the crash restore bytes.
void addCapability(const char* name) {
  const char* seq = tigetstr(const_cast<char*>(name));
  if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) return;
  const std::size_t n = std::strlen(seq);
  if (gCrash.length + n > sizeof gCrash.bytes) return;
  std::memcpy(gCrash.bytes + gCrash.length, seq, n);
  gCrash.length += n;
}

// Prepares and installs the crash handlers; settings are the terminal's settings before the
// terminal library changed them.
void armCrashRestore(int fd, const termios& settings) {
  gCrash.fd = fd;
  gCrash.settings = settings;
  gCrash.length = 0;
  // Plain colours, the cursor shown, the keypad back to its normal mode, the normal screen.
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) addCapability(cap);
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t own{};
    own.ss_sp = gCrashStack;
    own.ss_size = sizeof gCrashStack;
    ::sigaltstack(&own, nullptr);
  }
  struct sigaction sa {};
  sa.sa_sigaction = onCrash;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (const int sig : kCrashSignals) ::sigaction(sig, &sa, &gCrash.previous[sig]);
  gCrash.armed = 1;
}

// Puts the actions before ours back, once the terminal is given back the orderly way.
void disarmCrashRestore() {
  if (gCrash.armed == 0) return;
  gCrash.armed = 0;
  for (const int sig : kCrashSignals) ::sigaction(sig, &gCrash.previous[sig], nullptr);
}

}  // namespace

bool terminalGone(int fd) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return errno != EINTR && errno != EAGAIN;
  if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return true;
  if ((p.revents & POLLIN) == 0) return false;
  // Readable with nothing to read: the end of the terminal's input.
  int waiting = 0;
  return ::ioctl(fd, FIONREAD, &waiting) != 0 || waiting == 0;
}

Key terminalKey(bool functionKey, unsigned code) {
  if (functionKey) {
    switch (code) {
      case KEY_ENTER:
        return Key{Key::kEnter, 0};
      case KEY_BACKSPACE:
        return Key{Key::kBackspace, 0};
      case KEY_LEFT:
        return Key{Key::kLeft, 0};
      case KEY_RIGHT:
        return Key{Key::kRight, 0};
      case KEY_UP:
        return Key{Key::kUp, 0};
      case KEY_DOWN:
        return Key{Key::kDown, 0};
      default:
        return Key{Key::kOther, 0};
    }
  }
  switch (code) {
    case '\r':
    case '\n':
      return Key{Key::kEnter, 0};
    case 8:
    case 127:
      return Key{Key::kBackspace, 0};
    case 27:
      return Key{Key::kEsc, 0};
    default:
      break;
  }
  if (code < 32) return Key{Key::kOther, 0};
  const int b = numbers::cp866Of(static_cast<char32_t>(code));
  if (b < 32 || b == 127) return Key{Key::kOther, 0};
  return Key{Key::kChar, static_cast<unsigned char>(b)};
}

std::string finalScreenPainting(const Screen& screen, int termRows, int termCols,
                                bool brightColours) {
  const int cols = termCols < Screen::kCols ? termCols : Screen::kCols;
  const int rows = termRows < Screen::kRows ? termRows : Screen::kRows;
  // The last row that shows something.
  int lastRow = 0;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c)
      if (!plainBlank(screen.cell(r, c))) lastRow = r;

  std::string out;
  // Push what the terminal shows into its scroll-back: the painting starts on an empty screen.
  out.append(static_cast<std::size_t>(termRows), '\n');
  out += "\x1b[H";
  for (int r = 1; r <= lastRow; ++r) {
    int last = cols;
    while (last > 0 && plainBlank(screen.cell(r, last))) --last;
    if (last == 0) continue;
    out += "\x1b[" + std::to_string(r) + ";1H";
    bool first = true;
    Attr current;
    for (int c = 1; c <= last; ++c) {
      const Cell& cell = screen.cell(r, c);
      if (first || !(cell.attr == current)) {
        out += sgrOf(cell.attr, brightColours);
        current = cell.attr;
        first = false;
      }
      out += utf8Of(shownChar(cell.ch));
    }
    out += "\x1b[0m";
  }
  out += "\x1b[0m";

  // The prompt goes to column 1 of the cursor row, or of the next row when text stands before the
  // cursor on its row.
  int promptRow = screen.cursorRow();
  if (screen.cursorCol() > 1) ++promptRow;
  if (promptRow <= termRows) {
    out += "\x1b[" + std::to_string(promptRow) + ";1H";
  } else {
    out += "\x1b[" + std::to_string(termRows) + ";1H";
    out.append(static_cast<std::size_t>(promptRow - termRows), '\n');
  }
  return out;
}

// ---- the terminal library's state ----

struct TerminalBackend::Curses {
  SCREEN* term = nullptr;
  bool colours = false;        // the terminal has colours
  bool brightColours = false;  // ... and 16 of them
  short pairs[16][8] = {};     // colour pair of (terminal foreground, background), 0 = none yet
  short nextPair = 1;

  // The colour pair of a foreground (0 ... 15 in the terminal's numbering) on a background.
  short pairOf(int fg, int bg) {
    if (!colours) return 0;
    short& p = pairs[fg][bg];
    if (p == 0 && nextPair < COLOR_PAIRS) {
      init_pair(nextPair, static_cast<short>(fg), static_cast<short>(bg));
      p = nextPair++;
    }
    return p;
  }

  void drawCell(int row, int col, const Cell& cell) {
    const int fg = cell.attr.foreground();
    attr_t attrs = A_NORMAL;
    int tfg = kTerminalColour[fg & 7];
    if (fg >= 8) {
      if (brightColours)
        tfg += 8;
      else
        attrs |= A_BOLD;
    }
    if (cell.attr.blink()) attrs |= A_BLINK;
    if (!colours && cell.attr.background() != 0) attrs |= A_REVERSE;
    const short pair = pairOf(tfg, kTerminalColour[cell.attr.background()]);
    wchar_t text[2] = {static_cast<wchar_t>(shownChar(cell.ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &cc);
  }
};

// ---- backend ----

TerminalBackend::TerminalBackend(const volatile std::sig_atomic_t& signalFlag)
    : signalFlag_(signalFlag), startNs_(steadyNs()) {}

TerminalBackend::~TerminalBackend() { restore(); }

bool TerminalBackend::open() {
  chooseUtf8Locale();
  set_escdelay(kEscDelayMs);
  auto c = std::make_unique<Curses>();
  termios before{};
  const bool haveSettings = ::tcgetattr(STDOUT_FILENO, &before) == 0;
  c->term = newterm(nullptr, stdout, stdin);
  if (c->term == nullptr) return false;
  set_term(c->term);
  // A terminal that cannot place the cursor cannot show the screen.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(c->term);
    return false;
  }
  cbreak();  // Ctrl-C stays a signal
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    c->colours = true;
    c->brightColours = COLORS >= 16;
  }
  curs_set(1);
  if (haveSettings) armCrashRestore(STDOUT_FILENO, before);
  curses_ = std::move(c);
  speaker_ =
      openSystemSpeaker(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(startNs_)));
  return true;
}

void TerminalBackend::restore() {
  if (!curses_) return;
  disarmCrashRestore();
  endwin();
  delscreen(curses_->term);
  curses_.reset();
}

void TerminalBackend::checkSignal() const {
  if (const int sig = signalFlag_; sig != 0) throw Interrupted(sig);
}

bool TerminalBackend::tooSmall() const { return LINES < Screen::kRows || COLS < Screen::kCols; }

void TerminalBackend::show(const Screen& screen) {
  if (!curses_) return;
  if (shown_)
    *shown_ = screen;
  else
    shown_ = std::make_unique<Screen>(screen);
  if (tooSmall()) waitForRoom();
  draw();
}

void TerminalBackend::draw() {
  if (!shown_) return;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) curses_->drawCell(r, c, shown_->cell(r, c));
  const int col = shown_->cursorCol() > Screen::kCols ? Screen::kCols : shown_->cursorCol();
  wmove(stdscr, shown_->cursorRow() - 1, col - 1);
  wrefresh(stdscr);
}

void TerminalBackend::drawNotice() {
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  char size[64];
  std::snprintf(size, sizeof size, "%d × %d", COLS, LINES);
  const std::string text = std::string(
                               "Окно терминала мало для программы: нужно не меньше 80 × 25, "
                               "сейчас ") +
                           size + ". Увеличьте окно.";
  // Word-wrapped into the width there is (character counts, not bytes).
  int row = 0;
  std::string line;
  int lineLen = 0;
  auto flush = [&] {
    if (row < LINES) mvwaddstr(stdscr, row, 0, line.c_str());
    ++row;
    line.clear();
    lineLen = 0;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    int wordLen = 0;
    for (unsigned char b : word)
      if ((b & 0xC0) != 0x80) ++wordLen;
    if (lineLen > 0 && lineLen + 1 + wordLen > COLS) flush();
    if (lineLen > 0) {
      line += ' ';
      ++lineLen;
    }
    line += word;
    lineLen += wordLen;
    pos = end + 1;
  }
  if (lineLen > 0) flush();
  wmove(stdscr, 0, 0);
  wrefresh(stdscr);
}

void TerminalBackend::waitForRoom() {
  while (tooSmall()) {
    drawNotice();
    checkSignal();
    wtimeout(stdscr, kPollMs);
    wint_t ch;
    wget_wch(stdscr, &ch);  // a resize changes LINES and COLS; other keys are dropped
  }
  clearok(curscr, TRUE);
  werase(stdscr);
}

bool TerminalBackend::pollKey(int ms, Key& key) {
  checkSignal();
  wtimeout(stdscr, ms);
  wint_t ch = 0;
  const int r = wget_wch(stdscr, &ch);
  if (r == ERR) {
    // No key in the time, or none ever again: a terminal that has gone ends the program as its
    // hang-up does, instead of every later wait returning at once.
    if (terminalGone(STDIN_FILENO)) throw Interrupted(SIGHUP);
    return false;
  }
  if (r == KEY_CODE_YES && ch == KEY_RESIZE) {
    if (tooSmall()) waitForRoom();
    clearok(curscr, TRUE);
    draw();
    return false;
  }
  key = terminalKey(r == KEY_CODE_YES, static_cast<unsigned>(ch));
  return true;
}

Key TerminalBackend::readKey() {
  if (!typedAhead_.empty()) {
    const Key k = typedAhead_.front();
    typedAhead_.pop_front();
    return k;
  }
  if (!curses_) return Key{Key::kEnd, 0};
  Key key;
  while (!pollKey(kPollMs, key)) {
  }
  return key;
}

double TerminalBackend::nowTicks() {
  return static_cast<double>(steadyNs() - startNs_) * 1e-9 * kTicksPerSecond;
}

void TerminalBackend::sleepUntil(double tick) {
  for (;;) {
    checkSignal();
    const double left = tick - nowTicks();
    if (left <= 0) return;
    int ms = static_cast<int>(left / kTicksPerSecond * 1000.0) + 1;
    if (ms > kPollMs) ms = kPollMs;
    if (!curses_) {
      napms(ms);
      continue;
    }
    Key key;
    if (pollKey(ms, key)) typedAhead_.push_back(key);
  }
}

void TerminalBackend::playTone(double hz, double ticks, double startTick) {
  if (speaker_) speaker_->play(hz, ticks, startTick);
}

void TerminalBackend::finish(const Screen& screen) {
  if (!curses_) return;
  const bool bright = curses_->brightColours;
  int rows = 0;
  int cols = 0;
  terminalSize(rows, cols);
  restore();
  writeAll(finalScreenPainting(screen, rows, cols, bright));
}

}  // namespace console
