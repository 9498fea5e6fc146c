#pragma once
// The measured maintenance the net-calories chart draws on F3: each plotted day's estimate from the
// days before it, and one line with today's maintenance and budget. Read from the data file
// itself, since the series keeps only the weights of the days before the plotted ones.
#include <array>
#include <optional>
#include <string>

#include "datafiles/daily_records.h"
#include "zelplot/plot_series.h"

namespace zelplot {

// The daily net-calories chart.
inline bool maintenance_chart(int plotno) { return plotno == 2; }

struct ChartMaintenance {
  std::array<std::optional<double>, kPlotSlots + 1> slot{};  // slot 0 unused; none before an estimate
  // "Maintenance: 2,480 ± 90 calories a day (42 days, 36 logged); budget 1,980"
  std::string line;
};

// From the days of file with the weekly goal in pounds; today (a serial day, -1 for the last
// record's) gives the line's figures.
ChartMaintenance chart_maintenance(const PlotSeries& s, const datafiles::DailyFile& file, double weekly_goal,
                                   int32_t today);

// The same from username's data and limits files.
ChartMaintenance read_chart_maintenance(const PlotSeries& s, const std::string& username, int32_t today);

}  // namespace zelplot
