#include "platform/png_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace platform {
namespace {

// libpng's failures come back by a long jump; a picture cut anywhere must come back as "no picture",
// with nothing of the half-read picture left behind (the sanitizer build sees a leak).
TEST(PngImage, AnIndexedPictureDecodesToItsColoursAndOneCutShortIsNoPicture) {
  const std::array<Rgb, 3> palette{Rgb{0, 0, 0}, Rgb{255, 0, 0}, Rgb{0, 128, 255}};
  const int width = 33, height = 17;  // an odd width: the last byte of a row holds one index
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) indices[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x + y) % 4);
  const std::vector<uint8_t> png = encode_indexed_png(width, height, indices, palette);
  const std::string bytes(png.begin(), png.end());

  RgbImage image;
  ASSERT_TRUE(decode_png(bytes, image));
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // An index past the palette shows its last colour.
      ASSERT_EQ(image.at(x, y), palette[std::min((x + y) % 4, 2)]) << x << "," << y;
    }

  // Cut in the signature, in the header, in the picture data and before the closing chunk.
  for (size_t keep : {size_t{4}, size_t{8}, size_t{20}, bytes.size() / 2, bytes.size() - 8}) {
    RgbImage cut;
    EXPECT_FALSE(decode_png(bytes.substr(0, keep), cut)) << keep << " of " << bytes.size() << " bytes";
  }
  EXPECT_THROW(encode_indexed_png(width, height, std::span(indices).first(10), palette), std::invalid_argument);
}

}  // namespace
}  // namespace platform
