#pragma once
// The utilities side of the graphs program: its cycle, its menu and the row repaint.
#include "zelplot/plot_state.h"
#include "zelplot/utility_state.h"

namespace zelplot {

// From the start-up with the hand-off's utilities choice until the main program is to be started:
// reads nuname.dat and the user's settings, shows the menu, and goes round again after M or a new
// background or display type. Returns when the main program should be started.
void run_utilities(PlotState& ps);

// One round of the menu, from opening its window to closing it (or to a restart).
void utilities_menu(UtilityState& us);

// Fills the whole row with character 178 in the colours of the current background scheme.
void PAINTROW(UtilityState& us, int row);

}  // namespace zelplot
