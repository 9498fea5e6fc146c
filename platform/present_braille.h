#pragma once
// The text presenter: the chart as a braille mosaic in the 80 x 25 cells, for terminals without images.
#include <array>
#include <string>

#include "platform/framebuffer.h"
#include "platform/screen.h"

namespace platform {

// One cell: a glyph (a braille pattern, a blank or a character of mode text) in PC colours 0 .. 15.
struct BrailleCell {
  char32_t ch = U' ';
  uint8_t fg = 7;
  uint8_t bg = 0;
  bool operator==(const BrailleCell&) const = default;
};
using BrailleGrid = std::array<BrailleCell, kRows * kCols>;

// Each cell is 2 x 4 dots; a dot is lit when any pixel of its block differs from the background colour
// (attribute 0), so one-pixel lines stay visible. The cell shows the most frequent lit colour on the
// background colour. What the picture's roles and records say is shown for what it is: a dashed or
// dotted line with gaps at the dots' scale, a point marker as a knot of dots, and every text whole as
// text on the row nearest where the picture puts it (y labels right-aligned on their ticks' rows).

BrailleGrid braille_cells(const Framebuffer& fb);

// The terminal bytes that draw the grid with its top-left cell at 0-based (top, left), in a terminal of
// terminal_colors colours (0 none, 8, or 16 and more); the cursor is left where it was.
std::string braille_sequence(const BrailleGrid& grid, int top, int left, int terminal_colors);

}  // namespace platform
