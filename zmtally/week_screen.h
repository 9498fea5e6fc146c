#pragma once
// The week on the counter: the seven days ending on a day, each as the counter counts it.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/week_balance.h"
#include "zmtally/tally.h"

namespace zmtally {

// The seven days ending on last_day, oldest first: a day with diary entries has their sums, one
// without has its record's; each logged day has the budget the counter shows for it.
std::vector<datafiles::WeekDay> week_days(const Tally& t, int32_t last_day, double weekly_goal);

// V: the week ending on the day shown (yy/mm/dd, its weight on screen in pounds); + and - step a
// week, Esc goes back.
void WEEKSCREEN(Tally& t, const std::string& ymd, const std::string& weight, double weekly_goal);

}  // namespace zmtally
