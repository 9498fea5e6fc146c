/*
 * Shows the available memory in bytes in a small window, waits in GETKEY, discards the key it gets
 * and closes the window again.
 */
#include "zelmaro/memory_window.h"

#include "core/number_text.h"
#include "platform/memory.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

void show_memory_window(Context& tk) {
  open_screen(tk, screens::kMemory);
  WCENTER(tk, 2, print_form(static_cast<double>(platform::available_memory_bytes())));
  hide_cursor_home(tk);
  std::string k, e;
  GETKEY(tk, k, e);
  WCLOSE(tk);
}

}  // namespace zelmaro
