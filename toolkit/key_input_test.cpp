/*
 * Checks how scripted keys and mouse events come out of GETKEY, the waiting helpers and the
 * light-bar chooser. The rig's clock records pauses, so the pacing is checked from its list, and
 * the length of the remaining script tells how many events a call consumed. Tests that want the
 * mouse switch it on in the backend and then call MOUSECHECK; otherwise GETKEY does not look at
 * it.
 */
#include "toolkit/key_input.h"

#include <gtest/gtest.h>

#include "tests/support/headless_rig.h"
#include "toolkit/menu_items.h"
#include "toolkit/window_stack.h"

using namespace toolkit;
using testing_rig::Rig;

namespace {

struct Read {
  char keychar, extchar;
};

// The lengths are checked first because both texts are indexed right after.
Read getkey(Rig& r) {
  std::string k, e;
  GETKEY(r.tk, k, e);
  EXPECT_EQ(k.size(), 1u);
  EXPECT_EQ(e.size(), 1u);
  return {k[0], e[0]};
}

TEST(GetKey, WithoutMouseReturnsKeysAtOnceWithoutPausing) {
  Rig r;
  r.backend.type("a").ext(72).key(13);
  Read a = getkey(r);
  EXPECT_EQ(a.keychar, 'a');
  EXPECT_EQ(a.extchar, 0);
  Read up = getkey(r);
  EXPECT_EQ(up.keychar, 0);
  EXPECT_EQ(up.extchar, 72);
  EXPECT_EQ(getkey(r).keychar, 13);
  EXPECT_TRUE(r.clock.pauses.empty());
  // The default delay is filled in even without a mouse, since GETKEY does that before it tests
  // mouseon.
  EXPECT_FLOAT_EQ(r.tk.mousedelay, 0.11f);
  EXPECT_TRUE(r.backend.script.empty()) << "each read took one key";
}

TEST(GetKey, WithMouseOnlyWhatTheMouseProducedIsPaced) {
  Rig r;
  r.backend.mouse = true;
  MOUSECHECK(r.tk);
  EXPECT_EQ(r.tk.mouseon, -1);
  r.tk.mousedelay = 0.3f;
  r.backend.type("x").ext(80).move(2);
  EXPECT_EQ(getkey(r).keychar, 'x');
  EXPECT_EQ(getkey(r).extchar, 80);
  EXPECT_TRUE(r.clock.pauses.empty()) << "keys from the keyboard never wait for the mouse pacing";
  // The same code as the Down key before it, but made from the mouse: two rows from row 10 is row
  // 12, past the threshold. It is no button, so only the first pause follows.
  EXPECT_EQ(getkey(r).extchar, 80);
  ASSERT_EQ(r.clock.pauses.size(), 1u);
  // 0.3f is not exactly 0.3, so the expected value takes the same way from float to double as the
  // pause did.
  EXPECT_DOUBLE_EQ(r.clock.pauses[0], static_cast<double>(0.3f));
}

TEST(GetKey, MouseButtonsAndTheTwoRowThreshold) {
  struct Case {
    const char* what;
    int buttons, rows;
    char keychar, extchar;
    // A button gives two pauses, mousedelay and then 0.22 s; motion gives only the first.
    size_t pauses;
  };
  const Case cases[] = {
      {"left button is Enter", 1, 0, 13, 0, 2},
      {"right button is Esc", 2, 0, 27, 0, 2},
      {"pushed forward two rows is Up", 0, -2, 0, 72, 1},
      {"pulled back two rows is Down", 0, 2, 0, 80, 1},
      {"pulled back three rows is Down", 0, 3, 0, 80, 1},
  };
  for (const Case& c : cases) {
    Rig r;
    r.backend.mouse = true;
    MOUSECHECK(r.tk);
    if (c.buttons) r.backend.click(c.buttons);
    if (c.rows) r.backend.move(c.rows);
    Read got = getkey(r);
    EXPECT_EQ(got.keychar, c.keychar) << c.what;
    EXPECT_EQ(got.extchar, c.extchar) << c.what;
    ASSERT_EQ(r.clock.pauses.size(), c.pauses) << c.what;
    if (c.pauses == 2) {
      EXPECT_DOUBLE_EQ(r.clock.pauses[1], 0.22) << c.what;
    }
  }
}

// Row 11 is just one away from the reference row, and button state 3 equals neither 1 nor 2, so
// the read goes on until the k.
TEST(GetKey, SmallMovesAndBothButtonsGiveNothing) {
  Rig r;
  r.backend.mouse = true;
  MOUSECHECK(r.tk);
  r.backend.move(1).click(3).type("k");  // one row, then both buttons, then a key
  Read got = getkey(r);
  EXPECT_EQ(got.keychar, 'k');
  EXPECT_EQ(got.extchar, 0);
}

TEST(GetKey, PointerIsRecentredOnEveryRead) {
  Rig r;
  r.backend.mouse = true;
  MOUSECHECK(r.tk);
  // If the pointer stayed where the first read left it, the two moves would add up to two rows and
  // the second read would return Down.
  r.backend.move(1).type("a").move(1).type("b");  // two single-row moves in separate reads
  EXPECT_EQ(getkey(r).keychar, 'a');
  Read b = getkey(r);
  EXPECT_EQ(b.keychar, 'b');
  EXPECT_EQ(b.extchar, 0);
}

// MOUSECHECK is not called, so mouseon stays 0 and the click and the five-row move cannot become
// Enter or Down.
TEST(GetKey, MouseEventsWithoutAMouseAreIgnored) {
  Rig r;
  r.backend.click(1).move(5).type("q");
  Read got = getkey(r);
  EXPECT_EQ(got.keychar, 'q');
  EXPECT_EQ(got.extchar, 0);
}

class PickBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six rows from row 5 leave rows 6 to 9 inside the frame, one for each of the four items.
    WOPEN(r.tk, 5, 30, 6, 20, ATTR(15, 1), 1, 0, 0);
  }
  // Gives the number of the highlighted item, found by its colours in the first interior column,
  // or 0 when no item is highlighted.
  int bar_row() const {
    for (int row = 6; row <= 9; ++row)
      if (r.attr(row, 31) == ATTR(0, 7)) return row - 5;
    return 0;
  }
  Rig r;
  MenuItems items{"one", "two", "three", "four"};
};

// All cases share one window and start on item 1. PgDn goes to item 4, and Down from there wraps
// to 1. Capital P has the code 80, the same number as extended Down, so it steps from 1 to 2.
TEST_F(PickBarTest, MovesWrapsAndChooses) {
  struct Case {
    const char* what;
    std::vector<platform::Key> keys;
    int chosen;
  };
  const Case cases[] = {
      {"Up on item 1 wraps to 4", {{0, 72}, {13, 0}}, 4},
      {"End goes to the last", {{0, 79}, {13, 0}}, 4},
      {"Esc cancels", {{0, 80}, {27, 0}}, 0},
      {"Down, plus and keypad 2 step on", {{0, 80}, {'+', 0}, {13, 0}}, 3},
      {"Down past the end wraps to 1", {{0, 81}, {0, 80}, {13, 0}}, 1},
      {"capital P moves like Down", {{'P', 0}, {13, 0}}, 2},
      {"Home and PgUp go to the first", {{0, 79}, {0, 73}, {13, 0}}, 1},
      {"other keys change nothing", {{'z', 0}, {0, 83}, {13, 0}}, 1},
  };
  for (const Case& c : cases) {
    for (auto k : c.keys) r.backend.script.push_back({platform::ScriptEvent::kKey, k, 0, 0});
    EXPECT_EQ(PICKBAR(r.tk, items).itemsel, c.chosen) << c.what;
    EXPECT_EQ(bar_row(), 0) << c.what << ": the bar is removed on leaving";
  }
}

TEST_F(PickBarTest, StartsOnTheDefaultAndWritesTheItemsCentred) {
  items.itemdefault = 3;
  r.backend.key(13);
  EXPECT_EQ(PICKBAR(r.tk, items).itemsel, 3);
  // Row 8 is the window's third line, and the item's five letters start in column 39 - 2 = 37.
  EXPECT_EQ(r.text(8, 37, 5), "three");  // (30 + 49) \ 2 - 5 \ 2
  // What the person saw while the chooser waited: the bar on item 3, across the interior only.
  const platform::Screen& shown = r.backend.last_presented;
  EXPECT_EQ(shown.at(8, 31).attr, ATTR(0, 7));
  EXPECT_EQ(shown.at(8, 48).attr, ATTR(0, 7));
  // Columns 30 and 49 hold the frame, which keeps the window's own colours.
  EXPECT_EQ(shown.at(8, 30).attr, ATTR(15, 1));
  EXPECT_EQ(shown.at(8, 49).attr, ATTR(15, 1));
}

// The window's lines are screen rows 6 .. 9 (0-based 5 .. 8), its interior columns 31 .. 48.
TEST_F(PickBarTest, ThePointerChoosesAsInEveryChooser) {
  r.backend.mouse = true;
  MOUSECHECK(r.tk);
  // The pointer counts from 0, so row 7 is screen row 8, the third line.
  r.backend.point(7, 40).click(1);  // a click on item 3
  EXPECT_EQ(PICKBAR(r.tk, items, 1).itemsel, 3);
  // Row 8 is screen row 9, item 4. The click outside the window then chooses the item the bar
  // already stands on.
  r.backend.point(8, 40).move(0).point(20, 40).click(1);  // onto item 4, then a click below the window
  EXPECT_EQ(PICKBAR(r.tk, items, 3).itemsel, 4);
  // The right button acts as Esc, so the result is 0 although the bar started on item 4.
  r.backend.click(2);
  EXPECT_EQ(PICKBAR(r.tk, items, 4).itemsel, 0);
}

TEST_F(PickBarTest, KeepsAGivenSelection) {
  items.itemdefault = 4;
  r.backend.key(13);
  // A nonzero starting line wins over itemdefault, so Enter gives 2 and not 4.
  EXPECT_EQ(PICKBAR(r.tk, items, 2).itemsel, 2);
}

}  // namespace

namespace {

TEST(WaitKey, OrdinaryWaitPassesOverArrowsAndAnyWaitDoesNot) {
  Rig r;
  r.backend.ext(72).ext(80).type("q").type("z");
  wait_ordinary_key(r.tk);
  EXPECT_EQ(r.backend.script.size(), 1u);  // both arrows and the q were read, the z waits

  Rig any;
  any.backend.ext(72).type("q");
  wait_any_key(any.tk);
  // The arrow alone ended this wait, and the q is still unread.
  EXPECT_EQ(any.backend.script.size(), 1u);
}

}  // namespace
