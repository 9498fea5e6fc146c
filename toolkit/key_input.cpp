/*
 * Merges keyboard and mouse into one stream of key codes, showing the screen before it waits.
 * GETKEY does the merging, and the waiting helpers loop on it until a code of the wanted kind
 * comes; read_keyboard goes past the mouse. Notices about copies that were not kept come up before
 * a read and themselves wait through GETKEY. The context holds the shared mouse switch and delay,
 * which the light bar's own read loop uses too.
 */
#include "toolkit/key_input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/light_bar.h"
#include "toolkit/menu_items.h"
#include "platform/files.h"
#include "platform/signals.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

namespace {

// GETKEY puts the pointer here and reads its distance as an arrow key: row 12 or below is Down,
// row 8 or above is Up, and rows 9 to 11 count as no movement.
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

void tell_unkept_copies(Context& tk) {
  // Leaves before the names are taken, so that they are still there for the next text screen.
  if (tk.graphics.active()) return;
  // The names have to leave the list here, because wait_any_key below comes back to this function
  // through GETKEY and must find nothing to tell.
  const std::vector<std::string> names = platform::take_unkept_copies();
  if (names.empty()) return;
  std::vector<std::string> lines;
  for (const std::string& n : names) lines.push_back(n + " could not be kept: another user's file has its name.");
  lines.push_back("Everything else is saved as usual.");
  int width = 30;
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()) + 6);
  const int height = static_cast<int>(lines.size()) + 4;
  // Centres the window in 80 columns counted from 1: a width of 66 starts at column 8 and ends at
  // 73.
  WOPEN(tk, 9, (80 - width) / 2 + 1, height, width, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
  for (size_t i = 0; i < lines.size(); ++i) WCENTER(tk, static_cast<int>(i) + 2, lines[i]);
  WTITLE(tk, 5, "[ press any key... ]");
  wait_any_key(tk);
  WCLOSE(tk);
}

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
  tell_unkept_copies(tk);
  char kc = 0, ec = 0;
  bool event = false;
  // Done once and not at each poll, so that slow movement adds up until it passes the threshold.
  if (tk.mouseon) MOUSEPOS(tk, kRefRow, kRefCol);
  show(tk);
  for (;;) {
    platform::check_ending_signal();
    if (tk.mouseon) {
      int buttons = 0, row = 0, col = 0;
      MOUSESTATUS(tk, buttons, row, col);
      if (buttons == 1) kc = keys::kEnter, event = true;
      if (buttons == 2) kc = keys::kEsc, event = true;
      if (row - kRefRow > 1) ec = keys::kDown, event = true;
      else if (kRefRow - row > 1) ec = keys::kUp, event = true;
    }
    if (event || tk.backend.key_waiting()) break;
    tk.backend.wait_input(kPollSeconds);
  }
  // When the mouse ended the wait, a key that is also waiting stays queued for the next call.
  if (!event) {
    platform::Key k = tk.backend.read_key();
    kc = static_cast<char>(k.keychar);
    ec = static_cast<char>(k.extchar);
  }
  // Only what the mouse produced is paced: held arrows must not queue up behind the pause.
  if (event) mouse_pause(tk, kc == ' ' || kc == keys::kEnter || kc == keys::kEsc);
  // Both texts come back one character long, with code 0 in the one that does not apply; callers
  // can test the first character without checking for an empty text.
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
  tell_unkept_copies(tk);
  show(tk);
  platform::check_ending_signal();
  return tk.backend.read_key();
}

void mouse_pause(Context& tk, bool button) {
  if (!tk.mouseon) return;
  // Zero means not yet set. It is filled in here as well as in GETKEY because the light bar calls
  // this without going through GETKEY.
  if (tk.mousedelay == 0) tk.mousedelay = kDefaultMouseDelay;
  tk.clock.sleep(tk.mousedelay);
  if (button) {
    tk.clock.sleep(kButtonPause);
    int buttons = 0, row = 0, col = 0;
    MOUSESTATUS(tk, buttons, row, col);  // swallow the same press
  }
}

void PAUSE(Context& tk, double seconds) {
  show(tk);
  platform::check_ending_signal();
  tk.clock.sleep(seconds);
}

void show_now(Context& tk) { show(tk); }

void drop_typed_keys(Context& tk) { tk.backend.drop_typed_keys(); }

void BEEP(Context& tk) { tk.backend.beep(); }

Choice PICKBAR(Context& tk, const MenuItems& items, int itemsel) {
  LightBar bar = light_bar_on_top_window(tk, items);
  // Item i goes to window row i, the row where the bar looks for line i when the list does not
  // scroll.
  for (int i = 1; i <= bar.count; ++i) WCENTER(tk, i, items.item[i]);
  bar.sides_step = true;
  bar.keypad_steps = true;
  bar.by_second_byte = true;
  bar.itemsel = itemsel;
  return run_light_bar(tk, bar);
}

}  // namespace toolkit
