/*
 * Turns the days of a week into fixed-width text rows, a one-line balance and a one-line account
 * of the trend. week_sums adds up the days, and its result feeds both the sums row and the
 * balance, so the two rest on the same days. The rows share the column widths and the figures
 * helper, which keeps them aligned under the heading. The trend line is worked out separately,
 * from the weighed days.
 */
#include "datafiles/week_balance.h"

#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"

namespace datafiles {

namespace {

constexpr size_t kDayCells = 20;
constexpr size_t kFigureCells = 10;

// Text of n characters or more comes back whole, never cut, so an oversized figure pushes the rest
// of its row to the right instead of losing digits.
std::string pad(const std::string& t, size_t n) { return t.size() >= n ? t : t + std::string(n - t.size(), ' '); }
std::string right(const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), ' ') + t; }

std::string figures(double eaten, double burned, const std::string& budget, const std::string& left) {
  return right(core::grouped_whole(eaten), kFigureCells) + right(core::grouped_whole(burned), kFigureCells) +
         right(budget, kFigureCells) + right(left, kFigureCells);
}

// The last weighed day on or before day.
const TrendDay* last_weighed(const std::vector<TrendDay>& trend, int32_t day) {
  const TrendDay* found = nullptr;
  for (const TrendDay& t : trend) {
    // Stopping at the first later day relies on the trend being in ascending order of day.
    if (t.day > day) break;
    found = &t;
  }
  return found;
}

}  // namespace

WeekSums week_sums(const std::vector<WeekDay>& days) {
  WeekSums s;
  for (const WeekDay& d : days) {
    if (!d.logged) continue;
    ++s.logged;
    // Such a day counts as logged but not as counted, which lets week_balance tell a week without
    // logs from one without budgets.
    if (!d.budget) continue;
    ++s.counted;
    s.eaten += d.eaten;
    s.burned += d.burned;
    s.budget += *d.budget;
  }
  return s;
}

std::string week_head() {
  return pad("Day", kDayCells) + right("Eaten", kFigureCells) + right("Burned", kFigureCells) +
         right("Budget", kFigureCells) + right("Left", kFigureCells);
}

std::string week_row(const WeekDay& d) {
  // Ten cells for the weekday and ten for the date fill the twenty: "Wednesday" and a blank, then
  // "12/30/26" and two.
  const std::string day = pad(pad(core::WEEKDAYTEXT(d.day, 2), 10) + core::DATETEXT(d.day, 0), kDayCells);
  if (!d.logged) return day + right("not logged", kFigureCells);
  // figures makes four columns of ten; keeping the first thirty characters drops the empty Left
  // column and its trailing blanks.
  if (!d.budget) return day + figures(d.eaten, d.burned, "no budget", "").substr(0, 3 * kFigureCells);
  return day + figures(d.eaten, d.burned, core::grouped_whole(*d.budget), core::grouped_whole(d.left()));
}

std::string week_sums_row(const WeekSums& s) {
  if (s.counted == 0) return "";
  const std::string head = pad("Sums of " + std::to_string(s.counted) + (s.counted == 1 ? " day" : " days"), kDayCells);
  return head + figures(s.eaten, s.burned, core::grouped_whole(s.budget), core::grouped_whole(s.left()));
}

std::string week_balance(const WeekSums& s) {
  if (s.counted == 0) return s.logged == 0 ? "No day of this week is logged" : "No day of this week has a budget yet";
  // Rounded before the sign is looked at, so a balance of -0.4 reads as on budget and not as "0
  // over".
  const long long left = core::round_even(s.left());
  if (left == 0) return "On budget this week";
  return core::grouped_whole(std::fabs(static_cast<double>(left))) + (left > 0 ? " under" : " over") + " budget this week";
}

std::string week_trend(const std::vector<TrendDay>& trend, int32_t last_day, bool kilograms) {
  // The trend is kept in pounds and divided only for display.
  const double unit = kilograms ? kPoundsPerKilo : 1.0;
  const std::string name = kilograms ? " kg" : " lb";
  const TrendDay* end = last_weighed(trend, last_day);
  if (end == nullptr) return "Trend: no weight by the week's last day";
  const std::string now = "Trend " + core::one_decimal(end->trend / unit) + name;
  // A trend carried over unweighed days has not moved; that is no steady week.
  if (end->day <= last_day - kWeekDays) return now + ", no weight this week";
  // The start is the day before the week's first: for a week ending on the 12th, the trend on the
  // 5th.
  const std::optional<double> start = trend_on(trend, last_day - kWeekDays);
  if (!start) return now + ", no trend before the week to compare";
  const double change = (end->trend - *start) / unit;
  // The rounded text decides whether anything changed, so a move of 0.02 never shows as "up 0.0".
  const std::string amount = core::one_decimal(std::fabs(change));
  if (amount == "0.0") return now + ", unchanged over the week";
  return now + (change < 0 ? ", down " : ", up ") + amount + name + " over the week";
}

}  // namespace datafiles
