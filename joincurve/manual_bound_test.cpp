// The manual bound screens of the parallel and the branched diverging connections, shown when the
// bound that the pipes give is next to zero: the bound shown before, the texts and their places,
// the last three heads of each pipe, "Nt%=", the question, and the typed bound taken for the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/joincurve_run.h"

namespace joincurve::test {
namespace {

// Pipe 1's head losses and required heads end 2, 3, 0 (a bound of 0), pipe 2's 2, 3, 4; with two
// pipes, pipe 3 is not loaded and shows zeros. The typed bound 2 gives the grid step 2 / 4 −
// 0.0001.
TEST(ManualBoundDialogue, ScreenOfEachTypeAndTheTypedBound) {
  struct Case {
    const char* type;  // as typed in the menu
    const char* need;  // rows 3 and 4: the correction and the head it is made in
    const char* head;
    const char* question;  // row 12, as answered
    datafiles::CurveColumn datafiles::Curve::*grid;
  };
  const Case cases[] = {
      {"2", "   Нужна pучная коppекция для задания шага по", "   НАПОPУ --> (Hw)",
       "   Укажите Hmin=? 2", &datafiles::Curve::Hw},
      {"3", "   Тpебуется pучная коppекция для задания шага по", "    НАПОPУ  (Hpotr)",
       "     Укажите МИНИМАЛЬНЫЙ НАПОP Hmin (m)=? 2", &datafiles::Curve::Hpotr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    testsupport::TempDir dir;
    writePipe(1, {{0, 0, 0, 0}, {1, 1, 1, 0}, {2, 2, 2, 0}, {3, 3, 3, 0}, {4, 0, 0, 0}});
    writePipe(2, rowsOf(4, [](int q) {
                const float h = static_cast<float>(q);
                return Row{h, h, h, 0};
              }));
    Session run({"2", "1", "2", c.type, "2", "0", "1", ""});
    ASSERT_EQ(run.status, 0);

    // The bound as the pipes give it, on the connection's screen before the manual bound's clear.
    bool boundShown = false;
    for (const console::Screen& page : run.backend.pages()) boundShown |= row(page, 1) == "Hmin= 0";
    EXPECT_TRUE(boundShown);

    const console::Screen& s = run.lastPage();  // before the saving dialogue's clear
    const std::vector<std::string> expected = {
        "",
        "   Неудачное pасположение хаpактеpистик отpезков !",
        c.need,
        c.head,
        "",
        "",
        "   Hmin1= 2  3  0",
        "   Hmin2= 2  3  4",
        "   Hmin3= 0  0  0",
        "   Nt%= 2",
        "",
        c.question,
    };
    for (std::size_t r = 1; r <= expected.size(); ++r)
      EXPECT_EQ(row(s, static_cast<int>(r)), expected[r - 1]) << "row " << r;
    EXPECT_EQ(s.cell(2, 4).attr, console::Attr::of(7, 0));

    const datafiles::Curve section = readSection("SOED1.BAS");
    ASSERT_EQ(section.Nint, 4);
    EXPECT_EQ((section.*c.grid)(2), 0.49990001f);
    EXPECT_EQ((section.*c.grid)(5), 1.9996001f);
  }
}

}  // namespace
}  // namespace joincurve::test
