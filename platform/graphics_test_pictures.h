#pragma once
// Framebuffers with known content for the presenter tests.
#include "platform/framebuffer.h"

namespace platform {

inline Framebuffer blank_framebuffer(GraphicsMode mode, int width, int height, int cell_height) {
  Framebuffer fb;
  fb.mode = mode;
  fb.width = width;
  fb.height = height;
  fb.cell_width = 8;
  fb.cell_height = cell_height;
  fb.text_cols = width / 8;
  fb.text_rows = height / cell_height;
  fb.pixels.assign(static_cast<size_t>(width) * height, 0);
  fb.text_cells.assign(static_cast<size_t>(fb.text_rows) * fb.text_cols, 0);
  fb.text_chars.assign(fb.text_cells.size(), ' ');
  return fb;
}

inline void set_pixel(Framebuffer& fb, int x, int y, uint8_t a) { fb.pixels[static_cast<size_t>(y) * fb.width + x] = a; }

// A 640 x 350 chart-like picture: a frame, a one-pixel line, a dashed line and every colour in a strip.
inline Framebuffer sample_chart() {
  Framebuffer fb = blank_framebuffer(GraphicsMode::kEga640x350, 640, 350, 14);
  for (int x = 0; x < 640; ++x) {
    set_pixel(fb, x, 20, 15);
    set_pixel(fb, x, 330, 15);
    if ((0x1F11 >> (15 - x % 16)) & 1) set_pixel(fb, x, 200, 12);
  }
  for (int y = 20; y <= 330; ++y) {
    set_pixel(fb, 40, y, 15);
    set_pixel(fb, 40 + (y * 3) % 560, y, 14);
  }
  for (int x = 100; x < 580; ++x)
    for (int y = 300; y < 310; ++y) set_pixel(fb, x, y, static_cast<uint8_t>((x - 100) / 30));
  fb.palette[3] = 9;  // a remapped attribute
  fb.generation = 1;
  return fb;
}

}  // namespace platform
