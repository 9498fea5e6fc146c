#include "zmrecs/range_sums.h"

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "datafiles/maintenance.h"
#include "datafiles/weight_rule.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/day_trend.h"
#include "zmrecs/day_values.h"
#include "zmrecs/screens.h"

namespace zmrecs {

using namespace toolkit;
using namespace core;
using namespace datafiles;

const std::array<SumLine, 9> kSumLines = {{
    {kSumCals, "Calories eaten"},
    {kSumExCals, "Calories burned"},
    {kSumPro, "Protein (g)"},
    {kSumCrb, "Carbohydrate (g)"},
    {kSumFat, "Fat (g)"},
    {kSumChl, "Cholesterol (mg)"},
    {kSumNa, "Sodium (mg)"},
    {kSumPot, "Potassium (mg)"},
    {kSumFib, "Fibre (g)"},
}};

std::vector<DailyRecord> days_in_range(const std::vector<DailyRecord>& records, int32_t first, int32_t last) {
  std::vector<DailyRecord> out;
  for (const auto& d : records) {
    const int32_t n = record_day(d);
    if (n >= 0 && n >= first && n <= last) out.push_back(d);
  }
  return out;
}

RangeSums sum_days(const std::vector<DailyRecord>& days) {
  RangeSums s;
  s.days = static_cast<int>(days.size());
  for (const auto& d : days) {
    for (const auto& line : kSumLines) s.total[line.field] += val(d.field[line.field]);
    if (!weight_of_field(d.field[kWeight])) continue;
    if (s.weighed++ == 0) s.first_weight = d.field[kWeight], s.first_date = screen_date(d.field[kDate]);
    s.last_weight = d.field[kWeight];
    s.last_date = screen_date(d.field[kDate]);
  }
  return s;
}

namespace {

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

void SUMSCREEN(Recs& r, const std::string& from, const std::string& to) {
  Context& tk = r.tk;
  const RangeSums s = sum_days(days_in_range(r.file.records, DATESERIAL(from), DATESERIAL(to)));
  open_screen(tk, screens::kRangeSums);
  WTITLE(tk, 2, "[ SUM OF DAILY VALUES: " + r.handoff.username + " ]");
  WCENTER(tk, 1, "From " + from + " to " + to);
  WCENTER(tk, 2, "Days counted: " + std::to_string(s.days));
  WPRINT(tk, 4, 3, std::string(20, ' ') + right("Total", 14) + right("Daily average", 18));
  int row = 5;
  for (const auto& line : kSumLines) {
    // Exercise is stored negative and shown, as everywhere in these programs, as calories burned.
    const double total = line.field == kSumExCals ? -s.total[line.field] : s.total[line.field];
    const std::string average = s.days > 0 ? one_decimal(total / s.days) : "";
    WPRINT(tk, row++, 3, (std::string(line.label) + std::string(20, ' ')).substr(0, 20) +
                             right(one_decimal(total), 14) + right(average, 18));
  }
  const char* unit = r.kgflag == 1 ? " kg" : " lb";
  if (s.weighed >= 2) {
    const double change = val(shown_weight(s.last_weight, r.kgflag)) - val(shown_weight(s.first_weight, r.kgflag));
    WPRINT(tk, 15, 3, "Weight change: " + one_decimal(change) + unit);
    WPRINT(tk, 16, 3, "  " + shown_weight(s.first_weight, r.kgflag) + unit + " on " + s.first_date + " to " +
                          shown_weight(s.last_weight, r.kgflag) + unit + " on " + s.last_date);
  } else {
    WPRINT(tk, 15, 3, "Weight change: fewer than two weighed days");
  }
  int trend_row = 17;
  const std::vector<TrendDay> trend = records_trend(r.file.records);
  for (const std::string& line : range_trend_lines(trend, DATESERIAL(from), DATESERIAL(to),
                                                   header_goal_pounds(r.file.header), r.kgflag))
    WPRINT(tk, trend_row++, 3, line);
  WPRINT(tk, trend_row, 3, range_maintenance_line(r.file.records, trend, DATESERIAL(from), DATESERIAL(to)));
  WTITLE(tk, 5, "[ press any key to continue ]");
  hide_cursor_home(tk);
  wait_ordinary_key(tk);
  WCLOSE(tk);
}

}  // namespace zmrecs
