#include "datafiles/maintenance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "datafiles/weight_rule.h"

namespace datafiles {

namespace {

// A day's number, what was eaten and what was burned; none for an unreadable date.
std::optional<DayEnergy> day_energy(const Day& d) {
  if (d.day < 0) return std::nullopt;
  const double eaten = d.value_or_zero(kCalories);
  // The file stores exercise negative; a hand-written positive one is still calories burned.
  const double burned = std::fabs(d.value_or_zero(kExercise));
  return DayEnergy{d.day, std::isfinite(eaten) ? eaten : 0, std::isfinite(burned) ? burned : 0};
}

// A day's number and pounds by the weight rule; none without both.
std::optional<DayWeight> day_weight(const Day& d) {
  if (d.day < 0 || !d.weight) return std::nullopt;
  return DayWeight{d.day, *d.weight};
}

std::optional<DayEnergy> record_energy(const DailyRecord& r) { return day_energy(day_of_record(r)); }
std::optional<DayWeight> record_weight(const DailyRecord& r) { return day_weight(day_of_record(r)); }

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
    if (const auto e = day_energy(table_day(table, i))) out.push_back(*e);
  return out;
}

std::vector<DayEnergy> records_energy(const RecordTable& table, int32_t first, int32_t last) {
  const auto by_day = [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; };
  const auto from = std::lower_bound(table.lines.begin(), table.lines.end(), RecordTable::Line{first, 0, 0}, by_day);
  const auto to = std::upper_bound(from, table.lines.end(), RecordTable::Line{last, 0, 0}, by_day);
  std::vector<DayEnergy> out;
  out.reserve(static_cast<std::size_t>(to - from));
  for (auto l = from; l != to; ++l)
    if (const auto e = day_energy(table_day(table, static_cast<std::size_t>(l - table.lines.begin()))))
      out.push_back(*e);
  return out;
}

std::vector<TrendDay> records_weight_trend(const RecordTable& table) {
  std::vector<DayWeight> weights;
  weights.reserve(table.lines.size());
  for (std::size_t i = 0; i < table.lines.size(); ++i)
    if (const auto w = day_weight(table_day(table, i))) weights.push_back(*w);
  return weight_trend(std::move(weights));
}

namespace {

// What the filter sees of one calendar day: the morning's weight and the day's intake less exercise.
struct FilterDay {
  bool weighed = false;
  double pounds = 0;
  bool logged = false;
  double net = 0;
};

// How much the scale wanders: its own noise from day to day, and water that lasts a few days.
struct ScaleNoise {
  double scale_sd = 1;  // pounds
  double water_sd = 0;  // pounds, the spread of the water the body holds
};

constexpr double kWaterCarryOver = 0.7;  // share of one day's extra water still there the next
constexpr double kDriftSd = 1.5;         // calories a day the maintenance may drift from one day to the next
constexpr double kLoggedSd = 50;         // what a logged day's count may miss by
constexpr double kUnloggedShare = 1.2;   // a day not logged spreads this much more than the logged days do
constexpr double kLeastUnloggedSd = 250;  // and never less than this about the recent logged days
constexpr double kRecentShare = 0.1;     // a logged day's share of the recent intake
constexpr double kPriorShare = 0.10;     // the personal-data start's standard error, as a share of it
constexpr double kNoPriorCalories = 2000;  // a start that carries no weight when the personal data give none
constexpr double kNoPriorSd = 1000;
constexpr double kStartWeightSd = 10;    // pounds: the body's weight before the first weighing is known
constexpr double kZ90 = 1.6448536269514722;  // a 90% interval is this many standard errors each side

// Scale noises the data choose among, each weighted by how well it explains the weights.
constexpr double kScaleSds[] = {0.5, 0.7, 1.0, 1.4, 2.0, 2.8};
constexpr double kWaterSds[] = {0, 0.75, 1.5, 2.25};

struct FilterResult {
  double mean = 0;
  double variance = 0;
  double log_likelihood = 0;
};

// The covariance of the three states, each pair once.
struct Covariance {
  double ww = 0, wx = 0, wm = 0;  // body weight with itself, with water, with maintenance
  double xx = 0, xm = 0;          // water with itself, with maintenance
  double mm = 0;                  // maintenance with itself
};

// The body's weight, its water and the maintenance, carried through the days.
FilterResult run_filter(const std::vector<FilterDay>& days, double prior, double prior_variance, ScaleNoise noise,
                        double unlogged_sd) {
  double body = 0;
  for (const FilterDay& d : days)
    if (d.weighed) {
      body = d.pounds;
      break;
    }
  const double water_variance = noise.water_sd * noise.water_sd;
  const double scale_variance = noise.scale_sd * noise.scale_sd;
  const double water_renewed = water_variance * (1 - kWaterCarryOver * kWaterCarryOver);
  double water = 0, maintenance = prior;
  Covariance p;
  p.ww = kStartWeightSd * kStartWeightSd;
  p.xx = water_variance;
  p.mm = prior_variance;
  double log_likelihood = 0;
  bool has_recent = false;
  double recent = 0;
  for (const FilterDay& d : days) {
    if (d.weighed) {
      // The scale reads body and water and its own noise.
      const double innovation = d.pounds - body - water;
      const double s = p.ww + 2 * p.wx + p.xx + scale_variance;
      const double kw = p.ww + p.wx, kx = p.wx + p.xx, km = p.wm + p.xm;
      body += kw / s * innovation;
      water += kx / s * innovation;
      maintenance += km / s * innovation;
      p = {p.ww - kw * kw / s, p.wx - kw * kx / s, p.wm - kw * km / s,
           p.xx - kx * kx / s, p.xm - kx * km / s, p.mm - km * km / s};
      log_likelihood -= 0.5 * (std::log(s) + innovation * innovation / s);
    }
    // The day's intake moves the body by what it is beyond the maintenance; an unlogged day's intake
    // is the recent logged days' with a wide spread, or the maintenance itself before any is logged.
    double intake_variance = unlogged_sd * unlogged_sd, c = 1 / kCaloriesPerPound;
    if (d.logged) {
      body += (d.net - maintenance) * c;
      intake_variance = kLoggedSd * kLoggedSd;
      recent = has_recent ? recent + kRecentShare * (d.net - recent) : d.net;
      has_recent = true;
    } else if (has_recent) {
      body += (recent - maintenance) * c;
    } else {
      c = 0;
    }
    water *= kWaterCarryOver;
    // The covariance carried by the day: body -= c * maintenance, water *= 0.7, and the day's noises.
    p = {p.ww - 2 * c * p.wm + c * c * p.mm + intake_variance / (kCaloriesPerPound * kCaloriesPerPound),
         kWaterCarryOver * (p.wx - c * p.xm),
         p.wm - c * p.mm,
         kWaterCarryOver * kWaterCarryOver * p.xx + water_renewed,
         kWaterCarryOver * p.xm,
         p.mm + kDriftSd * kDriftSd};
  }
  return {maintenance, p.mm, log_likelihood};
}

// Serial days of two-digit years 00-68 stand for 20yy, as people live them.
bool weekend(int32_t day) {
  const std::string mdy = core::DATETEXT(day, 0);
  const int32_t lived = mdy.size() == 8 && core::val(mdy.substr(6, 2)) < 69
                            ? core::DATESERIAL(mdy.substr(0, 6) + "20" + mdy.substr(6, 2))
                            : day;
  const std::string name = core::WEEKDAYTEXT(lived, 1);
  return name == "Sat" || name == "Sun";
}

// The weight the personal-data start is taken at: the first of the window, else the latest before it,
// else the starting weight of the personal data.
double prior_pounds(const std::vector<TrendDay>& trend, int32_t first, int32_t day, const UserData& person) {
  const auto by_day = [](const TrendDay& t, int32_t d) { return t.day < d; };
  const auto from = std::lower_bound(trend.begin(), trend.end(), first, by_day);
  if (from != trend.end() && from->day < day) return from->pounds;
  if (from != trend.begin()) return std::prev(from)->pounds;
  const double start = core::val(person.initwt);
  return std::isfinite(start) ? start : 0;
}

}  // namespace

MaintenancePrior personal_prior(const std::string& gender, const std::string& activity, double pounds) {
  // The calorie goal's men's calories a pound for activity A .. E; women's factors likewise.
  static constexpr double kMen[] = {13, 14, 15, 16, 17};
  static constexpr double kWomen[] = {11.7, 12.6, 13.5, 14.4, 15.3};
  const std::string g = core::CLEANSTR(gender, 2), a = core::CLEANSTR(activity, 2);
  MaintenancePrior prior;
  if (g.empty() || a.empty() || !std::isfinite(pounds) || pounds <= 0) return prior;
  const char sex = static_cast<char>(std::toupper(static_cast<unsigned char>(g[0])));
  const int level = std::toupper(static_cast<unsigned char>(a[0])) - 'A';
  if ((sex != 'M' && sex != 'F') || level < 0 || level > 4) return prior;
  prior.known = true;
  prior.calories = (sex == 'M' ? kMen : kWomen)[level] * pounds;
  prior.sd = kPriorShare * prior.calories;
  return prior;
}

Maintenance estimate_maintenance(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend,
                                 int32_t day, const UserData& person) {
  Maintenance m;
  const int32_t window_first = maintenance_first_day(day), last = maintenance_last_day(day);
  // The window starts at its first day with a record, so a new person's days count from their first.
  int32_t first = day;
  for (const DayEnergy& e : energy)
    if (e.day >= window_first && e.day <= last) first = std::min(first, e.day);
  const auto by_day = [](const TrendDay& t, int32_t d) { return t.day < d; };
  const auto weights = std::lower_bound(trend.begin(), trend.end(), window_first, by_day);
  if (weights != trend.end() && weights->day <= last) first = std::min(first, weights->day);

  std::vector<FilterDay> days(static_cast<size_t>(day - first));
  std::vector<bool> seen(days.size());
  for (const DayEnergy& e : energy) {
    if (e.day < first || e.day > last) continue;
    // A date recorded twice counts once, by its first record, as the trend takes a day's first weight.
    const size_t at = static_cast<size_t>(e.day - first);
    if (seen[at]) continue;
    seen[at] = true;
    if (e.eaten < kLeastLoggedCalories) continue;
    days[at].logged = true;
    days[at].net = e.eaten - e.burned;
  }
  for (auto t = weights; t != trend.end() && t->day <= last; ++t) {
    days[static_cast<size_t>(t->day - first)].weighed = true;
    days[static_cast<size_t>(t->day - first)].pounds = t->pounds;
  }
  m.days = static_cast<int>(days.size());
  int weekend_gaps = 0;
  for (size_t i = 0; i < days.size(); ++i) {
    m.logged += days[i].logged;
    m.weighed += days[i].weighed;
    if (!days[i].logged) weekend_gaps += weekend(first + static_cast<int32_t>(i));
  }
  // A weekend eaten and not logged is more than the logged days say; a few gaps say nothing yet.
  const int gaps = m.days - m.logged;
  m.weekend_gaps = gaps >= 4 && weekend_gaps * 10 >= gaps * 7;

  const MaintenancePrior prior = personal_prior(person.gender, person.activity, prior_pounds(trend, first, day, person));
  if (!prior.known && (m.logged < kFewestLoggedDays || m.weighed < kFewestWeighedDays)) return m;
  const double start = prior.known ? prior.calories : kNoPriorCalories;
  const double start_sd = prior.known ? prior.sd : kNoPriorSd;

  // A day not logged is as uncertain as the logged days are varied, and then some.
  double sum = 0, squares = 0;
  for (const FilterDay& d : days)
    if (d.logged) sum += d.net, squares += d.net * d.net;
  const double logged = std::max(1, m.logged);
  const double spread = std::sqrt(std::max(0.0, squares / logged - (sum / logged) * (sum / logged)));
  const double unlogged_sd = std::max(kLeastUnloggedSd, kUnloggedShare * spread);

  // Each scale noise the weights could have, weighted by how likely it makes them.
  std::vector<FilterResult> runs;
  double best = -std::numeric_limits<double>::infinity();
  for (double scale : kScaleSds)
    for (double water : kWaterSds) {
      runs.push_back(run_filter(days, start, start_sd * start_sd, {scale, water}, unlogged_sd));
      best = std::max(best, runs.back().log_likelihood);
    }
  double total = 0, mean = 0, second = 0;
  for (const FilterResult& r : runs) {
    const double w = std::exp(r.log_likelihood - best);
    total += w;
    mean += w * r.mean;
    second += w * (r.variance + r.mean * r.mean);
  }
  mean /= total;
  const double variance = std::max(0.0, second / total - mean * mean);
  m.has_estimate = std::isfinite(mean) && std::isfinite(variance);
  m.calories = mean;
  m.plus_minus = kZ90 * std::sqrt(variance);
  m.from_personal_data = prior.known && m.logged < kFewestLoggedDays;
  return m;
}

}  // namespace datafiles
