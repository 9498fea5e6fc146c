#include "zelplot/utility_chooser.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/headless_rig.h"
#include "toolkit/key_codes.h"
#include "toolkit/window_stack.h"

namespace zelplot {
namespace {

TEST(UtilityChooser, LettersPickTheirItemsByIdentifier) {
  struct Case {
    const char* tag;
    char letter;
    int itemcount;
    int item;
  } cases[] = {
      {"aflag", 'm', 9, 1}, {"aflag", 'B', 9, 4}, {"aflag", 'e', 9, 8}, {"aflag", 'X', 9, 9},
      {"aflag", 'A', 9, 0}, {"bflag", 'g', 8, 7}, {"bflag", 'x', 8, 8}, {"bflag", 'H', 8, 0},
      {"cflag", 'a', 4, 3}, {"dflag", 'C', 3, 3}, {"dflag", 'D', 3, 0}, {"dflag", 'R', 18, 18},
      {"dflag", 'X', 18, 0}, {"eflag", 'L', 13, 12}, {"eflag", 'x', 13, 13}, {"fflag", 'x', 7, 7},
      {"gflag", 'G', 8, 7}, {"hflag", 'n', 5, 4}, {"jflag", 'k', 3, 2}, {"jflag", '1', 3, 0},
      {"bflag", '\r', 8, 0}, {"nosuch", 'A', 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utility_letter_item(c.tag, c.letter, c.itemcount), c.item) << c.tag << " " << c.letter;
}

TEST(UtilityChooser, TheBarMovesWrapsAndIgnoresOtherKeys) {
  namespace k = toolkit::keys;
  constexpr int X = platform::HeadlessBackend::kExt;
  struct Case {
    const char* what;
    std::vector<int> keys;
    int itemsel;
  } cases[] = {
      {"Enter on the default", {13}, 2},
      {"Up from the top wraps to the bottom", {X + k::kUp, X + k::kUp, 13}, 4},
      {"Down from the bottom wraps to the top", {X + k::kEnd, X + k::kDown, 13}, 1},
      {"PgDn and Home", {X + k::kPgDn, X + k::kHome, 13}, 1},
      {"digits and function keys do nothing", {'1', X + k::kF1, 13}, 2},
      {"a letter picks at once", {'a'}, 3},
      {"Esc", {X + k::kDown, 27}, 0},
  };
  for (const Case& c : cases) {
    testing_rig::Rig rig;
    toolkit::WOPEN(rig.tk, 5, 13, 6, 42, 0x1F, 2, 2, 0);
    const char* items[] = {"", "E  Edit Your user name", "C  Choose from existing names", "A  Add new name",
                           "X  eXit (or press ESC)"};
    for (int i = 1; i <= 4; ++i) rig.tk.item[i] = items[i];
    rig.tk.itemcount = 4;
    rig.tk.itemdefault = 2;
    rig.tk.menutag = "cflag";
    rig.backend.keys(c.keys);
    UTILPICK(rig.tk);
    EXPECT_EQ(rig.tk.itemsel, c.itemsel) << c.what;
    EXPECT_EQ(rig.text(7, 19, 29), "C  Choose from existing names") << c.what;
    for (int col = 14; col <= 53; ++col) EXPECT_EQ(rig.attr(6 + (c.itemsel ? c.itemsel : 1), col), 0x1F) << c.what;
  }
}

}  // namespace
}  // namespace zelplot
