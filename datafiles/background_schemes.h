#pragma once
// The full-screen background patterns selected by backdrop, for both display families.
#include <array>
#include <cstdint>

namespace datafiles {

struct SchemeFill {
  int ch = 32;  // 32 blank, 178 dark-shade block
  int fg = 0;
  int bg = 0;
};

// The stripe colours of the last monochrome stripe fill of this run; black on black before any.
// Kept in the program's run-wide state.
struct StripeColours {
  int fg = 0;
  int bg = 0;
};

constexpr int kShade = 178;

// Monochrome family, backdrop 0 .. 6.
constexpr std::array<SchemeFill, 7> kMonochromeSchemes = {{
    {32, 0, 0},            // 0 no choice made yet
    {32, 0, 0},            // 1 black
    {32, 7, 7},            // 2 white
    {kShade, 7, 0},        // 3 white with black stripes
    {kShade, 0, 7},        // 4 black with white stripes
    {kShade, 15, 0},       // 5 hi-white with black stripes
    {kShade, 15, 7},       // 6 hi-white with white stripes
}};

// Colour family, backdrop 0 .. 12. The blank fills are slot 5 of fcolor on slot backdrop + 1 of
// bcolor in the colour set.
constexpr std::array<SchemeFill, 13> kColourSchemes = {{
    {32, 14, 0},      // 0 black
    {32, 14, 1},      // 1 blue
    {32, 14, 2},      // 2 green
    {32, 14, 3},      // 3 cyan
    {32, 14, 4},      // 4 red
    {32, 14, 5},      // 5 magenta
    {32, 14, 6},      // 6 brown
    {32, 14, 7},      // 7 white
    {kShade, 0, 0},   // 8 never offered
    {kShade, 14, 1},  // 9 yellow with blue stripes
    {kShade, 1, 0},   // 10 blue with black stripes
    {kShade, 4, 7},   // 11 red with white stripes
    {kShade, 3, 4},   // 12 cyan with red stripes
}};

// The fill for backdrop in the family. A monochrome value outside 0 .. 6 repeats the last
// monochrome stripe colours; a monochrome stripe fill remembers its colours in `last`. A colour
// value outside 0 .. 12 is black stripes, as 8 is.
SchemeFill backdrop_fill(int backdrop, bool monochrome, StripeColours& last);

}  // namespace datafiles
