#include "zelplot/plot_menu.h"

#include <array>
#include <string>

#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_dispatch.h"
#include "zelplot/screens.h"

namespace zelplot {

namespace {

using toolkit::Context;

const std::array<const char*, kPlotLines + 1> kLines = {
    "",
    "W  plot daily Weight           ",
    "C  plot daily net Calories     ",
    "E  plot daily Exercise calories",
    "T  plot daily proTein          ",
    "R  plot daily caRbohydrates    ",
    "F  plot daily Fat grams        ",
    "H  plot daily cHolesterol      ",
    "S  plot daily Sodium           ",
    "P  plot daily Potassium        ",
    "B  plot daily fiBer            ",
    "K  weeKly weight plot          ",
    "X  eXit (or press ESC)         ",
};

// The letter of each line: its first character.
std::string letters_of_lines() {
  std::string letters;
  for (int i = 1; i <= kPlotLines; ++i) letters += kLines[i][0];
  return letters;
}

}  // namespace

void PLOTPICK(PlotState& ps) {
  Context& tk = ps.tk;
  toolkit::LightBar bar = toolkit::light_bar_on_top_window(tk);
  for (int i = 1; i <= tk.itemcount; ++i) toolkit::QPRINT(tk, bar.top + i, bar.left + 6, tk.item[i], bar.attr);
  bar.letters = letters_of_lines();
  bar.itemsel = ps.itemsel;
  const toolkit::Choice picked = toolkit::run_light_bar(tk, bar);
  ps.menukey = static_cast<int16_t>(picked.menukey());
  ps.itemsel = static_cast<int16_t>(picked.itemsel);
}

void plot_menu(PlotState& ps, const std::function<void()>& once_shown) {
  Context& tk = ps.tk;
  toolkit::open_screen(tk, screens::kPlotMenu);
  toolkit::WTITLE(tk, 5, ps.display);
  if (once_shown) {
    toolkit::show_now(tk);
    once_shown();
  }
  ps.itemsel = 0;
  tk.itemcount = kPlotLines;
  tk.itemdefault = 1;
  for (;;) {
    for (int i = 1; i <= kPlotLines; ++i) tk.item[i] = kLines[i];
    PLOTPICK(ps);
    const int taken = ps.menukey != 0 ? ps.menukey : ps.itemsel;
    if (taken < 1 || taken >= kExitLine) break;
    ps.plotno = static_cast<int16_t>(taken);
    draw_chart(ps);
  }
  toolkit::WCLOSE(tk);
  toolkit::hide_cursor_home(tk);
}

}  // namespace zelplot
