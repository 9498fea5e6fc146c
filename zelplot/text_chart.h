#pragma once
// The chart drawer of a display without graphics: up to 60 days or weeks as half blocks in a
// framed text window.
#include "zelplot/plot_state.h"

namespace zelplot {

// Draws chart plotno, waits for an ordinary key and closes its window, leaving the menu as it was.
void text_mode_chart(PlotState& ps);

}  // namespace zelplot
