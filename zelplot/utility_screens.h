#pragma once
// The screens of utilities choices B and E, written on their own: each is called with the menu
// window open and returns with the screen as it found it.
#include <string>

#include "toolkit/context.h"

namespace zelplot {

// Choice B: copies the user's files to a drive. The menu has just rebuilt userdat.dat and
// zmrdir.dat (build_file_lists, user_file_lists.h).
void backup_screen(toolkit::Context& tk, const std::string& username);
// Choice E: writes username.TDF from the daily records.
void export_screen(toolkit::Context& tk, const std::string& username);

}  // namespace zelplot
