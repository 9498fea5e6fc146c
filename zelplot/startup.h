#pragma once
// One run of the graphs program, from the hand-off file to the start of the main program.
#include "zelplot/plot_state.h"

namespace zelplot {

// The whole run. Returns 0 when the program ends to the shell (no hand-off file, no graphics
// mode chosen); every other way out starts zelmaro.exe, and returns 1 only when that start failed.
int run_zelplot(PlotState& ps);

}  // namespace zelplot
