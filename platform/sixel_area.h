#pragma once
// The pixel area a picture of the graphics mode fills (sixel, and kitty where the cell size is known):
// the text area in the terminal's cell size, the mode's pixels in it at a whole scale on each axis.

namespace platform {

// The image: the whole area of cols x rows cells, the picture centred in it, background around.
struct SixelArea {
  int width = 0;
  int height = 0;
  int picture_x = 0;
  int picture_y = 0;
  int picture_width = 0;
  int picture_height = 0;
  int scale_x = 1;  // terminal pixels to one mode pixel, across and down
  int scale_y = 1;
  bool fits = true;  // false when the area cannot hold the mode's pixels even one for one
};

// The area of cols x rows cells for a source_width x source_height picture. Each axis takes a whole
// scale (a fraction would break one-pixel lines and the digits apart), the pair nearest the PC
// monitor's 4:3 of the largest ones. A terminal's largest image (0 = not told) caps the area: a
// larger image would not be shown at all.
SixelArea sixel_area(int cell_width, int cell_height, int cols, int rows, int source_width, int source_height,
                     int max_width = 0, int max_height = 0);

}  // namespace platform
