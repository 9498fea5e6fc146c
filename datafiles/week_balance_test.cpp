/*
 * Checks the week's texts and sums against figures worked out by hand. The first test builds a
 * full week, spoils single days of it and follows them through the sums, the rows and the balance;
 * the second gives one short trend and moves the week's last day to reach each wording of the
 * trend line.
 */
#include "datafiles/week_balance.h"

#include <gtest/gtest.h>

#include "core/date_library.h"

namespace datafiles {
namespace {

const int32_t kTuesday = core::DATESERIAL("01/05/27");

TEST(WeekBalance, TheSumsAndTheBalanceLeaveOutTheDaysNotLoggedOrWithoutABudget) {
  std::vector<WeekDay> days;
  // The days run from Wednesday 12/30/26 to Tuesday 01/05/27, so days[i] is Tuesday less 6 - i
  // days, and each one starts out exactly on budget.
  for (int i = 0; i < kWeekDays; ++i) days.push_back({kTuesday - 6 + i, true, 1800, 200, 1600});
  days[2] = {kTuesday - 4, false, 0, 300, 1600};       // not logged: its exercise and budget count for nothing
  days[3].eaten = 2900;                                // the dinner out
  days[4].budget.reset();                              // logged before there was a budget
  const WeekSums s = week_sums(days);
  EXPECT_EQ(s.logged, 6);
  EXPECT_EQ(s.counted, 5);
  EXPECT_EQ(s.eaten, 4 * 1800 + 2900);
  EXPECT_EQ(s.burned, 5 * 200);
  EXPECT_EQ(s.budget, 5 * 1600);
  // 8,000 budget less 10,100 eaten plus 1,000 burned is -1,100.
  EXPECT_EQ(week_balance(s), "1,100 over budget this week");
  EXPECT_EQ(week_sums_row(s), "Sums of 5 days          10,100     1,000     8,000    -1,100");

  EXPECT_EQ(week_row(days[0]), "Wednesday 12/30/26       1,800       200     1,600         0");
  EXPECT_EQ(week_row(days[2]), "Friday    01/01/27  not logged");
  // The row ends after the third column, with no blanks in place of the missing Left figure.
  EXPECT_EQ(week_row(days[4]), "Sunday    01/03/27       1,800       200 no budget");

  // The two days give 3,240 of budget and 8 burned against the varied amount plus 1,008 eaten. The
  // three cases leave 1,240, -0.4 and -0.6, the last two on either side of the rounding limit.
  struct Case {
    double eaten;
    const char* balance;
  } cases[] = {{1000, "1,240 under budget this week"}, {2240.4, "On budget this week"}, {2240.6, "1 over budget this week"}};
  for (const Case& c : cases)
    EXPECT_EQ(week_balance(week_sums({{kTuesday, true, c.eaten, 8, 2240}, {kTuesday - 1, true, 1008, 0, 1000}})),
              c.balance);
  EXPECT_EQ(week_balance(week_sums({{kTuesday, false, 0, 0, 1600}})), "No day of this week is logged");
  EXPECT_EQ(week_sums_row(week_sums({})), "");
}

TEST(WeekBalance, TheTrendsChangeIsFromTheDayBeforeTheWeekToItsLastDay) {
  const std::vector<TrendDay> trend = {{kTuesday - 9, 176, 172.0}, {kTuesday - 3, 170, 171.2}, {kTuesday, 169, 170.8}};
  // There is no weighing exactly seven days back, so the trend of 172.0 from nine days back is
  // carried forward as the start.
  EXPECT_EQ(week_trend(trend, kTuesday, false), "Trend 170.8 lb, down 1.2 lb over the week");
  EXPECT_EQ(week_trend(trend, kTuesday, true), "Trend 77.6 kg, down 0.5 kg over the week");
  // The latest weight is exactly seven days old, the first age that falls outside the week.
  EXPECT_EQ(week_trend(trend, kTuesday + 7, false), "Trend 170.8 lb, no weight this week");
  // This week holds the weighing of kTuesday - 9, but nothing lies on or before its starting day,
  // kTuesday - 14.
  EXPECT_EQ(week_trend(trend, kTuesday - 7, false), "Trend 172.0 lb, no trend before the week to compare");
  EXPECT_EQ(week_trend(trend, kTuesday - 10, false), "Trend: no weight by the week's last day");
  EXPECT_EQ(week_trend({{kTuesday - 7, 170, 170.8}, {kTuesday, 170, 170.82}}, kTuesday, false),
            "Trend 170.8 lb, unchanged over the week");
}

}  // namespace
}  // namespace datafiles
