// The line mode before a person: each question is written, with the rows of its page that lead to
// it, before its answer is read, so that nobody types blind; the answer typed follows when the
// input is not the terminal that echoes it; the pages are still written whole as they end. Before a
// script nothing but the transcript is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>

#include "screen/console.h"
#include "terminal/line_backend.h"

namespace console {
namespace {

constexpr numbers::Site kQuestion{902, "asking a test question"};

// Two questions on one page, a pause, a second page with a third question.
void twoPages(Console& con) {
  con.cls();
  con.locate(1, 4);
  con.print("Title");
  con.endLine();
  con.locate(3, 4);
  con.inputReal("Z1=", kQuestion);
  con.locate(4, 4);
  con.inputReal("Z2=", kQuestion);
  con.locate(3, 62);
  con.print("echo");
  con.endLine();
  con.pause(1);
  con.cls();
  con.locate(2, 5);
  con.inputInt("N ->", kQuestion);
}

std::string runFor(LineAudience audience, const std::string& input) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  std::ostringstream out;
  std::ostringstream err;
  InstantLineClock clock;
  volatile std::sig_atomic_t flag = 0;
  LineBackend backend(fds[0], out, err, "test", clock, flag, audience);
  EXPECT_EQ(runProgram(backend, twoPages), 0);
  close(fds[0]);
  return out.str();
}

// The transcript alone: each page as it stood when it was cleared or the program ended.
const std::string kTranscript =
    "   Title\n\n   Z1=? 1                                                    echo\n   Z2=? 2\n"
    "\f\n\n    N ->? 3\n";

// A script: the transcript alone.
TEST(LineAudience, ScriptGetsTheTranscriptAlone) {
  EXPECT_EQ(runFor(LineAudience::kScript, "1\n2\n3\n"), kTranscript);
}

// Reading only (the answers come from a pipe): each question as it stands, its answer after it,
// then the page whole when it ends.
TEST(LineAudience, PersonReadingSeesEachQuestionAndAnswer) {
  const std::string live1 = "   Title\n\n   Z1=? 1\n   Z2=? 2\n";
  const std::string live2 = "\n    N ->? 3\n";
  EXPECT_EQ(runFor(LineAudience::kPersonReading, "1\n2\n3\n"),
            live1 +
                "   Title\n\n   Z1=? 1                                                    "
                "echo\n   Z2=? 2\n" +
                live2 + "\f\n\n    N ->? 3\n");
}

// Typing at a terminal: each question as it stands, the terminal echoes the answer itself.
TEST(LineAudience, PersonTypingSeesEachQuestion) {
  const std::string out = runFor(LineAudience::kPersonTyping, "1\n2\n3\n");
  EXPECT_EQ(out.substr(0, std::string("   Title\n\n   Z1=? ").size()), "   Title\n\n   Z1=? ");
  EXPECT_NE(out.find("   Z1=?    Z2=? "), std::string::npos) << out;
}

}  // namespace
}  // namespace console
