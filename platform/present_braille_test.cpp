#include "platform/present_braille.h"

#include <gtest/gtest.h>

#include "platform/graphics_device.h"
#include "platform/graphics_test_pictures.h"
#include "platform/headless_backend.h"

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

TEST(BraillePresenter, TwoModeRowsOnOneTerminalRowBothStayWhole) {
  // Mode rows 2 and 3 of 30 (pixels 32 .. 63) both lie nearest terminal row 2.
  Framebuffer fb = blank_framebuffer(GraphicsMode::kVga640x480, 640, 480, 16);
  put_text(fb, 2, 0, "ABC", 15);
  put_text(fb, 3, 1, "XYZ", 15);
  BrailleGrid g = braille_cells(fb);
  auto row_text = [&](int row) {
    std::string t;
    for (int c = 0; c < 4; ++c) t += static_cast<char>(cell(g, row, c).ch);
    return t;
  };
  EXPECT_EQ(row_text(2), "ABC ");
  EXPECT_EQ(row_text(3), " XYZ");
}

// A picture drawn by the device, which keeps its texts, markers and line styles beside the pixels.
struct Drawn {
  Drawn(GraphicsMode mode) { EXPECT_TRUE(dev.set_mode(mode)); }
  HeadlessBackend backend;
  GraphicsDevice dev{backend};
  const Framebuffer& fb() const { return dev.framebuffer(); }
};

TEST(BraillePresenter, DashesLeaveEveryOtherCellBlankDotsEveryOtherDot) {
  struct Case {
    const char* what;
    uint16_t style;
    bool down;            // drawn upright
    uint8_t each_cell[2];  // the dots of even and odd cells along it
  } cases[] = {
      {"solid", 0xFFFF, false, {0x09, 0x09}},
      {"the goal's dashes", 0x1F11, false, {0x09, 0x00}},
      {"the trend's dots", 0x8888, false, {0x01, 0x01}},
      {"upright dashes", 0x1F11, true, {0x03, 0x03}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawn d(GraphicsMode::kEga640x350);
    if (c.down) d.dev.line(322, 0, 322, 349, c.style);  // the left dot column of cells 40
    else d.dev.line(0, 98, 639, 98, c.style);           // the top dot row of cells row 7
    BrailleGrid g = braille_cells(d.fb());
    for (int i = 0; i < 24; ++i) {
      const BrailleCell& at = c.down ? cell(g, i, 40) : cell(g, 7, i);
      const uint8_t dots = c.each_cell[i % 2];
      ASSERT_EQ(at.ch, dots == 0 ? U' ' : static_cast<char32_t>(0x2800 + dots)) << i;
    }
  }
  // A dashed line over a solid one leaves it solid; one drawn before a solid one is drawn over.
  Drawn d(GraphicsMode::kEga640x350);
  d.dev.line(0, 98, 639, 98);
  d.dev.line(0, 98, 639, 98, 0x1F11);
  d.dev.line(0, 200, 639, 200, 0x1F11);
  d.dev.line(0, 200, 639, 200);
  BrailleGrid g = braille_cells(d.fb());
  for (int c = 0; c < kCols; ++c) {
    ASSERT_EQ(cell(g, 7, c).ch, U'\u2809') << c;
    ASSERT_NE(cell(g, 200 / 14, c).ch, U' ') << c;
  }
}

TEST(BraillePresenter, StrokeLabelsSharingARowKeepEveryOtherOneOnItsOwnRow) {
  Drawn d(GraphicsMode::kVga640x480);
  // Ten labels 10 pixels apart, terminal rows being 19.2: pairs would share rows.
  for (int i = 0; i < 10; ++i) {
    const int y = 100 + 10 * i;
    d.dev.begin_text();
    d.dev.pset(28, y);
    d.dev.draw("m +2,+0");
    d.dev.end_text(28, y, std::to_string(100 + i), true);
    d.dev.line(32, y, 40, y);  // its tick
  }
  BrailleGrid g = braille_cells(d.fb());
  std::vector<int> rows_seen;
  for (int row = 0; row < kRows; ++row) {
    std::string t;
    for (int c = 1; c < 4; ++c) t += static_cast<char>(cell(g, row, c).ch);
    if (t == "   ") continue;
    const int i = std::stoi(t) - 100;
    EXPECT_EQ(i % 2, 1) << "every other label, from the bottom one: " << t;
    EXPECT_EQ(row, (100 + 10 * i) * kRows / 480) << t;  // on the row of its own tick
    EXPECT_EQ(cell(g, row, 0).ch, U' ');
    rows_seen.push_back(row);
  }
  EXPECT_EQ(rows_seen.size(), 5u);
  // The labels' own pixels are never dots: only the ticks and nothing in the label cells.
  for (int row = 0; row < kRows; ++row)
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(cell(g, row, c).ch >= 0x2800 && cell(g, row, c).ch <= 0x28FF) << row;
}

TEST(BraillePresenter, WipedStrokeTextIsNotShown) {
  Drawn d(GraphicsMode::kVga640x480);
  d.dev.pset(200, 400);
  d.dev.begin_text();
  d.dev.draw("m +2,+0");
  d.dev.end_text(200, 400, "7", false);
  EXPECT_EQ(cell(braille_cells(d.fb()), 400 * kRows / 480, 25).ch, U'7');
  Framebuffer wiped = d.fb();
  for (int x = 195; x < 205; ++x) wiped.pixels[static_cast<size_t>(400) * 640 + x] = 0;
  EXPECT_EQ(cell(braille_cells(wiped), 400 * kRows / 480, 25).ch, U' ');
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
