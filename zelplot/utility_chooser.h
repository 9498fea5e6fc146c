#pragma once
// The light-bar chooser of every utilities screen, and the letter table behind its identifiers.
#include <string>

#include "toolkit/context_fwd.h"

namespace zelplot {

// The item a letter picks in the chooser named by menutag, 0 when that chooser does not take it.
// Letters count in either case. "dflag" takes a letter only while the list has that many names.
int utility_letter_item(const std::string& menutag, char letter, int itemcount);

// Writes the menu's lines 1 .. itemcount into the top window and runs the light bar over them, from
// line itemsel (itemdefault when 0), until Enter, Esc, a letter of the identifier's table or a click on
// a line; returns the itemsel it ends on, 0 for Esc. A count of 0 shows no bar and waits for an
// ordinary key, which picks nothing.
int UTILPICK(toolkit::Context& tk, const toolkit::MenuItems& items, const std::string& menutag, int itemsel = 0);

}  // namespace zelplot
