#include "platform/present_braille.h"

#include <gtest/gtest.h>

#include "platform/graphics_test_pictures.h"

namespace platform {
namespace {

const BrailleCell& cell(const BrailleGrid& g, int row, int col) { return g[static_cast<size_t>(row) * kCols + col]; }

void put_text(Framebuffer& fb, int row, int col, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    size_t at = static_cast<size_t>(row) * fb.text_cols + col + i;
    fb.text_cells[at] = 1;
    fb.text_chars[at] = static_cast<uint8_t>(text[i]);
    // A stand-in glyph: the middle of the character cell in the text's colour.
    if (text[i] != ' ')
      for (int y = 2; y < fb.cell_height - 2; ++y)
        set_pixel(fb, static_cast<int>((col + i) * 8 + 3), row * fb.cell_height + y, attribute);
  }
}

// At 640 x 350 a terminal cell is one 8 x 14 character cell: dot columns of 4 pixels, dot rows of 3 or 4.
TEST(BraillePresenter, DotsFollowThePixelsOfTheirBlocks) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kEga640x350, 640, 350, 14);
  for (int x = 0; x < 640; ++x) set_pixel(fb, x, 100, 14);  // row 7, pixels 98 .. 111: the top dot row
  set_pixel(fb, 5, 5, 4);                                    // right column, second dot row of cell 0, 0
  set_pixel(fb, 8 * 20 + 1, 14 * 3 + 13, 2);                 // left column, bottom dot row of cell 3, 20
  for (int x = 0; x < 640; ++x)                              // the goal line's dash pattern on row 15
    if ((0x1F11 >> (15 - x % 16)) & 1) set_pixel(fb, x, 15 * 14 + 6, 12);
  BrailleGrid g = braille_cells(fb);

  for (int c = 0; c < kCols; ++c) {
    ASSERT_EQ(cell(g, 7, c), (BrailleCell{U'\u2809', 14, 0})) << c;
    ASSERT_NE(cell(g, 15, c).ch, U' ') << "a dash gap must not blank a whole cell, column " << c;
    ASSERT_EQ(cell(g, 15, c).fg, 12);
  }
  EXPECT_EQ(cell(g, 0, 0), (BrailleCell{U'\u2810', 4, 0}));
  EXPECT_EQ(cell(g, 3, 20), (BrailleCell{U'\u2840', 2, 0}));
  EXPECT_EQ(cell(g, 0, 1), (BrailleCell{}));
  EXPECT_EQ(cell(g, 24, 79), (BrailleCell{}));
}

TEST(BraillePresenter, TheCellTakesItsMostFrequentLitColourOnTheBackground) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kEga640x350, 640, 350, 14);
  fb.palette[0] = 1;  // a blue background
  fb.palette[6] = 1;  // attribute 6 shown in the background colour: no dot
  for (int y = 28; y < 31; ++y) set_pixel(fb, 80, y, 2);  // cell 2, 10: three green pixels
  set_pixel(fb, 87, 41, 12);                             // and one light red
  set_pixel(fb, 8 * 30, 14 * 5, 6);                       // invisible
  BrailleGrid g = braille_cells(fb);
  EXPECT_EQ(cell(g, 2, 10).fg, 2);
  EXPECT_EQ(cell(g, 2, 10).bg, 1);
  EXPECT_EQ(cell(g, 2, 10).ch, static_cast<char32_t>(0x2800 | 0x01 | 0x80));
  EXPECT_EQ(cell(g, 5, 30), (BrailleCell{U' ', 7, 1}));
}

TEST(BraillePresenter, CellsHoldingModeTextShowTheText) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kEga640x350, 640, 350, 14);
  for (int x = 0; x < 640; ++x) set_pixel(fb, x, 24 * 14 + 1, 14);  // a line through the text row
  put_text(fb, 24, 2, "Last value was", 11);
  fb.text_chars[24 * 80 + 3] = 0x82;  // é in code page 437
  BrailleGrid g = braille_cells(fb);
  EXPECT_EQ(cell(g, 24, 2), (BrailleCell{U'L', 11, 0}));
  EXPECT_EQ(cell(g, 24, 3).ch, U'\u00e9');
  EXPECT_EQ(cell(g, 24, 6).ch, U' ');  // a blank of the text, over the line
  EXPECT_EQ(cell(g, 24, 1).ch, U'\u2809');  // beside the text the line shows
}

TEST(BraillePresenter, ATallerModesTextRowsLandOnTheNearestRows) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kVga640x480, 640, 480, 16);
  put_text(fb, 29, 0, "bottom", 15);
  put_text(fb, 0, 0, "top", 15);
  put_text(fb, 3, 0, "x", 15);  // rows 2 and 3 share terminal row 2:
  put_text(fb, 2, 0, " ", 15);  // a character wins over a blank
  BrailleGrid g = braille_cells(fb);
  EXPECT_EQ(cell(g, 24, 0).ch, U'b');
  EXPECT_EQ(cell(g, 0, 2).ch, U'p');
  EXPECT_EQ(cell(g, 2, 0).ch, U'x');
}

TEST(BraillePresenter, AGlyphReachingIntoTheRowAboveLeavesNoDotsThere) {
  // 480 pixel rows over 25 terminal rows: the top of mode row 2 (pixels 32 ..) lies in terminal row 1.
  Framebuffer fb = blank_framebuffer(GraphicsMode::kVga640x480, 640, 480, 16);
  put_text(fb, 2, 0, "WT", 15);
  set_pixel(fb, 40, 35, 14);  // a chart pixel beside the text still shows
  BrailleGrid g = braille_cells(fb);
  EXPECT_EQ(cell(g, 2, 0).ch, U'W');
  EXPECT_EQ(cell(g, 1, 0).ch, U' ');
  EXPECT_EQ(cell(g, 1, 1).ch, U' ');
  EXPECT_NE(cell(g, 1, 5).ch, U' ');
}

TEST(BraillePresenter, AFramebufferWithoutCharactersStillShowsItsDots) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kCga640x200, 640, 200, 8);
  fb.text_chars.clear();
  fb.text_cells.assign(fb.text_cells.size(), 1);
  fb.palette[1] = 15;
  set_pixel(fb, 0, 0, 1);
  EXPECT_EQ(cell(braille_cells(fb), 0, 0), (BrailleCell{U'\u2801', 15, 0}));
}

TEST(BrailleSequence, DrawsEveryRowInTheTerminalsColours) {
  BrailleGrid g;
  g[0] = {U'\u2809', 14, 0};
  g[1] = {U'\u2809', 14, 0};
  g[2] = {U'\u2801', 8, 0};
  g[3] = {U'A', 9, 1};
  std::string s16 = braille_sequence(g, 2, 5, 256);
  EXPECT_EQ(s16.rfind("\0337\033[3;6H\033[0;93;40m\u2809\u2809\033[0;90;40m\u2801\033[0;94;44mA\033[0;37;40m ", 0), 0u);
  EXPECT_EQ(s16.substr(s16.size() - 6), "\033[0m\0338");
  EXPECT_NE(s16.find("\033[27;6H"), std::string::npos);  // the last of 25 rows
  EXPECT_EQ(s16.find("\033[28;6H"), std::string::npos);

  std::string s8 = braille_sequence(g, 0, 0, 8);
  // Bright colours as bold; a colour that would match its background (dark grey on black, light blue on
  // blue) as light grey, which every terminal shows.
  EXPECT_NE(s8.find("\033[0;1;33;40m\u2809\u2809\033[0;37;40m\u2801\033[0;37;44mA"), std::string::npos);
  std::string mono = braille_sequence(g, 0, 0, 0);
  EXPECT_EQ(mono.find("\033[0;"), std::string::npos);  // no colours at all
  EXPECT_NE(mono.find("\033[0m\u2809\u2809\u2801A"), std::string::npos);
}

}  // namespace
}  // namespace platform
