/*
 * Turns day-and-pounds weights into a smoothed trend, then reads a weekly rate, a goal date and a
 * line of words from it. Weights are sorted and folded one by one into a vector of trend days,
 * whose last entry is the only state the smoothing carries. The later steps search that vector by
 * binary search, so it must stay in rising day order. The trend stays in pounds throughout;
 * kilograms come in only as figures are handed out or worded.
 */
#include "datafiles/weight_trend.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/day_order.h"
#include "datafiles/weight_rule.h"

namespace datafiles {

namespace {

constexpr int kFewestDays = 2;

}  // namespace

namespace {

// 0.9 to the power of a whole number of days, worked by pow once for the common short gaps: the
// same bits as pow each time, without its cost for every day.
double nine_tenths_to(double days) {
  // The table is filled once, on the first call. The range test must come before the cast to an
  // index, since converting a negative double to an unsigned type is undefined.
  static constexpr int kCached = 64;
  static const std::array<double, kCached> power = [] {
    std::array<double, kCached> p{};
    for (int d = 0; d < kCached; ++d) p[static_cast<std::size_t>(d)] = std::pow(0.9, static_cast<double>(d));
    return p;
  }();
  if (days >= 0 && days < kCached) return power[static_cast<std::size_t>(days)];
  return std::pow(0.9, days);
}

}  // namespace

void TrendBuilder::add(int32_t day, double pounds) {
  // An impossible weight (a slip in a file written by hand) must not drag the trend.
  if (!usable_weight(pounds)) return;
  // The first usable weight is its own trend, as there is nothing to smooth against.
  if (out_.empty()) {
    out_.push_back({day, pounds, pounds});
    return;
  }
  const TrendDay& last = out_.back();
  // Only the last kept day is compared, so duplicates are caught only when they arrive side by
  // side. An unusable weight never claims its day: 0 and then 180 on one day keeps 180.
  if (last.day == day) return;
  // A gap of 5 days gives 1 - 0.59049 = 0.40951, so 200 followed by 190 becomes 195.9049. The
  // subtraction is done in double so that distant days cannot overflow an int32_t.
  const double share = 1.0 - nine_tenths_to(static_cast<double>(day) - last.day);
  const double t = last.trend + share * (pounds - last.trend);
  out_.push_back({day, pounds, t});
}

std::vector<TrendDay> weight_trend(std::vector<DayWeight> weights) {
  sort_by_day(weights);
  std::vector<TrendDay> out;
  out.reserve(weights.size());
  TrendBuilder trend(out);
  for (const DayWeight& w : weights) trend.add(w.day, w.pounds);
  return out;
}

std::optional<double> trend_on(const std::vector<TrendDay>& trend, int32_t day) {
  // Finds the first day after the one asked for, so the entry before it is the answer: with days
  // 95 and 100, asking for 99 gives the trend of 95. An empty trend also stops at begin.
  auto after = std::upper_bound(trend.begin(), trend.end(), day,
                                [](int32_t d, const TrendDay& t) { return d < t.day; });
  if (after == trend.begin()) return std::nullopt;
  return std::prev(after)->trend;
}

WeeklyRate weekly_rate(const std::vector<TrendDay>& trend, int32_t first, int32_t last, bool kilograms) {
  WeeklyRate r;
  r.first = first;
  r.last = last;
  const auto from = std::lower_bound(trend.begin(), trend.end(), first,
                                     [](const TrendDay& t, int32_t d) { return t.day < d; });
  const auto to = std::upper_bound(trend.begin(), trend.end(), last,
                                   [](int32_t d, const TrendDay& t) { return d < t.day; });
  // Catches an empty trend, a span without weighed days and a first later than last. The result
  // then keeps its span and a count of 0, which the wording still uses.
  if (to <= from) return r;
  const double n = static_cast<double>(to - from);
  r.weighed_days = static_cast<int>(to - from);
  if (r.weighed_days < kFewestDays) return r;
  // Least squares over day numbers counted from the span's first day, so the sums stay small.
  const double origin = from->day;
  double mean_x = 0, mean_y = 0;
  for (auto t = from; t != to; ++t) {
    mean_x += t->day - origin;
    mean_y += t->trend;
  }
  mean_x /= n;
  mean_y /= n;
  double sxy = 0, sxx = 0;
  for (auto t = from; t != to; ++t) {
    const double dx = t->day - origin - mean_x;
    sxy += dx * (t->trend - mean_y);
    sxx += dx * dx;
  }
  // Falling from 200 to 195.31441 over days 0 to 6 gives -21.78597 / 28 = -0.77807 pounds a day,
  // or -5.446 a week.
  const double pounds_a_day = sxx > 0 ? sxy / sxx : 0.0;
  const double unit = kilograms ? kPoundsPerKilo : 1.0;
  r.has_rate = true;
  r.weekly_rate = 7.0 * pounds_a_day / unit;
  // 3,500 calories a pound is 7,700 a kilogram: the balance is the same figure in either unit.
  r.daily_balance = pounds_a_day * 3500.0;
  return r;
}

WeeklyRate current_rate(const std::vector<TrendDay>& trend, int32_t today, bool kilograms) {
  // Both ends count, so 28 days reach back 27: today 127 starts at day 100.
  return weekly_rate(trend, today - (kRateWindowDays - 1), today, kilograms);
}

std::string rate_basis(const WeeklyRate& r, int32_t today) {
  if (r.last == today && r.last - r.first == kRateWindowDays - 1) return "over the last 28 days";
  return "from " + core::DATETEXT(r.first, 0) + " to " + core::DATETEXT(r.last, 0);
}

namespace {

std::string rate_words(const WeeklyRate& r, const std::string& unit, int32_t today, bool with_basis = true) {
  const std::string basis = rate_basis(r, today);
  if (!r.has_rate) {
    // Swaps "over" for "in" and keeps the space at index 4, giving "in the last 28 days".
    const std::string in = basis.rfind("over ", 0) == 0 ? "in" + basis.substr(4) : basis;
    return "no rate: " + std::to_string(r.weighed_days) + (r.weighed_days == 1 ? " weighed day " : " weighed days ") + in;
  }
  const std::string amount = core::one_decimal(std::fabs(r.weekly_rate));
  // Tests the rounded text, not the number, so a rate of 0.04 reads "steady" rather than "gaining
  // 0.0".
  if (amount == "0.0") return with_basis ? "steady " + basis : "steady";
  return (r.weekly_rate < 0 ? "losing " : "gaining ") + amount + " " + unit + " a week" + (with_basis ? " " + basis : "");
}

const char* unit_of(bool kilograms) { return kilograms ? "kg" : "lb"; }

}  // namespace

std::string rate_text(const WeeklyRate& r, bool kilograms, int32_t today) {
  return rate_words(r, unit_of(kilograms), today);
}

TrendSummary summarize_trend(const std::vector<TrendDay>& trend, double goal_pounds, bool kilograms, int32_t today) {
  TrendSummary s;
  s.rate = current_rate(trend, today, kilograms);
  if (trend.empty()) {
    s.no_goal_date = "not enough days yet";
    return s;
  }
  const double unit = kilograms ? kPoundsPerKilo : 1.0;
  s.has_trend = true;
  s.trend = trend.back().trend / unit;
  if (!s.rate.has_rate) {
    s.no_goal_date = "not enough days yet";
    return s;
  }
  if (goal_pounds <= 0) {
    s.no_goal_date = "no weight goal is set";
    return s;
  }
  // Undoes the unit conversion, because the goal and the trend days are in pounds.
  const double pounds_a_day = s.rate.weekly_rate * unit / 7.0;
  const double to_go = goal_pounds - trend.back().trend;
  // Must come before the direction test, which would take a zero distance for a falling goal.
  if (to_go == 0) {
    s.has_goal_date = true;
    s.goal_day = trend.back().day;
    return s;
  }
  if (pounds_a_day == 0 || (to_go > 0) != (pounds_a_day > 0)) {
    s.no_goal_date = "the trend is moving away from your goal";
    return s;
  }
  // Both signs agree by now, so the quotient is positive. It rounds up to the first whole day at
  // or past the goal: 19.68 days after day 6 gives day 26.
  const double days = std::ceil(to_go / pounds_a_day);
  const double goal_day = static_cast<double>(trend.back().day) + days;
  // Compared as a double before the cast, since converting an out-of-range value to int32_t is
  // undefined.
  if (goal_day > INT32_MAX) {
    s.no_goal_date = "the goal is too far away to date";
    return s;
  }
  s.has_goal_date = true;
  s.goal_day = static_cast<int32_t>(goal_day);
  return s;
}

std::string trend_line(const TrendSummary& s, bool kilograms, int32_t today) {
  return trend_line(s, today, unit_of(kilograms));
}

// The unit is only a word here: the figures must already be in it, as summarize_trend left them.
std::string trend_line(const TrendSummary& s, int32_t today, const std::string& unit, bool with_basis) {
  if (!s.has_trend) return "No trend: there are no weights yet";
  std::string line = "Trend " + core::one_decimal(s.trend) + " " + unit + ", ";
  line += rate_words(s.rate, unit, today, with_basis);
  if (!s.rate.has_rate) return line;
  // The reason there is no goal date is F, S's to give: the chart's line must fit under the chart.
  return line + (s.has_goal_date ? ", goal " + core::DATETEXT(s.goal_day, 0) : ", no goal date");
}

std::string trend_and_rate(const std::vector<TrendDay>& trend, bool kilograms, int32_t today) {
  if (trend.empty()) return "Trend: no weights yet";
  const double shown = kilograms ? trend.back().trend / kPoundsPerKilo : trend.back().trend;
  return "Trend " + core::one_decimal(shown) + (kilograms ? " kg, " : " lb, ") +
         rate_text(current_rate(trend, today, kilograms), kilograms, today);
}

}  // namespace datafiles
