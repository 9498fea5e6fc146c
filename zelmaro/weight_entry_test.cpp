/*
 * Drives the weight screen with scripted keys and mouse events on a headless display, then checks
 * both the returned pounds and the text left in the field. One table covers typing, stepping,
 * accepting and cancelling in both units. Two further tests look at the windows while the field is
 * waiting and at mouse input.
 */
#include "zelmaro/weight_entry.h"

#include <gtest/gtest.h>

#include "zelmaro/main_test_rig.h"

#include <fstream>

#include "tests/support/scratch_dir.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "toolkit/window_stack.h"

using namespace zelmaro;

namespace {

struct Fixture : zelmaro_testing::MainRig {
  testing_rig::Rig& r = rig;
  // The name is needed because the window title quotes it, and a later test looks for "MARY"
  // there.
  Fixture() { m.username = "MARY"; }
};

constexpr int kExt = platform::HeadlessBackend::kExt;

struct Case {
  const char* what;
  bool kg;
  const char* stored;
  std::vector<int> keys;
  // Always pounds, even for kilogram cases, since that is what ENTERWEIGHT hands back.
  const char* result;
  const char* shown;  // the field when the screen returns
};

TEST(WeightEntry, PoundsAndKilograms) {
  // The kilogram results follow from two roundings. A stored 1 shows as .5, the first minus brings
  // it to 0.0, the second changes nothing, and Enter returns "0". Two plus steps from 151 go from
  // 68.6 to 69.6, and 69.6 times 2.2 is 153.12, returned as "153.1".
  const Case cases[] = {
      {"no stored weight, Enter", false, "", {13}, "150", "150"},
      {"no stored weight, Esc", false, "", {27}, "150", "150"},
      {"+ three times then Esc", false, "150", {'+', '+', '+', 27}, "150", "150"},
      {"+ three times then Enter", false, "150", {'+', '+', '+', 13}, "153", "153"},
      {"Up and Down step as + and -", false, "150", {kExt + 72, kExt + 72, kExt + 80, 13}, "151", "151"},
      {"- on 0 keeps 0", false, "0", {'-', 13}, "0", "0"},
      {"- on 0.5 keeps the value, as a number text", false, "0.5", {'-', 13}, ".5", ".5 "},
      {"typing 1 and 6 over 150", false, "150", {'1', '6', 13}, "160", "160"},
      {"a fourth character does not fit", false, "150", {'1', '6', '0', '5', 13}, "160", "160"},
      {"insert mode on a full field takes nothing", false, "150", {kExt + 82, '9', 13}, "150", "150"},
      {"Del then insert", false, "150", {kExt + 83, kExt + 82, '2', 13}, "250", "250"},
      {"Ctrl+End and typing", false, "150", {kExt + 117, '9', '9', 13}, "99", "99 "},
      {"stored with a leading blank", false, " 182", {13}, "182", "182"},
      {"a stored 150 in kilograms, + then Enter", true, "150", {'+', 13}, "151.1", "68.7 "},
      {"a stored 151 in kilograms, Esc", true, "151", {'+', 27}, "151", "68.6 "},
      {"no stored weight in kilograms, Enter", true, "", {13}, "149.6", "68.0_"},
      {"no stored weight in kilograms, Esc", true, "", {'+', 27}, "", "68.0 "},
      {"- in kilograms never below 0", true, "1", {'-', '-', 13}, "0", "0.0  "},
      {"stepping in kilograms keeps one decimal", true, "151", {'+', '+', 13}, "153.1", "69.6 "},
      {"a whole number of kilograms stepped to", true, "151", {'-', '-', '+', 27}, "151", "68.6 "},
      {"typing in kilograms", true, "150", {kExt + 117, '7', '0', '.', '5', 13}, "155.1", "70.5 "},
  };
  for (const Case& c : cases) {
    Fixture f;
    // The file has to exist before ENTERWEIGHT runs, because the unit is read at the start of that
    // call.
    if (c.kg) std::ofstream("cgs.dat") << "kg\r\n";
    for (int k : c.keys) {
      // Codes from kExt upward stand for extended keys. The offset is taken off again before the
      // key is queued.
      if (k >= kExt) f.r.backend.ext(static_cast<uint8_t>(k - kExt));
      else f.r.backend.key(static_cast<uint8_t>(k));
    }
    std::string weight = c.stored;
    ENTERWEIGHT(f.m, "03/05/95", weight);
    EXPECT_EQ(weight, c.result) << c.what;
    const int col = c.kg ? 45 : 46;
    const std::string shown = c.shown;
    // Screen columns count from 1 and string positions from 0, hence col - 1. The comparison runs
    // for the length of the expected text, so a trailing blank or underscore in a case also checks
    // the cell after the value.
    EXPECT_EQ(f.r.backend.last_presented.row_text(12).substr(col - 1, shown.size()), shown) << c.what;
    EXPECT_EQ(f.m.kgflag, c.kg ? 1 : 0);
    // Level 0 shows that both windows were closed, whichever key ended the field.
    EXPECT_EQ(f.r.tk.win.level, 0) << c.what;
    ASSERT_FALSE(f.r.clock.pauses.empty());
    EXPECT_DOUBLE_EQ(f.r.clock.pauses.back(), 0.25);
  }
}

TEST(WeightEntry, WindowsAndFieldWhileWaiting) {
  Fixture f;
  std::string weight = "150";
  int level = 0;
  // The script takes one snapshot before the plus and one after it, reading the window level at
  // the second. The final Esc lets the call return.
  f.r.backend.snapshot().type("+").snapshot([&] { level = f.r.tk.win.level; }).key(27);
  ENTERWEIGHT(f.m, "03/05/95", weight);
  ASSERT_EQ(f.r.backend.snapshots.size(), 2u);
  const platform::Screen& shown = f.r.backend.snapshots[1];
  EXPECT_NE(shown.row_text(10).find("[ Enter your weight MARY? ]"), std::string::npos);
  EXPECT_NE(shown.row_text(12).find("Weight = _________151___ "), std::string::npos);
  EXPECT_NE(shown.row_text(14).find("Date = 03/05/95"), std::string::npos);
  EXPECT_NE(shown.row_text(17).find("    +   to increase Weight by + 1 lb."), std::string::npos);
  EXPECT_NE(shown.row_text(20).find("[ Press <ENTER> to accept or <ESC> to cancel ]"), std::string::npos);
  // The entry window and the help window are both open while the field waits.
  EXPECT_EQ(level, 2);
  EXPECT_TRUE(shown.cursor_visible);
  EXPECT_EQ(shown.cursor_col, 46) << "stepping leaves the cursor where it was";
  // Of the whole screen the step changed the one digit that differs.
  EXPECT_EQ(testing_rig::changed_cells(f.r.backend.snapshots[0], shown), testing_rig::cells(12, 48, 48));
}

TEST(WeightEntry, MousePushesAddAndTheLeftButtonAccepts) {
  Fixture f;
  f.r.backend.mouse = true;
  // The mouse is switched on by hand in the context, as STARTUP and its mouse check do not run
  // here.
  f.r.tk.mouseon = -1;
  // Each push of -2 adds one pound, so two take 150 to 152, and the click accepts as Enter would.
  f.r.backend.move(-2).move(-2).click(1);
  std::string weight = "150";
  ENTERWEIGHT(f.m, "03/05/95", weight);
  EXPECT_EQ(weight, "152");
  EXPECT_NE(f.r.backend.last_presented.row_text(17).find("    PUSH mouse  forward to increase Weight"),
            std::string::npos);
  EXPECT_NE(f.r.backend.last_presented.row_text(20).find("[ Left button to accept, Right to cancel ]"),
            std::string::npos);
}

}  // namespace
