#pragma once
// The encoders behind the kitty and sixel pictures, handed to the terminal by the programs that draw
// charts, so that the other programs neither link nor load the image libraries.
#include <string>

#include "platform/framebuffer.h"
#include "platform/sixel_area.h"

namespace platform {

struct PictureEncoders {
  // The kitty sequences that show fb over cols x rows cells, at its whole scale in area when one is
  // given; null: no kitty pictures, text instead.
  std::string (*kitty)(const Framebuffer& fb, int cols, int rows, const SixelArea* area) = nullptr;
  // The sixel image of fb filling area; null: no sixel pictures, text instead.
  std::string (*sixel)(const Framebuffer& fb, const SixelArea& area) = nullptr;
  bool any() const { return kitty != nullptr || sixel != nullptr; }
};

// Both encoders (libpng and libsixel): what a program that draws charts gives its terminal.
PictureEncoders picture_encoders();

}  // namespace platform
