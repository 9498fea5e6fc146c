#pragma once
// Choices C and S: the background scheme and the display type. Picking one closes every window,
// repaints the screen, stores the settings and sets us.restart, so the cycle opens a new menu;
// X or Esc returns with the menu window still open.
#include "zelplot/utility_state.h"

namespace zelplot {

void colours_screen(UtilityState& us);
void display_type_screen(UtilityState& us);

// The backdrop each item of the colour-background menu stores (slot 0 unused; 8 is skipped).
constexpr int kColourBackdrops[13] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12};

}  // namespace zelplot
