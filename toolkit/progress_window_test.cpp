#include "toolkit/progress_window.h"

#include <gtest/gtest.h>

#include "tests/support/headless_rig.h"
#include "toolkit/window_stack.h"

namespace toolkit {
namespace {

TEST(ProgressWindow, TheBarAndTheFiguresAsATable) {
  const struct {
    double done, total;
    int full;
    std::string percent, figures;
    ProgressUnit unit;
  } cases[] = {
      {0, 200, 0, "   0%", "0 of 200 records", ProgressUnit::kRecords},
      {99, 200, 4, "  49%", "99 of 200 records", ProgressUnit::kRecords},
      {200, 200, 10, " 100%", "200 of 200 records", ProgressUnit::kRecords},
      {250, 200, 10, " 100%", "200 of 200 records", ProgressUnit::kRecords},  // never past the total
      {3 * 1048576.0, 300 * 1048576.0, 0, "   1%", "3 of 300 MB", ProgressUnit::kBytes},
      {0, 0, 10, " 100%", "0 of 0 MB", ProgressUnit::kBytes},  // nothing to do is done
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.figures);
    const std::string bar = progress_bar(c.done, c.total, 10);
    EXPECT_EQ(bar, std::string(static_cast<size_t>(c.full), '\xDB') + std::string(static_cast<size_t>(10 - c.full), '\xB0') +
                       c.percent);
    EXPECT_EQ(progress_figures(c.done, c.total, c.unit), c.figures);
  }
}

// Quick work shows nothing; work past a second opens the window at once, set aside it comes back at the
// next report, and it closes to the level it found.
TEST(ProgressWindow, OpensAfterASecondAndClosesBeforeTheNextScreen) {
  for (double per_reading : {0.0, 0.4}) {
    SCOPED_TRACE(per_reading);
    testing_rig::Rig r;
    r.clock.per_reading = per_reading;
    WOPEN(r.tk, 16, 6, 6, 41, ATTR(1, 7), 2, 2, 0);
    const int presents = r.backend.presents;
    {
      ProgressWindow p(r.tk, "Backing up", 400, ProgressUnit::kRecords, 8, 20);
      EXPECT_FALSE(p.done(100));  // 0.4 s after the start
      EXPECT_FALSE(p.done(150));  // 0.8 s
      const bool late = per_reading > 0;
      EXPECT_EQ(p.done(200), late);  // 1.2 s
      EXPECT_EQ(r.tk.win.level, late ? 2 : 1);
      EXPECT_EQ(r.backend.presents, presents + (late ? 1 : 0));
      if (late) {
        EXPECT_NE(r.backend.last_presented.row_text(8).find("[ Backing up ]"), std::string::npos);
        EXPECT_NE(r.backend.last_presented.row_text(9).find(std::string(15, '\xDB') + std::string(15, '\xB0') + "  50%"),
                  std::string::npos);
        EXPECT_NE(r.backend.last_presented.row_text(10).find("200 of 400 records"), std::string::npos);
        p.set_aside();
        EXPECT_EQ(r.tk.win.level, 1);
        EXPECT_TRUE(p.done(300));
        EXPECT_EQ(r.tk.win.level, 2);
      }
    }
    EXPECT_EQ(r.tk.win.level, 1);
  }
}

}  // namespace
}  // namespace toolkit
