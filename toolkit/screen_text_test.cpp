/*
 * Checks the cell writers and the console output on a headless rig, mostly at the edges: the end
 * of a row, the last cell, odd and even text lengths, an empty count. Each test that draws has a
 * rig of its own and compares cells, attributes or cursor with worked values. Where nothing may
 * change, the screen is compared with a copy taken before.
 */
#include "toolkit/screen_text.h"

#include <gtest/gtest.h>

#include "tests/support/headless_rig.h"

using namespace toolkit;
using testing_rig::Rig;

namespace {

TEST(ScreenText, AttrPacksColoursAndBlink) {
  EXPECT_EQ(ATTR(15, 7), 127);
  EXPECT_EQ(ATTR(4, 7), 116);
  EXPECT_EQ(ATTR(0, 7), 112);
  EXPECT_EQ(ATTR(31, 0), 143);
  EXPECT_EQ(ATTR(31, 7), 255);
  EXPECT_EQ(ATTR(16, 1), 16 + 128);
}

TEST(ScreenText, PrintWritesCellsWithoutMovingTheCursorAndRunsOnPastColumn80) {
  Rig r;
  LOCATE(r.tk, 3, 3);
  QPRINT(r.tk, 1, 78, "abcde", ATTR(14, 1));
  EXPECT_EQ(r.text(1, 78, 3), "abc");
  EXPECT_EQ(r.text(2, 1, 2), "de");
  EXPECT_EQ(r.attr(2, 2), ATTR(14, 1));
  EXPECT_EQ(r.tk.screen.cursor_row, 3);
  EXPECT_EQ(r.tk.screen.cursor_col, 3);
  QPRINT(r.tk, 25, 79, "xyz", 7);  // nothing beyond the last cell
  EXPECT_EQ(r.text(25, 79, 2), "xy");
}

TEST(ScreenText, CentredPrint) {
  Rig r;
  const platform::Screen blank = r.tk.screen;
  QPRINTC(r.tk, 1, 1, 80, "", 7);
  EXPECT_EQ(r.tk.screen.cells(), blank.cells());
  QPRINTC(r.tk, 2, 1, 80, "thirteen char", 7);
  EXPECT_EQ(r.text(2, 34, 13), "thirteen char");
  EXPECT_EQ(r.ch(2, 33), ' ');
  QPRINTC(r.tk, 3, 1, 80, "fourteen chars", 7);
  EXPECT_EQ(r.text(3, 33, 14), "fourteen chars");
}

TEST(ScreenText, FillAttrSaveAndRestore) {
  Rig r;
  QFILL(r.tk, 1, 1, 25, 80, 178, ATTR(15, 7));
  for (int row : {1, 13, 25})
    for (int col : {1, 40, 80}) {
      EXPECT_EQ(r.ch(row, col), 178);
      EXPECT_EQ(r.attr(row, col), 127);
    }
  QPRINT(r.tk, 5, 10, "keep me", ATTR(1, 0));
  QATTR(r.tk, 5, 10, 1, 7, ATTR(4, 7));
  EXPECT_EQ(r.text(5, 10, 7), "keep me");
  EXPECT_EQ(r.attr(5, 16), ATTR(4, 7));
  // Column 17 is the first past the seven recoloured ones, so it still has the fill's 127.
  EXPECT_EQ(r.attr(5, 17), 127);

  const platform::Screen before = r.tk.screen;
  QSAVE(r.tk, 4, 8, 3, 12, 100);
  QFILL(r.tk, 4, 8, 3, 12, 'z', 0);
  // Slot 100 holds cell (4, 8), which the text in row 5 did not touch: the fill character 178 in
  // the low byte, attribute 127 in the high one.
  EXPECT_EQ(r.tk.win.save[100], (ATTR(15, 7) << 8) | 178);
  QREST(r.tk, 4, 8, 3, 12, 100);
  EXPECT_EQ(r.tk.screen.cells(), before.cells());
  QFILL(r.tk, 1, 1, 0, 5, 'q', 0);  // a count below 1 writes nothing
  EXPECT_EQ(r.tk.screen.cells(), before.cells());
}

TEST(ScreenText, Presets) {
  Rig r;
  load_mono_set(r.tk);
  EXPECT_EQ(r.tk.bw, 1);
  EXPECT_EQ(r.tk.fcolor[7], 31);
  EXPECT_EQ(r.tk.fcolor[8], 0);
  EXPECT_EQ(r.tk.bcolor[2], 7);
  // Loaded over the mono set, so bw must go from 1 back to 0.
  load_color_set(r.tk);
  EXPECT_EQ(r.tk.bw, 0);
  EXPECT_EQ(r.tk.fcolor[5], 14);
  EXPECT_EQ(r.tk.bcolor[8], 7);
}

TEST(ScreenText, ConsoleOutputAdvancesTheCursorInTheConsoleColour) {
  Rig r;
  COLOR(r.tk, 14, 4);
  LOCATE(r.tk, 2, 79);
  PRINT(r.tk, "abc");
  // "ab" fills columns 79 and 80; the step past 80 puts "c" in row 3 and leaves the cursor at
  // column 2.
  EXPECT_EQ(r.text(2, 79, 2), "ab");
  EXPECT_EQ(r.text(3, 1, 1), "c");
  EXPECT_EQ(r.attr(3, 1), ATTR(14, 4));
  EXPECT_EQ(r.tk.screen.cursor_row, 3);
  EXPECT_EQ(r.tk.screen.cursor_col, 2);
  PRINT_NUMBER(r.tk, 11.0);
  PRINT_NUMBER(r.tk, -3.0);
  // Each number brings its own spacing: four characters for 11 and three for -3 fill columns 2 to
  // 8.
  EXPECT_EQ(r.text(3, 2, 7), " 11 -3 ");
  LOCATE(r.tk, 0, 9);  // row left as it is
  EXPECT_EQ(r.tk.screen.cursor_row, 3);
  EXPECT_EQ(r.tk.screen.cursor_col, 9);
  const platform::Screen kept = r.tk.screen;
  LOCATE(r.tk, 26, 5);  // below the screen: nothing is written anywhere
  PRINT(r.tk, "x");
  EXPECT_EQ(r.tk.screen.cells(), kept.cells());
  COLOR(r.tk, 7, 1);
  CLS(r.tk);
  // Row 3 held the text printed above, so a blank row proves the clearing.
  EXPECT_EQ(r.row(3), std::string(80, ' '));
  EXPECT_EQ(r.attr(25, 80), ATTR(7, 1));
  EXPECT_EQ(r.tk.screen.cursor_row, 1);
  EXPECT_EQ(r.tk.screen.cursor_col, 1);
}

}  // namespace
