#pragma once
// The sixel presenter: the chart as a sixel image filling the text area in pixels with the mode's 4:3 look.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/sixel_area.h"

namespace platform {

// The framebuffer's attribute numbers scaled into the area; a block that shrinks to one pixel keeps any
// colour other than the background, so one-pixel lines survive a smaller picture.
std::vector<uint8_t> scale_into(const Framebuffer& fb, const SixelArea& area);

// The sixel image (ESC P q ... ESC \) of the framebuffer in its mode's palette, placed at the cursor.
std::string sixel_image(const Framebuffer& fb, const SixelArea& area);

}  // namespace platform
