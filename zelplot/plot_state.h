#pragma once
// The run-wide variables of the graphs program, one struct passed by reference to every screen.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/program_start.h"
#include "toolkit/context_fwd.h"
#include "zelplot/plot_series.h"

namespace zelplot {

struct PlotState;

// A chart drawer draws chart plotno, waits for a key and leaves the screen as it found it.
using ChartDrawer = std::function<void(PlotState&)>;

// One drawer per kind of display; an empty slot draws nothing.
struct ChartDrawers {
  ChartDrawer text_mode;  // "Monochrome"
  ChartDrawer cga;
  ChartDrawer ega;
  ChartDrawer vga;
};

struct PlotState {
  PlotState(toolkit::Context& tk_, platform::ProgramStarter& starter_);

  toolkit::Context& tk;
  platform::ProgramStarter& starter;

  // From the hand-off file.
  std::string username;
  int16_t backdrop = 0;
  std::string display;
  std::string today;  // mm/dd/yy, line 4: anchors the week grid when there are no records
  std::string returncode;

  int16_t kgflag = 0;      // 1 when weights are shown in kilograms
  int16_t nographics = 0;  // 1 when the display refuses every graphics mode
  int16_t plotno = 0;      // chart being drawn, 1 .. 11
  int16_t menukey = 0;     // plot-menu line chosen by its letter, 0 for Enter or Esc
  int16_t itemsel = 0;     // plot-menu highlighted line, 0 after Esc

  PlotSeries series;
  ChartDrawers drawers;
};

}  // namespace zelplot
