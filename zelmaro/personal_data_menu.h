#pragma once
// The personal data and goals menu of main-menu choice Y: load, nine choices, save on every way out.
#include <string>

#include "toolkit/choice.h"
#include "toolkit/context_fwd.h"
#include "zelmaro/main_state.h"

namespace zelmaro {

// The personal data and goals menu of main-menu choice Y; saves the data file on the way out.
void PERSONALDATA(Main& m);

// The start date in screen form (mm/dd/yy) for the screens that edit it; an empty one becomes today.
void start_date_for_screen(Main& m);

// The chooser of this menu: writes the lines into the top window and runs the bar from line itemsel;
// the choice's menukey() is the line of a letter key under the menutag "eflag" (0 after Enter or Esc),
// its itemsel the highlighted line (Esc wraps it to the last).
toolkit::Choice PICKMENU(toolkit::Context& tk, const toolkit::MenuItems& items, int itemsel,
                         const std::string& menutag);

}  // namespace zelmaro
