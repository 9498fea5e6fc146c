#pragma once
// What the charts draw from: goals, limits, the daily records, the 100-slot plot window, the
// 100-week grid and the lowest and highest value of every series. Built once per run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/food_values.h"
#include "datafiles/user_data_file.h"

namespace zelplot {

constexpr int kPlotSlots = 100;
constexpr int kWeeks = 100;

// One daily record as the charts take it: texts exactly as stored.
struct PlotRecord {
  std::string rdate;  // mm/dd/yy
  int32_t rday = -1;  // serial day number of rdate
  std::string wt;
  std::array<std::string, datafiles::kDayValues> sum;  // by food value
};

// What the week grid, the weekly weights and the trend read of every record.
struct PlotDay {
  int32_t rday = -1;
  std::string wt;  // as stored: the weekly weights and the trend take it only when it is a usable weight
};

// Lowest and highest whole value of one series; both 0 at program start.
struct Range {
  int16_t lo = 0;
  int16_t hi = 0;
  bool operator==(const Range&) const = default;
};

// A value of a chart's series: the number the charts draw (none for an empty field) and, beside
// it, the text as the file stores it, for the screens that show it so ("Last value was").
struct PlotValue {
  PlotValue() = default;
  PlotValue(std::string stored);  // implicit: a stored text is read into its number once, here
  PlotValue& operator=(const std::string& stored) { return *this = PlotValue(stored); }
  PlotValue& operator=(const char* stored) { return *this = PlotValue(std::string(stored)); }

  std::optional<double> number;
  std::string text;

  bool empty() const { return !number.has_value(); }
  double value_or_zero() const { return number.value_or(0); }
  bool operator==(const std::string& stored) const { return text == stored; }
  bool operator==(const PlotValue&) const = default;
};

static_assert(kWeeks == kPlotSlots, "the daily and the weekly series share one type");
using PlotValues = std::array<PlotValue, kPlotSlots + 1>;  // slot 0 unused
using SlotTexts = std::array<std::string, kPlotSlots + 1>;

struct PlotSeries {
  std::string initwt, goalwt, goalcal;
  std::string initwtkg, goalwtkg;  // only when kgflag is 1
  std::array<PlotValue, 9> lmt{};  // slots 1 .. 8: exercise (negative), protein, carbohydrate,
                                   // fat, cholesterol, sodium, potassium, fibre

  // Every record as two values, and in full only the last kPlotSlots, the ones a chart plots: the
  // series stays small however many years the file holds.
  std::vector<PlotDay> days{PlotDay{}};       // 1-based: days[1] is the first record
  std::vector<PlotRecord> rec{PlotRecord{}};  // 1-based: rec[k] is record nrecs - (rec.size() - 1) + k
  int32_t nrecs = 0;                          // records read

  int nplot = 0;
  SlotTexts pdate;
  PlotValues pwt, pwtkg;
  std::array<PlotValues, datafiles::kDayValues> psum;  // the daily sums, by food value
  PlotValues pnet;  // net calories, filled each time their chart is drawn

  std::array<int32_t, kWeeks + 1> wkend{};  // each week's Sunday as a serial day number
  std::array<std::string, kWeeks + 1> wkdate{};
  PlotValues wkwt, wkwtkg;  // the weekly weights; the pound texts are the weekly file's
  int nweeks = 0;
  std::string lastweek;  // mm/dd/yy

  Range wt, wk;
  std::array<Range, datafiles::kDayValues> sum_range;  // of the daily sums, by food value
};

// Whether a stored field holds anything: an empty one is no value, no point and no part of a range.
bool holds_value(const std::string& field);

// A weight field as the charts take it: as stored, or empty when it holds no usable weight (0 or
// below, above the most a person weighs, or not a finite number), so no range or line is broken by it.
std::string plot_weight(const std::string& field);

// The kilogram text of a pound text: val(w) / 2.2 as number text, through ROUND1
// ("150" -> "68.2"; a whole number of kilograms keeps its leading blank).
std::string kilogram_value(const std::string& pounds);

// Items 1 .. 8 of the limits file's lines into lmt; a positive exercise limit is made negative, and
// one beyond 16 bits is held at 32000 (-32000 below), as a daily sum is.
void limits_from_lines(const std::vector<std::string>& lines, PlotSeries& s);

// Limits from username + ".lmt" (every slot "0" without it; a positive exercise limit made negative).
void read_limits(const std::string& username, PlotSeries& s);

// One split daily record as the charts take it: the date as mm/dd/yy with its day number.
PlotRecord plot_record(const datafiles::DailyRecord& r);

// Appends the record after the last, a weight that is no usable weight made empty: its day and
// weight to days, the record itself to the last kPlotSlots in rec (the oldest of them dropped);
// nrecs counts it.
void add_record(PlotSeries& s, PlotRecord r);

// Goals and every daily record from username + ".ZMR". False when the user has no personal data
// (no file, or a first line under 5 characters).
bool load_user_data(const std::string& username, PlotSeries& s);
// The same in two steps, so the plot menu waits only for the file and its header: the file's bytes
// and the goals (false as above, the series left as it was), then the records of those bytes.
bool read_user_file(const std::string& username, std::string& bytes, PlotSeries& s);
void take_user_records(const std::string& bytes, PlotSeries& s);

// The net calories of every slot: the calories eaten plus the (negative) exercise calories, rounded
// down; none for a day with neither sum.
void fill_net(PlotSeries& s);

// The last 100 records into the plot window, the kilogram values and the daily ranges, which only
// the slots holding a value count.
void build_plot_window(PlotSeries& s, int16_t kgflag);

}  // namespace zelplot
