#pragma once
// The graphic chart drawers, one family in three members (CGA, EGA, VGA): the chosen series against
// its goal or limit line, with axes, ticks, labels, title and last value, until the user presses a key.
// The screen is always given back in text mode with the plot menu as it was.
#include <string>

#include "zelplot/plot_state.h"

namespace zelplot {

enum class ChartFamily { kCga, kEga, kVga };

// The drawers of the plot menu's graphic displays.
void cga_chart(PlotState& ps);
void ega_chart(PlotState& ps);
void vga_chart(PlotState& ps);
void draw_graphic_chart(PlotState& ps, ChartFamily family);

// The value of one of the 20 divisions of the y axis for a range of R (top - base).
float ystep_for(ChartFamily family, int range);

// A y label of the CGA and EGA charts: a sign always, the number right-aligned in 4 positions,
// a number needing more written in full after "%" ("+ 145", "-  40", "%+12345").
std::string axis_label(long long value);

// The file F2 saves the chart shown in: username + "_" + a short chart name + ".PNG".
std::string chart_png_name(const std::string& username, int plotno);

}  // namespace zelplot
