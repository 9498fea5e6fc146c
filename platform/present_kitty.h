#pragma once
// The kitty graphics presenter: the chart sent as a PNG and placed over the text area, scaled by the terminal.
#include <string>

#include "platform/framebuffer.h"
#include "platform/sixel_area.h"

namespace platform {

constexpr int kKittyImageId = 6440;

// The escape sequences that send the framebuffer and place it at the cursor over cols x rows cells,
// leaving the cursor where it was. With an area (the terminal's cell size known) the picture is sent
// at its whole scale in that area and shown pixel for pixel; without one the terminal scales it.
std::string kitty_show(const Framebuffer& fb, int cols, int rows, const SixelArea* area = nullptr);
// Removes the picture and frees the terminal's copy of it. Inline: the presenter sends it without
// pulling in the encoder.
inline std::string kitty_delete() { return "\033_Ga=d,d=I,q=2,i=" + std::to_string(kKittyImageId) + "\033\\"; }

// The base64 form the protocol carries data in.
std::string base64(const uint8_t* data, size_t size);

}  // namespace platform
