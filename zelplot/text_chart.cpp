#include "zelplot/text_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/number_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_kind.h"
#include "zelplot/chart_maintenance.h"
#include "zelplot/chart_messages.h"
#include "zelplot/chart_trend.h"
#include "zelplot/error_locations.h"
#include "zelplot/series_range.h"

namespace zelplot {

namespace {

using toolkit::ATTR;
using toolkit::Context;

constexpr int kColumns = 60;
constexpr int kTopRow = 4;
constexpr int kBottomRow = 22;
constexpr int kFirstRow = 2;  // a level above this row is off the chart
constexpr int kLabelColumn = 69;
constexpr int kFirstColumn = 8;  // of the chart's 60 columns
constexpr uint8_t kLowerHalf = 220, kUpperHalf = 223, kFace = 1;
constexpr uint8_t kTrendMark = 7;  // the bullet: unlike the half blocks and the face
constexpr int kTrendTextRow = 25;  // under the window, so no text of the chart is covered

// Where a value stands: its text row and which half of that row it fills.
struct Level {
  int row = 0;
  uint8_t block = kLowerHalf;
};

bool on_chart(const Level& l) { return l.row >= kFirstRow; }

// Everything one drawing works with. All values, offsets and the goal are single precision, so
// the equality tests compare like with like (a kilogram goal of 68.2 equals a day of 68.2).
struct Drawing {
  Drawing(PlotState& ps_, const ChartKind& kind_) : ps(ps_), tk(ps_.tk), s(ps_.series), kind(kind_) {}
  PlotState& ps;
  Context& tk;
  PlotSeries& s;
  const ChartKind& kind;
  std::array<float, kColumns + 1> num{};  // slot 0 unused
  std::array<bool, kColumns + 1> has{};   // whether the column's day holds a value
  std::string goaltext;
  int16_t top = 0, bottom = 0;

  int chart_attr() const { return ATTR(tk.fcolor[1], tk.bcolor[4]); }
  int label_attr() const { return ATTR(tk.fcolor[8], tk.bcolor[2]); }
  bool kilograms() const { return ps.kgflag == 1; }
  int count() const { return kind.weekly ? s.nweeks : s.nrecs; }

  // (v - bottom) / (2 * half-row value), worked as (v - bottom) * 18 / (top - bottom) so that a
  // value equal to top is exactly 18 half-row pairs up and lands on row 4, not a half row lower.
  Level level(float v) const {
    const double h = (static_cast<double>(v) - bottom) * 18 / (top - bottom);
    Level l;
    if (!(h < 1000)) return l;  // far above the chart
    // A bottom rounded up past a value (a kilogram goal of 68.6 gives 69) would put that value
    // under the chart, over the goal text: it is shown on the bottom row instead.
    if (h < 0) {
      l.row = kBottomRow;
      return l;
    }
    const double whole = std::floor(h);
    l.row = kBottomRow - static_cast<int>(whole);
    l.block = h - whole < 0.5 ? kLowerHalf : kUpperHalf;
    return l;
  }

  void put(int row, int col, const std::string& text, int attr) { toolkit::QPRINT(tk, row, col, text, attr); }
  // The top or bottom value, right-aligned against the chart's first column: inside the window's
  // border for every value of up to five characters.
  void put_axis_value(int row, int value) {
    std::string t = core::number_text(value);
    if (t[0] == ' ') t.erase(0, 1);
    put(row, std::max(1, kFirstColumn - static_cast<int>(t.size())), t, label_attr());
  }
  void put_char(const Level& l, int col, uint8_t ch) { put(l.row, col, std::string(1, static_cast<char>(ch)), chart_attr()); }

  // The trend over the chart (F3): the cells it covered, to put back when it goes.
  struct Covered {
    int row, col;
    platform::Cell cell;
  };
  std::vector<Covered> covered;
  bool trend_shown = false;
  void cover(int row, int col, const std::string& text, int attr);
  void show_trend();
  void hide_trend();
  bool save_text(std::string& keychar, std::string& extchar);

  void open_window();
  void fill_num();
  bool goals_and_data_ok();
  void set_range();
  void draw_columns();
};

void Drawing::open_window() {
  goaltext = goal_text(kind, s, ps.kgflag);
  toolkit::WOPEN(tk, 2, 2, 23, 78, chart_attr(), 2, 0, 1);
  toolkit::WTITLE(tk, 2, kind.text_title);
  if (kind.weight() && !kind.weekly) {
    const std::string row3 = kilograms()
        ? "INITIAL WEIGHT FOR " + ps.username + " IS " + s.initwtkg + " KG."
        : "INITIAL WEIGHT FOR " + ps.username + " IS " + s.initwt + " LBS.";
    toolkit::QPRINTC(tk, 3, 10, 60, row3, chart_attr());
  }
  std::string row23;
  if (kind.goal != GoalRule::kNone)
    row23 = kind.goal_words + goaltext + (kilograms() ? kind.goal_unit_kg : kind.goal_unit);
  toolkit::QPRINTC(tk, 23, 10, 70, row23, chart_attr());
  toolkit::QPRINTC(tk, 24, 10, 70, "Press any key to return to main menu...", ATTR(tk.fcolor[6], tk.bcolor[4]));
}

void Drawing::fill_num() {
  if (kind.series == &PlotSeries::pnet) fill_net(s);
  const PlotValues& series = kind_series(kind, s, ps.kgflag);
  const int c = count() < kColumns ? count() : kColumns;
  for (int k = 1; k <= c; ++k) {
    const PlotValue& v = series[static_cast<std::size_t>(k)];
    num[k] = static_cast<float>(v.value_or_zero());
    has[k] = !v.empty();
  }
}

bool Drawing::goals_and_data_ok() {
  if (s.goalwt.empty() || s.goalwt == "ERROR") {
    ideal_weight_box(tk);
    return false;
  }
  if (s.goalcal.empty()) {
    calorie_box(tk);
    return false;
  }
  for (int k = 1; k <= kColumns; ++k)
    if (num[k] != 0) return true;
  no_daily_data_box(tk);
  return false;
}

void Drawing::set_range() {
  const int m = kind.text_margin;
  const double g = core::val(goaltext);
  auto whole = [](double v) { return whole_value(v, loc::kTextChartRange); };
  if (kind.weight()) {
    // A weight chart runs from the goal up, never below 0.
    top = whole(g + m);
    bottom = whole(g);
    if (bottom < 0) bottom = 0;
  } else {
    top = whole(g + m);
    bottom = whole(g - m);
    if (kind.goal == GoalRule::kFat && bottom < 0) bottom = 0;
  }
  if (kind.weekly) {
    if (top < s.wk.hi) top = s.wk.hi;
    if (bottom > s.wk.lo) bottom = s.wk.lo;
  } else {
    const float fm = static_cast<float>(m);
    for (int c = 1; c <= kColumns; ++c) {
      if (!has[c]) continue;  // an empty value is no part of the range
      const float v = num[c];
      if (v > top) top = whole(v + fm);
      if (kind.weight()) {
        if (v != 0 && v < bottom) bottom = whole(v);
      } else if (v < bottom) {
        bottom = whole(v - fm);
      }
    }
  }
  // A chart whose values all round to its bottom would have rows of no height.
  if (top == bottom) {
    if (top < 32767) ++top;
    else --bottom;
  }
}

void Drawing::draw_columns() {
  put_axis_value(kTopRow, top);
  put_axis_value(kBottomRow, bottom);

  const bool has_goal = !goaltext.empty();
  const float g = static_cast<float>(core::val(goaltext));
  const bool goal_hides_value = kind.goal != GoalRule::kNone && !kind.weekly;
  const Level goal = level(g);
  const float goal_offset = g - static_cast<float>(bottom);

  float last_offset = 0;
  bool have_last = false;
  Level last;
  std::string last_text;
  const int n = count();
  for (int c = 1; c <= kColumns; ++c) {
    const int col = c + 7;
    const float v = num[c];
    if (v != 0) {
      have_last = true;
      last_offset = v - static_cast<float>(bottom);
      last = level(v);
      const double whole = std::floor(static_cast<double>(v));
      if (whole != 0) last_text = core::number_text(static_cast<long long>(whole));
      if (on_chart(last) && !(goal_hides_value && v == g)) put_char(last, col, last.block);
    }
    if (on_chart(goal)) {
      if (has_goal) {
        // A face marks a day on the goal; a column without a value has none.
        const bool on_goal = has[c] && v != 0 && goal_offset == last_offset;
        put(goal.row, col, "  GOAL", chart_attr());
        put_char(goal, col, on_goal ? kFace : goal.block);
      } else if (has[c] && v == 0) {
        put_char(goal, col, goal.block);  // with no goal this is the zero line, where a 0 stands
      }
    }
    if (c == n || (n > kColumns && c == kColumns)) {
      if (have_last && on_chart(last)) put(last.row, kLabelColumn, last_text, label_attr());
      const std::string& date = kind.weekly ? s.lastweek : s.pdate[s.nplot];
      put(3, 55, "LAST DATE IS " + date, chart_attr());
    }
    toolkit::COLOR(tk, tk.fcolor[1], tk.bcolor[3]);
  }
  toolkit::hide_cursor_home(tk);
}

void Drawing::cover(int row, int col, const std::string& text, int attr) {
  for (std::size_t i = 0; i < text.size(); ++i)
    covered.push_back({row, col + static_cast<int>(i), tk.screen.at(row, col + static_cast<int>(i))});
  put(row, col, text, attr);
}

void Drawing::show_trend() {
  // A weight chart's trend, or the net-calories chart's measured maintenance, one value a column.
  std::array<std::optional<double>, kPlotSlots + 1> values{};
  std::string line;
  if (kind.weight()) {
    // The unit as the initial weight's line names it ("LBS.", "KG.").
    const ChartTrend trend = chart_trend(s, ps.kgflag, core::DATESERIAL(ps.today), kilograms() ? "kg" : "lbs");
    for (int c = 1; c <= kColumns && c <= count(); ++c) {
      const int32_t day = trend_slot_day(s, trend, kind.weekly, c);
      if (day >= 0) values[static_cast<std::size_t>(c)] = trend.on(day);
    }
    line = trend.line;
  } else {
    const ChartMaintenance m = read_chart_maintenance(s, ps.username, core::DATESERIAL(ps.today));
    values = m.slot;
    line = m.line;
  }
  const int mark_attr = ATTR(tk.fcolor[6], tk.bcolor[4]);
  for (int c = 1; c <= kColumns && c <= count(); ++c) {
    const auto v = values[static_cast<std::size_t>(c)];
    // Only inside the chart's rows: a value above the top or under the bottom is left out.
    if (!v || *v < bottom || *v > top) continue;
    const Level l = level(static_cast<float>(*v));
    cover(l.row, c + 7, std::string(1, static_cast<char>(kTrendMark)), mark_attr);
  }
  const std::string text = " " + line + " ";
  const int col = 1 + (platform::kCols - static_cast<int>(text.size())) / 2;
  cover(kTrendTextRow, col < 1 ? 1 : col, text.substr(0, platform::kCols), chart_attr());
  trend_shown = true;
}

void Drawing::hide_trend() {
  for (auto it = covered.rbegin(); it != covered.rend(); ++it) tk.screen.at(it->row, it->col) = it->cell;
  covered.clear();
  trend_shown = false;
}

// F2: the chart window's rows as text, in username + "_" + the kind's name + ".TXT", its name on
// the last screen row until the next key, which is given back to act on. False when that key is
// not one the chart acts on.
bool Drawing::save_text(std::string& keychar, std::string& extchar) {
  std::vector<std::string> lines;
  // The window's rows, and under it the F3 line while it shows: what the screen holds.
  for (int row = 2; row <= (trend_shown ? kTrendTextRow : 24); ++row) {
    std::string line;
    for (int col = row == kTrendTextRow ? 1 : 2; col <= (row == kTrendTextRow ? platform::kCols : 79); ++col)
      platform::append_utf8(line, platform::cp437_to_unicode(tk.screen.at(row, col).ch));
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  const std::string name = chart_file_name(ps.username, ps.plotno, ".TXT");
  std::string note = name;
  try {
    platform::write_file_safely(name, platform::crlf_lines(lines), loc::kWriteChartText);
  } catch (const platform::FileError&) {
    note = name + " could not be written";  // a full disk must not end the chart
  }
  std::array<platform::Cell, platform::kCols + 1> row{};  // the last row as it was, slot 0 unused
  for (int col = 1; col <= platform::kCols; ++col) row[col] = tk.screen.at(kTrendTextRow, col);
  // On a row of its own: the F3 line may stand there, and the two must not read as one.
  std::string shown = " " + note;
  shown.resize(platform::kCols, ' ');
  toolkit::QPRINT(tk, kTrendTextRow, 1, shown, chart_attr());
  toolkit::hide_cursor_home(tk);
  toolkit::GETKEY(tk, keychar, extchar);
  for (int col = 1; col <= platform::kCols; ++col) tk.screen.at(kTrendTextRow, col) = row[col];
  return keychar[0] != 0 || extchar[0] == toolkit::keys::kF3;
}

}  // namespace

void text_mode_chart(PlotState& ps) {
  const ChartKind* kind = chart_kind(ps.plotno);
  if (kind == nullptr) return;
  Drawing d(ps, *kind);
  bool drawn = false;
  d.open_window();
  if (d.count() == 0) {
    no_daily_data_box(d.tk);
  } else {
    d.fill_num();
    if (d.goals_and_data_ok()) {
      d.set_range();
      d.draw_columns();
      drawn = true;
    }
  }
  // An ordinary key ends the chart; F3 on a weight chart shows or removes the trend (on the
  // net-calories chart the maintenance); F2 saves the chart's text.
  std::string k, e;
  bool pending = false;  // a key read while the F2 note showed, still to be acted on
  for (;;) {
    if (!pending) toolkit::GETKEY(d.tk, k, e);
    pending = false;
    if (k[0] != 0) break;
    if (drawn && e[0] == toolkit::keys::kF2) {
      pending = d.save_text(k, e);
      continue;
    }
    if (drawn && (kind->weight() || maintenance_chart(ps.plotno)) && e[0] == toolkit::keys::kF3) {
      if (d.trend_shown) d.hide_trend();
      else d.show_trend();
      toolkit::hide_cursor_home(d.tk);
    }
  }
  if (d.trend_shown) d.hide_trend();
  toolkit::WCLOSE(d.tk);
}

}  // namespace zelplot
