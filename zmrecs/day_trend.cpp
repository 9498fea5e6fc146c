#include "zmrecs/day_trend.h"

#include <algorithm>
#include <utility>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/daily_records.h"
#include "datafiles/maintenance.h"
#include "datafiles/weight_rule.h"

namespace zmrecs {

using namespace datafiles;

namespace {

std::string shown(double pounds, int16_t kgflag) {
  return core::one_decimal(kgflag == 1 ? pounds / datafiles::kPoundsPerKilo : pounds) + (kgflag == 1 ? " kg" : " lb");
}

}  // namespace

std::vector<TrendDay> records_trend(const std::vector<DailyRecord>& records) {
  std::vector<DayWeight> weights;
  weights.reserve(records.size());
  for (const auto& d : records) {
    const int32_t day = record_day(d);
    if (day < 0) continue;
    if (const auto pounds = weight_of_field(d.field[kWeight])) weights.push_back({day, *pounds});
  }
  return weight_trend(std::move(weights));
}

double header_goal_pounds(const std::string& header) {
  UserData u;
  apply_header_line(header, u);
  const double goal = core::val(u.goalwt);
  return goal > 0 ? goal : 0;
}

std::string trend_text(const std::vector<TrendDay>& trend, const DailyRecord& day, int16_t kgflag) {
  const int32_t n = record_day(day);
  if (n < 0 || day.field[kWeight].empty()) return "";
  // Only a day whose weight the trend took: not a blank one, nor a slip the trend passed over.
  const auto at = std::lower_bound(trend.begin(), trend.end(), n,
                                   [](const TrendDay& t, int32_t d) { return t.day < d; });
  if (at == trend.end() || at->day != n) return "";
  return core::one_decimal(kgflag == 1 ? at->trend / datafiles::kPoundsPerKilo : at->trend);
}

std::vector<std::string> range_trend_lines(const std::vector<TrendDay>& trend, int32_t first, int32_t last,
                                           double goal_pounds, int16_t kgflag) {
  // The trend of each day comes from every weight before it; only the range's days are summed up.
  const auto from = std::lower_bound(trend.begin(), trend.end(), first,
                                     [](const TrendDay& t, int32_t d) { return t.day < d; });
  const auto to = std::upper_bound(trend.begin(), trend.end(), last,
                                   [](int32_t d, const TrendDay& t) { return d < t.day; });
  const std::vector<TrendDay> range(from, std::max(from, to));
  if (range.empty()) return {"Trend: no weighed days in this range"};

  std::vector<std::string> lines;
  std::string line = "Trend: " + shown(range.front().trend, kgflag) + " on " + core::DATETEXT(range.front().day, 0);
  if (range.size() > 1) line += " to " + shown(range.back().trend, kgflag) + " on " + core::DATETEXT(range.back().day, 0);
  lines.push_back(line);

  const TrendSummary s = summarize_trend(range, goal_pounds, kgflag == 1);
  if (s.has_rate) {
    lines.push_back("Weekly rate: " + core::one_decimal(s.weekly_rate) + (kgflag == 1 ? " kg" : " lb") +
                    "   Daily balance: " + core::CLEANSTR(core::number_text(core::round_even(s.daily_balance)), 2) + " calories");
  } else {
    lines.push_back("Weekly rate: not enough days yet");
  }
  lines.push_back(s.has_goal_date ? "Goal date: " + core::DATETEXT(s.goal_day, 0) : "No goal date: " + s.no_goal_date);
  return lines;
}

std::string range_maintenance_line(const std::vector<DailyRecord>& records, const std::vector<TrendDay>& trend,
                                   int32_t first, int32_t last) {
  const int days = static_cast<int>(std::clamp<int64_t>(int64_t{last} - first + 1, 1, kMaintenanceDays));
  return "Maintenance: " + maintenance_text(estimate_maintenance(records_energy(records), trend, last, days));
}

}  // namespace zmrecs
