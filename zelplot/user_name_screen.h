#pragma once
// Choice M: rename the current user, choose another one, or add one.
#include <string>
#include <utility>
#include <vector>

#include "toolkit/context.h"
#include "zelplot/utility_state.h"

namespace zelplot {

void modify_user_name_screen(UtilityState& us);

// The names list of zmrdir.dat (at most 18 shown); the chosen line as stored, "" on Esc.
std::string names_list(toolkit::Context& tk, int namecount);

// A short message in the blank-entry message's window, shown for 2 seconds.
void entry_message(toolkit::Context& tk, const std::string& text);

// The renames that make old's files new's: the data file, then every plain file of the backup
// list whose base name is old (any case) and whose extension is not ZMR. Repeats are dropped.
std::vector<std::pair<std::string, std::string>> rename_plan(const std::vector<std::string>& backup_list,
                                                             const std::string& old_name,
                                                             const std::string& new_name);

}  // namespace zelplot
