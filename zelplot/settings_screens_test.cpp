/*
 * Drives the H, W and P screens with scripted keys and checks what is on the screen and on disk
 * when the program waits for its next key. Two plain tests pin the pause arithmetic; the others go
 * through the SettingsScreens fixture, usually writing a hand-off file before each run. Files
 * outlive a run within one test, so later runs often build on what earlier ones stored.
 */
#include "zelplot/settings_screens.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "zelplot/utility_test_rig.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;

// A float such as 0.115 is not exact, so 100 - 200 x 0.115 can land a hair below 77, where plain
// rounding down would give 76; multiples of 0.005 must come out whole. Between them the fraction
// is dropped: 0.1234 gives 75.32, shown as 75. Pauses outside 0 to 0.5 are not clamped, hence -20
// and 120.
TEST(MouseSpeed, ThePercentageIsWholeForStepsAndRoundedDownBetweenThem) {
  struct Case {
    float pause;
    int percent;
  };
  const Case cases[] = {{0.0f, 100}, {0.5f, 0}, {0.11f, 78}, {0.105f, 79}, {0.115f, 77}, {0.005f, 99},
                        {0.495f, 1}, {0.1234f, 75}, {0.003f, 99}, {0.6f, -20}, {-0.1f, 120}};
  for (const Case& c : cases) EXPECT_EQ(mouse_speed_percent(c.pause), c.percent) << c.pause;
}

// One step is 0.005 seconds, or one percent, so 100 steps cross the range. Each step starts from
// the last result, so rounding errors that piled up would show here as a percentage off by one.
TEST(MouseSpeed, StepsStayWholeOverTheFullRangeAndStopAtItsEnds) {
  float pause = 0.5f;
  for (int percent = 1; percent <= 100; ++percent) {
    pause = mouse_pause_step(pause, true);
    ASSERT_EQ(mouse_speed_percent(pause), percent);
  }
  // Compared exactly: the last step up must land on 0 itself, not on a tiny remainder.
  EXPECT_EQ(pause, 0.0f);
  for (int percent = 99; percent >= 0; --percent) {
    pause = mouse_pause_step(pause, false);
    ASSERT_EQ(mouse_speed_percent(pause), percent);
  }
  EXPECT_EQ(mouse_pause_step(pause, false), pause);     // 0.5: slower does nothing
  EXPECT_EQ(mouse_pause_step(0.004f, true), 0.0f);      // 0.004 goes to 0
  EXPECT_EQ(mouse_pause_step(0.003f, true), 0.003f);    // below 0.004 nothing changes
  EXPECT_EQ(mouse_pause_step(0.0072f, true), 0.0f);     // a result below 0.005 is 0
  EXPECT_NEAR(mouse_pause_step(0.1234f, false), 0.1284f, 1e-6);
  // The minus sign takes a column: -20 just fits three, while -900 needs four and gets the "%"
  // with no digit cut off.
  EXPECT_EQ(using_digits(78, 3), " 78");
  EXPECT_EQ(using_digits(-20, 3), "-20");
  EXPECT_EQ(using_digits(-900, 3), "%-900");
}

class SettingsScreens : public Utilities {
 protected:
  std::string percent_shown() const { return shown(18, 49, 3); }
};

// Each case runs twice: once stopping on the screen to read the percentage, once with a closing q
// to see what is stored.
TEST_F(SettingsScreens, MouseSpeedShowsStepsAndStoresThePauseOnLeaving) {
  struct Case {
    const char* stored;  // "" for no slomouse.dat
    std::vector<int> arrows;
    const char* shown;
    const char* written;
  };
  const Case cases[] = {
      {".110", {}, " 78", ".110"},
      {".110", {kUp}, " 79", ".105"},
      {".110", {kDown}, " 77", ".115"},
      {".500", {kDown}, "  0", ".500"},
      {".004", {kUp}, "100", ".110"},       // 0, which the key reader turns into 0.11 before the key
      {".005", {kUp, kUp}, " 79", ".105"},  // from 0 the next step starts at 0.11
      {".005", {kUp, kDown}, " 77", ".115"},
      {".003", {kUp}, " 99", ".003"},
      {"", {}, "100", ".110"},
      {"fast", {kF1, kPgUp}, "100", ".110"},
  };
  for (const Case& c : cases) {
    handoff("CGA Color");
    if (*c.stored) put_lines("slomouse.dat", {c.stored});
    // The rig is shared by all cases, so the pause left by the previous run is cleared; the cases
    // with no file or an unreadable one count on starting from 0.
    rig.tk.mousedelay = 0;
    std::vector<int> keys{'h'};
    keys.insert(keys.end(), c.arrows.begin(), c.arrows.end());
    EXPECT_EQ(run(keys), "waiting");
    EXPECT_EQ(percent_shown(), c.shown) << c.stored;
    // Column 49 as the screen places it; the three columns cover the centred text's "%".
    EXPECT_EQ(shown(18, 25, 28), "Present Mouse Speed is  " + std::string(c.shown) + ".");
    if (*c.stored == 0) {
      EXPECT_FALSE(at_wait().has("slomouse.dat"));  // written only on leaving
    }

    handoff("CGA Color");
    rig.tk.mousedelay = 0;
    // The q is itself a key read, so a pause of 0 becomes 0.11 before it is stored. That is why
    // cases showing 100 write .110.
    keys.push_back('q');
    EXPECT_EQ(run(keys), "waiting");
    EXPECT_EQ(at_wait().lines("slomouse.dat"), std::vector<std::string>{c.written}) << c.stored;
    EXPECT_TRUE(bar_on("H  cHange mouse speed"));
    // The case without a stored pause needs the file gone, and the run before it has just written
    // one.
    platform::remove_file("slomouse.dat");
  }
}

TEST_F(SettingsScreens, EnterLeavesTheMouseScreenAndItsWindowShowsTheArrows) {
  handoff("CGA Color");
  EXPECT_EQ(run({'h'}), "waiting");
  EXPECT_NE(shown(19).find("\x18  Move mouse foreward for faster mouse."), std::string::npos);
  EXPECT_NE(shown(20).find("\x19  Move mouse backward for slower mouse."), std::string::npos);
  EXPECT_NE(shown(22).find("[ Press any key to exit ]"), std::string::npos);
  handoff("CGA Color");
  EXPECT_EQ(run({'h', kEnter}), "waiting");
  // row_of gives 0 for text that is on no row, so this says the window has closed.
  EXPECT_EQ(row_of("Present Mouse Speed"), 0);
  EXPECT_TRUE(at_wait().has("slomouse.dat"));
}

// The mark is the file's existence, and its text names who set it. Three users' visits share one
// cgs.dat: ANNE sets it, BOB choosing K again leaves her line as it was, and X or Esc changes
// nothing.
TEST_F(SettingsScreens, KilogramsAreMarkedOnceAndPoundsRemoveTheMark) {
  handoff("CGA Color");
  EXPECT_EQ(run({'w', 'k'}), "waiting");
  EXPECT_EQ(at_wait().lines("cgs.dat"), std::vector<std::string>{"CGS - weight in kg - selected by ANNE"});
  EXPECT_TRUE(bar_on("W  Weight in lb or kg"));

  handoff("CGA Color", "BOB");
  EXPECT_EQ(run({'w', kDown}), "waiting");
  EXPECT_TRUE(bar_on("K  weight in Kilos"));  // the bar starts on L whatever the unit
  EXPECT_NE(shown(7, 20, 35).find("[ WEIGHT UNITS ]"), std::string::npos);
  handoff("CGA Color", "BOB");
  EXPECT_EQ(run({'w', 'k', 'w', 'x', 'w', kEsc}), "waiting");
  EXPECT_TRUE(bar_on("W  Weight in lb or kg"));
  EXPECT_EQ(at_wait().lines("cgs.dat"), std::vector<std::string>{"CGS - weight in kg - selected by ANNE"});

  handoff("CGA Color");
  EXPECT_EQ(run({'w', 'l'}), "waiting");
  EXPECT_TRUE(bar_on("W  Weight in lb or kg"));
  EXPECT_FALSE(at_wait().has("cgs.dat"));
}

// The first run stops with the message still up; the second adds a space to close it, then looks
// at the settings file. Only the third line, the printer, may differ from what settings wrote.
TEST_F(SettingsScreens, APrinterIsShownAndStoredAndXStoresNone) {
  struct Case {
    int letter;
    const char* message;
    const char* status;  // the eight columns from 37
    const char* stored;
  };
  const Case cases[] = {
      {'p', "PostScript Printer Selected", "PS      ", "PS"},
      {'d', "Epson FX Printer Selected", "DOT     ", "DOT"},
      {'h', "HP LaserJet Printer Selected", "HP      ", "HP"},  // seven wide, over eight blanks
      {'n', "No Printer Selected", "NONE    ", "NONE"},
  };
  for (const Case& c : cases) {
    handoff("CGA Color");
    settings(" 4 ", "EGA Color", "PRE");
    EXPECT_EQ(run({'p', c.letter}), "waiting");
    EXPECT_NE(row_of(c.message), 0);
    EXPECT_EQ(shown(1, 37, 8), c.status);
    EXPECT_EQ(shown_attr(1, 37), toolkit::ATTR(14, 1));
    handoff("CGA Color");
    EXPECT_EQ(run({'p', c.letter, ' '}), "waiting");
    EXPECT_EQ(at_wait().lines("ANNE.CFG"), (std::vector<std::string>{" 4 ", "EGA Color", c.stored}));
    EXPECT_EQ(row_of(c.message), 0);
    EXPECT_TRUE(bar_on("P  Printer selection"));
  }
  // N, then X on a second visit: an empty printer type, while the status line still says NONE.
  handoff("CGA Color");
  // X is not a way to keep the earlier choice: it replaces the stored NONE with an empty line.
  EXPECT_EQ(run({'p', 'n', ' ', 'p', 'x'}), "waiting");
  EXPECT_EQ(at_wait().lines("ANNE.CFG"), (std::vector<std::string>{" 4 ", "EGA Color", ""}));
  EXPECT_EQ(shown(1, 37, 8), "NONE    ");
}

// A choice the disk refuses stays on its screen with the file named: Esc then Y leaves the file as it
// was and the status line as the file has it, and R once the file is mended saves the choice.
TEST_F(SettingsScreens, ARefusedChoiceStaysOnItsScreenUntilRSavesItOrEscYLeavesIt) {
  struct Case {
    const char* file;
    std::vector<int> keys;
    const char* named;
    std::vector<std::string> saved;  // empty: the file is removed
  };
  const Case cases[] = {{"cgs.dat", {'w', 'l'}, "CGS.DAT may not be written.", {}},
                        {"ANNE.CFG", {'p', 'd', ' '}, "ANNE.CFG may not be written.", {" 4 ", "EGA Color", "DOT"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Sets the same start for each of the three runs. The file is made writable first because the
    // run before may have left it read-only, and then it could not be rewritten here.
    auto refusing = [&] {
      handoff("CGA Color");
      ::chmod(c.file, 0644);
      settings(" 4 ", "EGA Color", "PRE");
      put_lines("cgs.dat", {"CGS - weight in kg - selected by ANNE"});
      // On POSIX systems removing a file needs write permission on its directory, not on the file,
      // so the cgs.dat case also requires the program to respect the file's own mode.
      ASSERT_EQ(::chmod(c.file, 0444), 0);
    };
    refusing();
    const std::vector<std::string> before = testing_rig::read_lines_of(c.file);
    EXPECT_EQ(run(c.keys), "waiting");
    EXPECT_TRUE(showing(c.named));
    EXPECT_TRUE(showing("R  try again     Esc  leave without saving"));
    // The status line already says DOT while the file still holds PRE.
    EXPECT_TRUE(c.saved.empty() ? showing("[ WEIGHT UNITS ]") : shown(1, 37, 8) == "DOT     ") << "the choice is kept";

    refusing();
    std::vector<int> keys = c.keys;
    keys.insert(keys.end(), {kEsc, 'y'});
    EXPECT_EQ(run(keys), "waiting");
    EXPECT_FALSE(showing(c.named));
    EXPECT_EQ(at_wait().lines(c.file), before);
    EXPECT_EQ(shown(1, 37, 8), "PRE     ");

    refusing();
    // Mends the file as soon as a screen names it, so the first save is refused and the r that
    // follows finds it writable.
    rig.backend.on_present = [&](const platform::Screen& screen) {
      for (int row = 1; row <= 25; ++row)
        if (screen.row_text(row).find(c.named) != std::string::npos) ::chmod(c.file, 0644);
    };
    keys = c.keys;
    keys.push_back('r');
    EXPECT_EQ(run(keys), "waiting");
    // The hook refers to this case's file, so it is taken off before the next case sets up its own
    // refusal.
    rig.backend.on_present = nullptr;
    if (c.saved.empty()) {
      EXPECT_FALSE(at_wait().has(c.file));
    } else {
      EXPECT_EQ(at_wait().lines(c.file), c.saved);
    }
    EXPECT_FALSE(showing(c.named));
  }
}

// The same field is 14 on 1 in the colour set; here the hand-off's display name selects the other
// one.
TEST_F(SettingsScreens, TheMonochromeSetWritesThePrinterFieldBrightWhiteOnBlack) {
  handoff("Monochrome");
  settings(" 4 ", "Monochrome", "");
  EXPECT_EQ(run({'p', 'd'}), "waiting");
  EXPECT_EQ(shown(1, 37, 8), "DOT     ");
  EXPECT_EQ(shown_attr(1, 37), toolkit::ATTR(15, 0));
}

}  // namespace
}  // namespace zelplot
