/*
 * Works out a weight trend from the dated weights of a PlotSeries and tells which day a plot slot
 * stands for. chart_trend builds the ChartTrend, and a day from trend_slot_day other than -1 can
 * be passed to ChartTrend::on. The trend is kept in pounds in either unit; on converts just the
 * value it returns.
 */
#include "zelplot/chart_trend.h"

#include "core/number_text.h"
#include "datafiles/weight_rule.h"

namespace zelplot {

namespace {

constexpr int kDaysAWeek = 7;

}  // namespace

std::optional<double> ChartTrend::on(int32_t day) const {
  const auto t = datafiles::trend_on(days, day);
  if (!t) return std::nullopt;
  return kilograms ? *t / datafiles::kPoundsPerKilo : *t;
}

ChartTrend chart_trend(const PlotSeries& s, int16_t kgflag, int32_t today, const std::string& unit) {
  std::vector<datafiles::DayWeight> weights;
  // Every record read, not nrecs: a graphic chart cuts nrecs to the 100 it plots.
  weights.reserve(s.days.size());
  for (std::size_t k = 1; k < s.days.size(); ++k) {
    const PlotDay& r = s.days[k];
    if (r.rday < 0) continue;
    if (const auto pounds = datafiles::weight_of_field(r.wt)) weights.push_back({r.rday, *pounds});
  }
  ChartTrend t;
  t.kilograms = kgflag == 1;
  t.days = datafiles::weight_trend(std::move(weights));
  const double goal = core::val(s.goalwt);
  // t.days must be filled by now, as last_day reads it; without weights today becomes -1.
  if (today < 0) today = t.last_day();
  const datafiles::TrendSummary summary = datafiles::summarize_trend(t.days, goal > 0 ? goal : 0, t.kilograms, today);
  t.line = datafiles::trend_line(summary, today, unit);
  t.short_line = datafiles::trend_line(summary, today, unit, false);
  return t;
}

int32_t trend_slot_day(const PlotSeries& s, const ChartTrend& t, bool weekly, int k) {
  if (t.days.empty() || k < 1) return -1;
  int32_t day = -1;
  if (weekly) {
    if (k > s.nweeks || k > kWeeks) return -1;
    day = s.wkend[static_cast<std::size_t>(k)];
    // A Sunday on day 107 began its week on day 101: it is kept with a last weight on day 101 and
    // dropped with one on day 100.
    if (day - (kDaysAWeek - 1) > t.last_day()) return -1;  // a week that began after the last weight
  } else {
    if (k > s.nplot || k > kPlotSlots) return -1;
    // Slot k holds the k-th of the last nplot records.
    const std::size_t record = s.days.size() - 1 - static_cast<std::size_t>(s.nplot) + static_cast<std::size_t>(k);
    // An nplot above the record count can wrap to a huge index, which is turned away here.
    if (record < 1 || record >= s.days.size()) return -1;
    day = s.days[record].rday;
  }
  return day >= t.days.front().day ? day : -1;
}

}  // namespace zelplot
