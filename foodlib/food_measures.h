#pragma once
// The measures a database food is counted in (its household measures, 100 g, an ounce, and grams
// typed), the amounts a person types (1, 1.5, 1/2, 1 1/2) and the values they come to.
#include <string>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/food_table.h"
#include "foodlib/food_database.h"

namespace foodlib {

constexpr double kGramsPerOunce = 28.35;

struct MeasureChoice {
  std::string label;      // "1 medium (3" dia)", "100 g", "1 oz", "grams"
  double grams = 0;       // of one of it
  bool grams_typed = false;  // "grams": the amount is the grams
};

// The household measures in the release's order, then "100 g", "1 oz" and "grams".
std::vector<MeasureChoice> measure_choices(const DatabaseFood& f);
// The values of so many grams of the food; an unknown value stays unknown.
FoodValues values_of(const DatabaseFood& f, double grams);
// The line of the measures list: "1 medium (3" dia)  182 g  95 cal", "100 g  52 cal", "grams".
std::string measure_line(const DatabaseFood& f, const MeasureChoice& m);

// An amount as typed: a decimal, a fraction or a whole number and a fraction ("1 1/2"), blanks
// around; false for anything else, for 0 and for a fraction over 0.
bool parse_amount(const std::string& text, double& amount);

// The food as a diary keeps it after the person chose: its name (cut to what a food line holds),
// the measure as its serving and the values of one serving (an unknown value marked so, and 0), with
// the servings to count. Grams typed become one serving of that many grams.
struct Resolved {
  datafiles::Food food;
  double servings = 1;
  std::string usda;  // the food's number in the release
};
Resolved resolve(const DatabaseFood& f, const MeasureChoice& m, double amount);

// The measure a copy into the person's table takes as its serving: the first household measure
// whose label a food line can hold whole, else "100 g".
MeasureChoice copy_measure(const DatabaseFood& f);

}  // namespace foodlib
