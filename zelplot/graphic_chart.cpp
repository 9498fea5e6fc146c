#include "zelplot/graphic_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "core/number_text.h"
#include "platform/files.h"
#include "platform/png_image.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_messages.h"
#include "zelplot/chart_trend.h"
#include "zelplot/error_locations.h"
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
  int exercise_margin;
  const char* const* captions;  // slot plotno; slot 0 the kilogram weight caption
};

constexpr const char* kEgaCaptions[12] = {"WT - KILOS", "WT - LBS", "NET CALS", "EXER CAL", "PRO", "CRB",
                                          "FAT GM",     "CHL",      "NA",       "POT",      "FIB", "WT - LBS"};
constexpr const char* kCgaCaptions[12] = {"WT in KG", "WT in LB", "NET CAL", "EX CAL", "PRO", "CRB",
                                          "FAT GM",   "CHL",      "NA",      "POT",    "FIB", "WT in LB"};

FamilyTraits traits_of(ChartFamily f) {
  switch (f) {
    case ChartFamily::kCga: return {-27, 172, 158, 160, 50, kCgaCaptions};
    case ChartFamily::kEga: return {-47, 302, 277, 280, 20, kEgaCaptions};
    case ChartFamily::kVga: return {-47, 432, 407, 400, 20, kEgaCaptions};
  }
  return {};
}

struct Kind {
  const char* title;
  const char* units;  // pounds for the weights
  const char* units_kg;
  int margin;
};

constexpr std::array<Kind, 12> kKinds{{
    {"", "", "", 0},
    {"WEIGHT CHART FOR ", " lbs on ", " kilos on ", 5},
    {"NET CALORIE CHART FOR ", " cals on ", " cals on ", 200},
    {"EXERCISE CALORIE CHART FOR ", " cals on ", " cals on ", 20},
    {"PROTEIN CHART FOR ", " g on ", " g on ", 5},
    {"CARBOHYDRATE CHART FOR ", " g on ", " g on ", 5},
    {"FAT GRAMS CHART FOR ", " g on ", " g on ", 2},
    {"CHOLESTEROL CHART FOR ", " mg on ", " mg on ", 5},
    {"SODIUM CHART FOR ", " mg on ", " mg on ", 250},
    {"POTASSIUM CHART FOR ", " mg on ", " mg on ", 250},
    {"FIBER CHART FOR ", " g on ", " g on ", 2},
    {"WEEKLY WEIGHT CHART FOR ", " lbs during week ending ", " kilos during week ending ", 5},
}};

constexpr const char* kShortNames[12] = {"",    "WT",  "NET", "EXER", "PRO", "CRB",
                                         "FAT", "CHL", "NA",  "POT",  "FIB", "WKWT"};

// The daily series a kind draws (plotno 1 .. 10).
SlotTexts& daily_series(PlotSeries& s, int plotno, int16_t kgflag) {
  switch (plotno) {
    case 1: return kgflag == 1 ? s.pwtkg : s.pwt;
    case 2: return s.pnet;
    case 3: return s.pSumExCals;
    case 4: return s.pSumPro;
    case 5: return s.pSumCrb;
    case 6: return s.pSumFat;
    case 7: return s.pSumChl;
    case 8: return s.pSumNa;
    case 9: return s.pSumPot;
    default: return s.pSumFib;
  }
}

Range range_of(const PlotSeries& s, int plotno) {
  switch (plotno) {
    case 1: return s.wt;
    case 2: return s.SumCals;
    case 3: return s.SumExCals;
    case 4: return s.SumPro;
    case 5: return s.SumCrb;
    case 6: return s.SumFat;
    case 7: return s.SumChl;
    case 8: return s.SumNa;
    case 9: return s.SumPot;
    case 10: return s.SumFib;
    default: return s.wk;
  }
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

// The attribute the trend is drawn in: shown in a colour that is neither the background nor the
// data's and goal line's, and not the one the set-up turned black. The foreground when none is.
int trend_attribute(const platform::Framebuffer& fb, int foreground, int blacked) {
  for (int a : {14, 12, 10, 11, 13, 9, 6, 4, 2, 3, 5, 1, 7, 8})
    if (a != foreground && a != blacked && fb.palette[a] != fb.palette[0] && fb.palette[a] != fb.palette[foreground])
      return a;
  return foreground;
}

// The refused-mode message of each member, until a key.
void refused_message(Context& tk, ChartFamily f) {
  const int attr = toolkit::ATTR(tk.fcolor[1], tk.bcolor[8]);
  if (f == ChartFamily::kCga) {
    toolkit::WOPEN(tk, 7, 25, 5, 40, attr, 2, 2, 0);
    toolkit::WCENTER(tk, 1, "Your computer does not respond to ");
    toolkit::WCENTER(tk, 2, "medium resolution graphics. Please use");
    toolkit::WCENTER(tk, 3, "low resolution graphics.");
  } else if (f == ChartFamily::kEga) {
    toolkit::WOPEN(tk, 10, 20, 5, 40, attr, 2, 2, 0);
    toolkit::WCENTER(tk, 1, "Your computer does not respond to ");
    toolkit::WCENTER(tk, 2, "high resolution graphics. Please use");
    toolkit::WCENTER(tk, 3, "low or medium resolution graphics.");
  } else {
    toolkit::WOPEN(tk, 10, 20, 5, 40, attr, 2, 2, 0);
    toolkit::WCENTER(tk, 1, "Your computer does not respond to VGA");
    toolkit::WCENTER(tk, 2, "graphics. Please select EGA, CGA, or");
    toolkit::WCENTER(tk, 3, "Monochrome in the Utility option.");
  }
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
  std::array<float, kPlotSlots + 1> num{};
  int base = 0;
  float ystep = 1;

  // The y coordinate of a value: the divisions of the axis in world units, halves to even.
  double y_of(double v) const {
    return static_cast<double>(core::round_even((static_cast<long double>(v) - base) * traits.scale /
                                                   (20.0L * ystep)));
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
    const int plotno = ps.plotno;
    const bool kg_weight = (plotno == 1 || plotno == 11) && ps.kgflag == 1;
    mode_text(t, 2, 3, traits.captions[kg_weight ? 0 : plotno]);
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

  // F3 on a weight chart: the trend as a line over the points, with its one line of text on the last
  // text row; without_trend keeps the picture to give back on the next F3.
  platform::Framebuffer without_trend{};
  bool trend_shown = false;

  void show_trend() {
    platform::GraphicsDevice& g = tk.graphics;
    PlotSeries& s = ps.series;
    without_trend = g.framebuffer();
    const ChartTrend trend = chart_trend(s, ps.kgflag, core::DATESERIAL(ps.today));
    const int foreground = g.foreground();
    const bool two_colours = platform::mode_geometry(g.framebuffer().mode).colors == 2;
    g.set_foreground(two_colours ? foreground : trend_attribute(g.framebuffer(), foreground, tk.fcolor[6]));
    const uint16_t style = two_colours ? kTrendDots : 0xFFFF;
    const int c = std::min(ps.plotno == 11 ? s.nweeks : s.nrecs, kPlotSlots);
    const int dx = c <= 10 ? 60 : c <= 20 ? 30 : c <= 50 ? 12 : 6;
    bool started = false;
    for (int i = 1; i <= c; ++i) {
      const int32_t day = trend_slot_day(s, trend, ps.plotno, i);
      if (day < 0) continue;
      // A trend beyond the axis (from days before the first one plotted) runs along its top or the x axis.
      const double y = std::clamp(y_of(*trend.on(day)), 0.0, static_cast<double>(traits.y_axis_top));
      const double x = dx * (i - 1);
      if (started) {
        g.line_to(x, y, style);
      } else {
        g.pset(x, y);
        started = true;
      }
    }
    const platform::Framebuffer& fb = g.framebuffer();
    const int row = fb.text_rows;
    const int n = std::min(static_cast<int>(trend.line.size()), fb.text_cols);
    const int col = 1 + (fb.text_cols - n) / 2;
    clear_cells(g.framebuffer(), row, col, n);
    mode_text(tk, row, col, trend.line.substr(0, static_cast<std::size_t>(n)));
    g.set_foreground(foreground);
    trend_shown = true;
  }

  // The chart's wait: an ordinary key ends it; F2 saves the picture and names the file on the last
  // text row until the next key; F3 shows or removes the trend of a weight chart.
  void wait_for_key() {
    std::string keychar, extchar;
    bool pending = false;  // a key read while the F2 note showed, still to be acted on
    for (;;) {
      if (!pending) toolkit::GETKEY(tk, keychar, extchar);
      pending = false;
      if (keychar[0] != 0) return;
      if (extchar[0] == toolkit::keys::kF3 && trend_chart(ps.plotno)) {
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
      clear_cells(tk.graphics.framebuffer(), before.text_rows, 1, static_cast<int>(note.size()));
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
    const int plotno = ps.plotno;
    if (family == ChartFamily::kCga) {
      toolkit::COLOR(t, 15, 0);
      t.screen.border = 0;
    } else {
      toolkit::COLOR(t, t.fcolor[1], t.bcolor[2]);
    }
    num.fill(0);
    if ((plotno <= 10 && s.nrecs == 0) || (plotno == 11 && s.nweeks == 0)) {
      no_daily_data_box(t);
      return;
    }
    const std::string fatgoal = core::number_text(0.3 * val(s.goalcal) / 9);
    if (plotno == 2) {
      for (int k = 1; k <= s.nplot; ++k)
        s.pnet[k] = core::number_text(
            static_cast<long long>(std::floor(val(s.pSumExCals[k]) + val(s.pSumCals[k]))));
    }
    if (plotno == 11) {
      const auto& wk = ps.kgflag == 1 ? s.wkwtkg : s.wkwt;
      for (int k = 1; k <= s.nweeks && k <= kWeeks; ++k) num[k] = static_cast<float>(val(wk[k]));
    } else {
      const SlotTexts& series = daily_series(s, plotno, ps.kgflag);
      for (int k = 1; k <= s.nplot && k <= kPlotSlots; ++k) num[k] = static_cast<float>(val(series[k]));
    }
    if (s.goalwt.empty() || s.goalwt == "ERROR") {
      ideal_weight_box(t);
      toolkit::hide_cursor_home(t);
      return;
    }

    // The range the axis must show, and the value at the x axis.
    const Range r = range_of(s, plotno);
    const int m = plotno == 3 ? traits.exercise_margin : kKinds[plotno].margin;
    const double weight_goal = val(ps.kgflag == 1 ? s.goalwtkg : s.goalwt);
    double g = 0;
    int top = 0, bottom = 0;
    const bool has_goal = plotno == 1 || plotno == 2 || plotno == 6 || plotno == 11;
    if (has_goal) {
      g = plotno == 2 ? val(s.goalcal) : plotno == 6 ? val(fatgoal) : weight_goal;
      top = whole_value(g + m, loc::kChartOverflow);
      bottom = whole_value(g - m, loc::kChartOverflow);
      if (top < r.hi) top = r.hi + m;
      if (bottom > r.lo) bottom = r.lo;
    } else {
      top = r.hi + m;
      bottom = r.lo;
    }
    if (family == ChartFamily::kCga && plotno == 2 && bottom < 0) bottom = 0;
    base = bottom;
    if (plotno == 1 && g == base) base = bottom - 2;
    if (plotno == 2) {
      if (val(s.goalcal) == base) base = bottom - 20;
      if (family != ChartFamily::kCga && base < 0) base = 0;
    }
    if (plotno == 6 && val(fatgoal) == base) base = bottom - 2;
    whole_value(top, loc::kChartOverflow);
    whole_value(base, loc::kChartOverflow);

    if (!set_up(top)) {
      num.fill(0);
      return;
    }
    platform::GraphicsDevice& dev = t.graphics;
    mode_text(t, 1, 14, std::string(kKinds[plotno].title) + ps.username);
    if (s.nrecs > kPlotSlots) s.nrecs = kPlotSlots;
    const int n = s.nrecs;
    const bool kg = ps.kgflag == 1;
    if (n != 0) {
      for (SlotTexts* series : {kg ? &s.pwtkg : &s.pwt, &s.pnet, &s.pSumExCals, &s.pSumCals, &s.pSumPro,
                                &s.pSumCrb, &s.pSumFat, &s.pSumChl, &s.pSumNa, &s.pSumPot, &s.pSumFib})
        if ((*series)[n].empty()) (*series)[n] = "0";
    }
    if (plotno <= 10) {
      if (n != 0)
        mode_text(t, 2, 41,
                  "Last value was " + daily_series(s, plotno, ps.kgflag)[n] +
                      (kg ? kKinds[plotno].units_kg : kKinds[plotno].units) + s.pdate[n]);
    } else {
      auto& wk = kg ? s.wkwtkg : s.wkwt;
      if (wk[s.nweeks].empty()) wk[s.nweeks] = "0";
      mode_text(t, 2, 21,
                "Last value was " + wk[s.nweeks] + (kg ? kKinds[11].units_kg : kKinds[11].units) +
                    s.lastweek);
    }

    // The goal or limit line.
    double goalval = 0;
    if (plotno == 1 || plotno == 11) goalval = weight_goal;
    else if (plotno == 2) goalval = val(s.goalcal);
    else if (family == ChartFamily::kCga) goalval = 0;
    else if (plotno == 6) goalval = val(s.lmt[4]) > 0 ? val(s.lmt[4]) : val(fatgoal);
    else goalval = val(s.lmt[plotno - 2]);
    if (goalval != 0 || family == ChartFamily::kCga) dev.line(0, y_of(goalval), 599, y_of(goalval), kGoalLineStyle);

    // The points.
    dev.pset(0, y_of(num[1]));
    MARKER(t);
    double prev_x = 0, prev_y = y_of(num[1]);
    const int c = plotno == 11 ? s.nweeks : n;
    if (c >= 2) {
      const int dx = c <= 10 ? 60 : c <= 20 ? 30 : c <= 50 ? 12 : 6;
      std::string prev_mm;
      for (int i = 2; i <= c && i <= kPlotSlots; ++i) {
        const double x = dx * (i - 1);
        double y = y_of(num[i]);
        if (family != ChartFamily::kCga && plotno != 3 && plotno != 11 && num[i] == 0) y = 0;
        if (plotno <= 10) {
          dev.line_to(x, y);
          dev.pset(x, y);
          MARKER(t);
          continue;
        }
        if (num[i] > 0) {
          if (prev_y >= 0) {
            dev.pset(prev_x, prev_y);
            dev.line_to(x, y);
          }
          dev.pset(x, y);
          MARKER(t);
          prev_x = x, prev_y = y;
        }
        // Month and year marks under the weekly line.
        const std::string& date = s.wkdate[i];
        const std::string mm = date.size() >= 5 ? date.substr(3, 2) : "";
        if (mm != prev_mm && !prev_mm.empty() && mm.size() == 2) {
          if (mm[0] == '0') {
            dev.pset(x, -10);
            DRAWDIGIT(t, mm.substr(1, 1));
          } else {
            dev.pset(x, -10);
            DRAWDIGIT(t, mm.substr(0, 1));
            dev.pset(x + 8, -10);
            DRAWDIGIT(t, mm.substr(1, 1));
          }
        }
        if (mm == "01" || mm == "12") {
          dev.pset(x, -20);
          DRAWDIGIT(t, date.substr(0, 1));
          dev.pset(x + 8, -20);
          DRAWDIGIT(t, date.substr(1, 1));
        }
        prev_mm = mm;
        dev.pset(x, y_of(num[i]));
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
  const char* name = plotno >= 1 && plotno <= 11 ? kShortNames[plotno] : "CHART";
  return username + "_" + name + ".PNG";
}

void draw_graphic_chart(PlotState& ps, ChartFamily family) {
  Drawing d{ps, ps.tk, family, traits_of(family)};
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
