#pragma once
// The light-bar chooser every utilities screen uses: arrows, Enter, Esc, and the letters that the
// chooser's identifier (menutag "aflag" ... "jflag") accepts.
#include <string>

#include "toolkit/context.h"

namespace zelplot {

// The item a letter picks under identifier menutag among itemcount items, 0 when none.
int utility_letter_item(const std::string& menutag, char letter, int itemcount);

// Works on the top window with item, itemcount, itemdefault and menutag of tk; itemsel is the
// chosen item, 0 after Esc.
void UTILPICK(toolkit::Context& tk);

}  // namespace zelplot
