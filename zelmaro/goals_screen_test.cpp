/*
 * Drives GOALS on a headless screen with scripted keys and checks the stored goals, the entry
 * state and the picture shown. Keys, files and data are set up first, because GOALS runs through
 * to its end in one call and reads the script whenever it waits. A snapshot placed between keys
 * captures the screen at that wait, which is how the windows and half-finished entries are seen. A
 * window level of 0 afterwards shows that each opened window was closed again.
 */
#include "zelmaro/goals_screen.h"

#include <gtest/gtest.h>

#include "zelmaro/main_test_rig.h"

#include <fstream>

#include "tests/support/scratch_dir.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "toolkit/window_stack.h"

using namespace zelmaro;

namespace {

constexpr int kExt = platform::HeadlessBackend::kExt;
// Empties the field. Without it typed digits overwrite in place, so 1 and 4 typed over 158 leave
// 148, and a lone 1 could not be entered.
constexpr int kClear = kExt + 117;

// One signed-in user with the given personal data and a fresh GoalEntry. Running GOALS twice on
// the same fixture acts as two visits to the menu, since both g and m.data carry over.
struct Fixture : zelmaro_testing::MainRig {
  testing_rig::Rig& r = rig;
  GoalEntry g;
  Fixture(const char* gender, const char* frame, const char* height, const char* activity) {
    m.username = "MARY";
    m.data.gender = gender;
    m.data.framesize = frame;
    m.data.heighttext = height;
    m.data.activity = activity;
  }
  // Must come before GOALS, which reads the kilogram flag once at its start.
  void kilograms() { std::ofstream("cgs.dat") << "kg\r\n"; }
  void keys(const std::vector<int>& ks) { r.backend.keys(ks); }
  bool on_screen(const platform::Screen& s, int row, const std::string& text) const {
    return s.row_text(row).find(text) != std::string::npos;
  }
};

// The leading blank in an expected goal tells which path set it. An accepted or typed number
// passes through number_text and reads " 158", while a 1 or a cleared field restores the trimmed
// ideal "158". The idealwt column is the number left in the weight field, in the unit it was typed
// in: 0 for a cleared field, 1 for a typed 1, and 70 for kilograms although 154 pounds are stored.
TEST(Goals, EntryInPoundsAndKilograms) {
  struct Case {
    const char* what;
    bool kg;
    const char* gender;
    const char* frame;
    const char* height;
    std::vector<int> keys;
    const char* goalwt;
    const char* goalcal;
    int16_t idealwt;
  };
  const Case cases[] = {
      {"Enter in both fields takes the ideal values", false, "M", "M", "70", {13, 13}, " 158", " 2370", 158},
      {"a typed goal replaces the ideal", false, "M", "M", "70", {'1', '5', '0', 13, '1', '8', '0', '0', 13}, " 150",
       " 1800", 150},
      {"1 means the ideal value", false, "M", "M", "70", {kClear, '1', 13, kClear, '1', 13}, "158", "2370", 1},
      {"a cleared field keeps the ideal value", false, "M", "M", "70", {kClear, 13, kClear, 13}, "158", "2370", 0},
      {"Esc leaves the field as edited", false, "M", "M", "70", {'1', '4', 27, 13}, " 148", " 2370", 148},
      {"kilograms, Enter", true, "F", "L", "67", {13, 13}, "149.6", " 2025", 68},
      {"kilograms, typing 70", true, "F", "L", "67", {kClear, '7', '0', 13, 13}, " 154", " 2025", 70},
      {"kilograms, 1 means the ideal", true, "F", "L", "67", {kClear, '1', 13, 13}, "150.0", " 2025", 1},
  };
  for (const Case& c : cases) {
    Fixture f(c.gender, c.frame, c.height, "C");
    if (c.kg) f.kilograms();
    f.keys(c.keys);
    GOALS(f.m, f.g);
    EXPECT_EQ(f.m.data.goalwt, c.goalwt) << c.what;
    EXPECT_EQ(f.m.data.goalcal, c.goalcal) << c.what;
    EXPECT_EQ(f.g.idealwt, c.idealwt) << c.what;
    EXPECT_EQ(f.r.tk.win.level, 0) << c.what;
    EXPECT_EQ(f.m.kgflag, c.kg ? 1 : 0);
  }
}

TEST(Goals, TheWindowAndFieldsInPounds) {
  Fixture f("M", "M", "70", "C");
  f.keys({13});
  // The first Enter has accepted the weight, so the picture is taken while the calorie field
  // waits.
  f.r.backend.snapshot().key(13);
  GOALS(f.m, f.g);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& s = f.r.backend.snapshots[0];
  EXPECT_TRUE(f.on_screen(s, 9, "[ MARY ]"));
  EXPECT_TRUE(f.on_screen(s, 11, "Your ideal weight is 158 lbs"));
  EXPECT_TRUE(f.on_screen(s, 13, "Your ideal calorie level is 2370 calories per day."));
  // The entry line is 37 characters long and starts at index 26. Its five underscores cover
  // columns 50 to 54, and the field of three begins at column 52, so two underscores stay visible
  // before 158.
  EXPECT_EQ(s.row_text(15).substr(26, 37), "Enter your weight goal __158 lbs.    ");
  EXPECT_EQ(s.row_text(17).substr(54, 5), "2370 ");
  EXPECT_TRUE(f.on_screen(s, 19, "[ press <ENTER> or <ESC> to continue ]"));
}

// Checks the redraw after a typed 1: the field must show the ideal it stands for by the time the
// calorie field waits.
TEST(Goals, TypingOneShowsTheIdealInTheField) {
  Fixture f("M", "M", "70", "C");
  f.keys({kClear, '1', 13});
  f.r.backend.snapshot().key(13);
  GOALS(f.m, f.g);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  EXPECT_EQ(f.r.backend.snapshots[0].row_text(15).substr(51, 3), "158");
}

// The fields offer the old goals without their leading blank, while the text above them shows the
// newly computed ideal. This fails if the goals are copied only after the ideal has replaced them.
TEST(Goals, ALaterCalculationOffersTheStoredGoals) {
  Fixture f("M", "M", "70", "C");
  f.m.data.goalwt = " 150";
  f.m.data.goalcal = " 1800";
  f.keys({13});
  f.r.backend.snapshot().key(13);
  GOALS(f.m, f.g);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& s = f.r.backend.snapshots[0];
  EXPECT_EQ(s.row_text(15).substr(51, 3), "150");
  EXPECT_EQ(s.row_text(17).substr(54, 5), "1800 ");
  EXPECT_TRUE(f.on_screen(s, 11, "Your ideal weight is 158 lbs"));
}

// The typed kilograms survive between visits only in GoalEntry, because UserData holds the goal as
// 154 pounds. The second visit therefore offers 70 again although the ideal line still says 68.2.
TEST(Goals, KilogramsShowTheIdealAndKeepTheTypedGoalInTheVisit) {
  Fixture f("F", "L", "67", "C");
  f.kilograms();
  f.keys({kClear, '7', '0', 13, 13});
  GOALS(f.m, f.g);
  EXPECT_EQ(f.g.kgweight, "70");
  // The second visit, waiting in its calorie field: the goal typed in the first is offered again.
  f.keys({13});
  f.r.backend.snapshot().key(13);
  GOALS(f.m, f.g);
  EXPECT_EQ(f.r.tk.win.level, 0);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& again = f.r.backend.snapshots[0];
  EXPECT_TRUE(f.on_screen(again, 11, "Your ideal weight is 68.2 kg"));
  EXPECT_EQ(again.row_text(15).substr(26, 37), "Enter your weight goal __70  kilos.  ");

  // A new fixture has an empty kgweight, so the field falls back to the ideal.
  Fixture first("F", "L", "67", "C");
  first.kilograms();
  first.r.backend.snapshot().keys({13, 13});
  GOALS(first.m, first.g);
  ASSERT_EQ(first.r.backend.snapshots.size(), 1u);
  EXPECT_EQ(first.r.backend.snapshots[0].row_text(15).substr(51, 3), "68 ") << "the ideal 68.2 offered as its whole part";
}

// The codes add up: 100 for the frame and 10 for the activity give 110 when both are wrong. A
// window appears only for a value that reads ERROR, so a wrong activity alone goes straight to the
// code report. No goal field is reached in these cases, which is why a computed weight keeps its
// leading blank as " 116" and an untouched calorie goal stays " 1800".
TEST(Goals, DataErrorsShowTheirWindowsAndTheCode) {
  struct Case {
    const char* what;
    const char* gender;
    const char* frame;
    const char* activity;
    bool weight_window;
    bool calorie_window;
    const char* code;
    const char* goalwt;
    const char* goalcal;
  };
  const Case cases[] = {
      {"empty gender", "", "M", "C", true, false, "DATA ERROR - #  2", "ERROR", " 1800"},
      {"wrong frame", "F", "X", "C", true, true, "DATA ERROR - #  100", "ERROR", "ERROR"},
      {"wrong activity", "F", "M", "Z", false, false, "DATA ERROR - #  10", " 116", " 1800"},
      {"wrong frame and activity", "F", "X", "Z", true, false, "DATA ERROR - #  110", "ERROR", " 1800"},
  };
  for (const Case& c : cases) {
    Fixture f(c.gender, c.frame, "61", c.activity);
    f.m.data.goalcal = " 1800";
    const int windows = (c.weight_window ? 1 : 0) + (c.calorie_window ? 1 : 0);
    // An arrow key does not close a window: each waits for an ordinary key.
    for (int i = 0; i < windows; ++i) f.keys({kExt + 72, 'x'});
    int level = -1;
    f.keys({kExt + 80});
    // The level is read inside the snapshot, while the report is still open; after GOALS returns
    // it would be 0 again.
    f.r.backend.snapshot([&] { level = f.r.tk.win.level; }).key('x');
    GOALS(f.m, f.g);
    EXPECT_EQ(level, 2) << c.what << ": the code report is open, an arrow does not close it";
    ASSERT_EQ(f.r.backend.snapshots.size(), 1u) << c.what;
    EXPECT_TRUE(f.on_screen(f.r.backend.snapshots[0], 19, c.code)) << c.what;
    EXPECT_EQ(f.r.tk.win.level, 0) << c.what << ": a letter closes it";
    // An empty script proves that each expected wait took its keys. A missing window would leave
    // some over, and an extra one would run past the end.
    EXPECT_TRUE(f.r.backend.script.empty()) << c.what;
    EXPECT_EQ(f.m.data.goalwt, c.goalwt) << c.what;
    EXPECT_EQ(f.m.data.goalcal, c.goalcal) << c.what;
  }
}

TEST(Goals, TheWeightErrorWindowsWhileWaiting) {
  Fixture f("", "M", "61", "C");
  // The snapshot stands before the first key, so the message and the check window are both on the
  // screen.
  f.r.backend.snapshot().keys({'x', 'x', 13, 13});
  GOALS(f.m, f.g);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& s = f.r.backend.snapshots[0];
  EXPECT_TRUE(f.on_screen(s, 11, "Ideal Weight for MARY is ERROR pounds"));
  EXPECT_TRUE(f.on_screen(s, 16, "Please list your personal data"));
  EXPECT_TRUE(f.on_screen(s, 17, "and carefully check for errors."));
  EXPECT_TRUE(f.on_screen(s, 19, "[ press any key to continue ]"));
}

// Here the calculation fails without a data code, so the weight and calorie windows take one x
// each and the goal entry follows. Enter on an offered ERROR counts as no number and keeps the
// word, whereas typed digits replace it. In the last kilogram case only the weight is typed, so
// 154 pounds are stored beside a calorie goal of ERROR.
TEST(Goals, AHeightWithNoSensibleWeightGivesErrorAndStillAsksForGoals) {
  struct Case {
    const char* what;
    bool kg;
    const char* height;
    std::vector<int> keys;
    const char* goalwt;
    const char* goalcal;
  };
  const Case cases[] = {
      {"no height, defaults accepted", false, "", {'x', 'x', 13, 13}, "ERROR", "ERROR"},
      {"no height, numbers typed", false, "0", {'x', 'x', '1', '5', '0', 13, '1', '8', '0', '0', 13}, " 150", " 1800"},
      {"a height stepped far beyond sense", false, "9999", {'x', 'x', 13, 13}, "ERROR", "ERROR"},
      {"kilograms keep ERROR when the defaults are accepted", true, "", {'x', 'x', 13, 13}, "ERROR", "ERROR"},
      {"kilograms, numbers typed", true, "", {'x', 'x', kClear, '7', '0', 13, 13}, " 154", "ERROR"},
  };
  for (const Case& c : cases) {
    Fixture f("M", "M", c.height, "C");
    if (c.kg) f.kilograms();
    f.keys(c.keys);
    GOALS(f.m, f.g);
    EXPECT_EQ(f.m.data.goalwt, c.goalwt) << c.what;
    EXPECT_EQ(f.m.data.goalcal, c.goalcal) << c.what;
    EXPECT_EQ(f.r.tk.win.level, 0) << c.what;
  }
  Fixture f("M", "M", "", "C");
  f.keys({'x', 'x'});
  // Both error windows are closed by now, so this shows the goal window waiting for the weight.
  f.r.backend.snapshot().keys({13, 13});
  GOALS(f.m, f.g);
  ASSERT_EQ(f.r.backend.snapshots.size(), 1u);
  const platform::Screen& s = f.r.backend.snapshots[0];
  EXPECT_TRUE(f.on_screen(s, 11, "Your ideal weight is ERROR lbs"));
  EXPECT_TRUE(f.on_screen(s, 13, "Your ideal calorie level is ERROR calories per day."));
}

}  // namespace
