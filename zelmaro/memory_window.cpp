#include "zelmaro/memory_window.h"

#include "core/number_text.h"
#include "platform/memory.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

void show_memory_window(Context& tk) {
  WOPEN(tk, 20, 10, 5, 40, ATTR(tk.fcolor[1], tk.bcolor[3]), 1, 1, 1);
  WTITLE(tk, 2, "[ Memory Available ]");
  WCENTER(tk, 2, print_form(static_cast<double>(platform::available_memory_bytes())));
  WTITLE(tk, 5, "[ press any key to continue.. ]");
  hide_cursor_home(tk);
  std::string k, e;
  GETKEY(tk, k, e);
  WCLOSE(tk);
}

}  // namespace zelmaro
