/*
 * Checks the sixel path in three stages: the geometry sixel_area picks, the pixels scale_into puts
 * in that area, and the image sixel_image makes of them. The geometry comes from a table of font
 * and picture sizes. The scaling tests draw single pixels or lines and look for them in the
 * result, and the last test has libsixel decode the image and compares it with scale_into's
 * output.
 */
#include "platform/present_sixel.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>

#include "platform/graphics_test_pictures.h"

namespace platform {
namespace {

TEST(SixelArea, EachAxisTakesAWholeScaleNearestFourToThree) {
  struct Case {
    const char* what;
    // Cell and source sizes are in pixels, and a maximum of 0 sets no cap. For 80 x 25 cells of 10
    // x 20 the text area is 800 x 500, and the height drops to 498, which is 83 bands of six.
    int cell_width, cell_height, source_width, source_height, max_width, max_height;
    bool fits;
    int scale_x, scale_y, width, height;
  } cases[] = {
      {"VGA one for one in 800 x 498", 10, 20, 640, 480, 0, 0, true, 1, 1, 800, 498},
      {"CGA's tall pixels twice as high", 10, 20, 640, 200, 0, 0, true, 1, 2, 800, 498},
      {"EGA has no room for twice", 10, 20, 640, 350, 0, 0, true, 1, 1, 800, 498},
      {"VGA doubled in a large font", 20, 40, 640, 480, 0, 0, true, 2, 2, 1600, 996},
      {"CGA the largest pair near 4:3", 16, 40, 640, 200, 0, 0, true, 2, 4, 1280, 996},
      {"xterm's largest image caps the area", 13, 27, 640, 480, 1000, 675, true, 1, 1, 1000, 672},
      {"xterm's default font cannot hold VGA", 6, 13, 640, 480, 0, 0, false, 1, 1, 480, 324},
      {"an image cap below the picture", 10, 20, 640, 480, 2000, 300, false, 1, 1, 800, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SixelArea a = sixel_area(c.cell_width, c.cell_height, 80, 25, c.source_width, c.source_height, c.max_width,
                                   c.max_height);
    EXPECT_EQ(a.fits, c.fits);
    EXPECT_EQ(a.width, c.width);
    EXPECT_EQ(a.height, c.height);  // whole bands of six rows
    // Where the picture does not fit, only the area's size is checked; the scales in those rows of
    // the table are not compared.
    if (!c.fits) continue;
    EXPECT_EQ(a.scale_x, c.scale_x);
    EXPECT_EQ(a.scale_y, c.scale_y);
    EXPECT_EQ(a.picture_width, c.source_width * c.scale_x);
    EXPECT_EQ(a.picture_height, c.source_height * c.scale_y);
    // The picture is centred: 640 x 480 in 800 x 498 starts at x 80, y 9.
    EXPECT_EQ(a.picture_x, (a.width - a.picture_width) / 2);
    EXPECT_EQ(a.picture_y, (a.height - a.picture_height) / 2);
  }
}

TEST(SixelScale, AWholeScaleRepeatsEveryPixel) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kCga640x200, 640, 200, 8);
  set_pixel(fb, 5, 7, 1);
  const SixelArea a = sixel_area(10, 20, 80, 25, 640, 200);  // doubled down, as in the table above
  const std::vector<uint8_t> px = scale_into(fb, a);
  // At scale 1 x 2 the source pixel in row 7 must light rows 14 and 15 of the picture and nothing
  // else. The loops cover the whole area, so a stray pixel in the margin would be counted too.
  int lit = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (px[static_cast<size_t>(y) * a.width + x] != 0) {
        ++lit;
        EXPECT_EQ(x, a.picture_x + 5);
        EXPECT_TRUE(y == a.picture_y + 14 || y == a.picture_y + 15) << y;
      }
  EXPECT_EQ(lit, 2);
}

TEST(SixelScale, AOnePixelLineSurvivesAShrinkingPicture) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kVga640x480, 640, 480, 16);
  for (int x = 0; x < 640; ++x) set_pixel(fb, x, 241, 14);
  // Drawn second, so the crossing at row 241 belongs to the vertical line; the checks below look
  // well away from it.
  for (int y = 0; y < 480; ++y) set_pixel(fb, 333, y, 2);
  SixelArea a = sixel_area(4, 8, 80, 25, 640, 480);  // 320 x 198: a third of the rows and half the columns go
  std::vector<uint8_t> px = scale_into(fb, a);
  int row = -1;
  for (int y = 0; y < a.height; ++y)
    if (px[static_cast<size_t>(y) * a.width + a.picture_x + 1] == 14) row = y;
  EXPECT_NE(row, -1);
  // Row 3 lies far above the horizontal line, so only the vertical one can show there. Exactly one
  // hit means it was neither dropped nor widened.
  int column_hits = 0;
  for (int x = 0; x < a.width; ++x)
    if (px[static_cast<size_t>(3) * a.width + x] == 2) ++column_hits;
  EXPECT_EQ(column_hits, 1);
}

// What we send, decoded by libsixel: the scaled picture in the mode's colours, pixel for pixel.
TEST(SixelImage, DecodesBackToTheSamePixels) {
  Framebuffer fb = sample_chart();
  SixelArea a = sixel_area(10, 20, 80, 25, fb.width, fb.height);
  std::string sixel = sixel_image(fb, a);
  // The image must open with ESC P and close with ESC \, or a terminal would not take it as one
  // complete control string.
  ASSERT_EQ(sixel.rfind("\033P", 0), 0u);
  ASSERT_EQ(sixel.substr(sixel.size() - 2), "\033\\");

  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, ncolors = 0;
  // The decoder allocates both buffers, which are released with free() at the end. Each pixel is
  // an index into a palette of three bytes per colour, so index 5 has its red at byte 15.
  ASSERT_EQ(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()), static_cast<int>(sixel.size()), &pixels,
                             &width, &height, &palette, &ncolors, nullptr),
            SIXEL_OK);
  ASSERT_EQ(width, a.width);
  ASSERT_EQ(height, a.height);
  // Sixel colour registers hold percentages, so a channel may come back up to 2 off; the PC's colours lie
  // 0x55 apart, so that still names exactly one of them.
  auto same = [](const unsigned char* got, Rgb want) {
    return std::abs(got[0] - want.r) <= 2 && std::abs(got[1] - want.g) <= 2 && std::abs(got[2] - want.b) <= 2;
  };
  std::vector<uint8_t> want = scale_into(fb, a);
  int wrong = 0;
  for (int i = 0; i < width * height; ++i)
    if (!same(palette + pixels[i] * 3, fb.color_of(want[i]))) ++wrong;
  EXPECT_EQ(wrong, 0);
  // The picture really holds the chart: the remapped attribute 3 shows in colour 9 in the strip.
  Rgb strip = fb.color_of(3);
  // Source position (195, 305) on a 640 x 350 chart is mapped into the picture. At scale 1 in the
  // 800 x 498 area the picture starts at (80, 74), so the sample is taken at (275, 379).
  int y = a.picture_y + 305 * a.picture_height / 350;
  int x = a.picture_x + (100 + 3 * 30 + 5) * a.picture_width / 640;
  EXPECT_EQ(strip, kPcColors[9]);
  EXPECT_TRUE(same(palette + pixels[y * width + x] * 3, strip));
  // Adding 349 rounds source row 20 up: a picture 200 rows high gives 4349 / 350 = 12, where plain
  // division gives 11.
  EXPECT_TRUE(same(palette + pixels[(a.picture_y + (20 * a.picture_height + 349) / 350) * width + width / 2] * 3, kPcColors[15]));
  free(pixels);
  free(palette);
}

}  // namespace
}  // namespace platform
