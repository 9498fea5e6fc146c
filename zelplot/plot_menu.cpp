#include "zelplot/plot_menu.h"

#include <array>
#include <cctype>
#include <string>

#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_dispatch.h"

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

constexpr char kUp = 72, kDown = 80, kHome = 71, kPgUp = 73, kEnd = 79, kPgDn = 81;

// The line a letter chooses, 0 for any other key.
int line_of_letter(char c) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int i = 1; i <= kPlotLines; ++i)
    if (kLines[i][0] == upper) return i;
  return 0;
}

}  // namespace

void PLOTPICK(PlotState& ps) {
  Context& tk = ps.tk;
  const toolkit::WindowStack& w = tk.win;
  const int n = w.level;
  ps.menukey = 0;
  for (int i = 1; i <= tk.itemcount; ++i) toolkit::QPRINT(tk, w.row[n] + i, w.col[n] + 6, tk.item[i], w.attr[n]);
  if (tk.itemsel == 0) tk.itemsel = tk.itemdefault != 0 ? tk.itemdefault : 1;
  for (;;) {
    const int bar_row = w.row[n] + tk.itemsel;
    toolkit::QATTR(tk, bar_row, w.col[n] + 1, 1, w.width[n] - 2, toolkit::ATTR(0, 7));
    std::string keychar, extchar;
    do {
      toolkit::GETKEY(tk, keychar, extchar);
    } while (keychar[0] == '\0' && extchar[0] == '\0');
    toolkit::QATTR(tk, bar_row, w.col[n] + 1, 1, w.width[n] - 2, w.attr[n]);
    switch (extchar[0]) {
      case kUp: --tk.itemsel; break;
      case kDown: ++tk.itemsel; break;
      case kEnd: case kPgDn: tk.itemsel = tk.itemcount; break;
      case kHome: case kPgUp: tk.itemsel = 1; break;
      default: break;
    }
    const char c = keychar[0];
    if (c == 13) return;
    if (c == 27) {
      tk.itemsel = 0;
      return;
    }
    if (const int line = line_of_letter(c); line != 0) {
      tk.itemsel = static_cast<int16_t>(line);
      ps.menukey = static_cast<int16_t>(line);
      return;
    }
    if (tk.itemsel > tk.itemcount) tk.itemsel = 1;
    if (tk.itemsel < 1) tk.itemsel = tk.itemcount;
  }
}

void plot_menu(PlotState& ps) {
  Context& tk = ps.tk;
  toolkit::WOPEN(tk, 5, 25, 14, 40, toolkit::ATTR(tk.fcolor[5], tk.bcolor[3]), 2, 2, 0);
  toolkit::WTITLE(tk, 2, "[ SELECT GRAPHICS PLOT ]");
  toolkit::WTITLE(tk, 5, ps.display);
  const int16_t remembered = tk.itemsel;
  tk.itemsel = 0;
  tk.itemcount = kPlotLines;
  tk.itemdefault = 1;
  for (;;) {
    for (int i = 1; i <= kPlotLines; ++i) tk.item[i] = kLines[i];
    PLOTPICK(ps);
    const int taken = ps.menukey != 0 ? ps.menukey : tk.itemsel;
    if (taken < 1 || taken >= kExitLine) break;
    ps.plotno = static_cast<int16_t>(taken);
    draw_chart(ps);
  }
  toolkit::WCLOSE(tk);
  tk.itemsel = remembered;
  toolkit::hide_cursor_home(tk);
}

}  // namespace zelplot
