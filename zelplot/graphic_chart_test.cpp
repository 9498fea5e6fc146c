#include "zelplot/graphic_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "core/number_text.h"
#include "platform/bitmap_font.h"
#include "platform/files.h"
#include "platform/png_image.h"
#include "tests/support/env_setting.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/key_codes.h"
#include "toolkit/window_stack.h"
#include "zelplot/chart_dispatch.h"
#include "zelplot/plot_menu.h"
#include "zelplot/plot_test_support.h"
#include "zelplot/series_range.h"
#include "zelplot/stroke_font.h"

namespace zelplot {
namespace {

using platform::Framebuffer;
using testing_rig::EnvSetting;

constexpr uint16_t kDash = 0x1F11;

// The text a mode's character cells show, read back by matching the font's glyphs ('?' for none).
// On the pixel rows skip_row - 1 .. skip_row + 1 of a cell, where a tick and a marker on it cross a
// label, more may be lit than the glyph: there the glyph with the most pixels that fits wins.
std::string mode_text(const Framebuffer& fb, int row, int col, int n, int skip_row = -1) {
  const platform::BitmapFont& font = platform::font_for_cell(fb.cell_height);
  std::string out;
  for (int c = col; c < col + n; ++c) {
    char found = '?';
    int best = -1;
    for (int code = 0x20; code < 0x7F; ++code) {
      const uint8_t* g = font.glyph(static_cast<uint8_t>(code));
      bool fits = true;
      int pixels = 0;
      for (int r = 0; r < fb.cell_height && fits; ++r)
        for (int b = 0; b < 8 && fits; ++b) {
          const bool on = fb.at((c - 1) * 8 + b, (row - 1) * fb.cell_height + r) != 0;
          const bool glyph = ((g[r] >> (7 - b)) & 1) != 0;
          const bool crossed = skip_row >= 0 && r >= skip_row - 1 && r <= skip_row + 1;
          fits = glyph ? on : (!on || crossed);
          pixels += glyph;
        }
      if (fits && pixels > best) found = static_cast<char>(code), best = pixels;
    }
    out += found;
  }
  return out;
}

// World coordinates of each member (x -40 .. 599, one unit a pixel) to pixels.
int world_top(ChartFamily f) { return f == ChartFamily::kCga ? 172 : f == ChartFamily::kEga ? 302 : 432; }

class Chart : public ::testing::Test {
 protected:
  Chart() {
    ps.username = "MARY";
    ps.display = "EGA Color";
    s().goalwt = "150";
    s().goalcal = "1500";
    for (int n = 1; n <= 8; ++n) s().lmt[n] = "0";
    // The plot menu's screen, which every chart must give back as it found it.
    toolkit::WOPEN(rig.tk, 5, 25, 14, 40, toolkit::ATTR(rig.tk.fcolor[5], rig.tk.bcolor[3]), 2, 2, 0);
    toolkit::WPRINT(rig.tk, 1, 6, "W  plot daily Weight");
  }
  PlotSeries& s() { return ps.series; }

  // Daily records, one per day from 01/01/24: weight, then the sums from SumExCals on.
  void days(const std::vector<std::vector<std::string>>& rows) {
    s().rec.assign(1, PlotRecord{});
    s().days.assign(1, PlotDay{});
    auto day = zelplot_testing::day_of(2024, 1, 1);
    for (const auto& row : rows) {
      const std::string ymd = zelplot_testing::ymd(day);
      PlotRecord r;
      r.rdate = ymd.substr(3, 2) + "/" + ymd.substr(6, 2) + "/" + ymd.substr(0, 2);
      std::string* fields[] = {&r.wt, &r.sum[datafiles::kExercise], &r.sum[datafiles::kCalories],
                               &r.sum[datafiles::kProtein], &r.sum[datafiles::kCarbohydrate],
                               &r.sum[datafiles::kFat], &r.sum[datafiles::kCholesterol],
                               &r.sum[datafiles::kSodium], &r.sum[datafiles::kPotassium],
                               &r.sum[datafiles::kFibre]};
      for (size_t i = 0; i < row.size() && i < 10; ++i) *fields[i] = row[i];
      if (dated) r.rday = core::DATESERIAL(r.rdate);
      add_record(s(), r);
      day += std::chrono::days{1};
    }
    build_plot_window(s(), ps.kgflag);
  }
  bool dated = false;  // records with their day numbers, which only the trend reads
  void weights(const std::vector<std::string>& w) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& x : w) rows.push_back({x});
    days(rows);
  }
  // Weekly weights for weeks ending on the Sundays from first on ("" for a week without one).
  void weeks(std::chrono::sys_days first, const std::vector<std::string>& w) {
    s().nweeks = 0;
    for (int j = 1; j <= kWeeks; ++j) {
      s().wkdate[j] = zelplot_testing::ymd(first + std::chrono::days{7 * (j - 1)});
      s().wkwt[j] = j <= static_cast<int>(w.size()) ? w[j - 1] : "";
      if (!s().wkwt[j].empty()) s().nweeks = j;
      if (!s().wkwt[j].empty()) update_weekly_range(s().wk, s().wkwt[j].value_or_zero());
    }
    const std::string last = s().wkdate[s().nweeks];
    s().lastweek = last.substr(3, 2) + "/" + last.substr(6, 2) + "/" + last.substr(0, 2);
  }

  // Draws chart plotno, ended by the keys given (Enter when none); the last picture shown.
  const Framebuffer& draw(int plotno, ChartFamily f = ChartFamily::kEga, std::vector<int> keys = {13}) {
    family = f;
    before = rig.tk.screen;
    level = rig.tk.win.level;
    ps.plotno = static_cast<int16_t>(plotno);
    rig.backend.keys(keys);
    draw_graphic_chart(ps, f);
    return rig.backend.last_graphics;
  }
  const Framebuffer& fb() const { return rig.backend.last_graphics; }
  int px(double x) const { return static_cast<int>(x) + 40; }
  int py(double y) const { return world_top(family) - static_cast<int>(y); }
  bool lit(double x, double y) const { return fb().at(px(x), py(y)) != 0; }
  // The goal line's dashes along y, from x = from (clear of the y axis and the points) to 599.
  void expect_dashed(int y, int from = 1) const {
    for (int x = from; x <= 599; ++x) ASSERT_EQ(lit(x, y), ((kDash >> (15 - x % 16)) & 1) != 0) << x;
  }
  // The point marker's outline (5 x 3 pixels) around a world point.
  bool marker_at(double x, double y) const {
    for (int dx = -2; dx <= 2; ++dx)
      if (fb().at(px(x) + dx, py(y) - 1) == 0 || fb().at(px(x) + dx, py(y) + 1) == 0) return false;
    return fb().at(px(x) - 2, py(y)) != 0 && fb().at(px(x) + 2, py(y)) != 0;
  }
  // The menu screen is back, in text mode, with no window left over.
  void expect_menu_intact() const {
    EXPECT_FALSE(rig.tk.graphics.active());
    EXPECT_EQ(rig.tk.win.level, level);
    EXPECT_TRUE(rig.tk.screen.cells() == before.cells());
    EXPECT_TRUE(rig.backend.script.empty());
  }

  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  PlotState ps{rig.tk, starter};
  ChartFamily family = ChartFamily::kEga;
  platform::Screen before;
  int level = 0;
};

TEST_F(Chart, WeightChartForGoal150DrawsAxesTicksLabelsGoalLineAndPoints) {
  weights({"148", "149", "150", "151", "152", "153"});
  draw(1);
  ASSERT_EQ(fb().mode, platform::GraphicsMode::kEga640x350);
  // Green background, black drawing, as the colour set's EGA chart is.
  EXPECT_EQ(fb().color_of(0), platform::kPcColors[2]);
  EXPECT_EQ(fb().color_of(15), platform::kPcColors[0]);
  EXPECT_EQ(mode_text(fb(), 1, 14, 21), "WEIGHT CHART FOR MARY");
  EXPECT_EQ(mode_text(fb(), 2, 3, 3), "WT ");  // the y axis runs through the "-" at column 6
  EXPECT_EQ(mode_text(fb(), 2, 7, 4), " LBS");
  EXPECT_EQ(mode_text(fb(), 2, 41, 34), "Last value was 153 lbs on 01/06/24");
  for (int x = 0; x <= 599; ++x) ASSERT_TRUE(lit(x, 0)) << "x axis at " << x;
  for (int y = 0; y <= 277; ++y) ASSERT_TRUE(lit(0, y)) << "y axis at " << y;
  EXPECT_FALSE(lit(0, 278));
  // Top 155, bottom 145: twenty divisions of 1 from 145, a tick every 14 units.
  for (int k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    for (int x = -8; x <= 0; ++x) EXPECT_TRUE(lit(x, 14 * (k - 1)));
    EXPECT_EQ(mode_text(fb(), 23 - k, 1, 5, 8), "+ " + std::to_string(144 + k));
  }
  // The goal 150 lies 5 divisions up.
  expect_dashed(70, 304);
  // Six records are 60 apart; each weight is 14 units per pound above 145.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(marker_at(60 * i, 14 * (3 + i))) << i;
  EXPECT_TRUE(lit(30, 49));  // halfway along the first line, from (0, 42) to (60, 56)
  expect_menu_intact();
  EXPECT_EQ(rig.backend.graphics_ends, 1);
}

TEST_F(Chart, PalettesFollowTheDisplayTheColourSetAndTheBackdrop) {
  struct Case {
    const char* display;
    ChartFamily family;
    bool mono;
    int backdrop;
    int drawing_attr, background, drawing;
  } cases[] = {
      {"CGA Color", ChartFamily::kCga, false, 0, 1, 0, 15},
      {"CGA Monochrome", ChartFamily::kCga, true, 0, 1, 0, 15},
      {"EGA Color", ChartFamily::kEga, false, 0, 15, 2, 0},
      {"EGA Color", ChartFamily::kEga, false, 8, 15, 1, 0},
      {"EGA Monochrome", ChartFamily::kEga, true, 0, 15, 7, 0},
      {"VGA Color", ChartFamily::kVga, false, 0, 15, 1, 15},
      {"VGA Monochrome", ChartFamily::kVga, true, 0, 1, 0, 15},
  };
  weights({"150", "151"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " backdrop " + std::to_string(c.backdrop));
    if (c.mono) toolkit::load_mono_set(rig.tk);
    else toolkit::load_color_set(rig.tk);
    ps.display = c.display;
    ps.backdrop = static_cast<int16_t>(c.backdrop);
    draw(1, c.family);
    EXPECT_EQ(fb().at(px(300), py(0)), c.drawing_attr);  // the x axis
    EXPECT_EQ(fb().color_of(0), platform::kPcColors[c.background]);
    EXPECT_EQ(fb().color_of(static_cast<uint8_t>(c.drawing_attr)), platform::kPcColors[c.drawing]);
  }
}

TEST_F(Chart, KilogramsChangeTheCaptionTheUnitsAndTheGoal) {
  ps.kgflag = 1;
  weights({"150", "154"});  // 68.2 and 70 kilograms; the goal 150 pounds is 68.2
  draw(1);
  EXPECT_EQ(mode_text(fb(), 2, 3, 3), "WT ");
  EXPECT_EQ(mode_text(fb(), 2, 7, 6), " KILOS");
  EXPECT_EQ(mode_text(fb(), 2, 41, 36), "Last value was  70 kilos on 01/02/24");
  // Goal 68.2: top 73, bottom 63, so the line lies at 5.2 divisions of 14 units: 72.8.
  expect_dashed(73, 64);
  EXPECT_TRUE(marker_at(60, 98));
  draw(1, ChartFamily::kCga);
  EXPECT_EQ(mode_text(fb(), 2, 3, 3), "WT ");
  EXPECT_EQ(mode_text(fb(), 2, 9, 2), "KG");  // "WT in KG", the axis through the "i"
}

TEST_F(Chart, TheHorizontalStepFollowsTheRecordCount) {
  struct Case {
    int records, dx;
  } cases[] = {{7, 60}, {10, 60}, {11, 30}, {20, 30}, {21, 12}, {51, 6}, {100, 6}, {150, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    weights(std::vector<std::string>(c.records, "152"));
    draw(1);
    const int last = c.dx * (std::min(c.records, 100) - 1);
    EXPECT_TRUE(marker_at(last, 98));
    EXPECT_TRUE(marker_at(last - c.dx, 98));
    for (int x = px(last) + 3; x < 640; ++x) ASSERT_EQ(fb().at(x, py(98) - 1), 0) << x;
    expect_menu_intact();
  }
  EXPECT_EQ(s().nrecs, 100);  // capped for the rest of the run
}

TEST_F(Chart, OneRecordIsASingleMarkerAndNoLine) {
  weights({"152"});
  draw(1);
  EXPECT_TRUE(marker_at(0, 98));
  for (int row = py(98) - 2; row <= py(98) + 2; ++row)
    for (int x = px(0) + 3; x < 640; ++x) ASSERT_EQ(fb().at(x, row), 0) << x << "," << row;
  expect_menu_intact();
}

TEST_F(Chart, AZeroIsDrawnAtTheAxisExceptInTheExerciseChartAndOnCgaAndAnEmptyDayIsNoPoint) {
  // Exercise -300, 0, -200: base -300, 320 units of range, so 0 lies at 262.5 -> 262 (EGA).
  days({{"150", "-300"}, {"150", "0"}, {"150", "-200"}});
  draw(3);
  EXPECT_TRUE(marker_at(60, 262));
  // Sodium -100, 0, 500: base -100, the 0 is drawn on the axis, not at the level of 0.
  days({{"150", "", "", "", "", "", "", "-100"}, {"150", "", "", "", "", "", "", "0"},
        {"150", "", "", "", "", "", "", "500"}});
  draw(8);
  EXPECT_TRUE(marker_at(60, 0));
  // The CGA chart draws it at the level of 0: 100 of 850 at 160 units per 20 divisions of 42.
  draw(8, ChartFamily::kCga);
  EXPECT_TRUE(marker_at(60, 19));
  expect_menu_intact();

  // A day without the value has no point, anywhere: the line joins the days on either side.
  struct Case {
    int plotno;
    ChartFamily family;
    double y1, y3;  // the points of days 1 and 3
  } cases[] = {{3, ChartFamily::kEga, 0, 88}, {8, ChartFamily::kEga, 0, 198}, {8, ChartFamily::kCga, 0, 114}};
  days({{"150", "-300", "", "", "", "", "", "-100"}, {"150", "", "", "", "", "", "", ""},
        {"150", "-200", "", "", "", "", "", "500"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plotno);
    draw(c.plotno, c.family);
    EXPECT_TRUE(marker_at(0, c.y1));
    EXPECT_TRUE(marker_at(120, c.y3));
    for (int y = 0; y <= (c.family == ChartFamily::kCga ? 158 : 277); ++y) ASSERT_FALSE(marker_at(60, y)) << y;
    EXPECT_TRUE(lit(60, (c.y1 + c.y3) / 2));  // the line from day 1 to day 3 passes halfway
  }
}

TEST_F(Chart, AnUnweighedDayIsNoPartOfTheWeightRangeOrLineAndTheLastValueIsTheLastWeighed) {
  // Without the empty day pulling the lowest weight to 0, the axis keeps 145 .. 164.
  for (int16_t kgflag : {0, 1}) {
    SCOPED_TRACE(kgflag);
    ps.kgflag = kgflag;
    s().wt = Range{};
    weights({"150", "", "152", ""});
    draw(1);
    EXPECT_EQ(mode_text(fb(), 22, 1, 5, 8), kgflag == 1 ? "+  63" : "+ 145");
    EXPECT_EQ(mode_text(fb(), 2, 41, kgflag == 1 ? 37 : 34),
              kgflag == 1 ? "Last value was 69.1 kilos on 01/03/24" : "Last value was 152 lbs on 01/03/24");
    const double y1 = kgflag == 1 ? 73 : 70, y3 = kgflag == 1 ? 85 : 98;  // 68.2 and 69.1 over 63 at 14 a kilo
    EXPECT_TRUE(marker_at(0, y1));
    EXPECT_TRUE(marker_at(120, y3));
    EXPECT_FALSE(marker_at(60, 0));
    EXPECT_FALSE(marker_at(180, 0));
    EXPECT_TRUE(lit(60, (y1 + y3) / 2));
    expect_menu_intact();
  }
  // A chart of days none of which holds its value is the no-data box.
  weights({"", ""});
  ps.kgflag = 0;
  const int presents = rig.backend.graphics_presents;
  draw(1, ChartFamily::kEga, {platform::HeadlessBackend::kExt + toolkit::keys::kUp, 13});
  EXPECT_NE(rig.backend.last_presented.row_text(19).find("There is no daily data"), std::string::npos);
  EXPECT_EQ(rig.backend.graphics_presents, presents);
  expect_menu_intact();
}

TEST_F(Chart, NetCaloriesBelowZeroFallUnderTheAxisAtBaseZero) {
  // Goal 100 with margin 200 puts the bottom at -100; the net axis starts at 0 all the same.
  s().goalcal = "100";
  days({{"150", "-340", "300"}, {"150", "0", "50"}, {"150", "0", "200"}});
  for (ChartFamily f : {ChartFamily::kEga, ChartFamily::kCga}) {
    draw(2, f);
    SCOPED_TRACE(static_cast<int>(f));
    EXPECT_EQ(mode_text(fb(), 22, 1, 5, f == ChartFamily::kEga ? 8 : 4), "+   0");
    EXPECT_EQ(s().pnet[1], "-40");
    // Top 300: 16 per division, so -40 lies at -35 (EGA, 14 units a division) or -20 (CGA, 8).
    EXPECT_TRUE(marker_at(0, f == ChartFamily::kEga ? -35 : -20));
    EXPECT_EQ(mode_text(fb(), 2, 41, 36), "Last value was  200 cals on 01/03/24");
  }
}

TEST_F(Chart, TheFatLineIsTheLimitOrWithoutOneTheFatGoal) {
  // Calorie goal 1500: fat goal 50; fat 40 .. 55 gives base 40 and 1 per division.
  days({{"150", "", "", "", "", "40"}, {"150", "", "", "", "", "45"}, {"150", "", "", "", "", "55"}});
  struct Case {
    const char* limit;
    int y;
  } cases[] = {{"0", 140}, {"45", 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    s().lmt[4] = c.limit;
    draw(6);
    expect_dashed(c.y, 124);
  }
}

TEST_F(Chart, TheCgaChartDrawsItsLimitLineAtZeroAndVgaLabelsWithStrokes) {
  days({{"150", "", "", "10"}, {"150", "", "", "30"}});
  s().lmt[2] = "20";
  draw(4, ChartFamily::kCga);
  ASSERT_EQ(fb().mode, platform::GraphicsMode::kCga640x200);
  EXPECT_EQ(mode_text(fb(), 2, 3, 3), "PRO");
  // lo 10, top 35: base 10, 2 per division, 8 units each; the limit is not used and 0 is off the axis.
  EXPECT_EQ(mode_text(fb(), 22, 1, 5, 4), "+  10");
  EXPECT_EQ(mode_text(fb(), 3, 1, 5, 4), "+  48");
  for (int k = 1; k <= 20; ++k) EXPECT_TRUE(lit(-8, 8 * (k - 1))) << k;
  EXPECT_TRUE(marker_at(60, 80));
  for (int x = 1; x <= 599; ++x) ASSERT_EQ(fb().at(px(x), py(40)), x == 30 ? 1 : 0) << x;  // no limit line
  // Its dashed line is drawn at 0 all the same: exercise -30 .. 0 plus 50, 5 per division.
  days({{"150", "-30"}, {"150", "-10"}});
  s().lmt[1] = "-20";
  draw(3, ChartFamily::kCga);
  expect_dashed(48);

  days({{"150", "", "", "10"}, {"150", "", "", "30"}});
  ps.display = "VGA Color";
  draw(4, ChartFamily::kVga);
  ASSERT_EQ(fb().mode, platform::GraphicsMode::kVga640x480);
  EXPECT_EQ(fb().color_of(0), platform::kPcColors[rig.tk.bcolor[2]]);
  // The limit 20 at 10 of 1.5 per division, 20 units each: 133.3.
  expect_dashed(133, 64);
  // The label of division 1 (" 10") has its last digit centred at (-12, 0), the one before at -18.
  EXPECT_TRUE(lit(-12, 0));
  EXPECT_TRUE(lit(-12, 3));   // the top of the 0
  EXPECT_FALSE(lit(-12, 2));  // inside the 0
  EXPECT_TRUE(lit(-18, -3));  // the foot of the 1
  // Drawn with strokes, and kept as text for a presenter of text cells: "10", its last character
  // centred on pixel (28, 432).
  ASSERT_EQ(fb().stroke_texts.size(), 20u);
  EXPECT_EQ(fb().stroke_texts[0].text, "10");
  EXPECT_EQ(fb().stroke_texts[0].x, 28);
  EXPECT_EQ(fb().stroke_texts[0].y, 432);
  EXPECT_TRUE(fb().stroke_texts[0].label);
}

TEST_F(Chart, TheWeeklyLineJoinsTheWeeksAcrossAGap) {
  weeks(zelplot_testing::day_of(2024, 3, 3), {"150", "152", "", "", "151"});
  draw(11);
  EXPECT_EQ(mode_text(fb(), 2, 21, 50), "Last value was 151 lbs during week ending 03/31/24");
  EXPECT_TRUE(marker_at(0, 70));
  EXPECT_TRUE(marker_at(60, 98));
  EXPECT_TRUE(marker_at(240, 84));
  // The line from week 2 to week 5 passes x = 150 halfway; weeks 3 and 4 have no point.
  EXPECT_TRUE(lit(150, 91));
  for (int x : {120, 180}) {
    int column = 0;
    for (int row = 30; row < py(1); ++row) column += fb().at(px(x), row) != 0 && row != py(70);
    EXPECT_EQ(column, 1) << x;  // only the line crosses
  }
  expect_menu_intact();
}

TEST_F(Chart, EveryKindKeepsItsPointsAndLinesInsideItsAxesWhateverTheValues) {
  // Values far from every goal and limit. The net values (100, 1500, 1395) lie far under the lowest
  // calories eaten (1400), so an axis taken from those would put the first day under the picture.
  const std::vector<std::vector<std::string>> rows = {
      {"400", "-2900", "3000", "900", "2000", "500", "3000", "30000", "30000", "300"},
      {"20", "0", "1500", "1", "1", "1", "1", "1", "1", "1"},
      {"150", "-5", "1400", "50", "250", "60", "300", "2400", "3500", "25"},
  };
  s().lmt[2] = "5000";  // a protein limit far above every day: no line through the title
  s().lmt[6] = "2400";
  for (ChartFamily f : {ChartFamily::kCga, ChartFamily::kEga, ChartFamily::kVga}) {
    ps.display = f == ChartFamily::kCga ? "CGA Color" : f == ChartFamily::kEga ? "EGA Color" : "VGA Color";
    const int axis_top = f == ChartFamily::kCga ? 158 : f == ChartFamily::kEga ? 277 : 407;
    for (int plotno = 1; plotno <= 11; ++plotno) {
      SCOPED_TRACE(std::string(ps.display) + " chart " + std::to_string(plotno));
      days(rows);
      if (plotno == 11) weeks(zelplot_testing::day_of(2024, 1, 7), {"400", "20", "150"});
      draw(plotno, f);
      ASSERT_EQ(fb().markers.size(), 3u);  // a point off the picture leaves no marker
      for (const platform::PointMark& m : fb().markers) {
        EXPECT_TRUE(m.x >= px(0) && m.x <= px(599)) << m.x;
        EXPECT_TRUE(m.y >= py(axis_top) && m.y <= py(0)) << "y " << world_top(f) - m.y;
      }
      for (const platform::StyledLine& l : fb().styled_lines)
        EXPECT_TRUE(l.y0 >= py(axis_top) && l.y0 <= py(0) && l.y1 == l.y0) << "line at " << world_top(f) - l.y0;
      if (plotno == 2 && f == ChartFamily::kEga) {
        EXPECT_EQ(mode_text(fb(), 22, 1, 5, 8), "+ 100");
      }
    }
  }
}

TEST_F(Chart, MonthAndYearMarksAcrossNewYear) {
  // Weeks from Sunday 22 October 2023: months 10, 11 (from week 3), 12 (week 7), 01 (week 12).
  weeks(zelplot_testing::day_of(2023, 10, 22), std::vector<std::string>(13, "150"));
  draw(11);
  // The marks drawn where the rules put them, on a picture of their own.
  platform::HeadlessBackend other;
  platform::GraphicsDevice ref(other);
  ASSERT_TRUE(ref.set_mode(platform::GraphicsMode::kEga640x350));
  ref.window(-40, -47, 599, 302);
  auto mark = [&](int x, int y, char c) {
    ref.pset(x, y);
    ref.draw(stroke_glyph(c));
  };
  const int dx = 30;
  mark(2 * dx, -10, '1'), mark(2 * dx + 8, -10, '1');  // week 3: November
  mark(6 * dx, -10, '1'), mark(6 * dx + 8, -10, '2');  // week 7: December
  mark(11 * dx, -10, '1');                             // week 12: January, one digit
  // The year once, whole: under the first month mark, then under January.
  mark(2 * dx, -20, '2'), mark(2 * dx + 8, -20, '3');
  mark(11 * dx, -20, '2'), mark(11 * dx + 8, -20, '4');
  for (int row = py(-5); row < fb().height; ++row)
    for (int x = px(1); x < 640; ++x)
      ASSERT_EQ(fb().at(x, row) != 0, ref.framebuffer().at(x, row) != 0) << x << "," << row;
  // As text for a presenter that shows text as text: each month whole, each year once.
  auto words = [&](int y) {
    const int row = py(y) / fb().cell_height;
    std::vector<std::pair<int, std::string>> found;
    for (const platform::StrokeText& t : fb().stroke_texts)
      if (!t.text.empty() && t.y / fb().cell_height == row) found.emplace_back(t.x, t.text);
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (const auto& [x, text] : found) out.push_back(text);
    return out;
  };
  EXPECT_EQ(words(-10), (std::vector<std::string>{"11", "12", "1"}));
  EXPECT_EQ(words(-20), (std::vector<std::string>{"23", "24"}));
}

TEST_F(Chart, MessageBoxesInsteadOfAChart) {
  struct Case {
    const char* what;
    int plotno;
    int records;
    const char* goalwt;
    int row;
    const char* text;
  } cases[] = {
      {"no daily records", 1, 0, "150", 19, "There is no daily data"},
      {"no weighed weeks", 11, 3, "150", 19, "There is no daily data"},
      {"goals not calculated", 4, 3, "ERROR", 19, "Your ideal weight has not been calculated."},
      {"no goal at all", 2, 3, "", 21, "ideal weight and calories. (Press Y at main menu)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    weights(std::vector<std::string>(c.records, "150"));
    s().nweeks = 0;
    s().goalwt = c.goalwt;
    const int presents = rig.backend.graphics_presents;
    draw(c.plotno, ChartFamily::kEga, {platform::HeadlessBackend::kExt + toolkit::keys::kUp, 13});
    EXPECT_NE(rig.backend.last_presented.row_text(c.row).find(c.text), std::string::npos);
    EXPECT_EQ(rig.backend.graphics_presents, presents);
    expect_menu_intact();
  }
}

TEST_F(Chart, ARefusedModeShowsItsMessageAndGivesTheMenuBack) {
  struct Case {
    const char* display;
    ChartFamily family;
    std::optional<std::string> graphics, max;
    int row;
    const char* text;
    bool over_menu;  // only a refusal after the EGA chart's probe shows the message over the menu
  } cases[] = {
      {"CGA Color", ChartFamily::kCga, "none", std::nullopt, 9, "medium resolution graphics. Please use", false},
      {"EGA Color", ChartFamily::kEga, std::nullopt, "cga", 12, "high resolution graphics. Please use", true},
      {"EGA Color", ChartFamily::kEga, "none", std::nullopt, 13, "low or medium resolution graphics.", false},
      {"VGA Monochrome", ChartFamily::kVga, std::nullopt, "ega", 12, "graphics. Please select EGA, CGA, or",
       false},
  };
  weights({"150", "151"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EnvSetting g("ZELMARO_GRAPHICS", c.graphics), m("ZELMARO_GRAPHICS_MAX", c.max);
    ps.display = c.display;
    const int presents = rig.backend.graphics_presents;
    draw(1, c.family, {toolkit::keys::kF2 + platform::HeadlessBackend::kExt, 13});
    const platform::Screen& shown = rig.backend.last_presented;
    EXPECT_NE(shown.row_text(c.row).find(c.text), std::string::npos);
    EXPECT_EQ(shown.row_text(6).find("W  plot daily Weight") != std::string::npos, c.over_menu);
    EXPECT_EQ(rig.backend.graphics_presents, presents);
    expect_menu_intact();
  }
}

TEST_F(Chart, EveryKindDrawsInEveryFamilyAndGivesTheMenuBack) {
  days({{"150", "-100", "1600", "50", "200", "40", "300", "2000", "3000", "20"},
        {"152", "-200", "1400", "60", "220", "45", "250", "2500", "3500", "25"}});
  weeks(zelplot_testing::day_of(2024, 1, 7), {"150", "151"});
  const char* titles[] = {"",
                          "WEIGHT CHART FOR ",
                          "NET CALORIE CHART FOR ",
                          "EXERCISE CALORIE CHART FOR ",
                          "PROTEIN CHART FOR ",
                          "CARBOHYDRATE CHART FOR ",
                          "FAT GRAMS CHART FOR ",
                          "CHOLESTEROL CHART FOR ",
                          "SODIUM CHART FOR ",
                          "POTASSIUM CHART FOR ",
                          "FIBER CHART FOR ",
                          "WEEKLY WEIGHT CHART FOR "};
  for (ChartFamily f : {ChartFamily::kCga, ChartFamily::kEga, ChartFamily::kVga}) {
    ps.display = f == ChartFamily::kCga ? "CGA Color" : f == ChartFamily::kEga ? "EGA Color" : "VGA Color";
    for (int plotno = 1; plotno <= 11; ++plotno) {
      SCOPED_TRACE(ps.display + " " + std::to_string(plotno));
      draw(plotno, f, {platform::HeadlessBackend::kExt + toolkit::keys::kUp, 'q'});
      const std::string title = std::string(titles[plotno]) + "MARY";
      EXPECT_EQ(mode_text(fb(), 1, 14, static_cast<int>(title.size())), title);
      EXPECT_EQ(fb().mode, f == ChartFamily::kCga   ? platform::GraphicsMode::kCga640x200
                           : f == ChartFamily::kEga ? platform::GraphicsMode::kEga640x350
                                                    : platform::GraphicsMode::kVga640x480);
      expect_menu_intact();
    }
  }
}

TEST_F(Chart, F2SavesThePictureAndNamesTheFileUntilTheNextKey) {
  weights({"148", "153"});
  const int ext = platform::HeadlessBackend::kExt;
  draw(1, ChartFamily::kEga, {ext + toolkit::keys::kF2, ext + toolkit::keys::kUp, 13});
  // The picture shown at the last wait: the note has gone again.
  EXPECT_EQ(mode_text(fb(), 25, 1, 11), "           ");
  std::string bytes;
  ASSERT_TRUE(platform::read_all("MARY_WT.PNG", bytes));
  platform::RgbImage image;
  ASSERT_TRUE(platform::decode_png(bytes, image));
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(image.at(x, y), fb().color_of(fb().at(x, y * 350 / 480))) << x << "," << y;
  expect_menu_intact();

  // While the note shows, it is on the last text row.
  draw(1, ChartFamily::kEga, {ext + toolkit::keys::kF2, 13});
  EXPECT_EQ(mode_text(fb(), 25, 1, 12), "MARY_WT.PNG ");
  EXPECT_EQ(chart_png_name("MARY", 2), "MARY_NET.PNG");
  EXPECT_EQ(chart_png_name("MARY", 11), "MARY_WKWT.PNG");
}

TEST_F(Chart, FromThePlotMenuAChartIsShownAndTheMenuComesBackAsItWas) {
  toolkit::WCLOSE(rig.tk);
  weights({"150", "152"});
  ps.drawers = installed_chart_drawers();
  ps.display = "VGA Monochrome";
  rig.backend.type("w");
  rig.backend.ext(toolkit::keys::kDown).key(13);  // an arrow does not end the chart
  rig.backend.key(27);
  const platform::Screen start = rig.tk.screen;
  plot_menu(ps);
  EXPECT_EQ(rig.backend.graphics_presents, 2);
  EXPECT_EQ(fb().mode, platform::GraphicsMode::kVga640x480Mono);
  EXPECT_EQ(fb().color_of(0), platform::kPcColors[0]);
  EXPECT_EQ(fb().color_of(1), platform::kPcColors[15]);
  EXPECT_EQ(mode_text(fb(), 1, 14, 21), "WEIGHT CHART FOR MARY");
  EXPECT_EQ(rig.backend.last_presented.row_text(6).substr(30, 20), "W  plot daily Weight");
  EXPECT_EQ(rig.backend.last_presented.at(6, 26).attr, toolkit::ATTR(0, 7));  // the bar on the chart's line
  EXPECT_FALSE(rig.tk.graphics.active());
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_TRUE(rig.tk.screen.cells() == start.cells());
}

TEST_F(Chart, AFailedSaveIsNotedAndTheChartStays) {
  weights({"148", "153"});
  std::filesystem::create_directory("MARY_WT.PNG");  // a directory cannot be replaced by the picture
  const int ext = platform::HeadlessBackend::kExt;
  draw(1, ChartFamily::kEga, {ext + toolkit::keys::kF2, 13});
  EXPECT_EQ(mode_text(fb(), 25, 1, 33), "MARY_WT.PNG could not be written ");
  EXPECT_TRUE(std::filesystem::is_directory("MARY_WT.PNG"));
  const auto entries = std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1);  // no temporary file left behind
  expect_menu_intact();
}

TEST_F(Chart, AFailureWhileDrawingLeavesTheGraphicsModeForTheFailureScreen) {
  weights({"150", "151"});
  s().pwt[2] = "1e30";  // past what a coordinate can hold: the Overflow error
  ps.plotno = 1;
  rig.backend.key(13);
  try {
    draw_graphic_chart(ps, ChartFamily::kEga);
    ADD_FAILURE() << "no failure";
  } catch (const core::FatalError& e) {
    EXPECT_EQ(e.number, 6);
  }
  EXPECT_FALSE(rig.tk.graphics.active());
  EXPECT_EQ(rig.backend.graphics_ends, 1);
}

// 160 then 150 for seven days from 01/01/24 (2024, through the two-digit years' window): the trend 160, 159, 158.1, ... 154.782969, losing 5.2 lbs a week, at the goal of 150 on 01/15.
class ChartTrendLine : public Chart {
 protected:
  void SetUp() override {
    dated = true;
    weights({"160", "150", "150", "150", "150", "150", "150", "150"});
  }
  // The pixels of the picture shown at the last wait, and how many hold attribute a.
  static int count_of(const Framebuffer& f, int a) {
    return static_cast<int>(std::count(f.pixels.begin(), f.pixels.end(), static_cast<uint8_t>(a)));
  }
  static constexpr int F2 = platform::HeadlessBackend::kExt + toolkit::keys::kF2;
  static constexpr int F3 = platform::HeadlessBackend::kExt + toolkit::keys::kF3;
  static constexpr const char* kLine = "Trend 154.8 lbs, losing 5.2 lbs a week over the last 28 days, goal 01/15/24";
  static constexpr const char* kShortLine = "Trend 154.8 lbs, losing 5.2 lbs a week, goal 01/15/24";
};

TEST_F(ChartTrendLine, F3DrawsTheTrendInItsOwnColourWithItsLineAndF3AgainRemovesIt) {
  const Framebuffer plain = draw(1);
  EXPECT_EQ(count_of(plain, 14), 0);
  const Framebuffer shown = draw(1, ChartFamily::kEga, {F3, 13});
  // Yellow on the green background, apart from the black points and goal line.
  EXPECT_EQ(shown.color_of(14), platform::kPcColors[14]);
  EXPECT_NE(shown.color_of(14), shown.color_of(0));
  EXPECT_NE(shown.color_of(14), shown.color_of(15));
  // Top 165, base 145, 1.5 a division of 14 units: a pound is 28 / 3 units; the days 60 apart.
  EXPECT_EQ(shown.at(px(0), py(140)), 14);                   // 160 on the first day
  EXPECT_EQ(shown.at(px(420), py(91)), 14);                  // 154.78 on the eighth
  EXPECT_GT(count_of(shown, 14), 420);                       // a solid line across the seven gaps
  const std::string line = kLine;
  EXPECT_EQ(mode_text(shown, 25, 3, static_cast<int>(line.size())), line);
  EXPECT_EQ(mode_text(shown, 1, 14, 21), "WEIGHT CHART FOR MARY");  // the chart's own texts stay
  EXPECT_EQ(draw(1, ChartFamily::kEga, {F3, F3, 13}).pixels, plain.pixels);
  expect_menu_intact();
}

TEST_F(ChartTrendLine, F2SavesThePictureWithTheTrendOnIt) {
  // The Up after the note makes the last picture shown the one without it.
  const Framebuffer shown = draw(1, ChartFamily::kVga, {F3, F2, platform::HeadlessBackend::kExt + toolkit::keys::kUp, 13});
  EXPECT_GT(count_of(shown, 14), 420);
  std::string bytes;
  ASSERT_TRUE(platform::read_all("MARY_WT.PNG", bytes));
  platform::RgbImage image;
  ASSERT_TRUE(platform::decode_png(bytes, image));
  ASSERT_EQ(image.height, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(image.at(x, y), shown.color_of(shown.at(x, y))) << x << "," << y;
  // The note stands alone on a cleared last row, and the trend's line is back after the next key.
  const int up = platform::HeadlessBackend::kExt + toolkit::keys::kUp;
  EXPECT_EQ(mode_text(draw(1, ChartFamily::kEga, {F3, F2, 13}), 25, 1, 80), "MARY_WT.PNG" + std::string(69, ' '));
  const std::string line = kLine;
  EXPECT_EQ(mode_text(draw(1, ChartFamily::kEga, {F3, F2, up, 13}), 25, 3, static_cast<int>(line.size())), line);
  // A key that takes the note away is not lost: F3 then removes the trend.
  EXPECT_EQ(count_of(draw(1, ChartFamily::kVga, {F3, F2, F3, 13}), 14), 0);
}

TEST_F(ChartTrendLine, TwoColourModesDotTheTrend) {
  ps.display = "CGA Color";
  const Framebuffer plain = draw(1, ChartFamily::kCga);
  const Framebuffer shown = draw(1, ChartFamily::kCga, {F3, 13});
  int added = 0;
  for (std::size_t i = 0; i < plain.pixels.size(); ++i) added += plain.pixels[i] == 0 && shown.pixels[i] != 0;
  EXPECT_GT(added, 0);
  // One pixel in four along some 420 steps, less the dots that fall on the points' line.
  int line_pixels = 0;
  for (int y = 0; y < 184; ++y)  // above the last text row
    for (int x = 0; x < 640; ++x) line_pixels += plain.at(x, y) == 0 && shown.at(x, y) != 0;
  EXPECT_GT(line_pixels, 40);
  EXPECT_LT(line_pixels, 140);
  EXPECT_EQ(mode_text(shown, 25, 3, 75), kLine);
}

TEST_F(ChartTrendLine, TheTrendCarriesTheDaysBeforeThePlottedOnesAndStaysOnTheAxis) {
  // 30 days at 300, then 100 at 150: only the last 100 are plotted, but the trend still comes
  // down from 300 (285 on the first plotted day, far above the axis top of 155).
  std::vector<std::string> w(30, "300");
  w.resize(130, "150");
  weights(w);
  const Framebuffer& shown = draw(1, ChartFamily::kEga, {F3, 13});
  EXPECT_EQ(shown.at(px(0), py(277)), 14);  // along the axis top
  for (int y = 0; y < py(277); ++y)
    for (int x = 0; x < 640; ++x) ASSERT_NE(shown.at(x, y), 14) << x << "," << y;
  EXPECT_EQ(s().nrecs, 100);  // the chart cut its count to what it plots; the trend read all 130
  // 150 + 150 * 0.9^100 = 150.004: the rate rounds to nothing, and the goal is two days off.
  EXPECT_NE(mode_text(shown, 25, 1, 80).find(" Trend 150.0 lbs, steady over the last 28 days, goal 05/11/24 "), std::string::npos);
}

TEST_F(ChartTrendLine, TheWeeklyChartHasItOtherChartsDoNot) {
  weeks(zelplot_testing::day_of(2024, 1, 7), {"150", "150"});
  for (int k = 1; k <= kWeeks; ++k) s().wkend[k] = core::DATESERIAL("01/07/24") + 7 * (k - 1);
  EXPECT_GT(count_of(draw(11, ChartFamily::kEga, {F3, 13}), 14), 0);
  EXPECT_EQ(draw(4, ChartFamily::kEga, {F3, 13}).pixels, draw(4).pixels);
  expect_menu_intact();
}

TEST_F(ChartTrendLine, F3OnTheNetChartDrawsEachDaysMaintenanceAndTodaysBudget) {
  // 40 days from 01/01/24 at 160 lb eating 2,000: the estimate starts on the 14th logged day.
  std::vector<std::vector<std::string>> rows(40, {"160", "0", "2000"});
  days(rows);
  // No activity: no personal-data start, so the estimate waits for 14 logged days.
  std::vector<std::string> lines{"Z3.0,M,,160,24/01/01,F,64, 150, 1500"};
  auto day = zelplot_testing::day_of(2024, 1, 1);
  for (int i = 0; i < 40; ++i, day += std::chrono::days{1})
    lines.push_back(zelplot_testing::rec(zelplot_testing::ymd(day), "160", {"0", "2000"}));
  zelplot_testing::put_lines("MARY.ZMR", lines);

  const Framebuffer plain = draw(2);
  const Framebuffer shown = draw(2, ChartFamily::kEga, {F3, 13});
  // Slots 15 .. 40, 12 units apart (each day's estimate rests on the days before it): the line runs
  // from x = 168 to 468 and not before it.
  int on_line = 0, before_first = 0;
  for (int y = 0; y < 336; ++y)  // above the last text row
    for (int x = 0; x < 640; ++x)
      if (shown.at(x, y) == 14) (x < px(168) ? before_first : on_line)++;
  EXPECT_EQ(before_first, 0);
  EXPECT_GE(on_line, 300);
  // Today is the last day: the days before it measure 2,000, less the default pound a week (the
  // reader of the pixels knows only the ASCII glyphs, so the plus-minus sign reads as ?).
  EXPECT_NE(mode_text(shown, 25, 1, 80).find("Maintenance: 2,000 ? 40 calories a day (39 days, 39 logged); budget 1,500"),
            std::string::npos)
      << mode_text(shown, 25, 1, 80);
  EXPECT_EQ(draw(2, ChartFamily::kEga, {F3, F3, 13}).pixels, plain.pixels);
  expect_menu_intact();
}

TEST_F(ChartTrendLine, UnderACgaWeeklyChartTheTrendTextCoversNoMark) {
  // Weeks across New Year fill the last text rows with month and year marks, and the y axis's
  // labels the first six cells of every row: the centred line would cover one or the other.
  weeks(zelplot_testing::day_of(2023, 10, 22), std::vector<std::string>(13, "150"));
  for (int k = 1; k <= kWeeks; ++k) s().wkend[k] = core::DATESERIAL("10/22/23") + 7 * (k - 1);
  ps.display = "CGA Color";
  const Framebuffer plain = draw(11, ChartFamily::kCga);
  const Framebuffer shown = draw(11, ChartFamily::kCga, {F3, 13});
  const int n = static_cast<int>(std::string(kLine).size());
  int marks_on_last_row = 0;  // where the centred line would stand: cells 4 .. 76 of row 25
  for (int y = 192; y < 200; ++y)
    for (int x = 24; x < 8 * (3 + n); ++x) marks_on_last_row += plain.at(x, y) != 0;
  ASSERT_GT(marks_on_last_row, 0);
  for (std::size_t i = 0; i < plain.pixels.size(); ++i) ASSERT_TRUE(plain.pixels[i] == 0 || shown.pixels[i] != 0) << i;
  int found = 0;
  for (int row = 1; row <= 25; ++row)
    if (mode_text(shown, row, 1, 80).find(kShortLine) != std::string::npos) found = row;
  EXPECT_GT(found, 0);  // the whole line has no room beside the labels: its short form
  // On the daily chart, with nothing under its axis, the line keeps the last row, centred.
  EXPECT_EQ(mode_text(draw(1, ChartFamily::kCga, {F3, 13}), 25, 3, n), kLine);
}

TEST(ChartScale, YStepTables) {
  struct Case {
    int range;
    float ega, cga;
  } cases[] = {
      {0, 1, 1},      {19, 1, 1},     {20, 1.5f, 2},  {29, 1.5f, 2},  {30, 2, 2},     {39, 2, 2},
      {40, 2.5f, 3},  {50, 3, 3},     {60, 3.5f, 4},  {70, 4, 4},     {79, 4, 4},     {80, 5, 5},
      {99, 5, 5},     {100, 6, 6},    {119, 6, 6},    {120, 7, 7},    {140, 8, 8},    {159, 8, 8},
      {160, 12, 9},   {219, 12, 11},  {220, 12, 12},  {239, 12, 12},  {240, 16, 14},  {279, 16, 14},
      {280, 16, 16},  {319, 16, 16},  {320, 16, 16},  {410, 20.5f, 20}, {430, 21.5f, 22},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ystep_for(ChartFamily::kEga, c.range), c.ega) << c.range;
    EXPECT_EQ(ystep_for(ChartFamily::kVga, c.range), c.ega) << c.range;
    EXPECT_EQ(ystep_for(ChartFamily::kCga, c.range), c.cga) << c.range;
  }
}

TEST(ChartScale, AxisLabels) {
  struct Case {
    long long value;
    const char* text;
  } cases[] = {{145, "+ 145"}, {0, "+   0"}, {-40, "-  40"}, {9999, "+9999"}, {-9999, "-9999"},
               {12345, "%+12345"}, {-12345, "%-12345"}};
  for (const Case& c : cases) EXPECT_EQ(axis_label(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace zelplot
