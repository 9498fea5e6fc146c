// A small program for the real-terminal tests: a backdrop, two framed windows with shadows and a light bar.
// With the argument "keys" it instead shows the code of every key read, until q.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/clock.h"
#include "platform/terminal_backend.h"
#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace {

using namespace toolkit;

// The whole of row 25 is blanked before the text goes in, so "Choice: none" leaves nothing of the
// longer "Press a key to open the windows" behind it.
void status(Context& tk, const std::string& text) {
  QFILL(tk, 25, 1, 1, 80, ' ', ATTR(0, 7));
  QPRINT(tk, 25, 2, text, ATTR(0, 7));
}

void wait_key(Context& tk) {
  std::string keychar, extchar;
  GETKEY(tk, keychar, extchar);
}

// Covers all 25 rows, the status row too, so it has to be drawn before status() and before any
// window.
void backdrop(Context& tk) {
  QFILL(tk, 1, 1, 25, 80, 176, ATTR(7, 1));
  QPRINTC(tk, 1, 1, 80, " ZELMARO window demo ", ATTR(15, 4));
}

int windows(Context& tk) {
  backdrop(tk);
  status(tk, "Press a key to open the windows");
  wait_key(tk);

  WOPEN(tk, 3, 6, 12, 44, ATTR(15, 1), 2, 2, 1);
  WTITLE(tk, 2, "[ First window ]");
  WCENTER(tk, 9, "The second one pops up over me");
  WOPEN(tk, 8, 34, 8, 30, ATTR(0, 3), 1, 1, 1);
  WTITLE(tk, 2, "[ Pick one ]");
  const MenuItems items{"Apples", "Bread", "Cheese", "Dates"};
  int itemsel = 0;
  status(tk, "Choice: none");
  for (;;) {
    hide_cursor_home(tk);
    itemsel = PICKBAR(tk, items, itemsel).itemsel;
    // 0 ends the loop before items.item is read; any other choice is shown and handed back to
    // PICKBAR as itemsel on the next turn.
    if (itemsel == 0) break;
    status(tk, "Choice: " + std::to_string(itemsel) + " " + items.item[itemsel]);
  }

  WCLOSE(tk);
  status(tk, "Press a key to close the first window");
  wait_key(tk);
  WCLOSE(tk);
  status(tk, "Press a key to end");
  wait_key(tk);
  return 0;
}

int keys(Context& tk) {
  backdrop(tk);
  status(tk, "Type keys, q ends");
  for (int n = 1;; ++n) {
    std::string keychar, extchar;
    GETKEY(tk, keychar, extchar);
    // Both codes are printed as 0 to 255, without a sign. Index 0 of an empty string is its
    // closing NUL, so an empty part shows as 0 rather than reading out of bounds.
    unsigned k = static_cast<unsigned char>(keychar[0]), e = static_cast<unsigned char>(extchar[0]);
    if (k == 'q') return 0;
    status(tk, "Key " + std::to_string(n) + ": " + std::to_string(k) + " " + std::to_string(e));
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    platform::TerminalBackend backend;
    platform::SystemClock clock;
    Context tk(backend, clock);
    load_color_set(tk);
    tk.screen.border = 1;
    MOUSECHECK(tk);
    hide_cursor_home(tk);
    bool key_mode = argc > 1 && std::string(argv[1]) == "keys";
    int rc = key_mode ? keys(tk) : windows(tk);
    backend.shutdown();
    return rc;
  } catch (const std::exception& e) {
    // backend lives inside the try, so it has been destroyed by the time this message goes to
    // stderr.
    std::fprintf(stderr, "window_demo: %s\n", e.what());
    return 1;
  }
}
