/*
 * Opens a screen from its declaration on one rig and the same window by hand on another, then
 * compares the two, once without a mouse and once with one.
 */
#include "toolkit/declared_screen.h"

#include <gtest/gtest.h>

#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {
namespace {

using L = ScreenLine;

// The mouse and keys lines share row 2, so a wrong choice between them would overwrite or replace
// the right text.
const ScreenDecl kHelp{{5, 10, 6, 30}, {6, 3}, 2, 1, 1,
                       {{L::kAt, 1, 2, "always"},
                        {L::kCentre, 2, 0, "mouse", L::kWithMouse},
                        {L::kCentre, 2, 0, "keys", L::kWithoutMouse},
                        {L::kTitle, 2, 0, "[ top ]"}}};

TEST(DeclaredScreen, OpensItsWindowInItsRoleAndWritesTheLinesForTheMouseInUse) {
  for (const bool mouse : {false, true}) {
    testing_rig::Rig r;
    r.tk.mouseon = mouse ? -1 : 0;
    // What the same window shows when it is opened and written by hand.
    testing_rig::Rig hand;
    hand.tk.mouseon = r.tk.mouseon;
    WOPEN(hand.tk, 5, 10, 6, 30, ATTR(hand.tk.fcolor[6], hand.tk.bcolor[3]), 2, 1, 1);
    WPRINT(hand.tk, 1, 2, "always");
    WCENTER(hand.tk, 2, mouse ? "mouse" : "keys");
    WTITLE(hand.tk, 2, "[ top ]");

    open_screen(r.tk, kHelp);
    EXPECT_EQ(r.tk.win.level, 1);
    EXPECT_EQ(r.tk.win.window[1].attr, role_attr(r.tk, kHelp.colour));
    EXPECT_TRUE(testing_rig::changed_cells(hand.tk.screen, r.tk.screen).empty()) << mouse;
    // Row 2 of the window opened at row 5 is screen row 7: the frame takes row 5 itself.
    EXPECT_NE(r.row(7).find(mouse ? "mouse" : "keys"), std::string::npos);
    EXPECT_EQ(r.row(7).find(mouse ? "keys" : "mouse"), std::string::npos);
  }
}

}  // namespace
}  // namespace toolkit
