#pragma once
// The code-page-437 glyphs of the graphics modes' text: 8 pixels wide, 8, 14 or 16 high.
// The glyph data is generated from the fonts named in platform/fonts/README by platform/fonts/make_fonts.py.
#include <cstdint>

namespace platform {

struct BitmapFont {
  int width = 8;
  int height = 0;
  // 256 glyphs of height rows each; bit 7 of a row is its leftmost pixel.
  const uint8_t* rows = nullptr;
  const uint8_t* glyph(uint8_t ch) const { return rows + static_cast<int>(ch) * height; }
};

// The font of a character cell 8 pixels wide and cell_height (8, 14 or 16) high; the 16-high one for
// any other height.
const BitmapFont& font_for_cell(int cell_height);

}  // namespace platform
