/*
 * Turns a display name into a call of one of four drawing functions, with the colour and
 * monochrome forms of an adapter sharing one slot.
 */
#include "zelplot/chart_dispatch.h"

#include "zelplot/text_chart.h"
#include "zelplot/graphic_chart.h"

namespace zelplot {

ChartDrawers installed_chart_drawers() {
  ChartDrawers d;
  d.text_mode = text_mode_chart;
  d.cga = cga_chart;
  d.ega = ega_chart;
  d.vga = vga_chart;
  return d;
}

const ChartDrawer* drawer_for(const ChartDrawers& drawers, const std::string& display) {
  if (display == "Monochrome") return &drawers.text_mode;
  if (display == "CGA Color" || display == "CGA Monochrome") return &drawers.cga;
  if (display == "EGA Color" || display == "EGA Monochrome") return &drawers.ega;
  if (display == "VGA Color" || display == "VGA Monochrome") return &drawers.vga;
  return nullptr;
}

void draw_chart(PlotState& ps) {
  const ChartDrawer* drawer = drawer_for(ps.drawers, ps.display);
  // An unknown name gives a null pointer and a known one may have an empty slot; both must be
  // ruled out before the call.
  if (drawer != nullptr && *drawer) (*drawer)(ps);
}

}  // namespace zelplot
