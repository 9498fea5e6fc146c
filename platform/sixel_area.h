#pragma once
// The pixel area a sixel picture fills: the text area in the terminal's cell size, the 4:3 picture in it.

namespace platform {

// The image: the whole area of cols x rows cells, the 4:3 picture centred in it, background around.
struct SixelArea {
  int width = 0;
  int height = 0;
  int picture_x = 0;
  int picture_y = 0;
  int picture_width = 0;
  int picture_height = 0;
};
// A terminal's largest image (0 = not told) caps the area: a larger image would not be shown at all.
SixelArea sixel_area(int cell_width, int cell_height, int cols, int rows, int max_width = 0, int max_height = 0);

}  // namespace platform
