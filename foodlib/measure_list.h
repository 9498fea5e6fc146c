#pragma once
// Choosing how much of a database food: its measures in a list that typed letters narrow (the
// measure last used for the food first), then the amount, which takes decimals and fractions.
#include <optional>
#include <string>

#include "foodlib/everyday_foods.h"
#include "foodlib/food_database.h"
#include "foodlib/food_measures.h"
#include "toolkit/context_fwd.h"
#include "toolkit/field_engine.h"

namespace foodlib {

struct LastUse {
  std::string measure;  // the label the diary keeps as the serving
  double amount = 1;
};

// The keys that change a meal shown in a window: Tab steps to the next meal and Shift+Tab back,
// and where letters are no search (an amount, a number) B, L, D or S choose one. True when meal
// changed.
bool meal_key(char keychar, char extchar, bool letters, char& meal);
// The meal line's text: the meal and the keys that change it.
std::string meal_hint(char meal, bool letters);

// False on Esc; otherwise out is the food as the diary keeps it. With a meal, the window shows it
// and Tab (or B, L, D or S at the amount) changes it. The last use's measure and amount come first,
// grams typed as the grams they were.
// An everyday food's usual measure as the list's first measure, for a food not eaten before.
std::optional<LastUse> usual_use(const EverydayFood& e, const DatabaseFood& f);

bool choose_amount(toolkit::Context& tk, const DatabaseFood& f, const std::optional<LastUse>& last, Resolved& out,
                   char* meal = nullptr);

// An amount's field: a decimal, a fraction or "1 1/2" up to most, checked on Enter, where a refused
// amount sounds the tone; other keys typed are left silent.
toolkit::Field amount_field(int row, int col, int width, double most);

// The measures of the list in their order, the last one used first; typed words narrow them.
std::vector<MeasureChoice> measures_in_order(const DatabaseFood& f, const std::optional<LastUse>& last);
std::vector<size_t> measures_found(const std::vector<MeasureChoice>& m, const std::string& typed);

}  // namespace foodlib
