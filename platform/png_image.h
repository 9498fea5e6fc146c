#pragma once
// A palette picture as PNG bytes: the form the kitty presenter sends and a saved chart is written in.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/framebuffer.h"

namespace platform {

// width x height palette indices (0 .. 15) row by row, each shown in palette[index]; a 4-bit indexed PNG.
std::vector<uint8_t> encode_indexed_png(int width, int height, std::span<const uint8_t> indices,
                                        std::span<const Rgb> palette);

// The framebuffer at the mode's resolution in the colours it shows.
std::vector<uint8_t> framebuffer_png(const Framebuffer& fb);

}  // namespace platform
