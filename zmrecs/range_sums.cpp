/*
 * Adds up the daily values of a date range and shows them on one screen with averages, weight
 * change, trend and maintenance. Both forms of sum_days end in the one that takes Day values,
 * which fills a RangeSums without touching the screen. SUMSCREEN fetches the records of the range,
 * formats that result row by row and waits for a key. Trend and maintenance are worked out from
 * the user's whole set of days, not from RangeSums.
 */
#include "zmrecs/range_sums.h"

#include <algorithm>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "datafiles/maintenance.h"
#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/day_trend.h"
#include "zmrecs/day_values.h"
#include "zmrecs/screens.h"

namespace zmrecs {

using namespace toolkit;
using namespace core;
using namespace datafiles;

// Each value doubles as the index into total and held, so the rows can be reordered here without
// touching the sums. SUMSCREEN cuts labels to 19 characters.
const std::array<SumLine, 9> kSumLines = {{
    {kCalories, "Calories eaten"},
    {kExercise, "Calories burned"},
    {kProtein, "Protein (g)"},
    {kCarbohydrate, "Carbohydrate (g)"},
    {kFat, "Fat (g)"},
    {kCholesterol, "Cholesterol (mg)"},
    {kSodium, "Sodium (mg)"},
    {kPotassium, "Potassium (mg)"},
    {kFibre, "Fibre (g)"},
}};

// Expects the days in date order, since the first and last weighed days are simply the first and
// last met. An empty range gives zeros and empty strings.
RangeSums sum_days(const std::vector<Day>& days) {
  RangeSums s;
  s.days = static_cast<int>(days.size());
  for (const Day& d : days) {
    for (std::size_t v = 0; v < kDayValues; ++v) {
      // A day that logged nothing of a value (empty or 0) does not hold it, so it cannot halve the average.
      const double n = d.values[v].value_or(0);
      // With calories of 2000, empty and 1800, total is 3800 and held is 2, so the average shown
      // is 1900.0 and not 1266.7.
      s.total[v] += n;
      if (n != 0) ++s.held[v];
    }
    if (!d.weight) continue;
    // The weights and dates as stored, the way the screen shows them.
    if (s.weighed++ == 0) s.first_weight = d.stored(kWeight), s.first_date = screen_date(d.stored(kDate));
    s.last_weight = d.stored(kWeight);
    s.last_date = screen_date(d.stored(kDate));
  }
  return s;
}

RangeSums sum_days(const std::vector<DailyRecord>& records) {
  std::vector<Day> days;
  days.reserve(records.size());
  for (const DailyRecord& r : records) days.push_back(day_of_record(r));
  return sum_days(days);
}

namespace {

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void SUMSCREEN(Recs& r, const std::string& from, const std::string& to) {
  Context& tk = r.tk;
  const RangeSums s = sum_days(r.days.records_between(DATESERIAL(from), DATESERIAL(to)));
  open_screen(tk, screens::kRangeSums);
  WTITLE(tk, 2, "[ SUM OF DAILY VALUES: " + r.handoff.username + " ]");
  WCENTER(tk, 1, "From " + from + " to " + to);
  WCENTER(tk, 2, "Days counted: " + std::to_string(s.days));
  // The widths 19, 11, 15 and 7 are repeated for the rows below and must change together with
  // them.
  WPRINT(tk, 4, 3, std::string(19, ' ') + right("Total", 11) + right("Daily average", 15) + right("Days", 7));
  int row = 5;
  for (const auto& line : kSumLines) {
    // Exercise is stored negative and shown, as everywhere in these programs, as calories burned.
    const double total = line.value == kExercise ? -s.total[line.value] : s.total[line.value];
    const int held = s.held[line.value];
    // A value no day holds gets a blank average, which also avoids dividing by zero.
    const std::string average = held > 0 ? one_decimal(total / held) : "";
    WPRINT(tk, row++, 3, (std::string(line.label) + std::string(19, ' ')).substr(0, 19) +
                             right(one_decimal(total), 11) + right(average, 15) + right(std::to_string(held), 7));
  }
  const char* unit = r.kgflag == 1 ? " kg" : " lb";
  if (s.weighed >= 2) {
    // Subtracts the weights as shown, after unit conversion, so the change agrees with the two
    // figures printed on the next row.
    const double change = val(shown_weight(s.last_weight, r.kgflag)) - val(shown_weight(s.first_weight, r.kgflag));
    WPRINT(tk, 14, 3, "Weight change: " + one_decimal(change) + unit);
    WPRINT(tk, 15, 3, "  " + shown_weight(s.first_weight, r.kgflag) + unit + " on " + s.first_date + " to " +
                          shown_weight(s.last_weight, r.kgflag) + unit + " on " + s.last_date);
  } else {
    WPRINT(tk, 14, 3, "Weight change: fewer than two weighed days");
  }
  // Rows 16 .. 20 hold the trend, row 21 the measured maintenance.
  int trend_row = 16;
  // Takes all the recorded days, so the trend inside the range can build on days before it; the
  // dates passed below pick the part to print.
  const std::vector<TrendDay> trend = records_trend(r.days);
  for (const std::string& line : range_trend_lines(trend, DATESERIAL(from), DATESERIAL(to),
                                                   header_goal_pounds(r.days.header()), r.kgflag,
                                                   handed_day(r.handoff.today, tk.clock)))
    WPRINT(tk, trend_row++, 3, line);
  // The maintenance as the range's end leaves it, as of today at the latest (today itself not counted).
  const int32_t today = handed_day(r.handoff.today, tk.clock);
  // A range ending 03/10/95 seen on 03/14/95 gives 03/11/95, while one ending on or after 03/14/95
  // gives 03/14/95.
  WPRINT(tk, 21, 3, day_maintenance_line(r.days, trend, std::min(DATESERIAL(to) + 1, today), 60));
  WTITLE(tk, 5, "[ press any key to continue ]");
  hide_cursor_home(tk);
  wait_ordinary_key(tk);
  WCLOSE(tk);
}

}  // namespace zmrecs
