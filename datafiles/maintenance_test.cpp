#include "datafiles/maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace datafiles {
namespace {

// A person followed for a number of days: what they logged and what the scale said.
struct Person {
  std::vector<DayEnergy> energy;
  std::vector<DayWeight> weights;
};

// Intake drawn around its mean with a day-to-day spread of 250, logged on 85% of days; the body
// stores what is eaten beyond maintenance at 3,500 calories a pound, and the scale adds 1 lb of noise.
Person synthetic_person(unsigned person, double maintenance, double intake, int days) {
  std::mt19937 random(person);
  std::normal_distribution<double> eaten(intake, 250), scale(0, 1);
  std::bernoulli_distribution logs(0.85);
  Person p;
  double body = 200;
  for (int d = 0; d < days; ++d) {
    p.weights.push_back({d, body + scale(random)});
    const double today = eaten(random);
    if (logs(random)) p.energy.push_back({d, today, 0});
    body += (today - maintenance) / kCaloriesPerPound;
  }
  return p;
}

TEST(Maintenance, MeasuresWhatSyntheticPeopleBurn) {
  struct Case {
    double maintenance, intake;
  } cases[] = {{2500, 2000}, {2000, 2000}};
  for (const Case& c : cases) {
    std::vector<double> errors;
    for (unsigned person = 1; person <= 200; ++person) {
      const Person p = synthetic_person(person, c.maintenance, c.intake, 56);
      const Maintenance m = estimate_maintenance(p.energy, weight_trend(p.weights), 55);
      ASSERT_TRUE(m.has_estimate) << "person " << person;
      EXPECT_EQ(m.days, 28);
      EXPECT_EQ(m.weighed, 28);
      errors.push_back(m.calories - c.maintenance);
    }
    double mean = 0;
    for (double e : errors) mean += e;
    mean /= static_cast<double>(errors.size());
    const auto close = std::count_if(errors.begin(), errors.end(), [](double e) { return std::fabs(e) <= 150; });
    EXPECT_LT(std::fabs(mean), 50) << c.maintenance;
    EXPECT_GE(close, 180) << c.maintenance;
  }
}

// Weighed every day at a steady weight, eating the given calories on the given days.
Person steady(double pounds, const std::vector<DayEnergy>& energy, int days = 28) {
  Person p;
  p.energy = energy;
  for (int d = 0; d < days; ++d) p.weights.push_back({d, pounds});
  return p;
}

std::vector<DayEnergy> every_day(double eaten, int first, int last, double burned = 0) {
  std::vector<DayEnergy> e;
  for (int d = first; d <= last; ++d) e.push_back({d, eaten, burned});
  return e;
}

TEST(Maintenance, EatingExactlyMaintenanceKeepsTheTrendFlatAndTheBudgetIsLessTheGoal) {
  const Person p = steady(180, every_day(2300, 0, 40), 41);
  const auto trend = weight_trend(p.weights);
  const Maintenance m = estimate_maintenance(p.energy, trend, 40);
  ASSERT_TRUE(m.has_estimate);
  EXPECT_NEAR(m.calories, 2300, 1e-9);
  for (double goal : {0.0, 0.5, 1.0, 1.5}) {
    const Budget b = day_budget(p.energy, trend, 41, goal, "2100", "M");
    EXPECT_FALSE(b.from_personal_data);
    EXPECT_FALSE(b.at_floor);
    EXPECT_NEAR(b.calories, 2300 - 500 * goal, 1e-9) << goal;
  }
}

TEST(Maintenance, DaysWithoutFoodOrPartlyLoggedAreLeftOut) {
  // 16 whole days at 2,400 with 200 burned; 5 days of a snack only; 7 days nothing at all.
  std::vector<DayEnergy> e = every_day(2400, 0, 15, 200);
  for (int d = 16; d < 21; ++d) e.push_back({d, 499, 0});
  const auto trend = weight_trend(steady(170, {}).weights);
  const Maintenance m = estimate_maintenance(e, trend, 27);
  ASSERT_TRUE(m.has_estimate);
  EXPECT_EQ(m.logged, 16);
  EXPECT_NEAR(m.calories, 2200, 1e-9);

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

TEST(Maintenance, WaitsForFourteenLoggedDaysAndTenWeights) {
  struct Case {
    int logged_from;   // food logged on days logged_from .. 27
    int weighed_from;  // weighed on days weighed_from .. 27
    bool has_estimate;
    const char* text;
  } cases[] = {
      {14, 0, true, "2,000 calories a day (28 days, 14 logged)"},
      {15, 0, false, "needs 14 logged days, 13 so far"},
      {22, 0, false, "needs 14 logged days, 6 so far"},
      {0, 18, true, "2,000 calories a day (28 days, 28 logged)"},
      {0, 19, false, "needs 10 weights, 9 so far"},
      {22, 19, false, "needs 14 logged days, 6 so far, and 10 weights"},
  };
  for (const Case& c : cases) {
    // Days before the window (days -10 .. -1) count for nothing.
    std::vector<DayEnergy> e = every_day(2000, -10, -1);
    for (const DayEnergy& d : every_day(2000, c.logged_from, 27)) e.push_back(d);
    std::vector<DayWeight> w;
    for (int d = -10; d < 28; ++d)
      if (d < 0 || d >= c.weighed_from) w.push_back({d, 150});
    const Maintenance m = estimate_maintenance(e, weight_trend(w), 27);
    EXPECT_EQ(m.has_estimate, c.has_estimate) << c.text;
    EXPECT_EQ(maintenance_text(m), c.text);
  }
}

TEST(Maintenance, TheBudgetFloorAndThePersonalDataGoal) {
  const auto trend = weight_trend(steady(200, {}).weights);
  const std::vector<DayEnergy> eats_1700 = every_day(1700, 0, 27);
  struct Case {
    const std::vector<DayEnergy>* energy;
    double goal;
    const char* goalcal;
    const char* gender;
    const char* line;
  };
  const std::vector<DayEnergy> nothing;
  const Case cases[] = {
      {&eats_1700, 1.5, " 2100", "F", "Budget 1,200  Eaten 900  Left 600  (the least a day: 1,200)"},
      {&eats_1700, 1, " 2100", "F", "Budget 1,200  Eaten 900  Left 600"},
      {&eats_1700, 1, " 2100", "m", "Budget 1,500  Eaten 900  Left 900  (the least a day: 1,500)"},
      {&eats_1700, 1, " 2100", "", "Budget 1,500  Eaten 900  Left 900  (the least a day: 1,500)"},
      {&eats_1700, 0.5, " 2100", "F", "Budget 1,450  Eaten 900  Left 850"},
      {&nothing, 1, " 2100", "M", "Budget 2,100  Eaten 900  Left 1,500  (from your personal data)"},
      {&nothing, 1, " 1100", "F",
       "Budget 1,200  Eaten 900  Left 600  (from your personal data, the least a day: 1,200)"},
      {&nothing, 1, "ERROR", "F", "No budget yet: needs 14 logged days, 0 so far"},
  };
  for (const Case& c : cases) {
    const Budget b = day_budget(*c.energy, trend, 28, c.goal, c.goalcal, c.gender);
    // 900 eaten and 300 burned: 300 of the 900 are earned back.
    EXPECT_EQ(budget_line(b, 900, 300), c.line);
  }
}

}  // namespace
}  // namespace datafiles
