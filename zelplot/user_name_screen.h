#pragma once
// Choice M: rename the current user, choose another one, or add one.
#include <string>

#include "toolkit/context_fwd.h"
#include "zelplot/utility_state.h"

namespace zelplot {

void modify_user_name_screen(UtilityState& us);

// The names list of zmrdir.dat (at most 18 shown); the chosen line as stored, "" on Esc.
std::string names_list(toolkit::Context& tk, int namecount);

// A short message in the blank-entry message's window, shown for 2 seconds.
void entry_message(toolkit::Context& tk, const std::string& text);

}  // namespace zelplot
