// A pseudo-terminal for the tests of the terminal and line backends: the master side stands for
// the person's terminal, the slave side for the program's standard input.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

struct TestPty {
  int master = -1;
  int slave = -1;

  // keyByKey: the slave side reads key by key without echo, as the terminal library sets it;
  // otherwise it keeps the line editing of a fresh terminal (Ctrl-D ends its input).
  explicit TestPty(bool keyByKey) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    termios t{};
    if (keyByKey && slave >= 0 && ::tcgetattr(slave, &t) == 0) {
      ::cfmakeraw(&t);
      ::tcsetattr(slave, TCSANOW, &t);
    }
  }
  ~TestPty() {
    closeMaster();
    if (slave >= 0) ::close(slave);
  }
  TestPty(const TestPty&) = delete;
  TestPty& operator=(const TestPty&) = delete;

  // The person's side goes away (the window shut, the connection dropped).
  void closeMaster() {
    if (master >= 0) ::close(master);
    master = -1;
  }
};

}  // namespace testsupport
