/*
 * Drives each entry screen with queued keys on a headless console and checks the stored text, the
 * cells on the screen and the state left behind. Tables of cases cover the keys: a fixture is
 * built for each case, its keys are queued, the screen runs to its end, and expect_left_cleanly
 * tests what the screens have in common. Snapshots placed between the keys show the screen while
 * it is still waiting, which is the way to see help windows, defaults and the feet and inches line
 * before the screen closes.
 */
#include "zelmaro/attribute_entry.h"

#include <gtest/gtest.h>

#include "zelmaro/main_test_rig.h"

#include <fstream>

#include "tests/support/scratch_dir.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

using namespace zelmaro;
using toolkit::ATTR;

namespace {

// Stands in for the menu: the screens print their prompt into the window opened here, and it is
// the one window that has to be left when they return.
struct Fixture : zelmaro_testing::MainRig {
  testing_rig::Rig& r = rig;
  Fixture() {
    m.username = "MARY";
    m.today = "03/05/95";
    // The sub-screen window the menu opens before every screen here.
    toolkit::WOPEN(r.tk, 5, 20, 7, 40, ATTR(r.tk.fcolor[5], r.tk.bcolor[6]), 1, 1, 1);
  }
  // Has to run before ENTERHEIGHT, which looks for the file as it starts and then sets kgflag to
  // 1.
  void kilograms() { std::ofstream("CGS.DAT") << "kg\r\n"; }
  // Every screen leaves only the menu's window open, pauses a quarter second and hides the cursor.
  void expect_left_cleanly() {
    EXPECT_EQ(r.tk.win.level, 1);
    // Keeps back() from being called on an empty list. An ASSERT in a helper ends only the helper,
    // so the calling test goes on.
    ASSERT_FALSE(r.clock.pauses.empty());
    EXPECT_DOUBLE_EQ(r.clock.pauses.back(), 0.25);
    EXPECT_FALSE(r.tk.screen.cursor_visible);
    EXPECT_EQ(r.tk.console.fg, r.tk.fcolor[6]);
    EXPECT_EQ(r.tk.console.bg, r.tk.bcolor[3]);
  }
};

enum Screen { kFrame, kActivity, kGender };

// Lets one table of cases serve the three letter screens, which share their signature.
void run(Fixture& f, Screen s, std::string& value) {
  if (s == kFrame) ENTERFRAME(f.r.tk, value);
  if (s == kActivity) ENTERACTIVITY(f.r.tk, value);
  if (s == kGender) ENTERGENDER(f.r.tk, value);
}

TEST(LetterChoosers, CyclesLettersEnterAndEsc) {
  struct Step {
    enum { kKey, kExt } kind;
    int code;
  };
  struct Case {
    const char* what;
    Screen screen;
    const char* start;
    std::vector<Step> keys;
    // Kept apart from shown because the two can differ: Up on S shows M, and Esc then restores the
    // value S without drawing it again.
    const char* result;
    const char* shown;  // at row 9, column 25 when the screen returns
  };
  // Key 13 is Enter and 27 is Esc; extended code 72 is Up, 80 is Down and 75 is Left. The frame
  // list runs S, M, L and the activity list A to E, both wrapping at the ends. A letter from the
  // list ends the screen by itself, so those cases need no Enter.
  const Case cases[] = {
      {"stored m is shown upper-cased", kFrame, "m", {{Step::kKey, 13}}, "M", "M"},
      {"Up on M gives L", kFrame, "M", {{Step::kExt, 72}, {Step::kKey, 13}}, "L", "L"},
      {"Down on M gives S", kFrame, "M", {{Step::kExt, 80}, {Step::kKey, 13}}, "S", "S"},
      {"Up on L wraps to S", kFrame, "L", {{Step::kExt, 72}, {Step::kKey, 13}}, "S", "S"},
      {"a letter key takes it at once", kFrame, "M", {{Step::kKey, 'l'}}, "L", "L"},
      {"Esc goes back to the starting value", kFrame, "S", {{Step::kExt, 72}, {Step::kKey, 27}}, "S", "M"},
      {"other keys are ignored", kFrame, "S", {{Step::kKey, 'x'}, {Step::kExt, 75}, {Step::kKey, 13}}, "S", "S"},
      {"Up on E wraps to A", kActivity, "E", {{Step::kExt, 72}, {Step::kKey, 13}}, "A", "A"},
      {"empty activity starts at C", kActivity, "", {{Step::kKey, 13}}, "C", "C"},
      {"a value outside the list does not step", kActivity, "x", {{Step::kExt, 72}, {Step::kKey, 13}}, "x", "x"},
      {"a letter replaces a value outside the list", kActivity, "x", {{Step::kKey, 'e'}}, "E", "E"},
      {"Esc on an empty gender stores M", kGender, "", {{Step::kKey, 27}}, "M", "M"},
      {"Up on M gives F", kGender, "M", {{Step::kExt, 72}, {Step::kKey, 13}}, "F", "F"},
      {"Down on F gives M", kGender, "F", {{Step::kExt, 80}, {Step::kKey, 13}}, "M", "M"},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The keys are queued in full before the screen runs, because the call returns only when the
    // field has ended.
    for (const Step& s : c.keys) {
      if (s.kind == Step::kKey) f.r.backend.key(static_cast<uint8_t>(s.code));
      else f.r.backend.ext(static_cast<uint8_t>(s.code));
    }
    std::string value = c.start;
    run(f, c.screen, value);
    EXPECT_EQ(value, c.result) << c.what;
    EXPECT_EQ(f.r.text(9, 25, 1), c.shown) << c.what;
    // The value must stand in the field's own colour even though the console has gone back to the
    // menu's.
    EXPECT_EQ(f.r.attr(9, 25), ATTR(f.r.tk.fcolor[8], f.r.tk.bcolor[2])) << c.what;
    f.expect_left_cleanly();
  }
}

TEST(LetterChoosers, AnEmptyActivityIsSteppedFromItsDefault) {
  // The default C is in place before the first key, so Down gives B.
  Fixture f;
  f.r.backend.ext(80).key(13);
  std::string activity;
  ENTERACTIVITY(f.r.tk, activity);
  EXPECT_EQ(activity, "B");
}

TEST(LetterChoosers, PromptAndHelpWindowsWhileWaiting) {
  Fixture f;
  std::string frame = "S";
  int level = 0;
  // The callback runs when the queue reaches it, while the field waits for its first key; after
  // the call returns the help windows are closed and the level is back to 1.
  f.r.backend.snapshot([&] { level = f.r.tk.win.level; }).key(27);
  ENTERFRAME(f.r.tk, frame);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& shown = f.r.backend.snapshots[0];
  EXPECT_NE(shown.row_text(8).find("Select your frame size..."), std::string::npos);
  // The eight underscores begin at column 23, and the field at column 25 covers the third of them.
  // row_text counts from 0, so column 23 is index 22.
  EXPECT_EQ(shown.row_text(9).substr(22, 8), "__S_____");
  EXPECT_NE(shown.row_text(13).find(" Select from S, M, or L"), std::string::npos);
  EXPECT_NE(shown.row_text(16).find("DETERMINE YOUR FRAME SIZE"), std::string::npos);
  EXPECT_EQ(shown.row_text(21).substr(25, 32), "L = Thumb and finger don't touch");
  // The menu's window, the help and the chart.
  EXPECT_EQ(level, 3);
}

TEST(HeightInInches, DefaultsByGenderAndFeetAndInchesLine) {
  Fixture f;
  // The field opens with 62 in it, and the typed digits replace 6 and 2 in place.
  f.r.backend.type("65").key(13);
  // The blank before F must be gone when the screen returns, and must not keep the woman's default
  // from being chosen.
  std::string height, gender = " F";
  ENTERHEIGHT(f.m, height, gender);
  EXPECT_EQ(height, "65");
  EXPECT_EQ(gender, "F");
  EXPECT_EQ(f.m.kgflag, 0);
  f.expect_left_cleanly();
  // Before any key the field shows the woman's default and its feet and inches.
  Fixture g;
  std::string h2, g2 = "F";
  // The first snapshot comes before any key and shows the default; the second follows the typed
  // 65.
  g.r.backend.snapshot().type("65").snapshot().key(13);
  ENTERHEIGHT(g.m, h2, g2);
  ASSERT_EQ(g.r.backend.snapshots.size(), 2u);
  const platform::Screen& first = g.r.backend.snapshots[0];
  EXPECT_EQ(first.row_text(9).substr(24, 2), "62");
  // 62 = 5 * 12 + 2. The text begins at column 40, index 39, with the blank that number_text puts
  // before a number.
  EXPECT_EQ(first.row_text(10).substr(39, 12), " 5 ft - 2 in");
  const platform::Screen& typed = g.r.backend.snapshots[1];
  EXPECT_EQ(typed.row_text(9).substr(24, 2), "65");
  // The 16 cells cleared from column 38: two blanks, twelve characters of text, and two blanks
  // after it.
  EXPECT_EQ(typed.row_text(10).substr(37, 16), "   5 ft - 5 in  ");
  EXPECT_EQ(typed.at(10, 38).attr, ATTR(g.r.tk.fcolor[1], g.r.tk.bcolor[5]));
  // Typing touches the field and the feet-and-inches line, nothing else of the whole screen.
  for (auto [row, col] : testing_rig::changed_cells(first, typed))
    EXPECT_TRUE((row == 9 && col >= 25 && col <= 26) || (row == 10 && col >= 38 && col <= 53)) << row << "," << col;
  EXPECT_NE(typed.row_text(16).find("FEET - INCHES  TO  INCHES"), std::string::npos);
  EXPECT_NE(typed.row_text(18).find("4 ft - 0 in    =    48 in"), std::string::npos);
}

TEST(HeightInInches, StoredValuesDefaultsAndKeys) {
  struct Case {
    const char* what;
    const char* height;
    const char* gender;
    std::vector<int> keys;  // ordinary keys as themselves, extended keys as 1000 + code
    const char* result;
    // Edge tones expected from moving or deleting past either end of the two-digit field.
    int beeps;
  };
  // Extended keys: 72 Up, 80 Down, 75 Left, 77 Right, 79 End, 82 Ins, 83 Del and 117 Ctrl+End.
  // Some steps on 68: the first Right moves to the 8 and the second one beeps; End stands on the
  // 8, so Backspace takes away the 6; Del leaves 8, and 7 typed in insert mode makes 78; 7 and 2
  // overwrite both digits, and the 5 is dropped without a beep. Ctrl+End empties the field, and
  // Enter then falls back to the height from before any default.
  const Case cases[] = {
      {"Up on 99 gives 100 and stores it", "99", "M", {1072, 13}, "100", 0},
      {"a stored height is rounded half up", "69.5", "M", {13}, "70", 0},
      {"man's default", "", "m", {13}, "70", 0},
      {"no gender's default", "", "", {13}, "65", 0},
      {"another gender keeps 0", "", "X", {13}, "0", 0},
      {"Esc restores the field's starting text", "68", "M", {'7', '1', 27}, "68", 0},
      {"Left at the first position beeps", "68", "M", {1075, 13}, "68", 1},
      {"Right at the last position beeps", "68", "M", {1077, 1077, 13}, "68", 1},
      {"Backspace at the first position beeps", "68", "M", {8, 13}, "68", 1},
      {"End on a full field stands on its last digit", "68", "M", {1079, 8, 13}, "8", 0},
      {"Ctrl+End then Enter keeps the starting value", "68", "M", {1117, 13}, "68", 0},
      {"Ctrl+End on no height keeps 0", "", "M", {1117, 13}, "0", 0},
      {"Del and typing in insert mode", "68", "M", {1083, 1082, '7', 13}, "78", 0},
      {"a third digit does not fit", "68", "M", {'7', '2', '5', 13}, "72", 0},
      {"Down steps below zero", "0", "X", {1080, 13}, "-1", 0},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so beeps, pauses and windows are counted from nothing.
    Fixture f;
    for (int k : c.keys) {
      if (k >= 1000) f.r.backend.ext(static_cast<uint8_t>(k - 1000));
      else f.r.backend.key(static_cast<uint8_t>(k));
    }
    std::string height = c.height, gender = c.gender;
    ENTERHEIGHT(f.m, height, gender);
    EXPECT_EQ(height, c.result) << c.what;
    EXPECT_EQ(f.r.backend.beeps, c.beeps) << c.what;
    f.expect_left_cleanly();
  }
}

TEST(HeightInInches, UpOn99ShowsTheTextCutToTheField) {
  Fixture f;
  f.r.backend.ext(72).snapshot().key(13);
  std::string height = "99", gender = "M";
  ENTERHEIGHT(f.m, height, gender);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& shown = f.r.backend.snapshots[0];
  // The field is two wide and shows the first two digits of 100; the third cell is still the
  // prompt's underscore.
  EXPECT_EQ(shown.row_text(9).substr(24, 3), "10_");
  // The feet line works from the whole text and not from the two digits shown: 100 = 8 * 12 + 4.
  EXPECT_EQ(shown.row_text(10).substr(39, 13), " 8 ft - 4 in ");
}

TEST(HeightInCentimetres, ShownInCentimetresStoredInInches) {
  struct Case {
    const char* what;
    const char* height;
    const char* gender;
    std::vector<int> keys;
    const char* result;
  };
  // Each result is whole centimetres divided by 2.54 and kept to one decimal: 178 gives 70.1, 157
  // gives 61.8 and 180 gives 70.9. Enter and Esc agree on a stored 70 because both convert back.
  // For 1e308 the product is held at DBL_MAX, the field cuts its text to three characters, and 179
  // gives 70.5.
  const Case cases[] = {
      {"Enter on a stored 70", "70", "M", {13}, "70.1"},
      {"Esc on a stored 70", "70", "M", {27}, "70.1"},
      {"woman's default 157", "", "F", {13}, "61.8"},
      {"typing 180", "70", "M", {'1', '8', '0', 13}, "70.9"},
      {"a height past any sense converts without overflow", "1e308", "M", {13}, "70.5"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.kilograms();
    for (int k : c.keys) f.r.backend.key(static_cast<uint8_t>(k));
    std::string height = c.height, gender = c.gender;
    ENTERHEIGHT(f.m, height, gender);
    EXPECT_EQ(height, c.result) << c.what;
    EXPECT_EQ(f.m.kgflag, 1);
    f.expect_left_cleanly();
  }
  Fixture f;
  f.kilograms();
  std::string height = "70", gender = "M";
  int level = 0;
  // Taken while the field waits, since the level is 1 after the return in any case and would not
  // show whether help windows had been open.
  f.r.backend.snapshot([&] { level = f.r.tk.win.level; }).key(27);
  ENTERHEIGHT(f.m, height, gender);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& shown = f.r.backend.snapshots[0];
  // 70 * 2.54 = 177.8, shown as 178; the third digit takes the place of the underscore that stays
  // visible in inches.
  EXPECT_EQ(shown.row_text(9).substr(24, 3), "178");
  EXPECT_NE(shown.row_text(8).find("your height to nearest cm..."), std::string::npos);
  EXPECT_EQ(shown.row_text(10).substr(37, 16), std::string(16, ' ')) << "no feet line in centimetres";
  EXPECT_EQ(level, 1) << "no help windows in centimetres";
}

TEST(StartDate, StepsTypesAndFallsBack) {
  struct Case {
    const char* what;
    const char* date;
    std::vector<int> keys;
    const char* result;
  };
  // Two steps up and one down from 03/05/95 make 03/06/95, and a day before 03/01/96 is 02/29/96,
  // as 1996 is a leap year. Stepping from 00/00, which is no date, goes back to the date the
  // screen was entered with. The a is ignored, and the 1 overwrites the first 0 to give 13/05/95,
  // which is kept because typed text is not checked. After Esc a typed 1 is lost, while a date
  // reached by stepping stays.
  const Case cases[] = {
      {"+ on the last day of the year", "12/31/95", {'+', 13}, "01/01/96"},
      {"Esc keeps the date reached by stepping", "12/31/95", {'+', 27}, "01/01/96"},
      {"Up and Down step too", "03/05/95", {1072, 1072, 1080, 13}, "03/06/95"},
      {"- steps back", "03/01/96", {'-', 13}, "02/29/96"},
      {"Esc without stepping keeps the starting value", "03/05/95", {'1', 27}, "03/05/95"},
      {"typed text is stored unchecked", "03/05/95", {'9', '9', '/', '9', '9', '/', '9', '9', 13}, "99/99/99"},
      {"an unreadable date steps back to the entry date", "03/05/95", {1117, '0', '0', '/', '0', '0', '+', 13}, "03/05/95"},
      {"cleared with Ctrl+End, Enter keeps the starting value", "03/05/95", {1117, 13}, "03/05/95"},
      {"letters are not taken", "03/05/95", {'a', '1', 13}, "13/05/95"},
      {"an empty date starts at today", "", {13}, "03/05/95"},
  };
  for (const Case& c : cases) {
    Fixture f;
    for (int k : c.keys) {
      if (k >= 1000) f.r.backend.ext(static_cast<uint8_t>(k - 1000));
      else f.r.backend.key(static_cast<uint8_t>(k));
    }
    std::string date = c.date;
    ENTERDATE(f.m, date);
    EXPECT_EQ(date, c.result) << c.what;
    // The result must be on the screen as well: after a typed 1 and Esc the field would otherwise
    // still show 13/05/95.
    EXPECT_EQ(f.r.text(9, 25, 8), c.result) << c.what;
    EXPECT_EQ(f.r.backend.beeps, 0) << c.what;
    f.expect_left_cleanly();
  }
}

TEST(StartDate, HelpTextsWithAndWithoutMouse) {
  Fixture f;
  std::string date = "03/05/95";
  // Taken before Esc, because the help window is closed by the time ENTERDATE returns.
  f.r.backend.snapshot().key(27);
  ENTERDATE(f.m, date);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& shown = f.r.backend.snapshots[0];
  EXPECT_NE(shown.row_text(12).find("[ Press <ENTER> or <ESC> to accept date ]"), std::string::npos);
  EXPECT_NE(shown.row_text(14).find("   +    to increase date by one day"), std::string::npos);
  EXPECT_NE(shown.row_text(16).find("  or enter desired date as mm/dd/yy"), std::string::npos);

  // The second run has a mouse, and the help window must then describe the mouse instead of the
  // keys.
  Fixture g;
  // The mouse is turned on in the backend and in the toolkit's own mouseon as well.
  g.r.backend.mouse = true;
  g.r.tk.mouseon = -1;
  // A negative move is a push forward and here counts as one step, from 03/05/95 to 03/06/95; the
  // click then ends the field as Enter would.
  g.r.backend.move(-2).click(1);
  std::string d2 = "03/05/95";
  ENTERDATE(g.m, d2);
  EXPECT_EQ(d2, "03/06/95") << "pushing the mouse steps forward, the left button accepts";
  // No snapshot is queued in this run, so the help text is read from the last screen the backend
  // was given.
  EXPECT_NE(g.r.backend.last_presented.row_text(12).find("[ Left or Right button to accept date ]"),
            std::string::npos);
  EXPECT_NE(g.r.backend.last_presented.row_text(14).find("PUSH mouse forward  to increase date"), std::string::npos);
}

}  // namespace
