#include "zelplot/weekly_series.h"

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/weight_rule.h"
#include "zelplot/series_range.h"
#include "zelplot/weekly_data_file.h"

namespace zelplot {

namespace {

constexpr int32_t kGridDays = 693;  // 99 weeks from the first Sunday to the last
constexpr int32_t kLongSpan = 686;
constexpr int32_t kFarDay = 100'000'000;  // far beyond the last day the date library knows

// A day number far beyond any calendar is as unreadable as a date that could not be read; this
// keeps the week arithmetic inside 32 bits.
int32_t grid_day(int32_t day) { return day > kFarDay || day < -kFarDay ? -1 : day; }

int weekday(int32_t day) { return static_cast<int>(core::val(core::WEEKDAYTEXT(day, 0))); }

// The Sunday that ends the week of day.
int32_t week_sunday(int32_t day) {
  const int w = weekday(day);
  return w == 7 ? day : day + (7 - w);
}

// The records the grid is laid over: nrecs, never more than the series holds.
int32_t recorded_days(const PlotSeries& s) {
  const auto held = static_cast<int32_t>(s.days.size()) - 1;
  return s.nrecs < held ? s.nrecs : held;
}

}  // namespace

void anchor_week_grid(PlotSeries& s, int32_t anchor_day) {
  const int32_t n = recorded_days(s);
  const int32_t first = n == 0 ? 0 : grid_day(s.days[1].rday);
  const int32_t last = n == 0 ? 0 : grid_day(s.days[static_cast<std::size_t>(n)].rday);
  if (n == 0) {
    s.wkend[1] = week_sunday(grid_day(anchor_day)) - kGridDays;
  } else if (last - first > kLongSpan) {
    const int32_t d = last;
    // Not on a Sunday: the grid runs one week past the last record's week.
    s.wkend[kWeeks] = weekday(d) == 7 ? d : d + (7 - weekday(d)) + 7;
    s.wkend[1] = s.wkend[kWeeks] - kGridDays;
  } else {
    s.wkend[1] = week_sunday(first);
  }
  for (int j = 2; j <= kWeeks; ++j) s.wkend[j] = s.wkend[j - 1] + 7;
  for (int j = 1; j <= kWeeks; ++j) {
    s.wkdate[j] = core::DATETEXT(s.wkend[j], 0);
    core::turn_date_form(s.wkdate[j], "ymd");
  }
}

void weeks_from_records(PlotSeries& s) {
  const int32_t n = recorded_days(s);
  int32_t p = 1;
  for (int j = 1; j <= kWeeks; ++j) {
    const int32_t first_day = s.wkend[j] - 6;
    const PlotDay* weighed = nullptr;  // the week's last weighed day, read into the week once
    for (int32_t i = p; i <= n; ++i) {
      const PlotDay& r = s.days[static_cast<std::size_t>(i)];
      if (r.rday > s.wkend[j]) break;
      if (r.rday >= first_day) {
        if (datafiles::weight_of_field(r.wt)) weighed = &r;
        p = i + 1;
      }
    }
    if (weighed != nullptr) s.wkwt[j] = weighed->wt;
  }
}

void build_weekly_range(PlotSeries& s, int16_t kgflag) {
  for (int j = 1; j <= s.nweeks; ++j) {
    if (kgflag == 1) {
      if (s.wkwt[j].value_or_zero() > 0) s.wkwtkg[j] = kilogram_value(s.wkwt[j].text);
      update_weekly_range(s.wk, s.wkwtkg[j].value_or_zero());
    } else {
      update_weekly_range(s.wk, s.wkwt[j].value_or_zero());
    }
  }
}

std::string prepare_weekly_series(const std::string& username, PlotSeries& s, int32_t anchor_day) {
  return prepare_weekly_series(username, read_weekly_lines(username), s, anchor_day);
}

std::string prepare_weekly_series(const std::string& username, const std::vector<std::string>& weekly_lines,
                                  PlotSeries& s, int32_t anchor_day) {
  anchor_week_grid(s, anchor_day);
  merge_weekly_file(username, weekly_lines, s);
  weeks_from_records(s);
  return weekly_file_bytes(s);
}

void build_weekly_series(const std::string& username, PlotSeries& s, int32_t anchor_day) {
  save_weekly_file(username, prepare_weekly_series(username, s, anchor_day));
}

}  // namespace zelplot
