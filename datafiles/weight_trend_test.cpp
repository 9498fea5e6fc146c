#include "datafiles/weight_trend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"

namespace datafiles {
namespace {

// Worked by hand: 200 on day 0, then 190 on days 1 .. 6.
//   trend: 200, 199, 198.1, 197.29, 196.561, 195.9049, 195.31441
//   slope: sum((x - 3) * T) / sum((x - 3)^2) = -21.78597 / 28 = -0.7780703571 lb a day
//   weekly rate -5.4464925, balance -2723.24625 calories a day
//   goal 180: (180 - 195.31441) / -0.7780703571 = 19.68 days, so day 6 + 20 = day 26
std::vector<DayWeight> worked_example(int32_t start) {
  std::vector<DayWeight> w{{start, 200}};
  for (int d = 1; d <= 6; ++d) w.push_back({start + d, 190});
  return w;
}

TEST(WeightTrend, FollowsTheHandWorkedExample) {
  const auto trend = weight_trend(worked_example(0));
  const double expected[] = {200, 199, 198.1, 197.29, 196.561, 195.9049, 195.31441};
  ASSERT_EQ(trend.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(trend[i].trend, expected[i], 1e-9) << i;

  const TrendSummary s = summarize_trend(trend, 180, false, 6);
  EXPECT_NEAR(s.trend, 195.31441, 1e-9);
  ASSERT_TRUE(s.rate.has_rate);
  EXPECT_EQ(s.rate.weighed_days, 7);
  EXPECT_NEAR(s.rate.weekly_rate, -5.4464925, 1e-6);
  EXPECT_NEAR(s.rate.daily_balance, -2723.24625, 1e-4);
  ASSERT_TRUE(s.has_goal_date);
  EXPECT_EQ(s.goal_day, 26);
}

TEST(WeightTrend, AGapCountsAsTheDaysItSpans) {
  // 1 - 0.9^5 = 0.40951 of the way from 200 to 190.
  const auto trend = weight_trend({{100, 190}, {95, 200}});  // out of order on purpose
  ASSERT_EQ(trend.size(), 2u);
  EXPECT_EQ(trend[0].day, 95);
  EXPECT_NEAR(trend[1].trend, 195.9049, 1e-9);
  EXPECT_NEAR(*trend_on(trend, 99), 200, 1e-12);
  EXPECT_NEAR(*trend_on(trend, 140), 195.9049, 1e-9);
  EXPECT_FALSE(trend_on(trend, 94).has_value());
}

TEST(WeightTrend, ADayTwiceKeepsItsFirstWeight) {
  const auto trend = weight_trend({{1, 150}, {1, 160}, {2, 150}});
  ASSERT_EQ(trend.size(), 2u);
  EXPECT_DOUBLE_EQ(trend[1].trend, 150);
}

TEST(WeightTrend, SummariesThatHaveNoGoalDate) {
  struct Case {
    const char* name;
    std::vector<DayWeight> weights;
    int32_t today;
    double goal;
    bool has_rate;
    const char* why;
  };
  std::vector<DayWeight> flat, away;
  for (int d = 0; d < 10; ++d) flat.push_back({d, 170});
  for (int d = 0; d < 10; ++d) away.push_back({d, 170.0 + d});
  const Case cases[] = {
      {"single weight", {{5, 180}}, 5, 150, false, "not enough days yet"},
      {"the second weight 28 days before today", {{1, 180}, {2, 178}}, 29, 150, false, "not enough days yet"},
      {"flat", flat, 9, 150, true, "the trend is moving away from your goal"},
      {"moving away", away, 9, 150, true, "the trend is moving away from your goal"},
      {"no goal", away, 9, 0, true, "no weight goal is set"},
  };
  for (const Case& c : cases) {
    const TrendSummary s = summarize_trend(weight_trend(c.weights), c.goal, false, c.today);
    EXPECT_TRUE(s.has_trend) << c.name;
    EXPECT_EQ(s.rate.has_rate, c.has_rate) << c.name;
    EXPECT_FALSE(s.has_goal_date) << c.name;
    EXPECT_EQ(s.no_goal_date, c.why) << c.name;
  }
  EXPECT_FALSE(summarize_trend({}, 150, false, 0).has_trend);
}

TEST(WeightTrend, TheRateNowRestsOnTheWeighedDaysOfTheLast28CalendarDays) {
  // Two weights a week apart make a rate; the same two seen from 28 days after the first do not.
  const auto two = weight_trend({{100, 200}, {107, 190}});
  const WeeklyRate now = current_rate(two, 107, false);
  ASSERT_TRUE(now.has_rate);
  EXPECT_EQ(now.weighed_days, 2);
  EXPECT_NEAR(now.weekly_rate, -(1 - std::pow(0.9, 7)) * 10, 1e-9);  // the trend's one step, over 7 days
  EXPECT_TRUE(current_rate(two, 127, false).has_rate);   // day 100 is the 28th day back
  EXPECT_FALSE(current_rate(two, 128, false).has_rate);  // only day 107 is left
  EXPECT_FALSE(weekly_rate(two, 101, 200, false).has_rate);
}

TEST(WeightTrend, WeightsNoOneWeighsArePassedOver) {
  // A hand-edited file may hold anything; the number reader saturates at the largest double.
  const auto trend = weight_trend({{1, 180}, {2, 0}, {3, -5}, {4, 1.7976931348623157e308}, {5, 1500.5}, {6, 180}});
  ASSERT_EQ(trend.size(), 2u);
  EXPECT_EQ(trend[1].day, 6);
  EXPECT_DOUBLE_EQ(trend[1].trend, 180);
}

TEST(WeightTrend, OnlyTheLast28DaysSetTheRate) {
  // A steep fall long ago, then 28 flat days at the trend's own level: the rate is flat.
  std::vector<DayWeight> w;
  for (int d = 0; d < 20; ++d) w.push_back({d, 250.0 - 3 * d});
  const double level = weight_trend(w).back().trend;
  for (int d = 20; d < 48; ++d) w.push_back({d, level});
  const TrendSummary s = summarize_trend(weight_trend(w), 150, false, 47);
  EXPECT_NEAR(s.rate.weekly_rate, 0, 1e-9);
}

TEST(WeightTrend, KilogramsShowTheSameTrendInKilos) {
  const auto trend = weight_trend(worked_example(0));
  const TrendSummary lb = summarize_trend(trend, 180, false, 6);
  const TrendSummary kg = summarize_trend(trend, 180, true, 6);
  EXPECT_NEAR(kg.trend, lb.trend / 2.2, 1e-9);
  EXPECT_NEAR(kg.rate.weekly_rate, lb.rate.weekly_rate / 2.2, 1e-9);
  EXPECT_NEAR(kg.rate.daily_balance, lb.rate.daily_balance, 1e-9);  // 7,700 a kilogram is 3,500 a pound
  EXPECT_EQ(kg.goal_day, lb.goal_day);
}

TEST(WeightTrend, EveryRateNamesItsBasis) {
  const int32_t start = core::DATESERIAL("12/01/26"), end = start + 6;
  const auto trend = weight_trend(worked_example(start));
  struct Case {
    const char* name;
    std::string text, expected;
  } cases[] = {
      {"chart line", trend_line(summarize_trend(trend, 180, false, end), false, end),
       "Trend 195.3 lb, losing 5.4 lb a week over the last 28 days, goal 12/27/26"},
      {"kilograms", trend_line(summarize_trend(trend, 180, true, end), true, end),
       "Trend 88.8 kg, losing 2.5 kg a week over the last 28 days, goal 12/27/26"},
      {"one weight", trend_line(summarize_trend(weight_trend({{start, 180}}), 150, false, start), false, start),
       "Trend 180.0 lb, no rate: 1 weighed day in the last 28 days"},
      // The reason there is no goal date is left to the sums, so the line fits under a chart.
      {"no goal date", trend_line(summarize_trend(weight_trend({{start, 180}, {end, 190}}), 150, false, end), false, end),
       "Trend 184.7 lb, gaining 5.5 lb a week over the last 28 days, no goal date"},
      {"a range", rate_text(weekly_rate(trend, start, end + 3, false), false, end + 10),
       "losing 5.4 lb a week from 12/01/26 to 12/10/26"},
      {"a range without two weights", rate_text(weekly_rate(trend, end, end + 3, false), false, end + 10),
       "no rate: 1 weighed day from 12/07/26 to 12/10/26"},
      {"steady", rate_text(current_rate(weight_trend({{start, 180}, {end, 180}}), end, false), false, end),
       "steady over the last 28 days"},
      {"gaining", rate_text(current_rate(weight_trend({{start, 180}, {end, 190}}), end, false), false, end),
       "gaining 5.5 lb a week over the last 28 days"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(NumberText, OneDecimal) {
  EXPECT_EQ(core::one_decimal(171.44), "171.4");
  EXPECT_EQ(core::one_decimal(0.25), "0.2");  // halves to even
  EXPECT_EQ(core::one_decimal(-1.25), "-1.2");
  EXPECT_EQ(core::one_decimal(69.59999999999999), "69.6");
  EXPECT_EQ(core::one_decimal(-0.04), "0.0");
}

}  // namespace
}  // namespace datafiles
