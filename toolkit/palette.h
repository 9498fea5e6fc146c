#pragma once
// The window colours of the set in use and whether it is the monochrome one.
#include <array>
#include <cstdint>

namespace toolkit {

// Window colours, 1-based; every window colour is ATTR(fcolor(i), bcolor(j)).
struct Palette {
  std::array<int16_t, 9> fcolor{};
  std::array<int16_t, 9> bcolor{};
  int16_t bw = 0;
};

// The two presets of fcolor/bcolor; they also set bw.
void load_color_set(Palette& p);
void load_mono_set(Palette& p);
// The monochrome set (bw 1) for a monochrome display, else the colour set (bw 0).
void load_display_set(Palette& p, bool monochrome);

}  // namespace toolkit
