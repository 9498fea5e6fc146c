/*
 * Drives today's date screen with scripted keys and mouse moves, then checks the date left in the
 * state and that the window has closed. The whole script is queued before ENTERTODAY, which runs
 * to its end in one call, so anything seen midway has to come from a snapshot placed between keys.
 * The tests cover stepping, typing, refusal of impossible dates, the exact waiting screen and the
 * clock as the source of the date.
 */
#include "zelmaro/date_entry.h"

#include <gtest/gtest.h>

#include "toolkit/screen_text.h"
#include "zelmaro/main_test_rig.h"
#include "zelmaro/screens.h"

using zelmaro_testing::MainRig;

namespace {

// One run: the date on opening, the keys and the date expected afterwards. A key is a character
// and an extended code, the character being 0 for keys such as the arrows; `what` labels a
// failure.
struct DateCase {
  const char* what;
  const char* opening;
  std::vector<platform::Key> keys;
  const char* today;
};

TEST(TodaysDate, StepsTypingAndCancelling) {
  // Typed characters replace those under the cursor and the slash is not skipped, so the refused
  // row turns "03/05/95" into "03155/95". Ctrl+End empties the field from the cursor on; Enter on
  // an empty field then falls back to the last step, or to the opening date if there was none. In
  // the leap year 1996 two steps back from 03/01 pass 02/29 and reach 02/28.
  const DateCase cases[] = {
      {"plus over the year end", "12/31/94", {{'+', 0}, {13, 0}}, "01/01/95"},
      {"minus twice over a leap day", "03/01/96", {{'-', 0}, {0, 80}, {13, 0}}, "02/28/96"},
      {"Up steps forward too", "03/05/95", {{0, 72}, {13, 0}}, "03/06/95"},
      {"typing overwrites", "03/05/95", {{'0', 0}, {'4', 0}, {0, 77}, {'1', 0}, {'5', 0}, {13, 0}}, "04/15/95"},
      {"a typed text that is no date is refused, Esc keeps the opening", "03/05/95",
       {{'0', 0}, {'3', 0}, {'1', 0}, {'5', 0}, {13, 0}, {27, 0}}, "03/05/95"},
      {"Esc after a step keeps the step", "03/05/95", {{'+', 0}, {27, 0}}, "03/06/95"},
      {"Esc without a step keeps the opening date", "03/05/95", {{'9', 0}, {27, 0}}, "03/05/95"},
      {"Ctrl+End then Enter keeps the last step", "03/05/95", {{'-', 0}, {0, 117}, {13, 0}}, "03/04/95"},
      {"Ctrl+End then Enter without a step keeps the opening", "03/05/95", {{0, 117}, {13, 0}}, "03/05/95"},
      {"a step from an unreadable text shows today again", "03/05/95",
       {{0, 117}, {'9', 0}, {'+', 0}, {13, 0}}, "03/05/95"},
      {"insert mode puts digits before the cursor", "3/5/95", {{0, 82}, {'0', 0}, {0, 77}, {0, 77}, {'0', 0}, {13, 0}},
       "03/05/95"},
      {"letters are ignored", "03/05/95", {{'a', 0}, {13, 0}}, "03/05/95"},
      {"Del and Backspace edit", "03/05/95",
       {{0, 79}, {8, 0}, {'9', 0}, {'6', 0}, {0, 71}, {0, 83}, {0, 82}, {'0', 0}, {13, 0}}, "03/05/96"},
      // The opening date came from a hand-off file; the failed step leaves the cursor past its end.
      {"editing past a short text after a step", "1",
       {{'0', 0}, {'1', 0}, {'/', 0}, {'0', 0}, {'5', 0}, {'+', 0}, {8, 0}, {0, 82}, {'7', 0}, {13, 0}, {27, 0}}, "1"},
  };
  for (const DateCase& c : cases) {
    MainRig r;
    r.m.today = c.opening;
    for (auto k : c.keys) r.keys().script.push_back({platform::ScriptEvent::kKey, k, 0, 0});
    zelmaro::ENTERTODAY(r.m);
    EXPECT_EQ(r.m.today, c.today) << c.what;
    EXPECT_EQ(r.rig.tk.win.level, 0) << c.what;
  }
}

TEST(TodaysDate, ADayNotInTheCalendarSoundsTheToneAndStaysOpen) {
  // A month 13, a 29 February in a common year, and a real day without its leading zeros. The last
  // is refused because the text must equal the date written back in full, 02/05/95.
  for (const char* typed : {"13/45/95", "02/29/95", "2/5/95"}) {
    MainRig r;
    r.m.today = "03/05/95";
    int beeps = 0, level = 0;
    // Ctrl+End clears the field before the typing. The snapshot runs after Enter has been refused
    // and before the next key, so it sees the tone counted and the window still open.
    r.keys().ext(117).type(typed).key(13).snapshot([&] {
      beeps = r.rig.backend.beeps;
      level = r.rig.tk.win.level;
    });
    r.keys().ext(117).type("03/06/95").key(13);  // a day of the calendar ends it
    zelmaro::ENTERTODAY(r.m);
    EXPECT_EQ(beeps, 1) << typed;
    EXPECT_EQ(level, 1) << typed << ": still asking";
    EXPECT_TRUE(r.rig.backend.snapshots.at(0).row_text(7).find(typed) != std::string::npos) << typed;
    EXPECT_EQ(r.m.today, "03/06/95") << typed;
    EXPECT_EQ(r.rig.tk.win.level, 0) << typed;
  }
}

TEST(TodaysDate, TheWholeWaitingScreenIsTheDeclaredScreenAndTheDate) {
  MainRig r;
  r.m.today = "03/05/95";
  r.keys().snapshot().key(13);
  zelmaro::ENTERTODAY(r.m);
  ASSERT_EQ(r.rig.backend.snapshots.size(), 1u);
  const platform::Screen& waiting = r.rig.backend.snapshots[0];
  // The expected screen is built on a second rig with the same open, colour and print steps, so a
  // stray cell anywhere, not just in the field, makes the comparison fail.
  testing_rig::Rig expected;
  toolkit::open_screen(expected.tk, zelmaro::screens::kToday);
  toolkit::COLOR(expected.tk, expected.tk.fcolor[8], expected.tk.bcolor[2]);
  toolkit::LOCATE(expected.tk, 7, 45);
  toolkit::PRINT(expected.tk, "03/05/95");
  EXPECT_TRUE(testing_rig::changed_cells(expected.tk.screen, waiting).empty());
  EXPECT_EQ(waiting.cursor_row, 7);
  EXPECT_EQ(waiting.cursor_col, 45);
  EXPECT_TRUE(waiting.cursor_visible);
}

TEST(TodaysDate, ScreenWithoutAndWithMouseAndFromTheCalendar) {
  MainRig r;
  // The state holds no date here, so ENTERTODAY asks the clock and writes the year 1996 as two
  // digits.
  r.rig.clock.date = {1996, 2, 9};
  r.keys().snapshot().key(13);
  zelmaro::ENTERTODAY(r.m);
  EXPECT_EQ(r.m.today, "02/09/96");
  ASSERT_EQ(r.rig.backend.snapshots.size(), 1u);
  const platform::Screen& shown = r.rig.backend.snapshots[0];
  // String offset 44 is screen column 45, where the field starts.
  EXPECT_EQ(shown.row_text(7).substr(44, 8), "02/09/96");
  EXPECT_EQ(shown.row_text(7).substr(20, 18), "Enter Today's Date");
  EXPECT_EQ(shown.row_text(9).substr(15, 35), "   +    to increase date by one day");
  EXPECT_NE(shown.row_text(13).find("[ <ENTER> or <ESC> to accept date shown ]"), std::string::npos);

  MainRig mouse;
  mouse.keys().mouse = true;
  mouse.rig.tk.mouseon = -1;
  mouse.m.today = "03/05/95";
  // 0.25 is exact in both float and double, so the pause can be compared for equality below.
  mouse.rig.tk.mousedelay = 0.25f;
  // The push moves the date on by one day and the click accepts it, as + and Enter do on the
  // keyboard.
  mouse.keys().move(-2).click(1);
  zelmaro::ENTERTODAY(mouse.m);
  EXPECT_EQ(mouse.m.today, "03/06/95");
  ASSERT_FALSE(mouse.rig.clock.pauses.empty());
  EXPECT_EQ(mouse.rig.clock.pauses.front(), 0.25);  // the push is paced by mousedelay
  EXPECT_TRUE(mouse.rig.backend.last_presented.row_text(13).find("[ Left or Right button to accept date ]") !=
              std::string::npos);
}

}  // namespace
