#pragma once
// The values of a day as the screens show them and as the file stores them: units, signs, limits.
#include <string>

#include "datafiles/day.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_rule.h"

namespace zmrecs {

using datafiles::kMostPounds;  // a heavier weight is a typing slip, and would stretch every chart
constexpr double kMostDailySum = 99999;

// A value rounded to one decimal, as text without blanks ("172.4", "2150", ".5", "-300").
std::string one_decimal(double value);
// A stored weight (pounds) as shown: pounds as stored, or kilograms with one decimal.
std::string shown_weight(const std::string& pounds, int16_t kgflag);
// A stored weight as the daily list and the report show it: as shown_weight, or, when the weight
// is impossible and counts as empty, the stored text itself marked "!" (cut to fit 10 columns).
std::string listed_weight(const std::string& pounds, int16_t kgflag);
// Exercise calories are stored negative; the day screen shows the calories burned.
std::string shown_burned(const std::string& stored);
// Digits with at most one decimal point (blanks around are allowed); an empty entry is accepted.
bool number_entry(const std::string& text);

enum class Entry { kTaken, kNotANumber, kOutOfRange };
// Checks a typed value of field k (a RecordField) and gives the text to store:
// the weight in pounds with one decimal (converted from kilograms when kgflag is 1), exercise
// negative, the other sums as typed to one decimal; an empty entry stores an empty value.
Entry stored_value(int field, const std::string& typed, int16_t kgflag, std::string& stored);

// Net calories of a record: eaten plus the (negative) exercise; empty when both are empty.
std::string net_calories(const datafiles::DailyRecord& r);
std::string net_calories(const datafiles::Day& d);

}  // namespace zmrecs
