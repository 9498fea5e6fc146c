/*
 * Drives whole runs of the utilities with scripted keys and checks the screen and files they
 * leave. A test writes the hand-off, and settings where they matter, before calling run, which
 * returns "waiting" when the keys run out or "zelmaro" when the main program is started. The
 * checks then read the screen and files kept at that wait. PAINTROW is also called directly,
 * without a run.
 */
#include "zelplot/utility_menu.h"

#include <gtest/gtest.h>

#include "zelplot/utility_test_rig.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;

TEST_F(Utilities, TheMenuShowsTheStatusLineFromTheUsersSettings) {
  handoff("CGA Color");
  // Backdrop, display and printer all differ from the hand-off's, so the checks below show that
  // the settings file wins.
  settings(" 9 ", "EGA Color", "HP");
  EXPECT_EQ(run({}), "waiting");
  EXPECT_EQ(shown(7, 25, 34).substr(10, 15), "[ UTILITIES ]\xcd\xcd");
  // The frame's top is on row 7, so item i stands on row 7 + i: M on 8 and X, the ninth, on 16.
  EXPECT_EQ(shown(8, 31, 24), "M  Modify user name     ");
  EXPECT_EQ(shown(16, 31, 24), "X  eXit (or press ESC)  ");
  EXPECT_TRUE(bar_on("M  Modify user name"));
  EXPECT_EQ(shown_attr(9, 31), toolkit::ATTR(14, 2));  // yellow on green
  EXPECT_EQ(shown(1, 1, 8), "ANNE    ");
  EXPECT_EQ(shown(1, 37, 8), "HP      ");
  EXPECT_EQ(shown(1, 67, 14), "EGA Color     ");
  // These are the first and last columns of the three fields; 67 with 14 blanks ends at 80.
  for (int col : {1, 8, 37, 44, 67, 80}) EXPECT_EQ(shown_attr(1, col), toolkit::ATTR(14, 1)) << col;
}

TEST_F(Utilities, EscAndXBothRepaintTheStatusRowAndStartTheMainProgram) {
  for (int key : {kEsc, int('x')}) {
    handoff("CGA Color");
    settings(" 11 ", "CGA Color", "NONE");
    starter.started.clear();
    EXPECT_EQ(run({key}), "zelmaro");
    EXPECT_EQ(rig.tk.win.level, 0);  // the start-up note was closed before the menu
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(rig.tk.screen.at(1, col).ch, 178);
      // Scheme 11 is the third stripe pair, 4 on 7.
      ASSERT_EQ(rig.tk.screen.at(1, col).attr, toolkit::ATTR(4, 7));
    }
  }
}

TEST_F(Utilities, PaintRowFollowsTheSchemeOfEachFamily) {
  UtilityState us(ps);
  struct Case {
    int bw, backdrop, attr;
  };
  // The attribute holds the background in its high digit: scheme 9 in colour is 14 on 1, so 0x1e.
  // Values without a table entry, such as 8 and 13 in colour, expect 0x00.
  const Case cases[] = {
      {1, 1, 0x00}, {1, 2, 0x77}, {1, 3, 0x07}, {1, 4, 0x70}, {1, 5, 0x0f}, {1, 6, 0x7f}, {1, 9, 0x00},
      {0, 0, 0x00}, {0, 3, 0x33}, {0, 7, 0x77}, {0, 8, 0x00}, {0, 9, 0x1e}, {0, 10, 0x01}, {0, 11, 0x74},
      {0, 12, 0x43}, {0, 13, 0x00},
  };
  for (const Case& c : cases) {
    rig.tk.bw = static_cast<int16_t>(c.bw);
    ps.backdrop = static_cast<int16_t>(c.backdrop);
    PAINTROW(us, 5);
    EXPECT_EQ(rig.tk.screen.at(5, 1).ch, 178);
    EXPECT_EQ(rig.tk.screen.at(5, 80).attr, c.attr) << c.bw << " " << c.backdrop;
  }
}

TEST_F(Utilities, UpOnMGoesToXAndDownOnXBackToM) {
  handoff("CGA Color");
  EXPECT_EQ(run({kUp}), "waiting");
  EXPECT_TRUE(bar_on("X  eXit (or press ESC)"));
  handoff("CGA Color");
  EXPECT_EQ(run({kUp, kDown}), "waiting");
  EXPECT_TRUE(bar_on("M  Modify user name"));
}

TEST_F(Utilities, AfterABackgroundTheMenuReopensOnCAndAfterMOnM) {
  handoff("EGA Color");
  settings(" 11 ", "EGA Color", "NONE");
  // The letter b picks the second background, which is stored as scheme 1.
  EXPECT_EQ(run({'c', 'b'}), "waiting");
  EXPECT_TRUE(bar_on("C  Change default colors"));
  EXPECT_EQ(at_wait().level, 1);  // the note and the old menu are gone
  EXPECT_EQ(at_wait().lines("ANNE.CFG"), (std::vector<std::string>{" 1 ", "EGA Color", "NONE"}));

  handoff("EGA Color");
  // Esc leaves the name screen with ANNE unchanged, yet the name is still written to nuname.dat
  // and a new round begins.
  EXPECT_EQ(run({'m', kEsc}), "waiting");
  EXPECT_TRUE(bar_on("M  Modify user name"));
  EXPECT_EQ(at_wait().lines("nuname.dat"), std::vector<std::string>{"ANNE"});
}

TEST_F(Utilities, AfterTheOtherChoicesTheBarStaysOnTheChoiceJustUsed) {
  handoff("CGA Color");
  // Each sub-screen is left by its own key, so the same menu stays open throughout and the bar
  // follows the last pick.
  EXPECT_EQ(run({'w', kEsc, 'p', kEsc, 'h', 'q', 'b', kEsc}), "waiting");
  EXPECT_TRUE(bar_on("B  Back-up data files"));
  handoff("CGA Color");
  EXPECT_EQ(run({'h', kEnter}), "waiting");
  EXPECT_TRUE(bar_on("H  cHange mouse speed"));
}

TEST_F(Utilities, ANewUserFromMGoesRoundWithThatUsersSettings) {
  handoff("CGA Color");
  settings(" 11 ", "CGA Color", "NONE");
  settings(" 3 ", "VGA Color", "PS", "BOB");
  // The new user already has a record file; the last check makes sure that adding the name leaves
  // it as it was.
  put_lines("BOB.ZMR", {"Z3.0,,,,,,,,"});
  // M, Add: clear the field, BOB, then Esc leaves the round's menu.
  EXPECT_EQ(run({'m', 'a', kCtrlEnd, 'B', 'O', 'B', kEnter}), "waiting");
  EXPECT_EQ(shown(1, 1, 8), "BOB     ");
  EXPECT_EQ(shown(1, 37, 8), "PS      ");
  EXPECT_EQ(shown(1, 67, 14), "VGA Color     ");
  EXPECT_EQ(at_wait().lines("BOB.ZMR"), std::vector<std::string>{"Z3.0,,,,,,,,"});
}

}  // namespace
}  // namespace zelplot

namespace zelplot {
namespace {

using namespace zelplot_testing;

TEST_F(Utilities, ANameInNuNameThatCannotBeAFileNameIsRefused) {
  handoff("CGA Color");
  // A name with a path in it would lead outside the directory, so the run must keep ANNE from the
  // hand-off.
  put_lines("nuname.dat", {"../X"});
  EXPECT_EQ(run({}), "waiting");
  EXPECT_EQ(shown(1, 1, 8), "ANNE    ");
  // Stops the test here if there was no pause, since back() on an empty list is undefined.
  ASSERT_FALSE(at_wait().pauses.empty());
  EXPECT_EQ(at_wait().pauses.back(), 2.0);  // the message stood for two seconds

  handoff("CGA Color");
  put_lines("nuname.dat", {"BOB,extra"});
  EXPECT_EQ(run({}), "waiting");
  EXPECT_EQ(shown(1, 1, 8), "BOB     ");  // the first field names the user
}

}  // namespace
}  // namespace zelplot
