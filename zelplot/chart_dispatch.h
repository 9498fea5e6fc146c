#pragma once
// Which chart drawer a display type gets, and the drawers this program has.
#include <string>

#include "zelplot/plot_state.h"

namespace zelplot {

// The drawers built so far; a display whose drawer is missing draws nothing.
ChartDrawers installed_chart_drawers();

// The drawer slot for display ("Monochrome", "CGA Color", ...); nullptr for any other name.
const ChartDrawer* drawer_for(const ChartDrawers& drawers, const std::string& display);

// Draws chart plotno with the drawer chosen by display, if there is one.
void draw_chart(PlotState& ps);

}  // namespace zelplot
