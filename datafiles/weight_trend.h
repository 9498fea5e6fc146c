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

// The same trend built a weight at a time, for readers that meet the weights in date order and
// keep no list of them.
class TrendBuilder {
 public:
  explicit TrendBuilder(std::vector<TrendDay>& out) : out_(out) {}
  // Weights must come in date order.
  void add(int32_t day, double pounds);

 private:
  std::vector<TrendDay>& out_;
};

// The trend on a given day: the trend after the last weight on or before it, none before the first.
std::optional<double> trend_on(const std::vector<TrendDay>& trend, int32_t day);

// The span a rate "now" rests on: the weighed days among the last 28 calendar days, today included.
constexpr int kRateWindowDays = 28;

// A weekly rate and what it rests on.
struct WeeklyRate {
  bool has_rate = false;     // false with fewer than two weighed days in the span
  double weekly_rate = 0;    // change a week in the unit in use (negative: losing)
  double daily_balance = 0;  // calories a day that the rate implies (negative: a deficit)
  int weighed_days = 0;      // weighed days in the span
  int32_t first = 0;         // the span's first and last calendar days (serial day numbers)
  int32_t last = 0;
};

// The weekly rate of the trend over the weighed days from first to last (both included): 7 times
// the least-squares slope of the trend on those days.
WeeklyRate weekly_rate(const std::vector<TrendDay>& trend, int32_t first, int32_t last, bool kilograms);

// The rate now: over the last 28 calendar days ending today.
WeeklyRate current_rate(const std::vector<TrendDay>& trend, int32_t today, bool kilograms);

// What a rate rests on, said after it: "over the last 28 days" for the rate now, otherwise
// "from 12/01/26 to 12/28/26".
std::string rate_basis(const WeeklyRate& rate, int32_t today);

// The rate in words with its basis: "losing 1.2 lb a week over the last 28 days", "steady over the
// last 28 days", or (with fewer than two weighed days) "no rate: 1 weighed day in the last 28 days".
std::string rate_text(const WeeklyRate& rate, bool kilograms, int32_t today);

struct TrendSummary {
  bool has_trend = false;
  double trend = 0;          // latest trend, in the unit in use
  WeeklyRate rate;           // the rate now
  bool has_goal_date = false;
  int32_t goal_day = 0;      // serial day on which the trend reaches the goal at the rate now
  std::string no_goal_date;  // why there is none, when there is none
};

// The latest trend, the rate now and the goal date it gives. goal_pounds 0 or less means no goal;
// kilograms shows the figures in kilograms (2.2 lb each).
TrendSummary summarize_trend(const std::vector<TrendDay>& trend, double goal_pounds, bool kilograms, int32_t today);

// The one-line summary the charts show:
// "Trend 171.4 lb, losing 1.2 lb a week over the last 28 days, goal 03/14/27".
std::string trend_line(const TrendSummary& summary, bool kilograms, int32_t today);
// The same in the unit word of the screen it stands on ("lbs", "kilos"), so one screen names one
// unit one way; without the rate's basis ("over the last 28 days") where the whole would not fit.
std::string trend_line(const TrendSummary& summary, int32_t today, const std::string& unit, bool with_basis = true);

// The latest trend and the rate now on one line: "Trend 181.3 lb, losing 1.2 lb a week over the
// last 28 days"; "Trend: no weights yet" without a weight.
std::string trend_and_rate(const std::vector<TrendDay>& trend, bool kilograms, int32_t today);

}  // namespace datafiles
