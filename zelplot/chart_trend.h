#pragma once
// The weight trend the weight charts draw on F3: worked from every daily record, not only the
// plotted ones, so the first column's trend carries the weights before it.
#include <optional>
#include <string>
#include <vector>

#include "datafiles/weight_trend.h"
#include "zelplot/plot_series.h"

namespace zelplot {

struct ChartTrend {
  std::vector<datafiles::TrendDay> days;
  std::string line;  // "Trend 171.4 lbs, losing 1.2 lbs a week over the last 28 days, goal 03/14/27"
  std::string short_line;  // the same without "over the last 28 days", for where the whole does not fit
  bool kilograms = false;

  // The trend on a day in the unit shown; none before the first weight.
  std::optional<double> on(int32_t day) const;
  int32_t last_day() const { return days.empty() ? -1 : days.back().day; }
};

// today names the 28 days the rate rests on; -1 (an unreadable date) takes the last weighed day. unit
// is the word the chart's other texts use for the unit in use.
ChartTrend chart_trend(const PlotSeries& s, int16_t kgflag, int32_t today, const std::string& unit);

// The day of plot slot k (daily chart) or of week k's Sunday (weekly chart); -1 when the slot
// holds no day that the trend reaches (before the first weight, or a week after the last one).
int32_t trend_slot_day(const PlotSeries& s, const ChartTrend& t, bool weekly, int k);

}  // namespace zelplot
