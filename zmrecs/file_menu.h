#pragma once
// Choice F of the main menu: change the calorie counter date; delete, copy, print and sum days.
#include <string>

#include "zmrecs/recs_state.h"

namespace zmrecs {

// The menu loop; X or Esc returns.
void FILEMENU(Recs& r);

// The choices, each on r.days (D and O write what they change).
void change_date(Recs& r);
void delete_days(Recs& r);
void copy_days(Recs& r);
// A range of dates chosen from and to, mm/dd/yy, put in order; false when cancelled. four_weeks
// offers the 28 days ending on the newest day in place of every day.
bool choose_range(Recs& r, const std::string& what, std::string& from, std::string& to, bool four_weeks = false);

}  // namespace zmrecs
