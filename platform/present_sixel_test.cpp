#include "platform/present_sixel.h"

#include <gtest/gtest.h>
#include <sixel.h>

#include <cstdlib>

#include "platform/graphics_test_pictures.h"

namespace platform {
namespace {

TEST(SixelArea, FillsTheAreaKeepingFourToThree) {
  SixelArea a = sixel_area(10, 20, 80, 25);
  EXPECT_EQ(a.width, 800);
  EXPECT_EQ(a.height, 498);  // whole bands of six rows
  EXPECT_EQ(a.picture_height, 498);
  EXPECT_EQ(a.picture_width, 664);
  EXPECT_EQ(a.picture_x, 68);
  EXPECT_EQ(a.picture_y, 0);
  SixelArea tall = sixel_area(8, 40, 80, 25);  // 640 x 1000: the width decides
  EXPECT_EQ(tall.picture_width, 640);
  EXPECT_EQ(tall.picture_height, 480);
  EXPECT_EQ(tall.height, 996);
  EXPECT_EQ(tall.picture_y, (996 - 480) / 2);
}

TEST(SixelArea, StaysWithinTheLargestImageTheTerminalShows) {
  SixelArea a = sixel_area(13, 27, 80, 25, 1000, 675);  // 1040 x 675 cells; xterm takes 1000 wide at most
  EXPECT_EQ(a.width, 1000);
  EXPECT_EQ(a.height, 672);
  EXPECT_EQ(a.picture_width, 896);
  EXPECT_EQ(a.picture_height, 672);
  SixelArea low = sixel_area(10, 20, 80, 25, 2000, 300);
  EXPECT_EQ(low.width, 800);
  EXPECT_EQ(low.height, 300);
  EXPECT_EQ(low.picture_height, 300);
  EXPECT_EQ(low.picture_width, 400);
}

TEST(SixelScale, AOnePixelLineSurvivesAShrinkingPicture) {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kVga640x480, 640, 480, 16);
  for (int x = 0; x < 640; ++x) set_pixel(fb, x, 241, 14);
  for (int y = 0; y < 480; ++y) set_pixel(fb, 333, y, 2);
  SixelArea a = sixel_area(4, 8, 80, 25);  // 320 x 198: a third of the rows and half the columns go
  std::vector<uint8_t> px = scale_into(fb, a);
  int row = -1;
  for (int y = 0; y < a.height; ++y)
    if (px[static_cast<size_t>(y) * a.width + a.picture_x + 1] == 14) row = y;
  EXPECT_NE(row, -1);
  int column_hits = 0;
  for (int x = 0; x < a.width; ++x)
    if (px[static_cast<size_t>(3) * a.width + x] == 2) ++column_hits;
  EXPECT_EQ(column_hits, 1);
}

// What we send, decoded by libsixel: the scaled picture in the mode's colours, pixel for pixel.
TEST(SixelImage, DecodesBackToTheSamePixels) {
  Framebuffer fb = sample_chart();
  SixelArea a = sixel_area(10, 20, 80, 25);
  std::string sixel = sixel_image(fb, a);
  ASSERT_EQ(sixel.rfind("\033P", 0), 0u);
  ASSERT_EQ(sixel.substr(sixel.size() - 2), "\033\\");

  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, ncolors = 0;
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
  int y = a.picture_y + 305 * a.picture_height / 350;
  int x = a.picture_x + (100 + 3 * 30 + 5) * a.picture_width / 640;
  EXPECT_EQ(strip, kPcColors[9]);
  EXPECT_TRUE(same(palette + pixels[y * width + x] * 3, strip));
  EXPECT_TRUE(same(palette + pixels[(a.picture_y + (20 * a.picture_height + 349) / 350) * width + width / 2] * 3, kPcColors[15]));
  free(pixels);
  free(palette);
}

}  // namespace
}  // namespace platform
