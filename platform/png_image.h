#pragma once
// A framebuffer as a PNG picture (libpng), and the way back for tests and checks.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

// The picture as an 8-bit palette PNG of out_width x out_height pixels, each output pixel the
// framebuffer pixel it falls on (nearest neighbour), in the colours of the framebuffer's palette.
std::string framebuffer_png(const Framebuffer& fb, int out_width, int out_height);

// The same at the mode's width and the height that makes the picture 4:3 (640 x 480 for every mode).
std::string framebuffer_png_4x3(const Framebuffer& fb);

// A decoded PNG as 8-bit RGB, row by row; false when the bytes are no PNG libpng can read.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  Rgb at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};
bool decode_png(const std::string& bytes, RgbImage& out);

// width x height palette indices (0 .. 15) row by row, each shown in palette[index]; a 4-bit indexed PNG,
// the form the kitty presenter sends.
std::vector<uint8_t> encode_indexed_png(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const Rgb> palette);
// The framebuffer at the mode's resolution in the colours it shows, as the kitty presenter sends it.
std::vector<uint8_t> framebuffer_png(const Framebuffer& fb);

}  // namespace platform
