#include "datafiles/weight_trend.h"

#include <algorithm>
#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/weight_rule.h"

namespace datafiles {

namespace {

constexpr int kWindowDays = 28;
constexpr int kFewestDays = 7;

}  // namespace

std::vector<TrendDay> weight_trend(std::vector<DayWeight> weights) {
  std::stable_sort(weights.begin(), weights.end(),
                   [](const DayWeight& a, const DayWeight& b) { return a.day < b.day; });
  std::vector<TrendDay> out;
  out.reserve(weights.size());
  for (const DayWeight& w : weights) {
    // An impossible weight (a slip in a file written by hand) must not drag the trend.
    if (!usable_weight(w.pounds)) continue;
    if (!out.empty() && out.back().day == w.day) continue;
    if (out.empty()) {
      out.push_back({w.day, w.pounds, w.pounds});
      continue;
    }
    const double days = static_cast<double>(w.day) - out.back().day;
    const double share = 1.0 - std::pow(0.9, days);
    const double t = out.back().trend + share * (w.pounds - out.back().trend);
    out.push_back({w.day, w.pounds, t});
  }
  return out;
}

std::optional<double> trend_on(const std::vector<TrendDay>& trend, int32_t day) {
  auto after = std::upper_bound(trend.begin(), trend.end(), day,
                                [](int32_t d, const TrendDay& t) { return d < t.day; });
  if (after == trend.begin()) return std::nullopt;
  return std::prev(after)->trend;
}

TrendSummary summarize_trend(const std::vector<TrendDay>& trend, double goal_pounds, bool kilograms) {
  TrendSummary s;
  if (trend.empty()) {
    s.no_goal_date = "not enough days yet";
    return s;
  }
  const double unit = kilograms ? kPoundsPerKilo : 1.0;
  s.has_trend = true;
  s.trend = trend.back().trend / unit;

  const size_t n = std::min<size_t>(trend.size(), kWindowDays);
  if (n < static_cast<size_t>(kFewestDays)) {
    s.no_goal_date = "not enough days yet";
    return s;
  }
  // Least squares over day numbers counted from the window's first day, so the sums stay small.
  const size_t first = trend.size() - n;
  const double origin = trend[first].day;
  double mean_x = 0, mean_y = 0;
  for (size_t i = first; i < trend.size(); ++i) {
    mean_x += trend[i].day - origin;
    mean_y += trend[i].trend;
  }
  mean_x /= static_cast<double>(n);
  mean_y /= static_cast<double>(n);
  double sxy = 0, sxx = 0;
  for (size_t i = first; i < trend.size(); ++i) {
    const double dx = trend[i].day - origin - mean_x;
    sxy += dx * (trend[i].trend - mean_y);
    sxx += dx * dx;
  }
  const double pounds_a_day = sxx > 0 ? sxy / sxx : 0.0;
  s.has_rate = true;
  s.weekly_rate = 7.0 * pounds_a_day / unit;
  // 3,500 calories a pound is 7,700 a kilogram: the balance is the same figure in either unit.
  s.daily_balance = pounds_a_day * 3500.0;

  if (goal_pounds <= 0) {
    s.no_goal_date = "no weight goal is set";
    return s;
  }
  const double to_go = goal_pounds - trend.back().trend;
  if (to_go == 0) {
    s.has_goal_date = true;
    s.goal_day = trend.back().day;
    return s;
  }
  if (pounds_a_day == 0 || (to_go > 0) != (pounds_a_day > 0)) {
    s.no_goal_date = "the trend is moving away from your goal";
    return s;
  }
  const double days = std::ceil(to_go / pounds_a_day);
  const double goal_day = static_cast<double>(trend.back().day) + days;
  if (goal_day > INT32_MAX) {
    s.no_goal_date = "the goal is too far away to date";
    return s;
  }
  s.has_goal_date = true;
  s.goal_day = static_cast<int32_t>(goal_day);
  return s;
}

std::string trend_line(const TrendSummary& s, bool kilograms) {
  if (!s.has_trend) return "No trend: there are no weights yet";
  const std::string unit = kilograms ? " kilos" : " lbs";
  std::string line = "Trend " + core::one_decimal(s.trend) + unit;
  if (!s.has_rate) return line + ", " + s.no_goal_date;
  const double rate = std::fabs(s.weekly_rate);
  const std::string amount = core::one_decimal(rate);
  if (amount == "0.0") {
    line += ", steady";
  } else {
    line += (s.weekly_rate < 0 ? ", losing " : ", gaining ") + amount + unit + " a week";
  }
  if (s.has_goal_date) return line + ", goal on " + core::DATETEXT(s.goal_day, 0);
  return line + ", " + s.no_goal_date;
}

}  // namespace datafiles
