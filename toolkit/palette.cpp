/*
 * Each preset overwrites all nine colour pairs and bw together, so a change of set leaves nothing
 * of the earlier one behind.
 */
#include "toolkit/palette.h"

namespace toolkit {

void load_color_set(Palette& p) {
  // Slot 0 only fills the array, as colours are numbered from 1.
  constexpr int16_t f[9] = {0, 0, 3, 4, 7, 14, 15, 31, 14};
  constexpr int16_t b[9] = {0, 0, 1, 2, 3, 4, 5, 6, 7};
  for (int i = 0; i < 9; ++i) p.fcolor[i] = f[i], p.bcolor[i] = b[i];
  p.bw = 0;
}

void load_mono_set(Palette& p) {
  constexpr int16_t f[9] = {0, 15, 15, 15, 15, 15, 15, 31, 0};
  constexpr int16_t b[9] = {0, 0, 7, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 9; ++i) p.fcolor[i] = f[i], p.bcolor[i] = b[i];
  p.bw = 1;
}

void load_display_set(Palette& p, bool monochrome) {
  if (monochrome)
    load_mono_set(p);
  else
    load_color_set(p);
}

}  // namespace toolkit
