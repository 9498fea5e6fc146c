/*
 * Checks the graphics device by drawing on a headless back end and reading the attributes straight
 * from the framebuffer. Each device test builds its own back end and device and enters a graphics
 * mode before it draws. Where a world window is set, it spans one unit per pixel, so expected
 * positions can be worked out by adding and subtracting. The last test needs no device and looks
 * at the font bitmaps for the three cell heights.
 */
#include "platform/graphics_device.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/bitmap_font.h"
#include "platform/graphics.h"
#include "platform/headless_backend.h"
#include "tests/support/env_setting.h"

namespace platform {
namespace {

using testing_rig::EnvSetting;

int lit(const Framebuffer& fb) {
  int n = 0;
  for (uint8_t p : fb.pixels) n += p != 0;
  return n;
}

// The settings are put in place before set_mode, which reads the environment on each call. The
// "text" row shows that no value other than "none" was meant to refuse here, and the last row that
// a display without colour refuses all four modes.
TEST(GraphicsDevice, RefusesModesAsTheSettingsAndTheDisplaySay) {
  struct Case {
    std::optional<std::string> graphics, max;
    bool color;
    bool cga, ega, vga;
  } cases[] = {
      {std::nullopt, std::nullopt, true, true, true, true},
      {"none", std::nullopt, true, false, false, false},
      {"text", std::nullopt, true, true, true, true},
      {std::nullopt, "cga", true, true, false, false},
      {std::nullopt, "ega", true, true, true, false},
      {std::nullopt, "vga", true, true, true, true},
      {std::nullopt, std::nullopt, false, false, false, false},
  };
  for (const Case& c : cases) {
    EnvSetting g("ZELMARO_GRAPHICS", c.graphics), m("ZELMARO_GRAPHICS_MAX", c.max);
    HeadlessBackend backend;
    backend.color = c.color;
    GraphicsDevice dev(backend);
    SCOPED_TRACE(c.graphics.value_or("-") + " " + c.max.value_or("-") + (c.color ? " colour" : " mono"));
    EXPECT_EQ(dev.set_mode(GraphicsMode::kCga640x200), c.cga);
    EXPECT_EQ(dev.set_mode(GraphicsMode::kEga640x350), c.ega);
    EXPECT_EQ(dev.set_mode(GraphicsMode::kVga640x480), c.vga);
    EXPECT_EQ(dev.set_mode(GraphicsMode::kVga640x480Mono), c.vga);
    EXPECT_EQ(graphics_available(backend), c.cga);
  }
}

// The pixel is the witness: set_mode returns before it replaces the framebuffer, so the attribute
// 1 drawn in the first mode is still there after the refusal.
TEST(GraphicsDevice, ARefusedModeLeavesTheCurrentOneAsItWas) {
  EnvSetting m("ZELMARO_GRAPHICS_MAX", "cga");
  EnvSetting g("ZELMARO_GRAPHICS", std::nullopt);
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  ASSERT_TRUE(dev.set_mode(GraphicsMode::kCga640x200));
  dev.pset(5, 5);
  EXPECT_FALSE(dev.set_mode(GraphicsMode::kEga640x350));
  EXPECT_EQ(dev.framebuffer().mode, GraphicsMode::kCga640x200);
  EXPECT_EQ(dev.framebuffer().at(5, 5), 1);
}

TEST(GraphicsDevice, ModesHaveTheirSizeCellsPaletteAndForeground) {
  EnvSetting g("ZELMARO_GRAPHICS", std::nullopt), m("ZELMARO_GRAPHICS_MAX", std::nullopt);
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  struct Case {
    GraphicsMode mode;
    int w, h, cell_h, rows, fg, white_attr;
  } cases[] = {
      {GraphicsMode::kCga640x200, 640, 200, 8, 25, 1, 1},
      {GraphicsMode::kEga640x350, 640, 350, 14, 25, 15, 15},
      {GraphicsMode::kVga640x480, 640, 480, 16, 30, 15, 15},
      {GraphicsMode::kVga640x480Mono, 640, 480, 16, 30, 1, 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dev.set_mode(c.mode));
    // The reference stays good across mode changes, because set_mode assigns to the device's
    // framebuffer and does not create another one.
    const Framebuffer& fb = dev.framebuffer();
    EXPECT_EQ(fb.width, c.w);
    EXPECT_EQ(fb.height, c.h);
    EXPECT_EQ(fb.cell_height, c.cell_h);
    EXPECT_EQ(fb.text_rows, c.rows);
    EXPECT_EQ(fb.text_cols, 80);
    EXPECT_EQ(dev.foreground(), c.fg);
    EXPECT_EQ(fb.color_of(static_cast<uint8_t>(c.white_attr)), kPcColors[15]);
    EXPECT_EQ(fb.color_of(0), kPcColors[0]);
    EXPECT_EQ(lit(fb), 0);
  }
  dev.text_mode();
  EXPECT_FALSE(dev.active());
  // Four modes were set but the count is 1: switching from one graphics mode to another does not
  // end graphics in the back end, text_mode does.
  EXPECT_EQ(backend.graphics_ends, 1);
}

TEST(GraphicsDevice, WorldWindowPutsYUpwardsOneUnitPerPixel) {
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  ASSERT_TRUE(dev.set_mode(GraphicsMode::kEga640x350));
  // The window is 639 units wide and 349 high, one less than the pixels each way, which makes the
  // scale exactly 1. World (10, 20) is then x = 10 + 40 = 50 and y = 302 - 20 = 282.
  dev.window(-40, -47, 599, 302);
  EXPECT_EQ(dev.pixel_x(-40), 0);
  EXPECT_EQ(dev.pixel_x(0), 40);
  EXPECT_EQ(dev.pixel_x(599), 639);
  EXPECT_EQ(dev.pixel_y(302), 0);
  EXPECT_EQ(dev.pixel_y(0), 302);
  EXPECT_EQ(dev.pixel_y(-47), 349);
  dev.pset(10, 20);
  EXPECT_EQ(dev.framebuffer().at(50, 282), 15);
  EXPECT_EQ(dev.cur_px(), 50);
  EXPECT_EQ(dev.cur_py(), 282);
}

TEST(GraphicsDevice, DashPatternRepeatsEverySixteenPixelsFromTheFirstEnd) {
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  ASSERT_TRUE(dev.set_mode(GraphicsMode::kEga640x350));
  dev.line(0, 10, 639, 10, 0x1F11);
  const Framebuffer& fb = dev.framebuffer();
  for (int x = 0; x < 640; ++x) {
    // Bit 15 belongs to x = 0, so in each group of 16 the pixels 3 to 7, 11 and 15 are lit.
    const bool want = (0x1F11 >> (15 - x % 16)) & 1;
    ASSERT_EQ(fb.at(x, 10) != 0, want) << "x " << x;
  }
  EXPECT_EQ(dev.cur_px(), 639);
  // A solid line lights both ends and every pixel of its longer axis once.
  dev.line(10, 100, 20, 104);
  int n = 0;
  for (int x = 10; x <= 20; ++x)
    for (int y = 100; y <= 104; ++y) n += fb.at(x, y) != 0;
  // The longer axis spans 10 steps, which makes 11 pixels; the 4 steps in y happen together with
  // steps in x and add none.
  EXPECT_EQ(n, 11);
  EXPECT_NE(fb.at(10, 100), 0);
  EXPECT_NE(fb.at(20, 104), 0);
}

TEST(GraphicsDevice, LinesFarOffThePictureAreClippedAndKeepTheirPhase) {
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  ASSERT_TRUE(dev.set_mode(GraphicsMode::kCga640x200));
  dev.line(-1e12, 50, 1e12, 50);  // would take forever walked pixel by pixel
  // The ends are first clamped to a million pixels either side and then clipped to the picture, so
  // the full width of 640 is lit.
  EXPECT_EQ(lit(dev.framebuffer()), 640);
  dev.set_mode(GraphicsMode::kCga640x200);
  dev.line(-16, 60, 100, 60, 0x8000);  // the pattern counts from x = -16, so x = 0 is lit
  EXPECT_EQ(dev.framebuffer().at(0, 60), 1);
  EXPECT_EQ(dev.framebuffer().at(16, 60), 1);
  EXPECT_EQ(dev.framebuffer().at(1, 60), 0);
}

TEST(GraphicsDevice, StrokeLanguageMovesInPixelsWithYDown) {
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  ASSERT_TRUE(dev.set_mode(GraphicsMode::kCga640x200));
  dev.window(-40, -27, 599, 172);
  dev.pset(0, 0);  // pixel (40, 172)
  // The path from (40, 172) moves to (38, 171), draws through (42, 171), (42, 173) and (38, 173)
  // back to (38, 171), then moves to the start. A 5 by 3 outline has 15 - 3 = 12 pixels.
  EXPECT_TRUE(dev.draw("bm -2,-1 m +4,+0 m +0,+2 m -4,+0 m +0,-2 bm +2,+1"));
  EXPECT_EQ(dev.cur_px(), 40);
  EXPECT_EQ(dev.cur_py(), 172);
  const Framebuffer& fb = dev.framebuffer();
  for (int x = 38; x <= 42; ++x) EXPECT_EQ(fb.at(x, 171), 1) << x;  // top edge, y downwards
  for (int x = 38; x <= 42; ++x) EXPECT_EQ(fb.at(x, 173), 1) << x;
  EXPECT_EQ(fb.at(38, 172), 1);
  EXPECT_EQ(fb.at(42, 172), 1);
  EXPECT_EQ(fb.at(41, 172), 0);  // hollow inside
  EXPECT_EQ(lit(fb), 13);        // 12 rectangle pixels and the lit centre
  EXPECT_TRUE(dev.draw("BM+1,+1M+1,+0"));  // case and blanks do not matter
  // Fails at the missing comma after the first number; the next string fails at its first letter.
  EXPECT_FALSE(dev.draw("m +1"));
  EXPECT_FALSE(dev.draw("x+1,+1"));
}

TEST(GraphicsDevice, ModeTextDrawsGlyphsAndMarksItsCells) {
  HeadlessBackend backend;
  GraphicsDevice dev(backend);
  ASSERT_TRUE(dev.set_mode(GraphicsMode::kEga640x350));
  dev.locate(2, 3);
  dev.print("A+");
  const Framebuffer& fb = dev.framebuffer();
  const BitmapFont& font = font_for_cell(14);
  for (int i = 0; i < 2; ++i) {
    const uint8_t* g = font.glyph(static_cast<uint8_t>("A+"[i]));
    for (int r = 0; r < 14; ++r)
      for (int b = 0; b < 8; ++b)
        ASSERT_EQ(fb.at((2 + i) * 8 + b, 14 + r) != 0, ((g[r] >> (7 - b)) & 1) != 0);
  }
  // The grid is 1-based and the array 0-based, so row 2, column 3 is index 1 * 80 + 2.
  EXPECT_EQ(fb.text_cells[1 * 80 + 2], 1);
  EXPECT_EQ(fb.text_cells[1 * 80 + 3], 1);
  EXPECT_EQ(fb.text_cells[1 * 80 + 4], 0);
  // The characters themselves, for a presenter that shows mode text as text.
  EXPECT_EQ(fb.text_chars[1 * 80 + 2], 'A');
  EXPECT_EQ(fb.text_chars[1 * 80 + 3], '+');
  EXPECT_EQ(fb.text_chars[1 * 80 + 4], 0);
  EXPECT_EQ(dev.text_col(), 5);
  // Text past the last cell of the grid is dropped, never written outside it.
  dev.locate(25, 80);
  // X fills the last cell and leaves the cursor at column 81. Y wraps to row 26, past the 25 rows,
  // and printing stops there.
  dev.print("XYZ");
  EXPECT_EQ(fb.text_cells[24 * 80 + 79], 1);
  EXPECT_EQ(fb.text_cells.size(), 25u * 80);
}

TEST(BitmapFonts, EveryPrintableCharacterHasAGlyphThatFitsItsCell) {
  for (int h : {8, 14, 16}) {
    const BitmapFont& f = font_for_cell(h);
    EXPECT_EQ(f.height, h);
    for (int c = 0x21; c < 0x7F; ++c) {
      int bits = 0;
      // Counts rows with a lit pixel, not pixels. The range leaves out the space, which may be
      // blank.
      for (int r = 0; r < h; ++r) bits += f.glyph(static_cast<uint8_t>(c))[r] != 0;
      EXPECT_GT(bits, 0) << h << " " << c;
    }
    // Line drawing reaches the cell's edges so frames join: a full-height vertical and full-width horizontal.
    const uint8_t* cross = f.glyph(0xC5);
    EXPECT_NE(cross[0], 0);
    EXPECT_NE(cross[h - 1], 0);
    int full_rows = 0;
    for (int r = 0; r < h; ++r) full_rows += cross[r] == 0xFF;
    EXPECT_EQ(full_rows, 1);
  }
}

}  // namespace
}  // namespace platform
