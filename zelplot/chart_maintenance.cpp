/*
 * Estimates maintenance calories for each plotted day and writes one text line with today's figure
 * and budget. The daily file supplies the energy, weights and personal header data, while the
 * PlotSeries decides which days fill the slots. read_chart_maintenance loads the files and hands
 * them to chart_maintenance, which does the work.
 */
#include "zelplot/chart_maintenance.h"

#include "core/number_text.h"
#include "datafiles/limits_file.h"
#include "datafiles/maintenance.h"

namespace zelplot {

ChartMaintenance chart_maintenance(const PlotSeries& s, const datafiles::DailyFile& file, double weekly_goal,
                                   int32_t today) {
  ChartMaintenance m;
  const std::vector<datafiles::DayEnergy> energy = datafiles::records_energy(file.records);
  const std::vector<datafiles::TrendDay> trend = datafiles::records_weight_trend(file.records);
  datafiles::UserData person;
  datafiles::apply_header_line(file.header, person);

  // Slot k holds the k-th of the last nplot records, as the chart plots them, each day's own estimate.
  for (int k = 1; k <= s.nplot && k <= kPlotSlots; ++k) {
    // Entry 0 of days is no record: with 131 entries and nplot 100, k = 1 gives 31 and k = 100
    // gives 130. An nplot above the record count can wrap to a huge number, which the next check
    // drops.
    const std::size_t record = s.days.size() - 1 - static_cast<std::size_t>(s.nplot) + static_cast<std::size_t>(k);
    if (record < 1 || record >= s.days.size() || s.days[record].rday < 0) continue;
    const datafiles::Maintenance e = datafiles::estimate_maintenance(energy, trend, s.days[record].rday, person);
    if (e.has_estimate) m.slot[static_cast<std::size_t>(k)] = e.calories;
  }

  if (today < 0 && s.days.size() > 1) today = s.days.back().rday;
  const datafiles::Budget b = datafiles::day_budget(energy, trend, today, weekly_goal, person);
  // Short enough for the 80 columns of the chart's text row, a margin on each side.
  const std::string budget = b.has_budget ? "; budget " + core::grouped_whole(b.calories) +
                                                (b.at_floor ? " (the least a day)" : "")
                                          : "";
  // The budget text is built first because its length sets the room left: "; budget 1,700" takes
  // 14 characters and leaves 64.
  m.line = datafiles::maintenance_line(b.maintenance, 78 - budget.size()) + budget;
  return m;
}

ChartMaintenance read_chart_maintenance(const PlotSeries& s, const std::string& username, int32_t today) {
  datafiles::DailyFile file;
  datafiles::read_daily_file(username, file);
  datafiles::Limits lmt{};
  double goal = datafiles::kDefaultWeeklyGoal;
  datafiles::read_limits_file(username, lmt, &goal);
  return chart_maintenance(s, file, goal, today);
}

}  // namespace zelplot
