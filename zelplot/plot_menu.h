#pragma once
// The plot menu: twelve lines, a light bar, a letter per line, and the chart drawers behind it.
#include <functional>

#include "toolkit/context_fwd.h"
#include "zelplot/plot_state.h"

namespace zelplot {

constexpr int kPlotLines = 12;
constexpr int kExitLine = 12;

// The plot chooser: writes the lines into the top window and runs the bar from ps.itemsel; ps.itemsel
// is then the highlighted line (0 after Esc), ps.menukey the line taken by its letter (0 otherwise).
void PLOTPICK(PlotState& ps, const toolkit::MenuItems& items);

// Runs the menu until line 12 or Esc; each chart comes back to the menu on its own line. once_shown
// runs when the menu is first on the screen, before any key is read.
void plot_menu(PlotState& ps, const std::function<void()>& once_shown = nullptr);

}  // namespace zelplot
