#pragma once
// The personal data and goals menu of main-menu choice Y: load, nine choices, save on every way out.
#include <cstdint>

#include "toolkit/context_fwd.h"
#include "zelmaro/main_state.h"

namespace zelmaro {

// The personal data and goals menu of main-menu choice Y; saves the data file on the way out.
void PERSONALDATA(Main& m);

// The chooser of this menu on the top window: menukey is the line of a letter key under the
// menutag "eflag" (0 after Enter or Esc), tk.itemsel the highlighted line (Esc wraps it to the last).
void PICKMENU(toolkit::Context& tk, int16_t& menukey);

}  // namespace zelmaro
