#pragma once
// The calories a person's body really uses, measured from the food log and the daily weights, and
// the daily budget drawn from it that reaches the person's weekly goal.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/record_table.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_trend.h"

namespace datafiles {

constexpr int kMaintenanceDays = 120;      // calendar days the estimate looks back over at the most
constexpr int kFewestLoggedDays = 14;      // until then the figure rests mostly on the personal data
constexpr int kFewestWeighedDays = 10;     // likewise without a personal-data start: no figure before
constexpr double kLeastLoggedCalories = 500;  // below this a day is almost always partly logged
constexpr double kCaloriesPerPound = 3500;
constexpr double kDeficitPerWeeklyPound = 500;  // calories a day that lose a pound a week
constexpr double kUncertainPlusMinus = 150;     // a wider interval than this is said to be uncertain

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

// The first and last calendar days the estimate for a day rests on: the days before it.
inline int32_t maintenance_first_day(int32_t day) { return day - kMaintenanceDays; }
inline int32_t maintenance_last_day(int32_t day) { return day - 1; }

// Where the estimate starts before any day is counted: the calorie goal's calories a pound for the
// person's gender and activity, at their weight rather than the ideal one.
struct MaintenancePrior {
  bool known = false;
  double calories = 0;
  double sd = 0;  // its standard error
};
MaintenancePrior personal_prior(const std::string& gender, const std::string& activity, double pounds);

struct Maintenance {
  bool has_estimate = false;
  double calories = 0;       // a day
  double plus_minus = 0;     // half the width of its 90% interval
  bool from_personal_data = false;  // fewer than 14 logged days: the personal data still lead
  int days = 0;              // calendar days the estimate rests on
  int logged = 0;            // of them with food logged
  int weighed = 0;           // of them weighed
  bool weekend_gaps = false;  // most of the days not logged are weekend days
  bool uncertain() const;     // the ± as shown is above 150
};

// The estimate for a day, resting on the days before it (at most 120): a filter over the days, in
// which the scale reads the body's weight plus water plus noise, each logged day's intake less
// exercise moves the weight at 3,500 calories a pound, a day not logged is an intake known only
// roughly, and the maintenance drifts slowly from the personal data's start. Days without food, or
// below 500 calories, are not logged.
Maintenance estimate_maintenance(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend,
                                 int32_t day, const UserData& person);

// "Maintenance: 2,480 ± 90 calories a day (42 days, 36 logged)", with "(uncertain)" while the ±
// is above 150; early on "about 2,300 ± 380 calories a day from your personal data (6 of 14 logged
// days)"; shortened to fit width. The text is in the screen's code page (± is one byte).
std::string maintenance_line(const Maintenance& m, size_t width = 80);

struct Budget {
  bool has_budget = false;
  double calories = 0;
  double deficit = 0;         // calories a day of the weekly goal
  double weekly_goal = 0;     // pounds a week
  bool at_floor = false;      // the least a budget may be held it up
  double floor = 0;
  std::string floor_for;      // " for a woman", " for a man", or "" when the gender is not given
  Maintenance maintenance;
};

// The least a day's budget may be: 1,200 for a woman, 1,500 for a man or when the gender is not given.
double budget_floor(const std::string& gender);

// The budget of a day: its maintenance less the deficit of the weekly goal (pounds a week), never
// below the floor.
Budget day_budget(const Maintenance& m, double weekly_goal_pounds, const std::string& gender);
Budget day_budget(const std::vector<DayEnergy>& energy, const std::vector<TrendDay>& trend, int32_t day,
                  double weekly_goal_pounds, const UserData& person);

// The figures as the screens round them: maintenance and budget to the nearest 10 calories.
double shown_calories(double calories);

// How the budget follows: "Budget 1,980 = maintenance 2,480 - 500 for 1 lb a week";
// "Budget 1,200, the least a day for a woman (maintenance 1,650 - 500 for 1 lb a week)".
std::string budget_reason(const Budget& b, bool kilograms, size_t width = 80);
// The reason with what is left of it after what was eaten, the calories burned counted in:
// "Budget 1,980 = maintenance 2,480 - 500 for 1 lb a week  Left 740".
std::string budget_line(const Budget& b, bool kilograms, double eaten, double burned, size_t width = 80);
// "The estimate may be off: most days not logged are weekends", or "" when it is not so.
std::string weekend_warning(const Maintenance& m);

}  // namespace datafiles
