#include "datafiles/maintenance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "datafiles/weight_rule.h"

namespace datafiles {

namespace {

// A record's day, what was eaten and what was burned; none for an unreadable date.
std::optional<DayEnergy> record_energy(const DailyRecord& r) {
  const int32_t day = record_day(r);
  if (day < 0) return std::nullopt;
  const double eaten = core::val(r.field[kSumCals]);
  // The file stores exercise negative; a hand-written positive one is still calories burned.
  const double burned = std::fabs(core::val(r.field[kSumExCals]));
  return DayEnergy{day, std::isfinite(eaten) ? eaten : 0, std::isfinite(burned) ? burned : 0};
}

// A record's day and pounds by the weight rule; none without both.
std::optional<DayWeight> record_weight(const DailyRecord& r) {
  const int32_t day = record_day(r);
  if (day < 0) return std::nullopt;
  if (const auto pounds = weight_of_field(r.field[kWeight])) return DayWeight{day, *pounds};
  return std::nullopt;
}

}  // namespace

std::vector<DayEnergy> records_energy(const std::vector<DailyRecord>& records) {
  std::vector<DayEnergy> out;
  out.reserve(records.size());
  for (const DailyRecord& r : records)
    if (const auto e = record_energy(r)) out.push_back(*e);
  return out;
}

std::vector<TrendDay> records_weight_trend(const std::vector<DailyRecord>& records) {
  std::vector<DayWeight> weights;
  weights.reserve(records.size());
  for (const DailyRecord& r : records)
    if (const auto w = record_weight(r)) weights.push_back(*w);
  return weight_trend(std::move(weights));
}

// One record split at a time, so the whole file is never held as split records.
std::vector<DayEnergy> records_energy(const RecordTable& table) {
  std::vector<DayEnergy> out;
  out.reserve(table.lines.size());
  for (std::size_t i = 0; i < table.lines.size(); ++i)
    if (const auto e = record_energy(table_record(table, i))) out.push_back(*e);
  return out;
}

std::vector<DayEnergy> records_energy(const RecordTable& table, int32_t first, int32_t last) {
  const auto by_day = [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; };
  const auto from = std::lower_bound(table.lines.begin(), table.lines.end(), RecordTable::Line{first, 0, 0}, by_day);
  const auto to = std::upper_bound(from, table.lines.end(), RecordTable::Line{last, 0, 0}, by_day);
  std::vector<DayEnergy> out;
  out.reserve(static_cast<std::size_t>(to - from));
  for (auto l = from; l != to; ++l)
    if (const auto e = record_energy(table_record(table, static_cast<std::size_t>(l - table.lines.begin()))))
      out.push_back(*e);
  return out;
}

std::vector<TrendDay> records_weight_trend(const RecordTable& table) {
  std::vector<DayWeight> weights;
  weights.reserve(table.lines.size());
  for (std::size_t i = 0; i < table.lines.size(); ++i)
    if (const auto w = record_weight(table_record(table, i))) weights.push_back(*w);
  return weight_trend(std::move(weights));
}

Maintenance estimate_maintenance(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend,
                                 int32_t last, int days) {
  Maintenance m;
  m.days = days;
  const int32_t first = last - days + 1;
  // A date recorded twice counts once, by its first record, as the trend takes a day's first weight.
  std::vector<int32_t> seen;
  double net = 0;
  for (const DayEnergy& e : energy) {
    if (e.day < first || e.day > last || e.eaten < kLeastLoggedCalories) continue;
    if (std::find(seen.begin(), seen.end(), e.day) != seen.end()) continue;
    seen.push_back(e.day);
    net += e.eaten - e.burned;
  }
  m.logged = static_cast<int>(seen.size());

  // The trend's slope is the weekly rate's own, over the window's weighed days; its daily balance
  // is that slope at 3,500 calories a pound.
  const WeeklyRate rate = weekly_rate(trend, first, last, false);
  m.weighed = rate.weighed_days;
  if (m.logged < kFewestLoggedDays || m.weighed < kFewestWeighedDays) return m;
  m.has_estimate = true;
  m.calories = net / m.logged - rate.daily_balance;
  return m;
}

std::string maintenance_text(const Maintenance& m) {
  if (m.has_estimate)
    return core::grouped_whole(m.calories) + " calories a day (" + std::to_string(m.days) + " days, " +
           std::to_string(m.logged) + " logged)";
  std::string text = "needs";
  if (m.logged < kFewestLoggedDays)
    text += " " + std::to_string(kFewestLoggedDays) + " logged days, " + std::to_string(m.logged) + " so far";
  // Both short: the weights' count is left out, so the line fits the narrowest window that shows it.
  if (m.weighed < kFewestWeighedDays)
    text += m.logged < kFewestLoggedDays ? ", and " + std::to_string(kFewestWeighedDays) + " weights"
                                         : " " + std::to_string(kFewestWeighedDays) + " weights, " +
                                               std::to_string(m.weighed) + " so far";
  return text;
}

double budget_floor(const std::string& gender) {
  const size_t at = gender.find_first_not_of(' ');
  const bool woman = at != std::string::npos && std::toupper(static_cast<unsigned char>(gender[at])) == 'F';
  return woman ? 1200 : 1500;
}

Budget day_budget(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend, int32_t day,
                  double weekly_goal_pounds, const std::string& goalcal, const std::string& gender) {
  Budget b;
  b.floor = budget_floor(gender);
  // The day itself is still being eaten: its budget comes from the days before it.
  b.maintenance = estimate_maintenance(energy, trend, day - 1);
  if (b.maintenance.has_estimate) {
    b.has_budget = true;
    b.calories = b.maintenance.calories - kDeficitPerWeeklyPound * weekly_goal_pounds;
  } else {
    const double goal = core::val(goalcal);
    if (!std::isfinite(goal) || goal <= 0) return b;
    b.has_budget = true;
    b.from_personal_data = true;
    b.calories = goal;
  }
  if (b.calories < b.floor) {
    b.calories = b.floor;
    b.at_floor = true;
  }
  return b;
}

std::string budget_line(const Budget& b, double eaten, double burned) {
  if (!b.has_budget) return "No budget yet: " + maintenance_text(b.maintenance);
  const double budget = static_cast<double>(core::round_even(b.calories));
  std::string line = "Budget " + core::grouped_whole(budget) + "  Eaten " + core::grouped_whole(eaten) + "  Left " +
                     core::grouped_whole(budget - eaten + burned);
  std::string note;
  if (b.from_personal_data) note = "from your personal data";
  if (b.at_floor) note += std::string(note.empty() ? "" : ", ") + "the least a day: " + core::grouped_whole(b.floor);
  return note.empty() ? line : line + "  (" + note + ")";
}

}  // namespace datafiles
