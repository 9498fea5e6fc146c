#pragma once
// The weight trend: a smoothed weight that day-to-day swings of water weight cannot hide, the weekly
// rate it moves at, the calorie balance that rate implies, and the day it reaches the goal.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace datafiles {

// The data files hold pounds; kilograms exist only on the screens, at this many pounds each.
constexpr double kPoundsPerKilo = 2.2;

// One day's weight as the data file holds it: a serial day number and pounds.
struct DayWeight {
  int32_t day = 0;
  double pounds = 0;
};

// A weighed day with the trend as it stands after that day's weight, in pounds.
struct TrendDay {
  int32_t day = 0;
  double pounds = 0;
  double trend = 0;
};

// The trend of every weighed day, in date order (the input may be in any order; a day given twice
// keeps its first weight; a weight that is empty or impossible by the weight rule is passed over).
// Each weight moves the trend by 1 - 0.9^d of the way, d the days since the weight before, so a
// skipped day counts as the time it spans.
std::vector<TrendDay> weight_trend(std::vector<DayWeight> weights);

// The trend on a given day: the trend after the last weight on or before it, none before the first.
std::optional<double> trend_on(const std::vector<TrendDay>& trend, int32_t day);

struct TrendSummary {
  bool has_trend = false;
  double trend = 0;          // latest trend, in the unit in use
  bool has_rate = false;     // false below 7 weighed days
  double weekly_rate = 0;    // change a week in the unit in use (negative: losing)
  double daily_balance = 0;  // calories a day that the rate implies (negative: a deficit)
  bool has_goal_date = false;
  int32_t goal_day = 0;      // serial day on which the trend reaches the goal at the current rate
  std::string no_goal_date;  // why there is none, when there is none
};

// Figures from the trend over the last 28 weighed days (fewer when fewer, none below 7).
// goal_pounds 0 or less means no goal; kilograms shows the figures in kilograms (2.2 lb each).
TrendSummary summarize_trend(const std::vector<TrendDay>& trend, double goal_pounds, bool kilograms);

// The one-line summary the charts show: "Trend 171.4 lbs, losing 1.2 lbs a week, goal on 03/14/27".
std::string trend_line(const TrendSummary& summary, bool kilograms);

}  // namespace datafiles
