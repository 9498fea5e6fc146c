#include "toolkit/menu_items.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_rig.h"
#include "toolkit/key_input.h"
#include "toolkit/window_stack.h"

using namespace toolkit;

namespace {

TEST(MenuItems, HoldsTwentyThreeLinesAndAChooserReadsNoFurther) {
  MenuItems items;
  for (int i = 1; i <= 25; ++i) items.add("line " + std::to_string(i));
  EXPECT_EQ(items.itemcount, 23);
  EXPECT_EQ(items.item[23], "line 23");
  EXPECT_TRUE(items.item[0].empty()) << "slot 0 stays unused";

  // A count set by hand past the slots is held to them: End goes to line 23, not beyond.
  items.itemcount = 30;
  EXPECT_EQ(items.count(), 23);
  testing_rig::Rig r;
  WOPEN(r.tk, 1, 30, 25, 20, ATTR(15, 1), 1, 0, 0);
  r.backend.ext(79).key(13);
  EXPECT_EQ(PICKBAR(r.tk, items).itemsel, 23);
  items.itemcount = -1;
  EXPECT_EQ(items.count(), 0);
}

}  // namespace
