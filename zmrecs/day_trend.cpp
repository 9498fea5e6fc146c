/*
 * Turns the weights of the user's days into a trend and puts that trend, its rates and the
 * maintenance estimate into words. A caller gets the list of trend days from records_trend and
 * hands it to the text functions, which look days up by binary search and so need it in rising day
 * order. The list holds pounds, and kilograms appear only as a text is made. Days travel as serial
 * numbers, a negative one standing for a date that cannot be read.
 */
#include "zmrecs/day_trend.h"

#include <algorithm>
#include <utility>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/daily_records.h"
#include "datafiles/maintenance.h"
#include "datafiles/record_table.h"
#include "datafiles/weight_rule.h"

namespace zmrecs {

using namespace datafiles;

namespace {

std::string shown(double pounds, int16_t kgflag) {
  return core::one_decimal(kgflag == 1 ? pounds / datafiles::kPoundsPerKilo : pounds) + (kgflag == 1 ? " kg" : " lb");
}

}  // namespace

std::vector<TrendDay> records_trend(const std::vector<DailyRecord>& records) { return records_weight_trend(records); }

std::vector<TrendDay> records_trend(const EditedRecords& days) {
  std::vector<TrendDay> trend;
  trend.reserve(days.size());
  TrendBuilder build(trend);
  std::string weight;
  // The days are in date order, a date that is no day first.
  for (std::size_t i = 0; i < days.size(); ++i) {
    const int32_t day = days.day(i);
    if (day < 0) continue;
    days.weight_into(i, weight);
    // A field that yields no weight adds no point, so the trend has entries for weighed days
    // alone.
    if (const auto pounds = weight_of_field(weight)) build.add(day, *pounds);
  }
  // Before any record holds a weight, the starting weight is the one weighing.
  if (trend.empty()) {
    std::vector<DayWeight> start;
    add_starting_weight(days.header(), start);
    for (const DayWeight& w : start) build.add(w.day, w.pounds);
  }
  return trend;
}

double header_goal_pounds(const std::string& header) {
  UserData u;
  apply_header_line(header, u);
  const double goal = core::val(u.goalwt);
  // A goal below zero counts as none too, so callers have only 0 to test for.
  return goal > 0 ? goal : 0;
}

std::string trend_text(const std::vector<TrendDay>& trend, const DailyRecord& day, int16_t kgflag) {
  const int32_t n = record_day(day);
  if (n < 0 || day.field[kWeight].empty()) return "";
  // Only a day whose weight the trend took: not a blank one, nor a slip the trend passed over.
  const auto at = std::lower_bound(trend.begin(), trend.end(), n,
                                   [](const TrendDay& t, int32_t d) { return t.day < d; });
  // The search stops at the first day not before n, which may be a later one: with trend days 100
  // and 103, day 101 lands on 103 and must give "".
  if (at == trend.end() || at->day != n) return "";
  return core::one_decimal(kgflag == 1 ? at->trend / datafiles::kPoundsPerKilo : at->trend);
}

std::vector<std::string> range_trend_lines(const std::vector<TrendDay>& trend, int32_t first, int32_t last,
                                           double goal_pounds, int16_t kgflag, int32_t today) {
  // The trend of each day comes from every weight before it; only the range's days are summed up.
  const auto from = std::lower_bound(trend.begin(), trend.end(), first,
                                     [](const TrendDay& t, int32_t d) { return t.day < d; });
  const auto to = std::upper_bound(trend.begin(), trend.end(), last,
                                   [](int32_t d, const TrendDay& t) { return d < t.day; });
  // With trend days 10, 12 and 15, a range of 11 to 15 spans 12 and 15, since `to` is one past the
  // last day taken. An empty range, or one whose first day is after its last, ends here, before
  // `from` is read.
  if (to <= from) return {"Trend: no weighed days in this range"};

  std::vector<std::string> lines;
  std::string line = "Trend: " + shown(from->trend, kgflag) + " on " + core::DATETEXT(from->day, 0);
  if (to - from > 1) line += " to " + shown(std::prev(to)->trend, kgflag) + " on " + core::DATETEXT(std::prev(to)->day, 0);
  lines.push_back(line);

  const bool kg = kgflag == 1;
  // The summary gets the whole trend, so the rate now and the goal date do not change with the
  // range; only weekly_rate below is held to first and last.
  const TrendSummary s = summarize_trend(trend, goal_pounds, kg, today);
  const std::string now = rate_text(s.rate, kg, today);
  const std::string range = rate_text(weekly_rate(trend, first, last, kg), kg, today);
  lines.push_back("Now:   " + now);
  lines.push_back("Range: " + range);
  if (s.rate.has_rate)
    lines.push_back("Daily balance now: " +
                    core::CLEANSTR(core::number_text(core::round_even(s.rate.daily_balance)), 2) + " calories");
  lines.push_back(s.has_goal_date ? "Goal date: " + core::DATETEXT(s.goal_day, 0) : "No goal date: " + s.no_goal_date);
  return lines;
}

std::string summary_line(const std::vector<TrendDay>& trend, int16_t kgflag, int32_t today) {
  return trend_and_rate(trend, kgflag == 1, today);
}

int32_t clock_day(platform::Clock& clock) {
  // Two-digit years, as the records' dates are read.
  const platform::Date d = clock.today();
  return core::DATESERIAL(core::PADNUM(d.month, 2) + "/" + core::PADNUM(d.day, 2) + "/" + core::PADNUM(d.year % 100, 2));
}

int32_t handed_day(const std::string& today, platform::Clock& clock) {
  // A handed date that gives a negative number falls back to the clock, so a bad hand-over does
  // not stop the program from having a day.
  const int32_t day = core::DATESERIAL(today);
  return day >= 0 ? day : clock_day(clock);
}

std::string day_maintenance_line(const EditedRecords& days, const std::vector<TrendDay>& trend, int32_t day,
                                 size_t width) {
  UserData person;
  apply_header_line(days.header(), person);
  // Only the days of the estimate's window are copied out for the energy sums, while the trend
  // goes in whole.
  const std::vector<DailyRecord> window = days.records_between(maintenance_first_day(day), maintenance_last_day(day));
  return maintenance_line(estimate_maintenance(records_energy(window), trend, day, person), width);
}

}  // namespace zmrecs
