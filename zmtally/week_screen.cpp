/*
 * Builds a week of eaten, burned and budgeted calories and shows it in a window that pages by
 * whole weeks. Each pass of the key loop rebuilds the days from the tally's diary and record
 * table, then derives the sums and balance from them. The weight trend is worked out once, before
 * the window opens, and each pass reads it for the week's last day.
 */
#include "zmtally/week_screen.h"

#include <algorithm>

#include "core/date_library.h"
#include "datafiles/calorie_diary.h"
#include "datafiles/daily_records.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmtally/screens.h"

namespace zmtally {

using namespace toolkit;

namespace {

constexpr size_t kRowCells = 64;

// The loop redraws over the same window without clearing it, so trailing blanks wipe what a longer
// earlier text left behind. Text of 64 characters or more passes through uncut.
std::string pad(const std::string& t) { return t.size() >= kRowCells ? t : t + std::string(kRowCells - t.size(), ' '); }

}  // namespace

std::vector<datafiles::WeekDay> week_days(const Tally& t, int32_t last_day, double weekly_goal) {
  // Both ends count: with last_day 107, the seven days run from 101 to 107.
  const int32_t first = last_day - datafiles::kWeekDays + 1;
  const std::vector<datafiles::DayEnergy> energy = datafiles::records_energy(t.table, first, last_day);
  std::vector<datafiles::WeekDay> days;
  for (int32_t day = first; day <= last_day; ++day) {
    datafiles::WeekDay w;
    w.day = day;
    const std::string ymd = datafiles::file_date(core::DATETEXT(day, 0));
    // The diary wins outright: once a day has entries there, its record is not consulted, so the
    // two are never added together.
    if (datafiles::day_has_entries(t.diary, ymd)) {
      const datafiles::DaySums s = datafiles::day_sums(t.diary, ymd);
      w.eaten = s.food[datafiles::kCalories];
      w.burned = s.exercise;
      w.logged = !datafiles::day_entries(t.diary, ymd).empty();
    } else if (const auto e = std::find_if(energy.begin(), energy.end(),
                                           [day](const datafiles::DayEnergy& d) { return d.day == day; });
               e != energy.end()) {
      w.eaten = e->eaten;
      w.burned = e->burned;
      // A record counts as logged only with calories eaten; a day with exercise alone keeps its
      // burned figure but gets no budget.
      w.logged = e->eaten > 0;
    }
    if (w.logged) {
      const datafiles::Budget b = counted_budget(t, day, weekly_goal);
      if (b.has_budget) w.budget = b.calories;
    }
    days.push_back(w);
  }
  return days;
}

void WEEKSCREEN(Tally& t, const std::string& ymd, const std::string& weight, double weekly_goal) {
  Context& tk = t.c.tk;
  std::string mdy = ymd;
  if (!core::turn_date_form(mdy, "mdy")) return;
  int32_t last = core::DATESERIAL(mdy);
  // Both early returns come before open_screen, so no window is left to close.
  if (last < 0) return;
  // The weight on screen counts for its day, as the day's trend line counts it.
  const std::vector<datafiles::TrendDay> trend = datafiles::weight_trend(weights_shown(t, ymd, weight));
  open_screen(tk, screens::kWeek);
  for (;;) {
    const std::vector<datafiles::WeekDay> days = week_days(t, last, weekly_goal);
    const datafiles::WeekSums sums = datafiles::week_sums(days);
    WPRINT(tk, 1, 3, pad("Week from " + core::WEEKDAYTEXT(days.front().day, 2) + " " + core::DATETEXT(days.front().day, 0) +
                         " to " + core::WEEKDAYTEXT(last, 2) + " " + core::DATETEXT(last, 0)));
    WPRINT(tk, 3, 3, pad(datafiles::week_head()));
    for (size_t i = 0; i < days.size(); ++i) WPRINT(tk, 4 + static_cast<int>(i), 3, pad(datafiles::week_row(days[i])));
    WPRINT(tk, 12, 3, pad(datafiles::week_sums_row(sums)));
    WPRINT(tk, 14, 3, pad(datafiles::week_balance(sums)));
    WPRINT(tk, 15, 3, pad(datafiles::week_trend(trend, last, t.c.kgflag == 1)));
    hide_cursor_home(tk);
    std::string k, e;
    GETKEY(tk, k, e);
    // An empty key becomes 0, which matches no command and ends in the beep.
    const char c = k.empty() ? 0 : k[0];
    if (c == keys::kEsc || c == keys::kEnter) break;
    if (c == '+') last += datafiles::kWeekDays;
    else if (c == '-') last -= datafiles::kWeekDays;
    else BEEP(tk);
  }
  WCLOSE(tk);
}

}  // namespace zmtally
