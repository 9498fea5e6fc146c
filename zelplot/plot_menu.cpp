/*
 * Runs the chart chooser as a loop: the light bar or a letter picks a line, plot_menu stores its
 * number in ps.plotno for draw_chart, and the next round starts the bar from the ps.itemsel the
 * last one left. plot_menu opens the window first, because PLOTPICK draws into whichever window is
 * on top.
 */
#include "zelplot/plot_menu.h"

#include <array>
#include <string>

#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_dispatch.h"
#include "zelplot/screens.h"

namespace zelplot {

namespace {

using toolkit::Context;

// Slot 0 is a filler, so index, menu line and chart number are the same. The first character of a
// line is also its key: rewording a line can change the key, and two lines must not start alike.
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

// The chooser's bar with the lines written into the top window.
toolkit::LightBar plot_bar(PlotState& ps, const toolkit::MenuItems& items) {
  Context& tk = ps.tk;
  toolkit::LightBar bar = toolkit::light_bar_on_top_window(tk, items);
  for (int i = 1; i <= bar.count; ++i) toolkit::QPRINT(tk, bar.top + i, bar.left + 6, items.item[i], bar.attr);
  bar.letters = letters_of_lines();
  bar.itemsel = ps.itemsel;
  return bar;
}

}  // namespace

void PLOTPICK(PlotState& ps, const toolkit::MenuItems& items) {
  Context& tk = ps.tk;
  const toolkit::LightBar bar = plot_bar(ps, items);
  const toolkit::Choice picked = toolkit::run_light_bar(tk, bar);
  ps.menukey = static_cast<int16_t>(picked.menukey());
  ps.itemsel = static_cast<int16_t>(picked.itemsel);
}

void plot_menu(PlotState& ps, const std::function<void()>& once_shown) {
  Context& tk = ps.tk;
  toolkit::open_screen(tk, screens::kPlotMenu);
  toolkit::WTITLE(tk, 5, ps.display);
  ps.itemsel = 0;
  toolkit::MenuItems items;
  for (int i = 1; i <= kPlotLines; ++i) items.add(kLines[i]);
  items.itemdefault = 1;
  if (once_shown) {
    // The menu as the chooser first shows it, the bar on its first line, so the chooser's own
    // drawing after once_shown changes no cell.
    const toolkit::LightBar bar = plot_bar(ps, items);
    toolkit::QATTR(tk, bar.top + 1, bar.left + 1, 1, bar.width - 2, toolkit::ATTR(0, 7));
    if (bar.hide_cursor) toolkit::hide_cursor_home(tk);
    // The screen must be shown before once_shown runs, as the callback counts on a visible menu.
    toolkit::show_now(tk);
    once_shown();
  }
  for (;;) {
    PLOTPICK(ps, items);
    // menukey is 0 when Enter took the line, so the bar's line counts then. After Esc both are 0
    // and the loop ends; draw_chart gets only 1 to 11.
    const int taken = ps.menukey != 0 ? ps.menukey : ps.itemsel;
    if (taken < 1 || taken >= kExitLine) break;
    ps.plotno = static_cast<int16_t>(taken);
    draw_chart(ps);
  }
  toolkit::WCLOSE(tk);
  toolkit::hide_cursor_home(tk);
}

}  // namespace zelplot
