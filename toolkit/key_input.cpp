#include "toolkit/key_input.h"

#include <algorithm>

#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

namespace {

constexpr int kRefRow = 10;
constexpr int kRefCol = 40;
constexpr double kButtonPause = 0.22;
constexpr float kDefaultMouseDelay = 0.11f;
constexpr double kPollSeconds = 0.25;

// Every wait shows what the person should see: the graphics picture while a mode is set.
void show(Context& tk) {
  if (tk.graphics.active()) tk.backend.present_graphics(tk.graphics.framebuffer());
  else tk.backend.present(tk.screen);
}

}  // namespace

void MOUSECHECK(Context& tk) { tk.mouseon = tk.backend.mouse_present() ? -1 : 0; }

void MOUSEPOS(Context& tk, int row, int col) { tk.backend.mouse_pos(row, col); }

void MOUSESTATUS(Context& tk, int& buttons, int& row, int& col) {
  platform::MouseState s = tk.backend.mouse_status();
  buttons = s.buttons;
  row = s.row;
  col = s.col;
}

void GETKEY(Context& tk, std::string& keychar, std::string& extchar) {
  if (tk.mousedelay == 0) tk.mousedelay = kDefaultMouseDelay;
  char kc = 0, ec = 0;
  bool event = false;
  if (tk.mouseon) MOUSEPOS(tk, kRefRow, kRefCol);
  show(tk);
  for (;;) {
    if (tk.mouseon) {
      int buttons = 0, row = 0, col = 0;
      MOUSESTATUS(tk, buttons, row, col);
      if (buttons == 1) kc = 13, event = true;
      if (buttons == 2) kc = 27, event = true;
      if (row - kRefRow > 1) ec = 80, event = true;
      else if (kRefRow - row > 1) ec = 72, event = true;
    }
    if (event || tk.backend.key_waiting()) break;
    tk.backend.wait_input(kPollSeconds);
  }
  if (!event) {
    platform::Key k = tk.backend.read_key();
    kc = static_cast<char>(k.keychar);
    ec = static_cast<char>(k.extchar);
  }
  if (tk.mouseon) tk.clock.sleep(tk.mousedelay);
  if (event && (kc == ' ' || kc == 13 || kc == 27)) {
    tk.clock.sleep(kButtonPause);
    int buttons = 0, row = 0, col = 0;
    MOUSESTATUS(tk, buttons, row, col);  // swallow the same press
  }
  keychar.assign(1, kc);
  extchar.assign(1, ec);
}

void wait_ordinary_key(Context& tk) {
  std::string k, e;
  do GETKEY(tk, k, e);
  while (k[0] == 0);
}

void wait_any_key(Context& tk) {
  std::string k, e;
  do GETKEY(tk, k, e);
  while (k[0] == 0 && e[0] == 0);
}

platform::Key read_keyboard(Context& tk) {
  show(tk);
  return tk.backend.read_key();
}

void PAUSE(Context& tk, double seconds) {
  show(tk);
  tk.clock.sleep(seconds);
}

void BEEP(Context& tk) { tk.backend.beep(); }

void PICKBAR(Context& tk) {
  const WindowStack& w = tk.win;
  const int n = w.level;
  // The item table has 23 slots; a larger count would read past it.
  const int count = std::min<int>(tk.itemcount, static_cast<int>(tk.item.size()) - 1);
  for (int i = 1; i <= count; ++i) WCENTER(tk, i, tk.item[i]);
  if (tk.itemsel == 0) tk.itemsel = tk.itemdefault != 0 ? tk.itemdefault : 1;
  const int bar_col = w.col[n] + 1, bar_width = w.width[n] - 2;
  for (;;) {
    const int bar_row = w.row[n] + tk.itemsel;
    QATTR(tk, bar_row, bar_col, 1, bar_width, ATTR(0, 7));
    platform::Key k = read_keyboard(tk);
    // A two-byte key counts by its second byte, so capital H, P ... move the bar as the arrows do.
    const char c = static_cast<char>(k.keychar != 0 ? k.keychar : k.extchar);
    QATTR(tk, bar_row, bar_col, 1, bar_width, w.attr[n]);
    switch (c) {
      case 'H': case 'K': case '-': case '8': case '4': --tk.itemsel; break;
      case 'P': case 'M': case '+': case '2': case '6': ++tk.itemsel; break;
      case 'O': case 'Q': tk.itemsel = static_cast<int16_t>(count); break;
      case 'G': case 'I': tk.itemsel = 1; break;
      case 13: return;
      case 27: tk.itemsel = 0; return;
      default: break;
    }
    if (tk.itemsel > count) tk.itemsel = 1;
    if (tk.itemsel < 1) tk.itemsel = static_cast<int16_t>(count);
  }
}

}  // namespace toolkit
