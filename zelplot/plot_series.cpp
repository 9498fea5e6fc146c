#include "zelplot/plot_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/day.h"
#include "datafiles/optional_file.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_rule.h"
#include "zelplot/error_locations.h"
#include "zelplot/series_range.h"

namespace zelplot {

namespace {

// A daily sum beyond the charts' 16-bit scale is held just inside it, so one odd day cannot
// block every chart. An empty sum is no value and is left out of the range.
void update_held_range(Range& r, int& met, PlotValue& sum) {
  if (sum.empty()) return;
  if (*sum.number > 32767) sum = "32000";
  if (*sum.number < -32768) sum = "-32000";
  update_range(r, ++met, *sum.number);
}

}  // namespace

PlotValue::PlotValue(std::string stored) : text(std::move(stored)) {
  if (holds_value(text)) number = core::val(text);
}

bool holds_value(const std::string& field) { return field.find_first_not_of(" \t") != std::string::npos; }

std::string plot_weight(const std::string& field) {
  return datafiles::weight_of_field(field) ? field : std::string();
}

std::string kilogram_value(const std::string& pounds) {
  std::string kg = core::number_text(core::val(pounds) / 2.2);
  core::ROUND1(kg);
  return kg;
}

void limits_from_lines(const std::vector<std::string>& lines, PlotSeries& s) {
  const std::vector<std::string> items = datafiles::file_items(lines);
  for (std::size_t n = 1; n <= 8 && n <= items.size(); ++n) s.lmt[n] = items[n - 1];
  // The exercise limit is drawn below the axis, where exercise calories are plotted.
  if (items.size() >= 1 && core::val(items[0]) > 0) s.lmt[1] = "-" + items[0];
  // A limit beyond the charts' scale is held just inside it, as the daily sums are.
  for (int n = 1; n <= 8; ++n) {
    const double v = s.lmt[n].value_or_zero();
    if (v > 32767) s.lmt[n] = "32000";
    if (v < -32768) s.lmt[n] = "-32000";
  }
}

void read_limits(const std::string& username, PlotSeries& s) {
  for (int n = 1; n <= 8; ++n) s.lmt[n] = "0";
  std::vector<std::string> lines;
  if (!datafiles::read_optional_lines(username + ".lmt", lines, loc::kReadLimits)) return;
  limits_from_lines(lines, s);
}

PlotRecord plot_record(const datafiles::DailyRecord& r) {
  const datafiles::Day d = datafiles::day_of_record(r);
  PlotRecord p;
  p.rdate = core::CLEANSTR(d.stored(datafiles::kDate), 2);  // the outside programs may leave blanks around it
  core::turn_date_form(p.rdate, "mdy");
  p.rday = core::DATESERIAL(p.rdate);
  p.wt = d.stored(datafiles::kWeight);
  for (const datafiles::FoodValueRow& v : datafiles::kFoodValueTable) p.sum[v.id] = d.stored(v.id);
  return p;
}

void add_record(PlotSeries& s, PlotRecord r) {
  r.wt = plot_weight(r.wt);
  s.days.push_back({r.rday, r.wt});
  if (s.rec.size() > static_cast<std::size_t>(kPlotSlots)) s.rec.erase(s.rec.begin() + 1);
  s.rec.push_back(std::move(r));
  s.nrecs = static_cast<int32_t>(s.days.size() - 1);
}

bool load_user_data(const std::string& username, PlotSeries& s) {
  std::string bytes;
  if (!read_user_file(username, bytes, s)) return false;
  take_user_records(bytes, s);
  return true;
}

bool read_user_file(const std::string& username, std::string& bytes, PlotSeries& s) {
  if (!datafiles::read_user_bytes(username, bytes)) return false;
  // Line 1 as the record pass would take it: up to its LF, a CR before that dropped.
  std::string_view first(bytes);
  first = first.substr(0, first.find('\n'));
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  datafiles::UserData d;
  datafiles::apply_header_line(std::string(first), d);
  if (d.header.size() < 5) return false;
  s.initwt = d.initwt;
  s.goalwt = d.goalwt;
  s.goalcal = d.goalcal;
  return true;
}

void take_user_records(const std::string& bytes, PlotSeries& s) {
  datafiles::UserData d;
  // Room for one day a line, taken before the first: the few lines that are no day waste less than a
  // second copy of every day would cost.
  std::vector<PlotDay> days(1);
  // Of each record only the date and weight are split; the lines of the last kPlotSlots are kept,
  // round a ring whose strings keep their room, and split in full once the file has been read.
  std::vector<std::string> last_lines(kPlotSlots);
  std::size_t taken = 0;
  datafiles::DailyRecord r;
  std::string rdate;
  // An empty line, a ^Z end mark or any record whose date cannot be read is no day: kept, it
  // would anchor the week grid at a day of its own and push real weeks off it.
  auto take = [&](std::string_view line) {
    datafiles::split_record_into(line, r, datafiles::kWeight);
    std::string& date = r.field[datafiles::kDate];
    rdate.clear();
    for (char c : date)
      if (c != ' ' && c != '\t') rdate += c;  // the outside programs may leave blanks around it
    core::turn_date_form(rdate, "mdy");
    if (!core::is_calendar_date(rdate)) return;
    days.push_back({core::DATESERIAL(rdate), r.field[datafiles::kWeight]});
    last_lines[taken++ % kPlotSlots].assign(line);
  };
  datafiles::for_each_record_line_in(bytes, d, take, [&](std::size_t n) { days.reserve(n + 1); });
  s.days = std::move(days);
  s.nrecs = static_cast<int32_t>(s.days.size() - 1);
  const std::size_t kept = std::min(taken, static_cast<std::size_t>(kPlotSlots));
  s.rec.assign(1, PlotRecord{});
  s.rec.reserve(kept + 1);
  for (std::size_t k = taken - kept; k < taken; ++k) {
    s.rec.push_back(plot_record(datafiles::split_record(last_lines[k % kPlotSlots])));
    s.rec.back().wt = plot_weight(s.rec.back().wt);
  }
}

void build_plot_window(PlotSeries& s, int16_t kgflag) {
  s.nplot = s.nrecs < kPlotSlots ? s.nrecs : kPlotSlots;
  if (s.nplot > static_cast<int>(s.rec.size()) - 1) s.nplot = static_cast<int>(s.rec.size()) - 1;
  const std::size_t first = s.rec.size() - 1 - static_cast<std::size_t>(s.nplot);  // slot k holds rec[first + k]
  for (int k = 1; k <= s.nplot; ++k) {
    const PlotRecord& r = s.rec[first + static_cast<std::size_t>(k)];
    s.pdate[k] = r.rdate;
    s.pwt[k] = r.wt;
    for (std::size_t v = 0; v < datafiles::kDayValues; ++v) s.psum[v][k] = r.sum[v];
  }
  if (kgflag == 1 && s.nplot > 0) {
    s.goalwtkg = kilogram_value(s.goalwt);
    s.initwtkg = kilogram_value(s.initwt);
  }
  // How many values each range has met: the first sets its lowest value.
  int wt_met = 0;
  std::array<int, datafiles::kDayValues> met{};
  for (int k = 1; k <= s.nplot; ++k) {
    if (kgflag == 1 && !s.pwt[k].empty()) s.pwtkg[k] = kilogram_value(s.pwt[k].text);
    const PlotValue& wt = kgflag == 1 ? s.pwtkg[k] : s.pwt[k];
    if (!wt.empty()) update_range(s.wt, ++wt_met, *wt.number);
    for (std::size_t v = 0; v < datafiles::kDayValues; ++v) update_held_range(s.sum_range[v], met[v], s.psum[v][k]);
  }
}

void fill_net(PlotSeries& s) {
  for (int k = 1; k <= s.nplot; ++k) {
    const PlotValue &ex = s.psum[datafiles::kExercise][k], &eaten = s.psum[datafiles::kCalories][k];
    s.pnet[k] = ex.empty() && eaten.empty()
                    ? PlotValue()
                    : PlotValue(core::number_text(
                          static_cast<long long>(std::floor(ex.value_or_zero() + eaten.value_or_zero()))));
  }
}

}  // namespace zelplot
