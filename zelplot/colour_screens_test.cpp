/*
 * Plays keys through the utilities menu and checks the settings file and the screen once the
 * program waits for another key. Each case sets the display handed over with handoff and the file
 * with settings, then calls run; the checks read what that run left. A screen corner outside the
 * windows shows the fill of the scheme in use, while bar_on and shown look at the menus.
 */
#include "zelplot/colour_screens.h"

#include <gtest/gtest.h>

#include "zelplot/utility_test_rig.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;

class ColourScreens : public Utilities {
 protected:
  // Screen cell away from every window the restarted menu opens.
  int corner_ch() const { return shown_ch(25, 1); }
  // The high digit is the background and the low one the foreground: 0x74 is red (4) on white (7).
  int corner_attr() const { return shown_attr(25, 1); }
};

TEST_F(ColourScreens, EachFamilyOffersItsMenuAndStoresTheItemsValue) {
  struct Case {
    const char* display;
    int letter;
    int backdrop;
    int ch, attr;
  };
  // None of these backdrops is 5, the value the file starts with, so a missing save would show.
  const Case cases[] = {
      {"EGA Color", 'k', 11, 178, 0x74},   // red stripes on white
      {"EGA Color", 'h', 7, ' ', 0x7e},    // 8 is never stored: H is 7 ...
      {"EGA Color", 'i', 9, 178, 0x1e},    // ... and I is 9
      {"EGA Color", 'a', 0, ' ', 0x0e},
      {"", 'l', 12, 178, 0x43},            // no display type yet counts as colour
      {"Monochrome", 'f', 6, 178, 0x7f},   // bright white stripes on white
      {"VGA Monochrome", 'b', 2, ' ', 0x77},
  };
  for (const Case& c : cases) {
    handoff(c.display);
    settings(" 5 ", c.display, "DOT");
    EXPECT_EQ(run({'c', c.letter}), "waiting") << c.display;
    EXPECT_TRUE(bar_on("C  Change default colors")) << c.display << " " << char(c.letter);
    // The number is stored with a blank on each side, and the printer line DOT must come through
    // unchanged.
    EXPECT_EQ(at_wait().lines("ANNE.CFG"),
              (std::vector<std::string>{" " + std::to_string(c.backdrop) + " ", c.display, "DOT"}));
    EXPECT_EQ(corner_ch(), c.ch) << c.display << " " << char(c.letter);
    EXPECT_EQ(corner_attr(), c.attr) << c.display << " " << char(c.letter);
  }
}

TEST_F(ColourScreens, TheColourMenuHasThirteenLinesAndTheMonochromeOneSeven) {
  handoff("EGA Color");
  settings(" 5 ", "EGA Color", "");
  EXPECT_EQ(run({'c'}), "waiting");
  EXPECT_NE(shown(3, 19, 40).find("[ BACKGROUND COLOR SELECTION ]"), std::string::npos);
  // Thirteen items fill rows 4 to 16 (4 + 12); the seven monochrome ones below end on row 10 (4 +
  // 6).
  EXPECT_EQ(shown(4, 25, 27), "A  Black Background        ");
  EXPECT_EQ(shown(16, 25, 22), "X  eXit (or press ESC)");
  // Read on row 5, since the bar starts on the first item in row 4.
  EXPECT_EQ(shown_attr(5, 25), toolkit::ATTR(15, 6));

  handoff("Monochrome");
  settings(" 5 ", "Monochrome", "");
  EXPECT_EQ(run({'c'}), "waiting");
  EXPECT_NE(shown(3, 19, 40).find("[ BACKGROUND SELECTION ]"), std::string::npos);
  EXPECT_EQ(shown(9, 25, 30), "F  Hi-White with White Stripes");
  EXPECT_EQ(shown(10, 25, 22), "X  eXit (or press ESC)");
  EXPECT_EQ(shown(11, 19, 1), "\xc8");  // nine rows: the frame closes below X
  EXPECT_EQ(shown_attr(5, 25), toolkit::ATTR(15, 0));
}

TEST_F(ColourScreens, TheDisplayTypeTakesItsColourSetAndKeepsTheBackdrop) {
  struct Case {
    const char* from;
    int backdrop;
    int letter;
    const char* to;
    int ch, attr;
  };
  // The backdrop number in the file stays as it was, and the repaint reads it in the family of the
  // new type.
  const Case cases[] = {
      {"CGA Color", 11, 'a', "Monochrome", 178, 0x00},  // no monochrome stripes yet: black on black
      {"Monochrome", 2, 'f', "VGA Color", ' ', 0x2e},    // colour scheme 2 is green
      {"CGA Color", 6, 'e', "EGA Monochrome", 178, 0x7f},
  };
  for (const Case& c : cases) {
    handoff(c.from);
    settings(" " + std::to_string(c.backdrop) + " ", c.from, "PS");
    EXPECT_EQ(run({'s', c.letter}), "waiting");
    EXPECT_EQ(at_wait().lines("ANNE.CFG"),
              (std::vector<std::string>{" " + std::to_string(c.backdrop) + " ", c.to, "PS"}));
    EXPECT_EQ(corner_ch(), c.ch) << c.to;
    EXPECT_EQ(corner_attr(), c.attr) << c.to;
    EXPECT_TRUE(bar_on("S  Select graphic mode"));
    // The field is 14 wide, the length of EGA Monochrome. Shorter names are padded with blanks, so
    // leftovers of a longer old name would fail the test.
    EXPECT_EQ(shown(1, 67, 14), (std::string(c.to) + "              ").substr(0, 14));
  }
  // The monochrome set now colours the menu: bright white on black.
  EXPECT_EQ(shown_attr(9, 31), toolkit::ATTR(15, 0));
}

TEST_F(ColourScreens, TheDisplayMenuOpensOnTheCurrentType) {
  // An empty name and one not in the menu both fall back to item A. The handoff names CGA Color,
  // so a bar on E or F shows that the settings file decides.
  for (const char* display : {"EGA Monochrome", "VGA Color", "", "Hercules"}) {
    handoff("CGA Color");
    settings(" 5 ", display, "");
    EXPECT_EQ(run({'s'}), "waiting");
    const std::string want = display == std::string("EGA Monochrome") ? "E  EGA Monochrome     "
                             : display == std::string("VGA Color")    ? "F  VGA Color          "
                                                                      : "A  Monochrome         ";
    EXPECT_TRUE(bar_on(want)) << display;
    EXPECT_NE(shown(5, 21, 29).find("[ GRAPHIC MODE ]"), std::string::npos);
  }
}

TEST_F(ColourScreens, EscOrXLeavesBothValuesAndReturnsToTheMenu) {
  for (int key : {kEsc, int('x')}) {
    handoff("CGA Color");
    settings(" 9 ", "CGA Color", "HP");
    // One run goes through both screens, so leaving the first must bring back a menu that still
    // takes keys.
    EXPECT_EQ(run({'c', key, 's', key}), "waiting");
    EXPECT_EQ(at_wait().lines("ANNE.CFG"), (std::vector<std::string>{" 9 ", "CGA Color", "HP"}));
    EXPECT_TRUE(bar_on("S  Select graphic mode"));
    EXPECT_EQ(at_wait().level, 1);  // the menu alone: the start-up note was closed before it
  }
}

}  // namespace
}  // namespace zelplot
