#pragma once
// The week ending on a day: each day's eaten, burned, budget and what was left, the week's sums and
// its balance against the budgets of the days logged, and how far the trend moved.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/weight_trend.h"

namespace datafiles {

constexpr int kWeekDays = 7;

struct WeekDay {
  int32_t day = 0;
  bool logged = false;  // food was counted that day
  double eaten = 0;
  double burned = 0;  // positive
  std::optional<double> budget;  // none while there is no estimate to rest it on
  double left() const { return budget.value_or(0) - eaten + burned; }
};

// The days in the balance: logged and with a budget.
struct WeekSums {
  int logged = 0;
  int counted = 0;
  double eaten = 0;
  double burned = 0;
  double budget = 0;
  double left() const { return budget - eaten + burned; }
};

WeekSums week_sums(const std::vector<WeekDay>& days);

// The head of the columns the rows below fill.
std::string week_head();
// "Wednesday 12/30/26      1,972      295    1,590      -87", "... not logged".
std::string week_row(const WeekDay& d);
// "Week, 6 of 7 days logged  11,804  1,770  9,540  -494", with the days left out said.
std::string week_sums_row(const WeekSums& s);
// "1,240 under budget this week", "310 over budget this week", "On budget this week".
std::string week_balance(const WeekSums& s);
// "Trend 170.8 lb, down 0.4 lb over the week": the trend on the week's last day against the day
// before its first.
std::string week_trend(const std::vector<TrendDay>& trend, int32_t last_day, bool kilograms);

}  // namespace datafiles
