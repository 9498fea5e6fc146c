/*
 * Checks the chooser in two halves: the letter table is called directly with tag, letter and
 * count, and the light bar runs on a headless terminal fed from a queue of keys or pointer events.
 * A window is opened first, since the chooser writes its lines into the one on top. The events
 * have to be queued before UTILPICK is called, because it returns when one of them ends the
 * choice.
 */
#include "zelplot/utility_chooser.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/headless_rig.h"
#include "toolkit/menu_items.h"
#include "toolkit/window_stack.h"
#include "zelplot/utility_test_rig.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;

TEST(UtilityLetters, EachIdentifierTakesItsOwnLettersInEitherCase) {
  struct Case {
    const char* tag;
    char letter;
    int count;
    int item;
  };
  // Under dflag the item is the letter's place in the alphabet, provided the list is that long: C
  // is 3 of 3, D would be 4 and gives 0. X would be 24 of 18, so it picks nothing there although
  // it picks the last item under aflag. Digits, a blank and an unknown tag give 0 as well.
  const Case cases[] = {
      {"aflag", 'm', 9, 1}, {"aflag", 'E', 9, 8}, {"aflag", 'x', 9, 9}, {"aflag", 'A', 9, 0},
      {"bflag", 'g', 8, 7}, {"bflag", 'X', 8, 8}, {"cflag", 'a', 4, 3}, {"cflag", 'B', 4, 0},
      {"dflag", 'c', 3, 3}, {"dflag", 'D', 3, 0}, {"dflag", 'r', 18, 18}, {"dflag", 'X', 18, 0},
      {"eflag", 'l', 13, 12}, {"eflag", 'X', 13, 13}, {"eflag", 'M', 13, 0},
      {"fflag", 'f', 7, 6}, {"fflag", 'G', 7, 0}, {"fflag", 'x', 7, 7},
      {"gflag", 'G', 8, 7}, {"gflag", 'x', 8, 8}, {"hflag", 'h', 5, 3}, {"hflag", 'N', 5, 4},
      {"jflag", 'k', 3, 2}, {"jflag", 'L', 3, 1}, {"jflag", 'M', 3, 0},
      {"aflag", '1', 9, 0}, {"aflag", ' ', 9, 0}, {"zflag", 'A', 9, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utility_letter_item(c.tag, c.letter, c.count), c.item) << c.tag << " " << c.letter;
}

class Chooser : public ::testing::Test {
 protected:
  Chooser() {
    toolkit::WOPEN(rig.tk, 7, 25, 6, 34, toolkit::ATTR(14, 2), 2, 2, 0);
  }
  int pick(const std::vector<int>& keys, int itemdefault = 1) {
    rig.backend.keys(keys);
    items.itemdefault = static_cast<int16_t>(itemdefault);
    return UTILPICK(rig.tk, items, "cflag");
  }
  testing_rig::Rig rig;
  toolkit::MenuItems items{"E  item", "C  item", "A  item", "X  item"};
};

TEST_F(Chooser, TheBarWrapsAndJumpsAndOtherKeysDoNothing) {
  struct Case {
    std::vector<int> keys;
    int itemdefault;
    int result;
  };
  const Case cases[] = {
      {{kEnter}, 0, 1},
      {{kEnter}, 3, 3},
      {{kUp, kEnter}, 1, 4},          // Up on the first line goes to the last
      {{kDown, kEnter}, 4, 1},        // and Down on the last to the first
      {{kEnd, kUp, kEnter}, 1, 3},
      {{kPgDn, kHome, kEnter}, 2, 1},
      {{kPgUp, kDown, kEnter}, 4, 2},
      {{'1', kF1, 'b', 'Z', kEnter}, 2, 2},  // digits, function keys, other letters: nothing
      {{kDown, 'a'}, 1, 3},
      {{kDown, kEsc}, 1, 0},
  };
  // The cases share one window and one key queue, so an empty script shows that the last key was
  // read and that nothing is left over for the next case.
  for (const Case& c : cases) {
    EXPECT_EQ(pick(c.keys, c.itemdefault), c.result);
    EXPECT_TRUE(rig.backend.script.empty());
  }
}

TEST_F(Chooser, ItemsStandSixColumnsInAndTheBarIsBlackOnWhiteAcrossTheWindow) {
  rig.backend.keys({kEsc});
  UTILPICK(rig.tk, items, "cflag", 2);  // the bar starts on the line it is given
  const auto& s = rig.backend.last_presented;
  EXPECT_EQ(s.row_text(8).substr(30, 7), "E  item");
  EXPECT_EQ(s.at(8, 31).attr, toolkit::ATTR(14, 2));
  EXPECT_EQ(s.at(9, 26).attr, 0x70);
  EXPECT_EQ(s.at(9, 57).attr, 0x70);
  EXPECT_EQ(s.at(9, 58).attr, toolkit::ATTR(14, 2));  // the frame
  EXPECT_EQ(s.at(9, 25).attr, toolkit::ATTR(14, 2));
  EXPECT_EQ(rig.tk.screen.at(9, 30).attr, toolkit::ATTR(14, 2));  // removed after the key
}

// Line i is on 0-based screen row 6 + i, the interior 0-based columns 25 .. 56.
TEST_F(Chooser, ThePointersRowDecides) {
  struct Case {
    const char* what;
    std::function<void(platform::HeadlessBackend&)> script;
    int result;
  };
  const Case cases[] = {
      {"pointing moves the bar, Enter takes it", [](auto& b) { b.point(6 + 3, 40).key(kEnter); }, 3},
      {"a left click on a line takes it as its letter would", [](auto& b) { b.point(6 + 2, 30).click(1); }, 2},
      {"a click on the frame is Enter on the bar", [](auto& b) { b.point(6 + 4, 40).point(6 + 1, 24).click(1); }, 4},
      {"a click below the lines is Enter on the bar", [](auto& b) { b.point(6 + 3, 40).point(12, 40).click(1); }, 3},
      {"the right button is Esc", [](auto& b) { b.point(6 + 2, 40).click(2); }, 0},
      {"the wheel steps and wraps", [](auto& b) { b.wheel(-1).move(0).wheel(-1).move(0).key(kEnter); }, 3},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the pointer's place and unread events of one case out of the
    // next.
    testing_rig::Rig r;
    toolkit::WOPEN(r.tk, 7, 25, 6, 34, toolkit::ATTR(14, 2), 2, 2, 0);
    const toolkit::MenuItems items{"item", "item", "item", "item"};
    r.backend.mouse = true;
    r.tk.mouseon = -1;
    c.script(r.backend);
    EXPECT_EQ(UTILPICK(r.tk, items, "cflag"), c.result) << c.what;
    EXPECT_TRUE(r.backend.script.empty()) << c.what;
  }
}

}  // namespace
}  // namespace zelplot
