#pragma once
// The food values as one table: what each is, where the daily record holds it, which item of the
// limits file belongs to it and which chart draws it. A new value is one row here plus its file item.
#include <array>
#include <cstddef>

#include "datafiles/record_layout.h"

namespace datafiles {

// The values of one serving, in the order of the daily record's food sums, then the day's exercise:
// the index of a food's values and of a day's.
enum FoodValue : int {
  kCalories = 0,
  kProtein,       // g
  kCarbohydrate,  // g
  kFat,           // g
  kCholesterol,   // mg
  kSodium,        // mg
  kPotassium,     // mg
  kFibre,         // g
  kExercise,      // calories, stored negative; a day's value, no food's
};
constexpr int kFoodValues = kExercise;  // the values a serving holds

// One row of the table; 0 where a value has none of a column.
struct FoodValueRow {
  FoodValue id;
  const char* name;
  const char* unit;
  int field;        // its field of the daily record
  int limit_item;   // 1-based item of the limits file: the most of the value a day should hold
  int target_item;  // 1-based item of the limits file: the least amount of the value
  int chart_kind;   // line of the plot menu
};

inline constexpr std::array<FoodValueRow, kExercise + 1> kFoodValueTable{{
    {kCalories, "calories", "cals", kSumCals, 0, 0, 2},
    {kProtein, "protein", "g", kSumPro, 2, 10, 4},
    {kCarbohydrate, "carbohydrate", "g", kSumCrb, 3, 11, 5},
    {kFat, "fat", "g", kSumFat, 4, 12, 6},
    {kCholesterol, "cholesterol", "mg", kSumChl, 5, 13, 7},
    {kSodium, "sodium", "mg", kSumNa, 6, 14, 8},
    {kPotassium, "potassium", "mg", kSumPot, 7, 15, 9},
    {kFibre, "fibre", "g", kSumFib, 8, 16, 10},
    {kExercise, "exercise", "cals", kSumExCals, 1, 0, 3},
}};
inline constexpr std::size_t kDayValues = kFoodValueTable.size();

}  // namespace datafiles
