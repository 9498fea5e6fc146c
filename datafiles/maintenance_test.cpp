#include "datafiles/maintenance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/date_library.h"
#include "tests/support/simulated_people.h"

namespace datafiles {
namespace {

using testing_rig::SimulatedLife;
using testing_rig::score_estimates;

// The targets the estimate is held to, on 200 simulated people of fixed seeds (the table tool runs
// more): each person's truth, personal data off it by up to 15%, intake 500 below it.
TEST(Maintenance, MeetsItsTargetsOnSimulatedPeople) {
  SimulatedLife plain, rises, water;
  rises.intake_rises_on = 28;  // 500 more a day from the 29th day
  water.water_sd = 1.5;
  struct Case {
    const char* name;
    const SimulatedLife* life;
    int day;  // the estimate for this day rests on the days before it
    double most_mean_error, least_within_100, least_covered, most_covered;
  } cases[] = {
      {"day 28", &plain, 28, 30, 0.70, 0, 1},
      {"day 56", &plain, 56, 30, 0.95, 0.80, 0.97},
      {"day 90", &plain, 90, 30, 0.95, 0.80, 0.97},
      {"day 56, intake up 500 from day 29", &rises, 56, 50, 0.85, 0, 1},
      {"day 90, water swings", &water, 90, 50, 0.80, 0, 1},
  };
  for (const Case& c : cases) {
    const testing_rig::EstimateScore s = score_estimates(1, 200, *c.life, c.day);
    EXPECT_EQ(s.people, 200) << c.name;
    EXPECT_LE(std::fabs(s.mean_error), c.most_mean_error) << c.name;
    EXPECT_GE(s.within_100, c.least_within_100) << c.name;
    EXPECT_GE(s.covered, c.least_covered) << c.name;
    EXPECT_LE(s.covered, c.most_covered) << c.name;
  }
}

UserData person(const char* gender, const char* activity, const char* initwt = "") {
  UserData u;
  u.gender = gender;
  u.activity = activity;
  u.initwt = initwt;
  return u;
}

std::vector<DayEnergy> every_day(double eaten, int first, int last, double burned = 0) {
  std::vector<DayEnergy> e;
  for (int d = first; d <= last; ++d) e.push_back({d, eaten, burned});
  return e;
}

std::vector<TrendDay> steady(double pounds, int first, int last) {
  std::vector<DayWeight> w;
  for (int d = first; d <= last; ++d) w.push_back({d, pounds});
  return weight_trend(std::move(w));
}

TEST(Maintenance, BeforeAnyDayThePersonalDataGiveTheStartAndTheirUncertainty) {
  // A man of activity C at 200 lb: 15 calories a pound; a woman of activity A at 150 lb: 11.7.
  struct Case {
    UserData u;
    std::vector<TrendDay> trend;
    const char* line;
  } cases[] = {
      {person("M", "c", "200"), {}, "Maintenance: about 3,000 \xF1 490 calories a day from your personal data (0 of 14 logged days) (uncertain)"},
      {person("f", "A", "170"), steady(150, -400, -300),
       "Maintenance: about 1,760 \xF1 290 calories a day from your personal data (0 of 14 logged days) (uncertain)"},
      {person("", "C", "200"), {}, "Maintenance: needs 14 logged days, 0 so far, and 10 weights"},
      {person("M", "X", "200"), {}, "Maintenance: needs 14 logged days, 0 so far, and 10 weights"},
      {person("M", "C", ""), {}, "Maintenance: needs 14 logged days, 0 so far, and 10 weights"},
  };
  for (const Case& c : cases) {
    const Maintenance m = estimate_maintenance({}, c.trend, 0, c.u);
    EXPECT_EQ(maintenance_line(m, 200), c.line);
    EXPECT_EQ(m.days, 0);
  }
}

TEST(Maintenance, EatingExactlyMaintenanceOutweighsAWrongStart) {
  // Personal data that say 3,000; 90 days eating 2,600 less 300 burned at a steady weight.
  const Maintenance m = estimate_maintenance(every_day(2600, 0, 89, 300), steady(200, 0, 89), 90, person("M", "C"));
  ASSERT_TRUE(m.has_estimate);
  EXPECT_NEAR(m.calories, 2300, 30);
  EXPECT_FALSE(m.from_personal_data);
  EXPECT_FALSE(m.uncertain());
  EXPECT_EQ(m.days, 90);
  EXPECT_EQ(m.logged, 90);
  EXPECT_EQ(m.weighed, 90);
  // The day itself is not counted, nor anything after it: a half-eaten day changes nothing.
  std::vector<DayEnergy> more = every_day(2600, 0, 89, 300);
  more.push_back({90, 700, 0});
  more.push_back({95, 5000, 0});
  EXPECT_EQ(estimate_maintenance(more, steady(200, 0, 95), 90, person("M", "C")).calories, m.calories);
}

TEST(Maintenance, DaysWithoutFoodOrPartlyLoggedAreNotLogged) {
  // 30 days at 2,400 with 200 burned, weighed; then 5 days of a snack only and 5 with nothing.
  std::vector<DayEnergy> e = every_day(2400, 0, 29, 200);
  for (int d = 30; d < 35; ++d) e.push_back({d, 499, 0});
  e.push_back({3, 5000, 0});  // a date recorded twice counts by its first record
  const Maintenance m = estimate_maintenance(e, steady(170, 0, 39), 40, UserData{});
  ASSERT_TRUE(m.has_estimate);
  EXPECT_EQ(m.days, 40);
  EXPECT_EQ(m.logged, 30);
  EXPECT_NEAR(m.calories, 2200, 40);

  // The same from the records the counter writes: exercise stored negative, a day without sums.
  std::vector<DailyRecord> records(3);
  records[0].field[kDate] = "95/03/01", records[0].field[kSumCals] = "1800", records[0].field[kSumExCals] = "-300";
  records[1].field[kDate] = "95/03/02";
  records[2].field[kDate] = "no date";
  const std::vector<DayEnergy> read = records_energy(records);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].eaten, 1800);
  EXPECT_EQ(read[0].burned, 300);
  EXPECT_EQ(read[1].eaten, 0);
}

TEST(Maintenance, WithoutPersonalDataWaitsForFourteenLoggedDaysAndTenWeights) {
  struct Case {
    int logged_from;   // food logged on days logged_from .. 27
    int weighed_from;  // weighed on days weighed_from .. 27
    bool has_estimate;
    const char* line;
  } cases[] = {
      {14, 0, true, ""},
      {15, 0, false, "Maintenance: needs 14 logged days, 13 so far"},
      {0, 18, true, ""},
      {0, 19, false, "Maintenance: needs 10 weights, 9 so far"},
      {22, 19, false, "Maintenance: needs 14 logged days, 6 so far, and 10 weights"},
  };
  for (const Case& c : cases) {
    std::vector<DayWeight> w;
    for (int d = c.weighed_from; d < 28; ++d) w.push_back({d, 150});
    const Maintenance m = estimate_maintenance(every_day(2000, c.logged_from, 27), weight_trend(w), 28, UserData{});
    EXPECT_EQ(m.has_estimate, c.has_estimate) << c.logged_from << " " << c.weighed_from;
    if (!c.has_estimate) {
      EXPECT_EQ(maintenance_line(m), c.line);
    }
  }
}

TEST(Maintenance, SaysWhenTheDaysNotLoggedAreMostlyWeekends) {
  // Four weeks to Tuesday 01/05/27: weekends not logged, or a weekday a week not logged.
  const int32_t day = core::DATESERIAL("01/05/27");
  for (const bool weekends : {true, false}) {
    std::vector<DayEnergy> e;
    for (int32_t d = day - 28; d < day; ++d) {
      const int weekday = static_cast<int>(((d - day) % 7 + 7) % 7);  // 0 Tuesday .. 4 Saturday, 5 Sunday
      const bool skipped = weekends ? weekday == 4 || weekday == 5 : weekday == 1;
      if (!skipped) e.push_back({d, 2000, 0});
    }
    const Maintenance m = estimate_maintenance(e, steady(180, day - 28, day - 1), day, person("M", "B"));
    EXPECT_EQ(m.weekend_gaps, weekends);
    EXPECT_EQ(weekend_warning(m).empty(), !weekends);
    EXPECT_EQ(maintenance_line(m, 200).find("mostly weekends") != std::string::npos, weekends);
  }
}

// A person measured at exactly the given figure.
Maintenance measured(double calories, double plus_minus = 90) {
  Maintenance m;
  m.has_estimate = true;
  m.calories = calories;
  m.plus_minus = plus_minus;
  m.days = 42;
  m.logged = 36;
  return m;
}

TEST(Maintenance, TheLinesFitEveryWindowThatShowsThem) {
  Maintenance early = measured(2304, 380);
  early.from_personal_data = true;
  early.logged = 6;
  Maintenance weekends = measured(2481);
  weekends.weekend_gaps = true;
  struct Case {
    Maintenance m;
    size_t width;
    const char* line;
  } cases[] = {
      {measured(2481), 80, "Maintenance: 2,480 \xF1 90 calories a day (42 days, 36 logged)"},
      {measured(2481, 186), 80, "Maintenance: 2,480 \xF1 190 calories a day (42 days, 36 logged) (uncertain)"},
      {measured(2481, 186), 62, "Maintenance: 2,480 \xF1 190 a day (42 days, 36 logged, uncertain)"},
      {early, 72, "Maintenance: about 2,300 \xF1 380 from personal data (6 of 14 logged days)"},
      {early, 60, "Maintenance: 2,300 \xF1 380 (6 of 14 logged days, uncertain)"},
      {weekends, 90, "Maintenance: 2,480 \xF1 90 calories a day (42 days, 36 logged), may be off: weekends"},
      {weekends, 72, "Maintenance: 2,480 \xF1 90 a day (42 days, 36 logged), may be off: weekends"},
      {weekends, 62, "Maintenance: 2,480 \xF1 90 (42 days, 36 logged, weekends missing)"},
  };
  for (const Case& c : cases) {
    const std::string line = maintenance_line(c.m, c.width);
    EXPECT_EQ(line, c.line);
    EXPECT_LE(line.size(), c.width);
  }
}

TEST(Maintenance, TheBudgetIsTheMaintenanceLessTheWeeklyGoalAboveTheFloor) {
  Maintenance early = measured(2304, 380);
  early.from_personal_data = true;
  early.logged = 6;
  struct Case {
    Maintenance m;
    double goal;  // pounds a week
    const char* gender;
    bool kilograms;
    const char* line;
  } cases[] = {
      {measured(2481), 1, "M", false, "Budget 1,980 = maintenance 2,480 - 500 for 1 lb a week  Left 1,380"},
      {measured(2481), 1.1, "M", true, "Budget 1,930 = maintenance 2,480 - 550 for 0.5 kg a week  Left 1,330"},
      {measured(2481), 0, "M", false, "Budget 2,480 = maintenance 2,480, to keep your weight  Left 1,880"},
      {early, 1, "F", false, "Budget 1,800 = maintenance about 2,300 - 500 for 1 lb a week  Left 1,200"},
      {measured(1650), 1, "F", false, "Budget 1,200, the least a day for a woman (1,650 - 500)  Left 600"},
      {measured(1650), 1, "m", false, "Budget 1,500, the least a day for a man (1,650 - 500)  Left 900"},
      {measured(1650), 1, "", false, "Budget 1,500, the least a day (1,650 - 500 for 1 lb a week)  Left 900"},
      {Maintenance{}, 1, "F", false, "No budget yet: needs 14 logged days, 0 so far, and 10 weights"},
  };
  for (const Case& c : cases) {
    // 900 eaten and 300 burned: 300 of the 900 are earned back.
    const std::string line = budget_line(day_budget(c.m, c.goal, c.gender), c.kilograms, 900, 300, 72);
    EXPECT_EQ(line, c.line);
    EXPECT_LE(line.size(), 72u);
  }
  EXPECT_EQ(budget_reason(day_budget(early, 1, "F"), false, 200),
            "Budget 1,800 = maintenance about 2,300 from your personal data - 500 for 1 lb a week");
}

}  // namespace
}  // namespace datafiles
