#include "zelplot/text_chart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "platform/headless_backend.h"
#include "platform/files.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/date_form.h"
#include "toolkit/key_codes.h"
#include "toolkit/screen_text.h"
#include "zelplot/chart_dispatch.h"
#include "zelplot/plot_menu.h"
#include "zelplot/plot_test_support.h"

namespace zelplot {
namespace {

constexpr uint8_t kLower = 220, kUpper = 223, kFace = 1;

class TextChart : public ::testing::Test {
 protected:
  TextChart() {
    ps.display = "Monochrome";
    ps.username = "MARY";
    s.initwt = "160";
    s.goalwt = "150";
    s.goalcal = "1500";
  }
  // Day i is 01/01/95 + (i - 1) days within 28-day months, which is all the chart reads of dates.
  static std::string date_of(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/95", 1 + (i - 1) / 28, 1 + (i - 1) % 28);
    return buf;
  }
  // Daily records from the weights, with the same sum in every food field when given (no
  // exercise, so the net value is the sum).
  void days(const std::vector<std::string>& weights, const std::vector<std::string>& sums = {}) {
    for (std::size_t i = 0; i < weights.size(); ++i) {
      PlotRecord r;
      r.rdate = date_of(static_cast<int>(i) + 1);
      r.wt = weights[i];
      const std::string v = i < sums.size() ? sums[i] : "";
      r.sum[datafiles::kExercise] = "0";
      for (int n = datafiles::kCalories; n <= datafiles::kFibre; ++n) r.sum[static_cast<std::size_t>(n)] = v;
      if (dated) r.rday = core::DATESERIAL(r.rdate);
      add_record(s, r);
    }
    build_plot_window(s, ps.kgflag);
  }
  bool dated = false;  // records with their day numbers, which only the trend reads
  // Draws chart plotno and gives the screen as it stood at the final key.
  const platform::Screen& draw(int plotno) {
    ps.plotno = static_cast<int16_t>(plotno);
    rig.backend.key('a');
    text_mode_chart(ps);
    EXPECT_EQ(rig.tk.win.level, 0);
    return rig.backend.last_presented;
  }
  // The whole screen at the wait that follows the keys of chart plotno; ordinary keys then close what
  // is open (a message box first, when there is one, then the chart), so the chart ends with every
  // window closed.
  platform::Screen at_wait(int plotno, const std::vector<int>& keys = {}) {
    ps.plotno = static_cast<int16_t>(plotno);
    rig.backend.script.clear();
    rig.backend.keys(keys).snapshot().keys({'a', 'a'});
    const std::size_t before = rig.backend.snapshots.size();
    text_mode_chart(ps);
    EXPECT_EQ(rig.tk.win.level, 0) << "the chart closes at its keys";
    EXPECT_EQ(rig.backend.snapshots.size(), before + 1) << "the chart waited after the keys";
    rig.backend.script.clear();
    return rig.backend.snapshots.empty() ? platform::Screen{} : rig.backend.snapshots.back();
  }
  // What is shown at the first wait of chart plotno (a message box when there is one).
  platform::Screen first_wait(int plotno) { return at_wait(plotno); }
  static std::string text(const platform::Screen& sc, int row, int col, int n) {
    return sc.row_text(row).substr(col - 1, n);
  }
  // The chart characters of screen column col on rows 4 .. 22, as (row, char) of each non-blank.
  static std::vector<std::pair<int, int>> column(const platform::Screen& sc, int col) {
    std::vector<std::pair<int, int>> out;
    for (int r = 4; r <= 22; ++r)
      if (sc.at(r, col).ch != ' ') out.push_back({r, sc.at(r, col).ch});
    return out;
  }
  using Col = std::vector<std::pair<int, int>>;

  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  PlotState ps{rig.tk, starter};
  PlotSeries& s = ps.series;
};

TEST_F(TextChart, WeightChartLayoutBlocksGoalRowAndLastValue) {
  days({"152", "153", "151", "154", "155"});
  const platform::Screen& sc = draw(1);
  const int chart = toolkit::ATTR(rig.tk.fcolor[1], rig.tk.bcolor[4]);
  const int label = toolkit::ATTR(rig.tk.fcolor[8], rig.tk.bcolor[2]);
  EXPECT_EQ(sc.at(2, 2).ch, 201);  // double frame from row 2, column 2 to row 24, column 79
  EXPECT_EQ(sc.at(24, 79).ch, 188);
  EXPECT_NE(sc.row_text(2).find("[ WEIGHT GRAPH ]"), std::string::npos);
  EXPECT_EQ(text(sc, 3, 18, 35), "INITIAL WEIGHT FOR MARY IS 160 LBS.");
  EXPECT_EQ(sc.at(3, 18).attr, chart);
  EXPECT_EQ(text(sc, 3, 55, 21), "LAST DATE IS 01/05/95");
  EXPECT_EQ(text(sc, 23, 26, 28), "YOUR WEIGHT GOAL IS 150 LBS.");
  EXPECT_EQ(text(sc, 24, 21, 39), "Press any key to return to main menu...");
  EXPECT_EQ(sc.at(24, 21).attr, toolkit::ATTR(rig.tk.fcolor[6], rig.tk.bcolor[4]));
  EXPECT_EQ(text(sc, 4, 3, 5), "  155");
  EXPECT_EQ(text(sc, 22, 3, 5), "  150");
  EXPECT_EQ(sc.at(4, 5).attr, label);
  EXPECT_EQ(sc.at(4, 2).ch, 186);  // the border stays whole beside the top and bottom values
  EXPECT_EQ(sc.at(22, 2).ch, 186);
  // 36 half rows over 5 pounds: 152 is 7.2 half-row pairs up, 153 is 10.8, 155 exactly 18.
  EXPECT_EQ(column(sc, 8), (Col{{15, kLower}, {22, kLower}}));
  EXPECT_EQ(column(sc, 9), (Col{{12, kUpper}, {22, kLower}}));
  EXPECT_EQ(column(sc, 10), (Col{{19, kUpper}, {22, kLower}}));
  EXPECT_EQ(column(sc, 11), (Col{{8, kLower}, {22, kLower}}));
  EXPECT_EQ(column(sc, 12), (Col{{4, kLower}, {22, kLower}}));
  EXPECT_EQ(sc.at(12, 12).attr, chart);
  // The goal row runs to column 67; what is left of its label stays after it.
  for (int c = 13; c <= 67; ++c) EXPECT_EQ(column(sc, c), (Col{{22, kLower}})) << c;
  EXPECT_EQ(text(sc, 22, 68, 5), " GOAL");
  EXPECT_EQ(text(sc, 4, 69, 4), " 155");
  EXPECT_EQ(sc.at(4, 69).attr, label);
  EXPECT_FALSE(sc.cursor_visible);
}

TEST_F(TextChart, EightyRecordsShowTheFirstSixtyAndTheNewestDate) {
  std::vector<std::string> w(80, "151");
  w[59] = "153.7";                                   // record 60, the last one drawn
  for (int i = 60; i < 80; ++i) w[i] = "158";        // records 61 .. 80 are not drawn
  days(w);
  const platform::Screen& sc = draw(1);
  EXPECT_EQ(text(sc, 4, 3, 5), "  155");             // 158 never raised the top
  EXPECT_EQ(column(sc, 67), (Col{{9, kLower}, {22, kLower}}));
  EXPECT_EQ(text(sc, 9, 69, 4), " 153");
  EXPECT_EQ(text(sc, 3, 55, 21), "LAST DATE IS " + date_of(80));
}

TEST_F(TextChart, OnlyA0TheFileHoldsIsOnTheZeroLineAndADayWithoutAValueHasNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> sums;
    int bottom;
    int zero_row;
    int zero_block;
  } cases[] = {
      {"twenty days", std::vector<std::string>(20, "60"), 0, 22, kLower},
      {"a negative sum lowers the bottom", {"60", "-6", "60", "0", ""}, -6, 21, kUpper},  // 6/66 of 18 rows
  };
  for (const Case& c : cases) {
    s = PlotSeries{};
    s.goalwt = "150";
    s.goalcal = "1500";
    days(std::vector<std::string>(c.sums.size(), "150"), c.sums);
    const platform::Screen& sc = draw(4);
    EXPECT_NE(sc.row_text(2).find("[ DAILY PROTEIN ]"), std::string::npos) << c.what;
    EXPECT_EQ(text(sc, 4, 3, 5), "   60") << c.what;
    EXPECT_EQ(core::val(text(sc, 22, 3, 5)), c.bottom) << c.what;
    const int n = static_cast<int>(c.sums.size());
    EXPECT_EQ(column(sc, 8)[0], (std::pair<int, int>{4, kLower})) << c.what;  // 60 is the top
    for (int col = 8; col <= 67; ++col) {
      const std::string v = col - 8 < n ? c.sums[static_cast<std::size_t>(col - 8)] : "";
      if (v == "0") {
        EXPECT_EQ(column(sc, col), (Col{{c.zero_row, c.zero_block}})) << c.what << col;
      } else if (v.empty()) {
        EXPECT_EQ(column(sc, col), Col{}) << c.what << col;
      }
    }
    EXPECT_EQ(sc.row_text(23).find_first_not_of(std::string("\xBA ", 2)), std::string::npos) << c.what;
    EXPECT_EQ(text(sc, 4, 69, 3), " 60") << c.what;
    EXPECT_EQ(sc.row_text(22).find("GOAL"), std::string::npos) << c.what;
  }
  // The day at -6 is on the bottom row; the days at 60 have nothing on the zero line.
  const platform::Screen& sc = rig.backend.last_presented;
  EXPECT_EQ(column(sc, 9), (Col{{22, kLower}}));
  EXPECT_EQ(column(sc, 10), (Col{{4, kLower}}));
}

TEST_F(TextChart, ADayWithoutAValueIsNoPartOfTheRange) {
  // Net calories of 1450 and 1700 around a day with neither sum: the bottom stays at 1440, where a
  // day counted as 0 would pull it to -10; and the weight chart's column of an unweighed day holds
  // only the goal row.
  days({"152", "", "153"}, {"1450", "", "1700"});
  s.psum[datafiles::kExercise][2] = "";
  const platform::Screen& net = draw(2);
  EXPECT_EQ(core::val(text(net, 22, 3, 5)), 1440);
  EXPECT_EQ(core::val(text(net, 4, 3, 5)), 1710);
  const platform::Screen& sc = draw(1);
  EXPECT_EQ(text(sc, 22, 3, 5), "  150");
  EXPECT_EQ(column(sc, 9), (Col{{22, kLower}}));
  EXPECT_EQ(text(sc, 12, 69, 4), " 153");  // 10.8 half-row pairs up
}

TEST_F(TextChart, ADayOnTheGoalIsAFaceOnTheGoalRowInPoundsAndKilograms) {
  struct Case {
    int16_t kgflag;
    const char* goalwt;
    const char* row3;
    const char* row23;
    int goal_block;
  } cases[] = {
      {0, "150", "INITIAL WEIGHT FOR MARY IS 160 LBS.", "YOUR WEIGHT GOAL IS 150 LBS.", kLower},
      // 68.2 kg is a fifth of a kilogram above the bottom of 68.
      {1, "150", "INITIAL WEIGHT FOR MARY IS 72.7 KG.", "YOUR WEIGHT GOAL IS 68.2 KGS.", kUpper},
      // 68.6 kg is below the bottom of 69 and is drawn on the bottom row, not over row 23.
      {1, "150.9", "INITIAL WEIGHT FOR MARY IS 72.7 KG.", "YOUR WEIGHT GOAL IS 68.6 KGS.", kLower},
  };
  for (const Case& c : cases) {
    s = PlotSeries{};
    s.initwt = "160";
    s.goalwt = c.goalwt;
    s.goalcal = "1500";
    ps.kgflag = c.kgflag;
    days({"152", c.goalwt, "153"});
    const platform::Screen& sc = draw(1);
    EXPECT_NE(sc.row_text(3).find(c.row3), std::string::npos) << c.kgflag;
    EXPECT_NE(sc.row_text(23).find(c.row23), std::string::npos) << c.kgflag;
    const int goal_row = 22;
    EXPECT_EQ(sc.at(goal_row, 8).ch, c.goal_block) << c.kgflag;
    EXPECT_EQ(column(sc, 9), (Col{{goal_row, kFace}})) << c.kgflag;  // no value block above it
    for (int col = 10; col <= 67; ++col) EXPECT_EQ(sc.at(goal_row, col).ch, c.goal_block) << c.kgflag << " " << col;
  }
}

TEST_F(TextChart, AfterALastDayOnTheGoalTheColumnsWithoutADayCarryTheGoalRow) {
  days({"152", "150", ""});
  const platform::Screen& sc = draw(1);
  // Only the day on the goal has the face; the columns after it hold no day on it.
  EXPECT_EQ(sc.at(22, 8).ch, kLower);
  EXPECT_EQ(column(sc, 9), (Col{{22, kFace}}));
  for (int col = 10; col <= 67; ++col) EXPECT_EQ(column(sc, col), (Col{{22, kLower}})) << col;
  EXPECT_EQ(text(sc, 22, 68, 5), " GOAL");
  EXPECT_EQ(text(sc, 22, 69, 4), "GOAL");  // the last value's label sits on the goal row too
}

TEST_F(TextChart, RangesFollowTheGoalAndTheDaysInTheOrderMet) {
  struct Case {
    const char* what;
    int plotno;
    std::vector<std::string> sums;  // weights for the weight chart
    int top, bottom;
  } cases[] = {
      {"weights within 150 .. 155", 1, {"150", "152.5", "155"}, 155, 150},
      {"a weight above the goal range", 1, {"151", "157"}, 162, 150},
      {"a weight below the goal", 1, {"151", "147.4"}, 155, 147},
      {"net calories, lowest first then highest", 2, {"1450", "1400", "1700", "1690"}, 1710, 1390},
      {"net calories, top follows the order", 2, {"1600", "1605"}, 1610, 1490},
      {"net calories, the other order", 2, {"1605", "1600"}, 1615, 1490},
      {"fat around a goal of 50 grams", 6, {"49", "53"}, 54, 49},
  };
  for (const Case& c : cases) {
    s = PlotSeries{};
    s.goalwt = "150";
    s.goalcal = "1500";
    std::vector<std::string> values = c.sums;
    // Sixty days, so no empty slot pulls the bottom of the food charts down.
    while (values.size() < 60) values.push_back(c.plotno == 2 ? "1500" : c.plotno == 6 ? "50" : "151");
    if (c.plotno == 1) days(values);
    else days(std::vector<std::string>(60, "150"), values);
    if (c.plotno == 2) {
      // Net is eaten plus exercise: the first day eats 300 more and exercises them away.
      s.psum[datafiles::kCalories][1] = core::number_text(core::val(s.psum[datafiles::kCalories][1].text) + 300);
      s.psum[datafiles::kExercise][1] = "-300";
    }
    const platform::Screen& sc = draw(c.plotno);
    EXPECT_EQ(core::val(text(sc, 4, 3, 5)), c.top) << c.what;
    EXPECT_EQ(core::val(text(sc, 22, 3, 5)), c.bottom) << c.what;
  }
}

TEST_F(TextChart, TheNetChartShowsItsGoalLine) {
  std::vector<std::string> sums(60, "1500");
  sums[0] = "1800";
  days(std::vector<std::string>(60, "150"), sums);
  s.psum[datafiles::kExercise][1] = "-300";
  const platform::Screen& sc = draw(2);
  EXPECT_NE(sc.row_text(2).find("[ NET DAILY CALORIES ]"), std::string::npos);
  EXPECT_NE(sc.row_text(23).find("YOUR NET CALORIE GOAL IS 1500 CALS"), std::string::npos);
  // Every day is on the goal (1490 .. 1510): faces on row 13, no value blocks.
  for (int col = 8; col <= 67; ++col) EXPECT_EQ(column(sc, col), (Col{{13, kFace}})) << col;
  // The last value's label is on the goal row, over what was left of "GOAL".
  EXPECT_EQ(text(sc, 13, 68, 6), "  1500");
  EXPECT_EQ(sc.at(13, 69).attr, toolkit::ATTR(rig.tk.fcolor[8], rig.tk.bcolor[2]));
}

TEST_F(TextChart, WeeklyChartUsesTheWeeklyRangeAndTheLastWeek) {
  s.nweeks = 3;
  s.wkwt[1] = "152";
  s.wkwt[3] = "157";
  s.wk = Range{152, 157};
  s.lastweek = "03/19/95";
  days({"152"});
  const platform::Screen& sc = draw(11);
  EXPECT_NE(sc.row_text(2).find("[ WEEKLY WEIGHT ]"), std::string::npos);
  EXPECT_EQ(sc.row_text(3).find("INITIAL"), std::string::npos);
  EXPECT_EQ(text(sc, 4, 3, 5), "  157");  // the weekly high, no margin
  EXPECT_EQ(text(sc, 22, 3, 5), "  150");
  EXPECT_EQ(text(sc, 3, 55, 21), "LAST DATE IS 03/19/95");
  EXPECT_EQ(column(sc, 8), (Col{{17, kLower}, {22, kLower}}));
  EXPECT_EQ(column(sc, 9), (Col{{22, kLower}}));  // a week without a weight
  EXPECT_EQ(column(sc, 10), (Col{{4, kLower}, {22, kLower}}));
  EXPECT_EQ(text(sc, 4, 69, 4), " 157");
}

TEST_F(TextChart, MessageBoxesComeOverTheChartWhichWaitsForAnotherKey) {
  const std::string calorie = "Your ideal calorie data has not been calculated.";
  const std::string weight = "Your ideal weight has not been calculated. Please ";
  const std::string none = "There is no daily data ";
  days({"152", "153"});
  s.nweeks = 1;
  s.wkwt[1] = "152";
  s.goalcal = "";
  for (int plotno = 1; plotno <= 11; ++plotno) {
    const platform::Screen sc = first_wait(plotno);
    EXPECT_NE(sc.row_text(18).find(calorie), std::string::npos) << plotno;
  }
  s.goalwt = "ERROR";
  EXPECT_NE(first_wait(6).row_text(19).find(weight), std::string::npos);
  s.goalwt = "150";
  s.goalcal = "1500";
  s.pwt[1] = s.pwt[2] = "0";
  EXPECT_NE(first_wait(1).row_text(19).find(none), std::string::npos);  // only zero weights
  s.nweeks = 0;
  EXPECT_NE(first_wait(11).row_text(19).find(none), std::string::npos);
  s = PlotSeries{};
  EXPECT_NE(first_wait(3).row_text(19).find(none), std::string::npos);

  // One key closes the box, the next the chart.
  const platform::Screen sc = at_wait(3, {'a'});
  EXPECT_NE(sc.row_text(2).find("[ DAILY EXERCISE CALORIES ]"), std::string::npos);
  EXPECT_EQ(sc.row_text(19).find(none), std::string::npos);
}

TEST_F(TextChart, ExtendedKeysDoNotEndTheChartAndTheScreenComesBackWhole) {
  days({"152"});
  toolkit::QFILL(rig.tk, 1, 1, 25, 80, 178, 0x1E);
  const platform::Screen before = rig.tk.screen;
  ps.plotno = 1;
  rig.backend.ext(72).ext(80).key(13);
  text_mode_chart(ps);
  EXPECT_TRUE(rig.backend.script.empty());
  EXPECT_EQ(rig.tk.screen.cells(), before.cells());
}

// 160 then 150 for seven days from 01/01/95, with their real day numbers for the trend:
// trend 160, 159, 158.1, 157.29, 156.561, 155.9049, 155.31441, 154.782969; its slope by least
// squares over the eight days is -31.1307335 / 42 = -0.7412 lb a day (5.2 a week), and the goal
// of 150 is 6.45 such days after 01/08, so 01/15.
class TextChartTrend : public TextChart {
 protected:
  void SetUp() override {
    dated = true;
    days({"160", "150", "150", "150", "150", "150", "150", "150"});
  }
  // The screen at the wait after the keys, each chart drawn on a blank screen.
  platform::Screen after(int plotno, const std::vector<int>& keys) {
    rig.tk.screen = platform::Screen{};
    return at_wait(plotno, keys);
  }
  static std::vector<std::pair<int, int>> marks(const platform::Screen& sc) {
    std::vector<std::pair<int, int>> out;
    for (int r = 4; r <= 22; ++r)
      for (int c = 8; c <= 67; ++c)
        if (sc.at(r, c).ch == 7) out.push_back({r, c});
    return out;
  }
  static constexpr int F3 = platform::HeadlessBackend::kExt + toolkit::keys::kF3;
};

TEST_F(TextChartTrend, F3MarksTheTrendInEachColumnAndF3AgainRemovesIt) {
  const platform::Screen plain = after(1, {});
  const platform::Screen shown = after(1, {F3});
  // Top 165 (160 + 5), bottom 150: a half-row pair is 15 / 18 lb.
  EXPECT_EQ(marks(shown), (std::vector<std::pair<int, int>>{
                              {10, 8}, {12, 9}, {13, 10}, {14, 11}, {15, 12}, {15, 13}, {16, 14}, {17, 15}}));
  EXPECT_EQ(shown.at(12, 9).attr, toolkit::ATTR(rig.tk.fcolor[6], rig.tk.bcolor[4]));
  EXPECT_EQ(shown.row_text(25).find(" Trend 154.8 lbs, losing 5.2 lbs a week over the last 28 days, goal 01/15/95 "), 1u);
  EXPECT_EQ(text(shown, 23, 26, 28), "YOUR WEIGHT GOAL IS 150 LBS.");  // the chart's own texts stay
  EXPECT_EQ(after(1, {F3, F3}).cells(), plain.cells());
  EXPECT_EQ(after(1, {F3, F3, F3}).cells(), shown.cells());

  // An ordinary key still ends the chart, and the screen comes back whole.
  toolkit::QFILL(rig.tk, 1, 1, 25, 80, 178, 0x1E);
  const platform::Screen before = rig.tk.screen;
  rig.backend.script.clear();
  rig.backend.keys({F3, 13});
  text_mode_chart(ps);
  EXPECT_TRUE(rig.backend.script.empty());
  EXPECT_EQ(rig.tk.screen.cells(), before.cells());
}

TEST_F(TextChartTrend, TheWeeklyChartMarksTheTrendOfEachWeeksSunday) {
  s.nweeks = 3;
  for (int k = 1; k <= 3; ++k) s.wkend[k] = core::DATESERIAL("01/01/95") + 7 * (k - 1);
  s.wkwt[1] = "160";
  s.wkwt[2] = "150";
  s.wk = Range{150, 160};
  s.lastweek = "01/15/95";
  // Top 160, bottom 150; the third week began after the last weight and has no mark.
  EXPECT_EQ(marks(after(11, {F3})), (std::vector<std::pair<int, int>>{{4, 8}, {14, 9}}));
}

TEST_F(TextChartTrend, OtherChartsAndKilogramsAndAChartWithoutData) {
  EXPECT_EQ(after(3, {F3}).cells(), after(3, {}).cells());
  EXPECT_EQ(after(4, {F3}).cells(), after(4, {}).cells());

  ps.kgflag = 1;
  s.goalwtkg = "68.2";
  build_plot_window(s, ps.kgflag);
  const platform::Screen kg = after(1, {F3});
  EXPECT_NE(kg.row_text(25).find(" Trend 70.4 kg, losing 2.4 kg a week over the last 28 days, goal 01/15/95 "), std::string::npos);
  EXPECT_EQ(marks(kg).size(), 8u);

  s.goalwt = "";  // the ideal-weight box instead of a chart: F3 leaves it alone
  EXPECT_EQ(after(1, {F3}).cells(), after(1, {}).cells());
}

TEST_F(TextChartTrend, F3OnTheNetChartMarksEachDaysMaintenance) {
  testing_rig::ScratchDir dir;
  s = PlotSeries{};
  s.initwt = "160";
  s.goalwt = "150";
  s.goalcal = "1500";
  // 40 days at 160 lb eating 2,000, dated as the fixture dates them (28-day months).
  days(std::vector<std::string>(40, "160"), std::vector<std::string>(40, "2000"));
  // No activity: no personal-data start, so the estimate waits for 14 logged days.
  std::vector<std::string> lines{"Z3.0,M,,160,95/01/01,M,70, 150, 2600"};
  for (int i = 1; i <= 40; ++i)
    lines.push_back(zelplot_testing::rec(datafiles::file_date(date_of(i)), "160", {"0", "2000"}));
  zelplot_testing::put_lines("MARY.ZMR", lines);
  zelplot_testing::put_lines("MARY.LMT", {"0", "0", "0", "0", "0", "0", "0", "0", "2"});

  const platform::Screen plain = after(2, {});
  const platform::Screen shown = after(2, {F3});
  // Columns 15 .. 40 (screen columns 22 .. 47) have an estimate: 14 logged days before the 15th.
  const auto m = marks(shown);
  ASSERT_EQ(m.size(), 26u);
  EXPECT_EQ(m.front().second, 22);
  EXPECT_EQ(m.back().second, 47);
  // 2,000 less 1,000 for two pounds a week is below a man's 1,500.
  EXPECT_NE(shown.row_text(25).find(" Maintenance: 2,000 \xF1 50 (42 days, 39 logged); budget 1,500 (the least a day) "),
            std::string::npos)
      << shown.row_text(25);
  EXPECT_EQ(after(2, {F3, F3}).cells(), plain.cells());
}

TEST_F(TextChart, F2SavesTheChartsTextAndNamesTheFileUntilTheNextKey) {
  testing_rig::ScratchDir dir;
  days({"152", "153"});
  ps.plotno = 1;
  const int F2 = platform::HeadlessBackend::kExt + toolkit::keys::kF2;
  const int Up = platform::HeadlessBackend::kExt + toolkit::keys::kUp;
  // At the wait after F2 the name shows on the last row; the key after it takes it away.
  EXPECT_EQ(at_wait(1, {F2}).row_text(25).substr(0, 13), " MARY_WT.TXT ");
  EXPECT_EQ(at_wait(1, {F2, Up}).row_text(25).find("MARY_WT.TXT"), std::string::npos);

  // The file holds the window's 23 rows as the screen shows them, in UTF-8, lines ended CR LF.
  std::string bytes;
  ASSERT_TRUE(platform::read_all("MARY_WT.TXT", bytes));
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(bytes.substr(at, end - at));
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(lines[0].rfind("\u2554\u2550", 0), 0u);  // the double frame's corner
  EXPECT_NE(lines[0].find("[ WEIGHT GRAPH ]"), std::string::npos);
  EXPECT_NE(lines[1].find("INITIAL WEIGHT FOR MARY IS 160 LBS."), std::string::npos);
  EXPECT_NE(lines[1].find("LAST DATE IS 01/02/95"), std::string::npos);
  EXPECT_EQ(lines[2].substr(0, 8), "\u2551  155");  // the top of the axis, inside the frame
  EXPECT_NE(lines[20].find("\u2584"), std::string::npos);  // the goal row's lower half blocks
  EXPECT_EQ(lines[22].rfind("\u255a", 0), 0u);

  // With the trend shown the name takes the whole last row, and the file holds the trend line too.
  const int F3 = platform::HeadlessBackend::kExt + toolkit::keys::kF3;
  const std::string trend_row = at_wait(1, {F3}).row_text(25);
  ASSERT_NE(trend_row.find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(at_wait(1, {F3, F2}).row_text(25), " MARY_WT.TXT" + std::string(68, ' '));
  EXPECT_EQ(at_wait(1, {F3, F2, Up}).row_text(25), trend_row);
  ASSERT_TRUE(platform::read_all("MARY_WT.TXT", bytes));
  ASSERT_GE(bytes.size(), 2u);
  const std::size_t last = bytes.rfind("\r\n", bytes.size() - 3);
  EXPECT_EQ(bytes.substr(last + 2, bytes.size() - last - 4), trend_row.substr(0, trend_row.find_last_not_of(' ') + 1));

  // A save that fails is named so, and the chart stays until its key.
  std::remove("MARY_WT.TXT");
  std::filesystem::create_directory("MARY_WT.TXT");
  EXPECT_NE(at_wait(1, {F2}).row_text(25).find("MARY_WT.TXT could not be written"), std::string::npos);
  rig.backend.keys({F2, 'a'});
  text_mode_chart(ps);
  EXPECT_TRUE(rig.backend.script.empty());
  EXPECT_EQ(rig.tk.win.level, 0);
}

TEST_F(TextChart, TheMonochromeDisplayDrawsThroughThePlotMenu) {
  ps.drawers = installed_chart_drawers();
  days({"152"});
  rig.backend.type("w").key(13).key(27);
  plot_menu(ps);
  EXPECT_EQ(ps.plotno, 1);
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_EQ(rig.backend.last_presented.row_text(6).substr(30, 20), "W  plot daily Weight");
}

}  // namespace
}  // namespace zelplot
