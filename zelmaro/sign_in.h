#pragma once
// Signing in: the first-name entry, its messages and the welcome.
#include <string>

#include "zelmaro/main_state.h"

namespace zelmaro {

// The first-name entry: asks until a usable name is typed; sets `username`.
void ENTERNAME(Main& m);
// Shows a short message window (the blank-entry style) for two seconds.
void name_message(Main& m, const std::string& text);
// The welcome window, then the demonstration user's food-table renames.
void WELCOME(Main& m);
// Sign-in as a whole: name, the user's display settings, welcome.
void SIGNIN(Main& m);

}  // namespace zelmaro
