/*
 * Opens, draws on and closes windows on headless rigs and compares the screen cell by cell. The
 * restoring tests paint a varied backdrop, copy the screen before an opening and expect that copy
 * back after the close. Others check worked positions of shadows, frames and titles, the
 * arithmetic of the save area and the refusal at its limits. Thin, negative and partly off-screen
 * windows are opened too, since closing them must also give the screen back.
 */
#include "toolkit/window_stack.h"

#include <gtest/gtest.h>

#include "core/fatal_error.h"
#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"

using namespace toolkit;
using namespace core;
using testing_rig::Rig;

namespace {

// A backdrop where every cell differs, so any cell restored wrongly shows.
void paint_backdrop(Rig& r) {
  // Cells next to each other differ in both character and attribute, so a block put back one row
  // or column off is noticed.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      r.tk.screen.at(row, col) = platform::Cell{static_cast<uint8_t>('A' + (row * 7 + col) % 26),
                                                static_cast<uint8_t>((row * 13 + col) % 256)};
}

TEST(WindowStack, ShadowLeftShadesTwoColumnsAndRowBelowAndCloseRestoresThem) {
  Rig r;
  paint_backdrop(r);
  const platform::Screen before = r.tk.screen;
  WOPEN(r.tk, 5, 3, 6, 20, ATTR(15, 1), 1, 1, 0);
  // The side shadow covers columns 1 and 2 in rows 6 to 10, the window's rows without its top one.
  for (int row = 6; row <= 10; ++row) {
    EXPECT_EQ(r.attr(row, 1), 0);
    EXPECT_EQ(r.ch(row, 2), ' ');
  }
  EXPECT_EQ(r.attr(11, 1), 0);   // row below, from col - 2
  EXPECT_EQ(r.attr(11, 20), 0);  // ... to col + width - 3
  EXPECT_EQ(r.tk.screen.at(11, 21), before.at(11, 21));
  EXPECT_EQ(r.tk.screen.at(5, 1), before.at(5, 1));  // the top row casts no shadow
  WCLOSE(r.tk);
  EXPECT_EQ(r.tk.screen.cells(), before.cells());
}

TEST(WindowStack, ShadowRightFallsBesideAndBelow) {
  Rig r;
  paint_backdrop(r);
  WOPEN(r.tk, 2, 10, 5, 10, ATTR(15, 1), 2, 2, 0);
  EXPECT_EQ(r.attr(3, 20), 0);
  EXPECT_EQ(r.attr(3, 21), 0);
  // The backdrop's attributes at (2, 20) and (7, 11) are 46 and 102, so a value other than 0 shows
  // that no shadow fell there.
  EXPECT_NE(r.attr(2, 20), 0);
  EXPECT_EQ(r.attr(7, 12), 0);
  EXPECT_EQ(r.attr(7, 21), 0);
  EXPECT_NE(r.attr(7, 11), 0);
}

TEST(WindowStack, NestedWindowsRestoreCellForCellAfterEachClose) {
  Rig r;
  paint_backdrop(r);
  std::vector<platform::Screen> snapshots{r.tk.screen};
  WOPEN(r.tk, 3, 5, 10, 40, ATTR(14, 4), 2, 2, 1);
  WPRINT(r.tk, 1, 1, "first");
  snapshots.push_back(r.tk.screen);
  WOPEN(r.tk, 6, 20, 8, 30, ATTR(0, 7), 1, 1, 1);
  WCENTER(r.tk, 2, "second");
  snapshots.push_back(r.tk.screen);
  // A solid window over the whole screen, so closing it must bring back all 2000 cells.
  WOPEN(r.tk, 1, 1, 25, 80, ATTR(7, 0), 0, 0, 0);
  for (int i = 2; i >= 0; --i) {
    WCLOSE(r.tk);
    // snapshots[i] was taken just before level i + 1 opened.
    EXPECT_EQ(r.tk.screen.cells(), snapshots[i].cells()) << "after closing level " << i + 1;
  }
  EXPECT_EQ(r.tk.win.level, 0);
}

TEST(WindowStack, SaveStartsReserveTwiceTheSavedCellsPlusOne) {
  Rig r;
  WOPEN(r.tk, 5, 5, 7, 40, 7, 1, 1, 0);   // saves 8 x 42
  EXPECT_EQ(r.tk.win.window[2].savestart, 2 * 8 * 42 + 1);
  WOPEN(r.tk, 5, 5, 3, 10, 7, 1, 0, 0);   // saves 3 x 10
  // 673 for the first window plus 61 for the second gives 734.
  EXPECT_EQ(r.tk.win.window[3].savestart, 2 * 8 * 42 + 1 + 2 * 3 * 10 + 1);
  WCLOSE(r.tk);
  EXPECT_EQ(r.tk.win.window[3].savestart, 2 * 8 * 42 + 1 + 61);  // closing leaves the table alone
}

TEST(WindowStack, FrameStylesAndSolidWindow) {
  struct Case {
    int style, tl, top, tr, left, bl, br;
  };
  const Case cases[] = {{1, 218, 196, 191, 179, 192, 217}, {2, 201, 205, 187, 186, 200, 188},
                        {3, 214, 196, 183, 186, 211, 189}, {4, 213, 205, 184, 179, 212, 190},
                        {5, 17, 205, 187, 186, 200, 188},  {0, ' ', ' ', ' ', ' ', ' ', ' '}};
  for (const Case& c : cases) {
    Rig r;
    QFILL(r.tk, 1, 1, 25, 80, 'x', 7);
    WOPEN(r.tk, 4, 10, 5, 12, ATTR(15, 1), c.style, 0, 1);
    // The 5 x 12 window spans rows 4 to 8 and columns 10 to 21, so columns 9 and 22 must keep
    // their 'x'.
    EXPECT_EQ(r.ch(4, 10), c.tl) << c.style;
    EXPECT_EQ(r.ch(4, 15), c.top) << c.style;
    EXPECT_EQ(r.ch(4, 21), c.tr) << c.style;
    EXPECT_EQ(r.ch(6, 10), c.left) << c.style;
    EXPECT_EQ(r.ch(8, 10), c.bl) << c.style;
    EXPECT_EQ(r.ch(8, 21), c.br) << c.style;
    EXPECT_EQ(r.ch(6, 15), ' ') << c.style;
    EXPECT_EQ(r.attr(6, 15), ATTR(15, 1)) << c.style;
    EXPECT_EQ(r.ch(4, 9), 'x') << c.style;
    EXPECT_EQ(r.ch(4, 22), 'x') << c.style;
  }
}

TEST(WindowStack, TooThinWindowIsSavedButNotDrawn) {
  Rig r;
  QFILL(r.tk, 1, 1, 25, 80, 'x', 7);
  WOPEN(r.tk, 4, 10, 2, 12, ATTR(15, 1), 1, 0, 1);
  EXPECT_EQ(r.ch(4, 10), 'x');
  EXPECT_EQ(r.attr(4, 10), 7);
  // It still takes a level, so it needs its own WCLOSE.
  EXPECT_EQ(r.tk.win.level, 1);
}

TEST(WindowStack, ThinOrNegativeExplodingWindowsReturnAndRestore) {
  Rig r;
  paint_backdrop(r);
  const platform::Screen before = r.tk.screen;
  for (auto [h, w] : {std::pair{-3, 10}, {10, -3}, {0, 0}, {1, 40}, {5, 2}}) {
    // Each pass closes before the next opening, so level 1 saves from slot 0 again, whatever next
    // start a negative size left in the table.
    WOPEN(r.tk, 6, 20, h, w, ATTR(15, 1), 1, 0, 1);
    WCLOSE(r.tk);
    EXPECT_EQ(r.tk.screen.cells(), before.cells()) << h << "x" << w;
  }
}

TEST(WindowStack, OpeningBeyondTheTablesOrTheSaveAreaIsFatal) {
  Rig r;
  // Each window reserves 2 * 9 + 1 = 19 slots, 551 in all, so the 30th is stopped by the window
  // table and not by the save area.
  for (int i = 1; i <= 29; ++i) WOPEN(r.tk, 2, 2, 3, 3, 7, 1, 0, 0);
  try {
    WOPEN(r.tk, 2, 2, 3, 3, 7, 1, 0, 0);
    ADD_FAILURE() << "a 30th window opened";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, 9);
  }
  EXPECT_EQ(r.tk.win.level, 29);

  Rig full;
  WOPEN(full.tk, 1, 1, 25, 80, 7, 1, 0, 0);  // saves 2000 cells, reserves 4001
  WOPEN(full.tk, 1, 1, 25, 80, 7, 1, 0, 0);  // cells 4001 .. 6000 still fit
  // The third would start at slot 8002, past the 8001 cells of the area.
  EXPECT_THROW(WOPEN(full.tk, 1, 1, 25, 80, 7, 1, 0, 0), FatalError);
  EXPECT_EQ(full.tk.win.level, 2);
  WCLOSE(full.tk);
  WOPEN(full.tk, 1, 1, 25, 80, 7, 1, 0, 0);  // a closed level's block is used again
  EXPECT_EQ(full.tk.win.level, 2);
}

TEST(WindowStack, ExplodeEndsOnTheFullWindowForAnyShape) {
  // Shapes whose column step is capped (7 x 40, 10 x 30) or small (9 x 12), and odd sizes.
  const int shapes[][2] = {{7, 40}, {10, 30}, {9, 12}, {3, 3}, {25, 80}, {4, 79}};
  // In 4 x 79 the rows reach their edges in 2 passes while the columns need 10, the last one
  // trimmed to 3, so the clamps are put to work.
  for (auto [h, w] : shapes) {
    Rig exploded, plain;
    WOPEN(exploded.tk, 1, 1, h, w, ATTR(14, 2), 2, 0, 1);
    WOPEN(plain.tk, 1, 1, h, w, ATTR(14, 2), 2, 0, 0);
    EXPECT_EQ(exploded.tk.screen.cells(), plain.tk.screen.cells()) << h << "x" << w;
  }
}

TEST(WindowStack, TitlesSitOnTheBorderLines) {
  Rig r;
  WOPEN(r.tk, 3, 17, 10, 47, ATTR(15, 1), 1, 0, 0);
  WTITLE(r.tk, 3, "[ab ]");
  EXPECT_EQ(r.text(3, 57, 5), "[ab ]");
  WTITLE(r.tk, 1, "one");
  EXPECT_EQ(r.text(3, 19, 3), "one");
  WTITLE(r.tk, 5, "[ press ]");  // centred between 17 and 63
  // (17 + 63) / 2 = 40, less 9 / 2 = 4.
  EXPECT_EQ(r.text(12, 40 - 4, 9), "[ press ]");
  WTITLE(r.tk, 6, "end");
  EXPECT_EQ(r.text(12, 17 + 47 - 3 - 2, 3), "end");
  const platform::Screen before = r.tk.screen;
  // Positions run from 1 to 6; 7 must write nothing.
  WTITLE(r.tk, 7, "none");
  EXPECT_EQ(r.tk.screen.cells(), before.cells());
}

TEST(WindowStack, PrintCenterAndClearUseTheWindowAttribute) {
  Rig r;
  WOPEN(r.tk, 5, 20, 7, 40, ATTR(0, 3), 1, 1, 0);
  WPRINT(r.tk, 1, 1, "hello");
  EXPECT_EQ(r.text(6, 21, 5), "hello");
  EXPECT_EQ(r.attr(6, 21), ATTR(0, 3));
  WCENTER(r.tk, 2, "File not Found...");  // (20 + 59) \ 2 - 17 \ 2 = 31
  EXPECT_EQ(r.text(7, 31, 17), "File not Found...");
  WCLEAR(r.tk);
  // These are the 38 columns between the borders, 21 to 58.
  EXPECT_EQ(r.text(6, 21, 38), std::string(38, ' '));
  EXPECT_EQ(r.ch(5, 20), 218);  // the frame stays
}

TEST(WindowStack, CloseOnEmptyStackPrintsMessageAtCursor) {
  Rig r;
  LOCATE(r.tk, 4, 7);
  WCLOSE(r.tk);
  EXPECT_EQ(r.text(4, 7, 19), "NO WINDOW TO REMOVE");
  // The text itself leaves the cursor alone; WCLOSE moves it to the next line.
  EXPECT_EQ(r.tk.screen.cursor_row, 5);
  EXPECT_EQ(r.tk.screen.cursor_col, 1);
  EXPECT_EQ(r.tk.win.level, 0);
}

TEST(WindowStack, WindowReachingPastTheScreenRestoresEveryOnScreenCell) {
  Rig r;
  paint_backdrop(r);
  const platform::Screen before = r.tk.screen;
  // Its bottom shadow row would be row 26, and a left shadow at column 1 would fall left of the screen.
  WOPEN(r.tk, 3, 1, 23, 80, ATTR(15, 1), 2, 1, 1);
  EXPECT_EQ(r.ch(3, 1), 201);
  EXPECT_EQ(r.ch(25, 80), 188);
  WCLOSE(r.tk);
  EXPECT_EQ(r.tk.screen.cells(), before.cells());
  // Columns 60 to 80 with a right shadow at 81 and 82: those cells must be dropped and not run on
  // into the next row.
  WOPEN(r.tk, 1, 60, 25, 21, ATTR(15, 1), 1, 2, 0);
  WCLOSE(r.tk);
  EXPECT_EQ(r.tk.screen.cells(), before.cells());
}

}  // namespace
