#pragma once
// A day's totals against the least and most amounts the person set for them: "Protein 62 of 90 g",
// marked while a least amount is not reached or once a most is passed.
#include <array>
#include <string>

#include "datafiles/food_table.h"
#include "datafiles/limits_file.h"

namespace datafiles {

enum class TargetMark { kNone, kShort, kPassed };

// The mark of an amount against its least and most (0: not set), compared as the line shows them:
// whole, halves to even.
TargetMark target_mark(double amount, double least, double most);

// One value against its amounts: "Protein 62 of 90 g", "Carbs 180 of 130-250 g", "Sodium 2,600 of
// 2,400 mg" followed by the mark; empty when neither amount is set. value is a FoodValue.
std::string target_text(int value, double amount, double least, double most, bool with_unit = true);

// Every value with an amount set, in the totals' order, on one line of width; when they do not all
// fit, the units go, then the marked ones come first and the values on target follow as far as
// they leave room to count the rest ("3 more on target").
// The marks are the screen's code page: a least not reached, a most passed.
constexpr char kShortMark = '\x1F';   // down-pointing triangle
constexpr char kPassedMark = '\x1E';  // up-pointing triangle
std::string targets_line(const std::array<double, kFoodValues>& sums, const Limits& most, const Limits& least,
                         size_t width);

}  // namespace datafiles
