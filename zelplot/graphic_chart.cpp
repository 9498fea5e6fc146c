#include "zelplot/graphic_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "core/number_text.h"
#include "platform/files.h"
#include "platform/png_image.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_kind.h"
#include "zelplot/chart_messages.h"
#include "zelplot/chart_maintenance.h"
#include "zelplot/chart_trend.h"
#include "zelplot/error_locations.h"
#include "zelplot/screens.h"
#include "zelplot/series_range.h"
#include "zelplot/stroke_font.h"

namespace zelplot {

using platform::GraphicsMode;
using toolkit::Context;
using core::val;

namespace {

constexpr uint16_t kGoalLineStyle = 0x1F11;
constexpr uint16_t kTrendDots = 0x8888;  // the trend in a two-colour mode: dots, unlike the goal's dashes

// What the members of the family do differently.
struct FamilyTraits {
  double world_bottom, world_top;  // y extent of the world window (x is always -40 .. 599)
  int y_axis_top;
  int scale;  // world units of the 20 divisions
};

FamilyTraits traits_of(ChartFamily f) {
  switch (f) {
    case ChartFamily::kCga: return {-27, 172, 158, 160};
    case ChartFamily::kEga: return {-47, 302, 277, 280};
    case ChartFamily::kVga: return {-47, 432, 407, 400};
  }
  return {};
}

void mode_text(Context& tk, int row, int col, const std::string& text) {
  tk.graphics.locate(row, col);
  tk.graphics.print(text);
}

// Blanks n character cells of mode text from (row, col), so a text written there next reads clearly.
void clear_cells(platform::Framebuffer& fb, int row, int col, int n) {
  if (row < 1 || row > fb.text_rows) return;
  for (int c = std::max(col, 1); c < col + n && c <= fb.text_cols; ++c) {
    for (int y = (row - 1) * fb.cell_height; y < row * fb.cell_height; ++y)
      for (int x = (c - 1) * fb.cell_width; x < c * fb.cell_width; ++x)
        fb.pixels[static_cast<std::size_t>(y) * fb.width + x] = 0;
    fb.text_cells[static_cast<std::size_t>(row - 1) * fb.text_cols + (c - 1)] = 0;
  }
  ++fb.generation;
}

// The column nearest centre from which n character cells of mode text on the row show nothing but
// the background; 0 when the row has no such run.
int blank_column(const platform::Framebuffer& fb, int row, int centre, int n) {
  std::vector<bool> blank(static_cast<std::size_t>(fb.text_cols) + 1, true);
  for (int c = 1; c <= fb.text_cols; ++c)
    for (int y = (row - 1) * fb.cell_height; y < row * fb.cell_height && blank[static_cast<std::size_t>(c)]; ++y)
      for (int x = (c - 1) * fb.cell_width; x < c * fb.cell_width && x < fb.width; ++x)
        if (fb.pixels[static_cast<std::size_t>(y) * fb.width + x] != 0) {
          blank[static_cast<std::size_t>(c)] = false;
          break;
        }
  const auto fits = [&](int col) {
    if (col < 1 || col + n - 1 > fb.text_cols) return false;
    for (int c = col; c < col + n; ++c)
      if (!blank[static_cast<std::size_t>(c)]) return false;
    return true;
  };
  for (int d = 0; d <= fb.text_cols; ++d) {
    if (fits(centre - d)) return centre - d;
    if (fits(centre + d)) return centre + d;
  }
  return 0;
}

// The attribute the trend is drawn in: shown in a colour that is neither the background nor the
// data's and goal line's, and not the one the set-up turned black. The foreground when none is.
int trend_attribute(const platform::Framebuffer& fb, int foreground, int blacked) {
  for (int a : {14, 12, 10, 11, 13, 9, 6, 4, 2, 3, 5, 1, 7, 8})
    if (a != foreground && a != blacked && fb.palette[a] != fb.palette[0] && fb.palette[a] != fb.palette[foreground])
      return a;
  return foreground;
}

// The four-digit year of a yy/mm/dd date as the date library reads it; empty when it does not read.
std::string full_year(const std::string& ymd) {
  std::string mdy = ymd;
  if (!core::turn_date_form(mdy, "mdy")) return {};
  const int32_t n = core::DATESERIAL(mdy);
  const std::string text = n < 0 ? std::string() : core::DATETEXT(n, 1);
  return text.size() == 10 ? text.substr(6) : std::string();
}

// The refused-mode message of each member, until a key.
void refused_message(Context& tk, ChartFamily f) {
  toolkit::open_screen(tk, f == ChartFamily::kCga   ? screens::kRefusedCga
                          : f == ChartFamily::kEga ? screens::kRefusedEga
                                                   : screens::kRefusedVga);
  toolkit::WTITLE(tk, 5, "[ press any key to continue ]");
  toolkit::hide_cursor_home(tk);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
}

struct Drawing {
  PlotState& ps;
  Context& tk;
  ChartFamily family;
  FamilyTraits traits;
  const ChartKind& kind;
  std::array<float, kPlotSlots + 1> num{};
  std::array<bool, kPlotSlots + 1> has{};  // whether the slot holds a value: an empty one is no point
  int base = 0;
  float ystep = 1;

  // The y coordinate of a value: the divisions of the axis in world units, halves to even.
  double y_of(double v) const {
    return static_cast<double>(core::round_even((static_cast<long double>(v) - base) * traits.scale /
                                                   (20.0L * ystep)));
  }
  // Where a point is drawn: never above the y axis (the last division can reach past its top), and
  // never under the picture (a net value under a base of 0 stands below the x axis, in the margin).
  double point_y(double v) const {
    return std::clamp(y_of(v), traits.world_bottom + 1, static_cast<double>(traits.y_axis_top));
  }

  // Switches to the mode and draws axes, caption, ticks and labels; false when the display refused.
  bool set_up(int top) {
    Context& t = tk;
    const int range = top - base;
    if (family != ChartFamily::kCga) toolkit::COLOR(t, t.fcolor[1], t.bcolor[2]);
    toolkit::WOPEN(t, 1, 1, 25, 80, toolkit::ATTR(t.fcolor[1], t.bcolor[1]), 0, 0, 0);
    bool ok = false;
    bool full_open = true;  // the message of a refused mode shows over it, except after the EGA probe
    if (family == ChartFamily::kCga) {
      ok = t.graphics.set_mode(GraphicsMode::kCga640x200);
    } else if (family == ChartFamily::kEga) {
      // The low mode is tried first: a display that cannot show even that has no graphics at all.
      if (t.graphics.set_mode(GraphicsMode::kCga640x200)) {
        ok = t.graphics.set_mode(GraphicsMode::kEga640x350);
        if (!ok) {
          t.graphics.text_mode();
          toolkit::WCLOSE(t);
          full_open = false;
        }
      }
    } else {
      const GraphicsMode mode =
          ps.display == "VGA Monochrome" ? GraphicsMode::kVga640x480Mono : GraphicsMode::kVga640x480;
      ok = t.graphics.set_mode(mode) && t.graphics.set_mode(mode);
    }
    if (!ok) {
      refused_message(t, family);
      if (full_open) toolkit::WCLOSE(t);
      return false;
    }
    platform::GraphicsDevice& g = t.graphics;
    if (family == ChartFamily::kEga) {
      int background = t.bcolor[3];
      if (ps.backdrop == 8 || ps.display == "EGA Monochrome") background = t.bcolor[2];
      g.palette(0, background);
      g.palette(t.fcolor[6], 0);
    } else if (family == ChartFamily::kVga) {
      g.palette(0, ps.display == "VGA Monochrome" ? t.bcolor[1] : t.bcolor[2]);
    }
    g.window(-40, traits.world_bottom, 599, traits.world_top);
    g.line(0, 0, 599, 0);
    g.line(0, 0, 0, traits.y_axis_top);
    const bool kg = ps.kgflag == 1;
    if (family == ChartFamily::kCga) mode_text(t, 2, 3, kg ? kind.cga_caption_kg : kind.cga_caption);
    else mode_text(t, 2, 3, kg ? kind.ega_caption_kg : kind.ega_caption);
    ystep = ystep_for(family, range);
    const int division = traits.scale / 20;
    for (int k = 1; k <= 20; ++k) g.line(0, division * (k - 1), -8, division * (k - 1));
    for (int k = 1; k <= 20; ++k) {
      const float value = static_cast<float>(base) + static_cast<float>(k - 1) * ystep;
      const long long v = core::round_even(value);
      if (family == ChartFamily::kVga) DRAWLABEL(t, k, v);
      else mode_text(t, 23 - k, 1, axis_label(v));
    }
    toolkit::hide_cursor_home(t);
    return true;
  }

  // The picture as it was before a passing addition (the F2 note, the trend).
  void restore(const platform::Framebuffer& earlier) {
    platform::Framebuffer& fb = tk.graphics.framebuffer();
    const uint64_t generation = fb.generation;
    fb = earlier;
    fb.generation = generation + 1;
  }

  // F3 on a weight chart: the trend as a line over the points (on the net-calories chart the measured
  // maintenance), with its one line of text on the last text row; without_trend keeps the picture
  // to give back on the next F3.
  platform::Framebuffer without_trend{};
  bool trend_shown = false;

  void show_trend() {
    platform::GraphicsDevice& g = tk.graphics;
    PlotSeries& s = ps.series;
    without_trend = g.framebuffer();
    // A weight chart's trend, or the net-calories chart's measured maintenance, one value a slot.
    std::array<std::optional<double>, kPlotSlots + 1> values{};
    std::string text, short_text;
    const int c = std::min(kind.weekly ? s.nweeks : s.nrecs, kPlotSlots);
    if (kind.weight()) {
      // The unit as "Last value was" names it.
      const ChartTrend trend = chart_trend(s, ps.kgflag, core::DATESERIAL(ps.today), ps.kgflag == 1 ? "kilos" : "lbs");
      for (int i = 1; i <= c; ++i) {
        const int32_t day = trend_slot_day(s, trend, kind.weekly, i);
        if (day >= 0) values[static_cast<std::size_t>(i)] = trend.on(day);
      }
      text = trend.line;
      short_text = trend.short_line;
    } else {
      const ChartMaintenance m = read_chart_maintenance(s, ps.username, core::DATESERIAL(ps.today));
      values = m.slot;
      text = m.line;
    }
    const int foreground = g.foreground();
    const bool two_colours = platform::mode_geometry(g.framebuffer().mode).colors == 2;
    const int trend = two_colours ? foreground : trend_attribute(g.framebuffer(), foreground, tk.fcolor[6]);
    g.set_foreground(trend);
    if (trend != foreground) g.framebuffer().overlay_attribute = trend;
    const uint16_t style = two_colours ? kTrendDots : 0xFFFF;
    const int dx = x_step(c);
    bool started = false;
    for (int i = 1; i <= c; ++i) {
      const auto v = values[static_cast<std::size_t>(i)];
      if (!v) continue;
      // A value beyond the axis (a trend from days before the first one plotted) runs along its top or the x axis.
      const double y = std::clamp(y_of(*v), 0.0, static_cast<double>(traits.y_axis_top));
      const double x = dx * (i - 1);
      if (started) {
        g.line_to(x, y, style);
      } else {
        g.pset(x, y);
        started = true;
      }
    }
    const platform::Framebuffer& fb = g.framebuffer();
    // The lowest text row where the line covers nothing of the chart, as near the centre as it can
    // stand (under a CGA weekly chart the month and year marks fill the last rows, the y axis's labels
    // the left of every row); its short form where the whole has no room; centred on the last row
    // when neither has.
    int n = std::min(static_cast<int>(text.size()), fb.text_cols);
    int row = fb.text_rows, col = 1 + (fb.text_cols - n) / 2;
    bool placed = false;
    for (const std::string* t : {&text, &short_text}) {
      if (placed || t->empty()) continue;
      const int len = std::min(static_cast<int>(t->size()), fb.text_cols);
      const int centre = 1 + (fb.text_cols - len) / 2;
      for (int r = fb.text_rows; r >= 1 && !placed; --r) {
        if (const int at = blank_column(fb, r, centre, len)) {
          row = r, col = at, n = len;
          if (t != &text) text = *t;
          placed = true;
        }
      }
    }
    clear_cells(g.framebuffer(), row, col, n);
    mode_text(tk, row, col, text.substr(0, static_cast<std::size_t>(n)));
    g.set_foreground(foreground);
    trend_shown = true;
  }

  // The chart's wait: an ordinary key ends it; F2 saves the picture and names the file on the last
  // text row until the next key; F3 shows or removes the trend of a weight chart or the maintenance
  // of the net-calories chart.
  void wait_for_key() {
    std::string keychar, extchar;
    bool pending = false;  // a key read while the F2 note showed, still to be acted on
    for (;;) {
      if (!pending) toolkit::GETKEY(tk, keychar, extchar);
      pending = false;
      if (keychar[0] != 0) return;
      if (extchar[0] == toolkit::keys::kF3 && (kind.weight() || maintenance_chart(ps.plotno))) {
        if (trend_shown) {
          restore(without_trend);
          trend_shown = false;
        } else {
          show_trend();
        }
        continue;
      }
      if (extchar[0] != toolkit::keys::kF2) continue;
      const platform::Framebuffer before = tk.graphics.framebuffer();
      const std::string name = chart_png_name(ps.username, ps.plotno);
      std::string note = name;
      try {
        if (!platform::write_derived_file(name, platform::framebuffer_png_4x3(before), loc::kWriteChartPng))
          note = name + " could not be written";
      } catch (const platform::FileError&) {
        note = name + " could not be written";  // a full disk must not end the chart
      }
      // The whole row: the F3 line may stand there, and the two must not read as one.
      clear_cells(tk.graphics.framebuffer(), before.text_rows, 1, before.text_cols);
      mode_text(tk, before.text_rows, 1, note);
      toolkit::GETKEY(tk, keychar, extchar);
      restore(before);
      // The key that took the note away ends the chart or, F3, toggles the trend; others do nothing.
      pending = keychar[0] != 0 || extchar[0] == toolkit::keys::kF3;
    }
  }

  void run() {
    Context& t = tk;
    PlotSeries& s = ps.series;
    if (family == ChartFamily::kCga) {
      toolkit::COLOR(t, 15, 0);
      t.screen.border = 0;
    } else {
      toolkit::COLOR(t, t.fcolor[1], t.bcolor[2]);
    }
    num.fill(0);
    if ((!kind.weekly && s.nrecs == 0) || (kind.weekly && s.nweeks == 0)) {
      no_daily_data_box(t);
      return;
    }
    const std::string fatgoal = fat_goal(s.goalcal);
    if (kind.series == &PlotSeries::pnet) fill_net(s);
    const PlotValues& series = kind_series(kind, s, ps.kgflag);
    bool any = false;
    const int filled = kind.weekly ? s.nweeks : s.nplot;
    for (int k = 1; k <= filled && k <= kPlotSlots; ++k) {
      const PlotValue& v = series[static_cast<std::size_t>(k)];
      num[k] = static_cast<float>(v.value_or_zero());
      has[k] = kind.weekly ? num[k] > 0 : !v.empty();  // a week has a weight above 0
      any = any || has[k];
    }
    if (s.goalwt.empty() || s.goalwt == "ERROR") {
      ideal_weight_box(t);
      toolkit::hide_cursor_home(t);
      return;
    }
    if (!any) {  // days, but none with this value: a chart of no points
      no_daily_data_box(t);
      return;
    }

    // The range the axis must show, and the value at the x axis. The net chart's is that of the net
    // values it draws: the calories eaten would leave days of much exercise under the axis.
    Range r = kind_range(kind, s);
    if (kind.series == &PlotSeries::pnet) {
      r = Range{};
      for (int k = 1; k <= filled && k <= kPlotSlots; ++k) update_range(r, k, num[k]);
    }
    const int m = family == ChartFamily::kCga ? kind.cga_margin : kind.margin;
    const double g = val(goal_text(kind, s, ps.kgflag));
    int top = 0, bottom = 0;
    if (kind.goal != GoalRule::kNone) {
      top = whole_value(g + m, loc::kChartOverflow);
      bottom = whole_value(g - m, loc::kChartOverflow);
      if (top < r.hi) top = r.hi + m;
      if (bottom > r.lo) bottom = r.lo;
    } else {
      top = r.hi + m;
      bottom = r.lo;
    }
    const bool net = kind.goal == GoalRule::kCalories;
    if (family == ChartFamily::kCga && net && bottom < 0) bottom = 0;
    base = bottom;
    if (kind.tie_step != 0 && g == base) base = bottom - kind.tie_step;
    if (net && family != ChartFamily::kCga && base < 0) base = 0;
    whole_value(top, loc::kChartOverflow);
    whole_value(base, loc::kChartOverflow);

    if (!set_up(top)) {
      num.fill(0);
      return;
    }
    platform::GraphicsDevice& dev = t.graphics;
    mode_text(t, 1, 14, std::string(kind.title) + ps.username);
    if (s.nrecs > kPlotSlots) s.nrecs = kPlotSlots;
    const int n = s.nrecs;
    const bool kg = ps.kgflag == 1;
    const char* units = kg ? kind.units_kg : kind.units;
    if (!kind.weekly) {
      int last = n;  // the last day that has a value
      while (last > 0 && !has[last]) --last;
      if (last != 0) mode_text(t, 2, 41, "Last value was " + series[last].text + units + s.pdate[last]);
    } else {
      mode_text(t, 2, 21, "Last value was " + series[s.nweeks].text + units + s.lastweek);
    }

    // The goal or limit line; the CGA chart draws no limit, but its line at 0 all the same.
    double goalval = 0;
    if (kind.goal == GoalRule::kWeight || net) goalval = g;
    else if (family == ChartFamily::kCga) goalval = 0;
    else if (kind.goal == GoalRule::kFat && !(s.lmt[kind.limit].value_or_zero() > 0)) goalval = val(fatgoal);
    else if (kind.limit != 0) goalval = s.lmt[kind.limit].value_or_zero();
    // A line beyond the axes (a limit far above every day) would run through the title or the labels.
    const double goal_y = y_of(goalval);
    if ((goalval != 0 || family == ChartFamily::kCga) && goal_y >= 0 && goal_y <= traits.y_axis_top)
      dev.line(0, goal_y, 599, goal_y, kGoalLineStyle);

    // The points: only the slots that hold a value, the line joining each to the one before.
    const int c = kind.weekly ? s.nweeks : n;
    const int dx = x_step(c);
    const bool zero_at_axis = family != ChartFamily::kCga && !kind.zero_at_level;
    bool drawn = false;
    double prev_x = 0, prev_y = 0;
    std::string prev_mm, prev_year;
    for (int i = 1; i <= c && i <= kPlotSlots; ++i) {
      const double x = dx * (i - 1);
      double y = point_y(num[i]);
      // A 0 the file holds is drawn on the x axis, except where the axis has a level of 0.
      if (i >= 2 && zero_at_axis && num[i] == 0) y = 0;
      if (has[i]) {
        if (drawn) {
          dev.pset(prev_x, prev_y);
          dev.line_to(x, y);
        }
        dev.pset(x, y);
        MARKER(t);
        prev_x = x, prev_y = y;
        drawn = true;
      }
      if (kind.weekly && i >= 2) {
        // Month and year marks under the weekly line.
        const std::string& date = s.wkdate[i];
        const std::string mm = date.size() >= 5 ? date.substr(3, 2) : "";
        if (mm != prev_mm && !prev_mm.empty() && mm.size() == 2) {
          draw_mark(t, x, -10, mm[0] == '0' ? mm.substr(1, 1) : mm);
          // Each year once, under the first month mark and then under the month where it begins: a
          // year under every week of December and January would pile its digits on one another.
          const std::string year = full_year(date);
          if (year.size() == 4 && year != prev_year) {
            draw_mark(t, x, -20, year.substr(2));
            prev_year = year;
          }
        }
        prev_mm = mm;
        // A week without a weight sets the point where its 0 lies, most often off the picture.
        dev.pset(x, has[i] ? point_y(num[i]) : y_of(num[i]));
      }
    }
    toolkit::hide_cursor_home(t);
    wait_for_key();
    num.fill(0);
    dev.text_mode();
    toolkit::WCLOSE(t);
  }
};

}  // namespace

float ystep_for(ChartFamily family, int range) {
  const int r = range;
  if (family == ChartFamily::kCga) {
    if (r < 20) return 1;
    if (r < 240) return static_cast<float>(r / 20 + 1);
    if (r < 280) return 14;
    if (r < 320) return 16;
    return static_cast<float>(core::round_even(static_cast<long double>(r) / 20));
  }
  if (r < 20) return 1;
  if (r < 80) return static_cast<float>((r / 10 + 1) * 0.5);  // 1.5 for 20 .. 29, up to 4 for 70 .. 79
  if (r < 100) return 5;
  if (r < 160) return static_cast<float>(6 + (r - 100) / 20);
  if (r < 240) return 12;
  if (r < 320) return 16;
  return static_cast<float>(r) / 20;
}

std::string axis_label(long long value) {
  const std::string sign = value < 0 ? "-" : "+";
  const std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() > 4) return "%" + sign + digits;
  return sign + std::string(4 - digits.size(), ' ') + digits;
}

std::string chart_png_name(const std::string& username, int plotno) {
  return chart_file_name(username, plotno, ".PNG");
}

void draw_graphic_chart(PlotState& ps, ChartFamily family) {
  const ChartKind* kind = chart_kind(ps.plotno);
  if (kind == nullptr) return;
  Drawing d{ps, ps.tk, family, traits_of(family), *kind};
  try {
    d.run();
  } catch (...) {
    // The failure screen is text: it must not wait behind a graphics picture.
    if (ps.tk.graphics.active()) ps.tk.graphics.text_mode();
    throw;
  }
}

void cga_chart(PlotState& ps) { draw_graphic_chart(ps, ChartFamily::kCga); }
void ega_chart(PlotState& ps) { draw_graphic_chart(ps, ChartFamily::kEga); }
void vga_chart(PlotState& ps) { draw_graphic_chart(ps, ChartFamily::kVga); }

}  // namespace zelplot
