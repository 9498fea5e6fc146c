#pragma once
// Choice R of the main menu: the list of the user's days, newest first, to add, edit and delete.
#include "zmrecs/recs_state.h"

namespace zmrecs {

constexpr int kListRows = 15;  // days shown at once

// Reads the user's days into r.days and lists them; X or Esc saves the file when a day changed and
// returns.
void DAYLIST(Recs& r);
// One list line: date, weight, its trend, calories eaten, calories burned and net calories in their columns.
std::string list_line(const datafiles::DailyRecord& day, int16_t kgflag, const std::string& trend);

}  // namespace zmrecs
