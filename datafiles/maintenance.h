#pragma once
// The calories a person's body really uses, measured from the food log and the weight trend, and
// the daily budget drawn from it that reaches the person's weekly goal.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/record_table.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_trend.h"

namespace datafiles {

constexpr int kMaintenanceDays = 28;       // calendar days the estimate looks back over
constexpr int kFewestLoggedDays = 14;      // days with food logged before there is an estimate
constexpr int kFewestWeighedDays = 10;     // weighed days likewise
constexpr double kLeastLoggedCalories = 500;  // below this a day is almost always partly logged
constexpr double kCaloriesPerPound = 3500;
constexpr double kDeficitPerWeeklyPound = 500;  // calories a day that lose a pound a week

// What a day's record says of its energy: calories eaten (0 when none are logged) and burned.
struct DayEnergy {
  int32_t day = 0;
  double eaten = 0;
  double burned = 0;  // positive
};

// Every record with a readable date, in the records' order.
std::vector<DayEnergy> records_energy(const std::vector<DailyRecord>& records);
// The trend of the records' weights (by the weight rule) on their readable dates.
std::vector<TrendDay> records_weight_trend(const std::vector<DailyRecord>& records);
// The same from the compact table, splitting one record at a time.
std::vector<DayEnergy> records_energy(const RecordTable& table);
std::vector<TrendDay> records_weight_trend(const RecordTable& table);
// The energy of the table's records from day first to day last only, the others left unsplit.
std::vector<DayEnergy> records_energy(const RecordTable& table, int32_t first, int32_t last);

struct Maintenance {
  bool has_estimate = false;
  double calories = 0;  // a day
  int days = 0;         // calendar days of the window
  int logged = 0;       // of them with food logged
  int weighed = 0;      // of them with a weight the trend took
};

// The estimate over the calendar days last - days + 1 .. last: the mean of eaten - burned over the
// logged days, less the energy the trend stored (its least-squares slope over the window's weighed
// days, 3,500 calories a pound). Days without food are missing, not zero.
Maintenance estimate_maintenance(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend,
                                 int32_t last, int days = kMaintenanceDays);

// "2,480 calories a day (28 days, 24 logged)", or what is still missing:
// "needs 14 logged days, 6 so far".
std::string maintenance_text(const Maintenance& m);

struct Budget {
  bool has_budget = false;
  double calories = 0;
  bool from_personal_data = false;  // no estimate yet: the calorie goal of the personal data
  bool at_floor = false;            // the least a budget may be held it up
  double floor = 0;
  Maintenance maintenance;
};

// The least a day's budget may be: 1,200 for a woman, 1,500 for a man or when the gender is not given.
double budget_floor(const std::string& gender);

// The budget of a day: the maintenance of the days before it less the deficit of the weekly goal
// (pounds a week), else the personal data's calorie goal; never below the floor.
Budget day_budget(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend, int32_t day,
                  double weekly_goal_pounds, const std::string& goalcal, const std::string& gender);

// "Budget 1,980  Eaten 1,240  Left 740", Left counting the calories burned in, with a note when
// the budget comes from the personal data or the floor.
std::string budget_line(const Budget& b, double eaten, double burned);

}  // namespace datafiles
