#pragma once
// The demonstration user's food table and calorie diary, for the demonstration directory.
#include <vector>

#include "datafiles/food_table.h"
#include "datafiles/user_data_file.h"
#include "foodlib/food_database.h"

namespace zelmaro {

// About thirty everyday foods of the shipped database, each in a household measure, as the
// counter would put them in a person's table.
std::vector<datafiles::Food> demo_food_table(const foodlib::FoodDatabase& db);

// Writes zelm.ndd (the food table, which sign-in turns into zelm.ndx) and ZELM.CAL, a diary of the
// last fourteen of the given days made to come near each day's calories and exercise, and sets
// those days' sums (fields 5-13) to the diary's own, so the records and the diary agree. False,
// with nothing written or changed, when the food database is not found.
bool seed_demo_foods(std::vector<datafiles::DailyRecord>& days);

}  // namespace zelmaro
