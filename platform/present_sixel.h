#pragma once
// The sixel presenter: the chart as a sixel image filling the text area in pixels with the mode's 4:3 look.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"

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

// The framebuffer's attribute numbers scaled into the area; a block that shrinks to one pixel keeps any
// colour other than the background, so one-pixel lines survive a smaller picture.
std::vector<uint8_t> scale_into(const Framebuffer& fb, const SixelArea& area);

// The sixel image (ESC P q ... ESC \) of the framebuffer in its mode's palette, placed at the cursor.
std::string sixel_image(const Framebuffer& fb, const SixelArea& area);

}  // namespace platform
