/*
 * Scales the framebuffer into the text area and has libsixel encode the result. scale_into yields
 * one attribute number per pixel of the area, and sixel_image passes these on with the
 * framebuffer's 16 colours as the palette. libsixel returns its output piece by piece through
 * append_output, which gathers it in one string.
 */
#include "platform/present_sixel.h"

#include <sixel.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

std::vector<uint8_t> scale_into(const Framebuffer& fb, const SixelArea& area) {
  // Attribute 0 fills the margins around the picture, and the whole area when the framebuffer is
  // empty.
  std::vector<uint8_t> out(static_cast<size_t>(area.width) * area.height, 0);
  if (fb.width <= 0 || fb.height <= 0 || fb.pixels.empty()) return out;
  const uint8_t background = fb.palette[0];
  // Source columns of each picture column, worked out once.
  std::vector<int> x0(area.picture_width), x1(area.picture_width);
  for (int x = 0; x < area.picture_width; ++x) {
    x0[x] = static_cast<int>(static_cast<int64_t>(x) * fb.width / area.picture_width);
    // Neighbouring ranges meet, so shrinking skips no source column. When 640 columns grow to 800,
    // column 0 would span 0 to 0; the maximum makes it 0 to 1.
    x1[x] = std::max(x0[x] + 1, static_cast<int>(static_cast<int64_t>(x + 1) * fb.width / area.picture_width));
  }
  for (int y = 0; y < area.picture_height; ++y) {
    int y0 = static_cast<int>(static_cast<int64_t>(y) * fb.height / area.picture_height);
    int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * fb.height / area.picture_height));
    uint8_t* dst = out.data() + static_cast<size_t>(area.picture_y + y) * area.width + area.picture_x;
    for (int x = 0; x < area.picture_width; ++x) {
      uint8_t pick = fb.at(x0[x], y0);
      // Looks further only while the pick shows the background. Colours are compared, not numbers,
      // so another attribute with the background's colour counts as background too. The break
      // leaves one row; this condition then ends the search.
      for (int sy = y0; sy < y1 && fb.palette[pick & 15] == background; ++sy)
        for (int sx = x0[x]; sx < x1[x]; ++sx) {
          uint8_t p = fb.at(sx, sy);
          if (fb.palette[p & 15] != background) {
            pick = p;
            break;
          }
        }
      dst[x] = pick & 15;
    }
  }
  return out;
}

namespace {
int append_output(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return size;
}
}  // namespace

std::string sixel_image(const Framebuffer& fb, const SixelArea& area) {
  std::vector<uint8_t> pixels = scale_into(fb, area);
  unsigned char palette[16 * 3];
  for (int i = 0; i < 16; ++i) {
    Rgb c = fb.color_of(static_cast<uint8_t>(i));
    palette[i * 3] = c.r;
    palette[i * 3 + 1] = c.g;
    palette[i * 3 + 2] = c.b;
  }
  std::string out;
  sixel_dither_t* dither = nullptr;
  sixel_output_t* output = nullptr;
  if (SIXEL_FAILED(sixel_dither_new(&dither, 16, nullptr))) throw std::runtime_error("libsixel: no dither");
  sixel_dither_set_palette(dither, palette);
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  if (SIXEL_FAILED(sixel_output_new(&output, append_output, &out, nullptr))) {
    // Released by hand, as the throw would otherwise leak it.
    sixel_dither_unref(dither);
    throw std::runtime_error("libsixel: no output");
  }
  SIXELSTATUS status = sixel_encode(pixels.data(), area.width, area.height, 8, dither, output);
  // Both references are dropped before the status is looked at, so a failed encoding leaks
  // neither.
  sixel_output_unref(output);
  sixel_dither_unref(dither);
  if (SIXEL_FAILED(status)) throw std::runtime_error("libsixel could not encode the picture");
  // A graphics new line after the last band would move the cursor a row further, scrolling at the bottom.
  size_t end = out.rfind("\033\\");
  if (end != std::string::npos && end > 0 && out[end - 1] == '-') out.erase(end - 1, 1);
  return out;
}

}  // namespace platform
