// The graphic charts as the braille presenter shows them: every text whole on its row, the y labels
// beside their ticks, dashes, dots and the trend's colour told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/present_braille.h"
#include "platform/terminal_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "core/date_library.h"
#include "toolkit/date_form.h"
#include "toolkit/key_codes.h"
#include "core/number_text.h"
#include "zelplot/graphic_chart.h"
#include "zelplot/plot_test_support.h"
#include "zelplot/series_range.h"

namespace zelplot {
namespace {

using platform::BrailleGrid;
using platform::Framebuffer;

constexpr int kF3 = platform::HeadlessBackend::kExt + toolkit::keys::kF3;

std::string utf8(char32_t c) {
  std::string s;
  platform::append_utf8(s, c);
  return s;
}

const platform::BrailleCell& at(const BrailleGrid& g, int row, int col) {
  return g[static_cast<std::size_t>(row) * platform::kCols + col];
}

bool is_dots(char32_t c) { return c >= 0x2800 && c <= 0x28FF && c != 0x2800; }

// Row row of the grid as text, columns from .. from + n - 1.
std::string text_of(const BrailleGrid& g, int row, int from = 0, int n = platform::kCols) {
  std::string s;
  for (int c = from; c < from + n && c < platform::kCols; ++c) s += utf8(at(g, row, c).ch);
  return s;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The terminal row (of 25) a pixel row of the picture lies in.
int terminal_row(const Framebuffer& fb, int y) { return y * platform::kRows / fb.height; }

// The pixel rows of the 20 y axis ticks, top first: up from the x axis (the longest line of the
// picture) by the divisions of the mode (8, 14 or 20 pixels).
std::vector<int> tick_rows(const Framebuffer& fb) {
  int axis = 0, longest = 0;
  for (int y = 0; y < fb.height; ++y) {
    int n = 0;
    for (int x = 41; x < fb.width; ++x) n += fb.at(x, y) != 0 && fb.role_at(x, y) == platform::PixelRole::kPlain;
    if (n > longest) longest = n, axis = y;
  }
  const int division = fb.height == 200 ? 8 : fb.height == 350 ? 14 : 20;
  std::vector<int> ys;
  for (int k = 20; k >= 1; --k) ys.push_back(axis - division * (k - 1));
  return ys;
}

class ChartBraille : public ::testing::Test {
 protected:
  ChartBraille() {
    ps.username = "MARY";
    ps.display = "VGA Color";
    ps.series.goalwt = "158";
    ps.series.goalcal = "2370";
    for (int n = 1; n <= 8; ++n) ps.series.lmt[n] = "0";
  }
  // Daily records from 01/01/24: weight, then the sums from SumExCals on.
  void days(const std::vector<std::vector<std::string>>& rows) {
    PlotSeries& s = ps.series;
    s.rec.assign(1, PlotRecord{});
    s.days.assign(1, PlotDay{});
    auto day = zelplot_testing::day_of(2024, 1, 1);
    for (const auto& row : rows) {
      const std::string ymd = zelplot_testing::ymd(day);
      PlotRecord r;
      r.rdate = ymd.substr(3, 2) + "/" + ymd.substr(6, 2) + "/" + ymd.substr(0, 2);
      r.rday = core::DATESERIAL(r.rdate);
      std::string* fields[] = {&r.wt, &r.sum[datafiles::kExercise], &r.sum[datafiles::kCalories],
                               &r.sum[datafiles::kProtein], &r.sum[datafiles::kCarbohydrate],
                               &r.sum[datafiles::kFat], &r.sum[datafiles::kCholesterol],
                               &r.sum[datafiles::kSodium], &r.sum[datafiles::kPotassium],
                               &r.sum[datafiles::kFibre]};
      for (std::size_t i = 0; i < row.size() && i < 10; ++i) *fields[i] = row[i];
      add_record(s, r);
      day += std::chrono::days{1};
    }
    build_plot_window(s, ps.kgflag);
  }
  // Draws chart plotno until the keys given; the picture last shown and its braille cells.
  BrailleGrid draw(int plotno, ChartFamily f, std::vector<int> keys = {13}) {
    ps.plotno = static_cast<int16_t>(plotno);
    rig.backend.keys(keys);
    draw_graphic_chart(ps, f);
    return platform::braille_cells(fb());
  }
  const Framebuffer& fb() const { return rig.backend.last_graphics; }

  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  PlotState ps{rig.tk, starter};
};

// Days of single weights.
std::vector<std::vector<std::string>> weights(const std::vector<int>& w) {
  std::vector<std::vector<std::string>> rows;
  for (int v : w) rows.push_back({core::number_text(v)});
  return rows;
}

// 100 days from 185 down to 170 lb, as the demonstration user weighs.
std::vector<int> falling() {
  std::vector<int> w;
  for (int i = 0; i < 100; ++i) w.push_back(185 - 15 * i / 99);
  return w;
}

// The y labels as the picture draws them, in the order of the ticks given: stroke labels, or the mode text of the
// tick's character row.
std::vector<std::string> picture_labels(const Framebuffer& fb, const std::vector<int>& ticks) {
  std::vector<std::string> out;
  for (int y : ticks) {
    std::string label;
    for (const platform::StrokeText& t : fb.stroke_texts)
      if (t.label && t.y == y) label = t.text;
    if (label.empty()) {
      const int row = y / fb.cell_height;
      for (int c = 0; c < 10; ++c) {
        const std::size_t cell = static_cast<std::size_t>(row) * fb.text_cols + c;
        if (fb.text_cells[cell]) label += static_cast<char>(fb.text_chars[cell]);
      }
    }
    out.push_back(trimmed(label));
  }
  return out;
}

// The first column of row row that shows dots, or kCols.
int first_dots(const BrailleGrid& g, int row) {
  int c = 0;
  while (c < platform::kCols && !is_dots(at(g, row, c).ch)) ++c;
  return c;
}

TEST_F(ChartBraille, EveryYLabelIsWholeOnTheRowOfItsTickBeforeThePlotArea) {
  std::vector<int> heavy, sodium;
  for (int i = 0; i < 30; ++i) heavy.push_back(i == 9 ? -1500 : -1044 - (i * 37) % 457);  // -1044 .. -1500
  for (int i = 0; i < 30; ++i) sodium.push_back(2400 + (i * 4111) % 29239);  // up to 31638
  struct Case {
    const char* what;
    ChartFamily family;
    int plotno;
    std::vector<std::vector<std::string>> rows;
    char sign;  // every label starts with it, or 0
  } cases[] = {
      {"weight, VGA", ChartFamily::kVga, 1, weights(falling()), 0},
      {"exercise over 1,000 calories, VGA", ChartFamily::kVga, 3, {}, '-'},
      {"sodium over 30,000 mg, VGA", ChartFamily::kVga, 8, {}, 0},
      {"weight, EGA", ChartFamily::kEga, 1, weights(falling()), '+'},
      {"weight, CGA", ChartFamily::kCga, 1, weights(falling()), '+'},
      {"sodium over 30,000 mg, EGA", ChartFamily::kEga, 8, {}, 0},
      {"exercise over 1,000 calories, CGA", ChartFamily::kCga, 3, {}, 0},
  };
  for (int i = 0; i < 30; ++i) {
    cases[1].rows.push_back({"170", core::number_text(heavy[i])});
    cases[2].rows.push_back({"170", "0", "2000", "80", "200", "60", "300", core::number_text(sodium[i])});
    cases[5].rows = cases[2].rows;
    cases[6].rows = cases[1].rows;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.rows.empty());
    days(c.rows);
    const BrailleGrid g = draw(c.plotno, c.family);
    const std::vector<int> ticks = tick_rows(fb());
    ASSERT_EQ(ticks.size(), 20u);
    const std::vector<std::string> labels = picture_labels(fb(), ticks);
    // The tick marks start the plot area in one column for every row, after the longest label.
    const int plot_from = first_dots(g, terminal_row(fb(), ticks.front()));
    std::size_t longest = 0;
    for (std::size_t k = 0; k < labels.size(); ++k) {
      const std::string& label = labels[k];
      const int row = terminal_row(fb(), ticks[k]);
      longest = std::max(longest, label.size());
      EXPECT_EQ(first_dots(g, row), plot_from) << label;
      EXPECT_EQ(trimmed(text_of(g, row, 0, plot_from)), label) << "tick " << k + 1 << ", row " << row;
      EXPECT_EQ(at(g, row, plot_from - 1).ch, static_cast<char32_t>(label.back())) << "right-aligned";
      if (c.sign != 0) {
        EXPECT_EQ(label[0], c.sign) << label;
      }
    }
    EXPECT_GE(static_cast<std::size_t>(plot_from), longest);
    // The axis starts at the lowest value when the chart has no goal; the top of the sodium axis is past 10,000.
    if (c.plotno == 3) {
      EXPECT_EQ(labels.back(), "-1500");
    }
    if (c.plotno == 8) {
      EXPECT_EQ(labels.front().size(), c.family == ChartFamily::kVga ? 5u : 7u);
    }
    // No other row of the label column holds a label: the ones between the ticks are blank.
    int rows_with_text = 0;
    for (int row = 2; row < 23; ++row) rows_with_text += !trimmed(text_of(g, row, 0, plot_from)).empty();
    EXPECT_EQ(rows_with_text, 20);
  }
}

// Dot bits of a braille cell's right column.
constexpr char32_t kRightColumn = 0x08 | 0x10 | 0x20 | 0x80;

// The terminal row of the picture's dashed line: the pixel row most of whose pixels are dashes.
int dashed_row(const Framebuffer& fb) {
  int best = 0, best_row = -1;
  for (int y = 0; y < fb.height; ++y) {
    int n = 0;
    for (int x = 0; x < fb.width; ++x) n += fb.role_at(x, y) == platform::PixelRole::kDashAcross;
    if (n > best) best = n, best_row = y;
  }
  return best_row < 0 ? -1 : terminal_row(fb, best_row);
}

// The longest run of cells with dots, and the number of blank cells, from column from to the end.
std::pair<int, int> runs_and_gaps(const BrailleGrid& g, int row, int from) {
  int longest = 0, run = 0, gaps = 0;
  for (int c = from; c < platform::kCols; ++c) {
    if (is_dots(at(g, row, c).ch)) longest = std::max(longest, ++run);
    else run = 0, ++gaps;
  }
  return {longest, gaps};
}

TEST_F(ChartBraille, GoalAndLimitLinesStayDashedBesideTheSolidAxis) {
  std::vector<std::vector<std::string>> protein;
  // 80 g on the first day, then 100 .. 119: the data cross the limit only beside the axis.
  for (int i = 0; i < 30; ++i) protein.push_back({"170", "0", "2000", core::number_text(i == 0 ? 80 : 100 + i % 20)});
  struct Case {
    const char* what;
    ChartFamily family;
    int plotno;
    std::vector<std::vector<std::string>> rows;
  } cases[] = {
      {"weight goal, VGA", ChartFamily::kVga, 1, weights(falling())},
      {"weight goal, EGA", ChartFamily::kEga, 1, weights(falling())},
      {"weight goal, CGA", ChartFamily::kCga, 1, weights(falling())},
      {"protein limit, EGA", ChartFamily::kEga, 4, protein},
  };
  ps.series.lmt[2] = "90";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    days(c.rows);
    const BrailleGrid g = draw(c.plotno, c.family);
    const int goal = dashed_row(fb());
    ASSERT_GE(goal, 2);
    const int axis = terminal_row(fb(), tick_rows(fb()).back());
    const int from = first_dots(g, axis) + 2;
    // A gap every other cell or so on the goal row; the x axis solid.
    const auto [dash, gaps] = runs_and_gaps(g, goal, from);
    EXPECT_LE(dash, 2);
    EXPECT_GE(gaps, 25);
    EXPECT_EQ(runs_and_gaps(g, axis, from).second, 0);
  }
}

// Whether a braille cell has two lit dots side by side or one above the other.
bool neighbours(char32_t ch) {
  const unsigned b = static_cast<unsigned>(ch - 0x2800);
  const unsigned left[4] = {0x01, 0x02, 0x04, 0x40}, right[4] = {0x08, 0x10, 0x20, 0x80};
  for (int r = 0; r < 4; ++r) {
    if ((b & left[r]) && (b & right[r])) return true;
    if (r < 3 && (((b & left[r]) && (b & left[r + 1])) || ((b & right[r]) && (b & right[r + 1])))) return true;
  }
  return false;
}

TEST_F(ChartBraille, TheTrendHasItsOwnColourOrItsOwnDots) {
  // Ten days at 180, then thirty at 160: the trend comes down slowly, apart from the data's line.
  std::vector<int> drop(10, 180);
  drop.resize(40, 160);
  struct Case {
    const char* display;
    ChartFamily family;
    bool colours;
  } cases[] = {
      {"VGA Color", ChartFamily::kVga, true},
      {"EGA Color", ChartFamily::kEga, true},
      {"VGA Monochrome", ChartFamily::kVga, false},
      {"CGA Color", ChartFamily::kCga, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    ps.display = c.display;
    days(weights(drop));
    const BrailleGrid plain = draw(1, c.family);
    const BrailleGrid trend = draw(1, c.family, {kF3, 13});
    const platform::BrailleCell& axis = at(plain, 5, first_dots(plain, 5));
    // The cells only the trend reaches (the text rows aside).
    int added = 0;
    for (int row = 2; row < 23; ++row)
      for (int col = 0; col < platform::kCols; ++col) {
        const platform::BrailleCell& t = at(trend, row, col);
        if (is_dots(at(plain, row, col).ch) || !is_dots(t.ch)) continue;
        ++added;
        if (c.colours) EXPECT_NE(t.fg, axis.fg) << row << "," << col;
        // Dots with gaps between them, where a solid line has its dots side by side.
        else EXPECT_FALSE(neighbours(t.ch)) << row << "," << col;
      }
    EXPECT_GE(added, 20);
    // Where the trend crosses the data's cells, its colour wins them.
    int crossed = 0;
    for (int row = 2; row < 23 && c.colours; ++row)
      for (int col = 0; col < platform::kCols; ++col) {
        const platform::BrailleCell& t = at(trend, row, col);
        if (!is_dots(at(plain, row, col).ch) || t.ch == at(plain, row, col).ch) continue;
        ++crossed;
        EXPECT_NE(t.fg, axis.fg) << row << "," << col;
      }
    if (c.colours) {
      EXPECT_GE(crossed, 3);
    }
  }
}

TEST_F(ChartBraille, ASingleMarkerOnTheAxisStandsOutOfIt) {
  for (ChartFamily f : {ChartFamily::kVga, ChartFamily::kEga, ChartFamily::kCga}) {
    days(weights({170}));
    const BrailleGrid g = draw(1, f);
    ASSERT_EQ(fb().markers.size(), 1u);
    const int marker = terminal_row(fb(), fb().markers[0].y);
    // The axis alone is one column of dots, nothing to its right; the marker's knot sticks out of it.
    int axis = 0;
    while (axis < platform::kCols && at(g, 3, axis).ch != U'\u2847') ++axis;
    ASSERT_LT(axis, platform::kCols);
    auto knot = [&](int row) {
      return ((at(g, row, axis).ch - 0x2800) & kRightColumn) != 0 || is_dots(at(g, row, axis + 1).ch);
    };
    EXPECT_FALSE(knot(3));
    EXPECT_TRUE(knot(marker)) << "row " << marker;
  }
}

TEST_F(ChartBraille, TheFirstPointsKnotStaysOutOfTheLabelColumn) {
  for (ChartFamily f : {ChartFamily::kVga, ChartFamily::kEga, ChartFamily::kCga}) {
    SCOPED_TRACE(static_cast<int>(f));
    days(weights(falling()));
    const BrailleGrid g = draw(1, f);
    int axis = 0;
    while (axis < platform::kCols && at(g, 3, axis).ch != U'\u2847') ++axis;
    ASSERT_LT(axis, platform::kCols);
    // Beside the axis only ticks, which light both dots of their row: no dot of the knot alone.
    const int row = terminal_row(fb(), fb().markers[0].y);
    for (int r : {row - 1, row, row + 1}) {
      const unsigned b = static_cast<unsigned>(at(g, r, axis - 1).ch) - 0x2800;
      if (!is_dots(at(g, r, axis - 1).ch)) continue;
      const unsigned left[4] = {0x01, 0x02, 0x04, 0x40}, right[4] = {0x08, 0x10, 0x20, 0x80};
      for (int d = 0; d < 4; ++d) EXPECT_TRUE(!(b & right[d]) || (b & left[d])) << "row " << r << " " << utf8(at(g, r, axis - 1).ch);
    }
  }
}

TEST_F(ChartBraille, MonthAndYearMarksAreWholeUnderTheAxisAndLeaveNoDots) {
  // Weeks from Sunday 22 October 2023 into January 2024.
  PlotSeries& s = ps.series;
  s.nweeks = 0;
  const auto first = zelplot_testing::day_of(2023, 10, 22);
  for (int j = 1; j <= 13; ++j) {
    s.wkdate[j] = zelplot_testing::ymd(first + std::chrono::days{7 * (j - 1)});
    s.wkwt[j] = core::number_text(170 - j);
    s.nweeks = j;
    update_weekly_range(s.wk, s.wkwt[j].value_or_zero());
  }
  s.lastweek = "01/14/24";
  days(weights({170}));
  for (ChartFamily f : {ChartFamily::kVga, ChartFamily::kEga, ChartFamily::kCga}) {
    const BrailleGrid g = draw(11, f);
    const int axis = terminal_row(fb(), tick_rows(fb()).back());
    std::string below;
    for (int row = axis + 1; row < platform::kRows; ++row) {
      below += text_of(g, row) + "\n";
      for (int col = 0; col < platform::kCols; ++col) EXPECT_FALSE(is_dots(at(g, row, col).ch)) << row << "," << col;
    }
    // The months as whole numbers, the new year as a whole "24", all under the axis.
    for (const char* mark : {" 11 ", " 12 ", " 23 ", " 24 "}) EXPECT_NE(below.find(mark), std::string::npos) << below;
    // Each year once: no year repeated under the weeks of December and January.
    for (const char* year : {"23", "24"}) {
      int times = 0;
      for (std::size_t at = below.find(year); at != std::string::npos; at = below.find(year, at + 1)) ++times;
      EXPECT_EQ(times, 1) << year << "\n" << below;
    }
    const int plot_from = first_dots(g, axis);
    EXPECT_EQ(text_of(g, axis, plot_from, platform::kCols - plot_from).find_first_of("0123456789"), std::string::npos);
  }
}

}  // namespace
}  // namespace zelplot
