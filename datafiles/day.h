#pragma once
// A day of the data file as a typed value: its day number, its weight and one value for each food
// value of the table below. The codec turns a record into a day and back byte for byte, so every
// reader works on numbers and only the file's edge knows the record's layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/user_data_file.h"

namespace datafiles {

// The food values a day holds, in the order of the table: the index of a day's values.
enum FoodValueId : int {
  kExercise,
  kCalories,
  kProtein,
  kCarbohydrate,
  kFat,
  kCholesterol,
  kSodium,
  kPotassium,
  kFibre,
};

// One food value: what it is, where the record holds it, which item of the limits (and targets)
// file belongs to it and which chart of the plot menu draws it. 0 where it has none.
struct FoodValue {
  FoodValueId id;
  const char* name;
  const char* unit;
  int field;        // its field of the daily record
  int limit_item;   // 1-based item of the limits file
  int target_item;  // 1-based item of a targets file; no value has one yet
  int chart_kind;   // line of the plot menu
};

inline constexpr std::array<FoodValue, 9> kFoodValues{{
    {kExercise, "exercise", "cals", kSumExCals, 1, 0, 3},
    {kCalories, "calories", "cals", kSumCals, 0, 0, 2},
    {kProtein, "protein", "g", kSumPro, 2, 0, 4},
    {kCarbohydrate, "carbohydrate", "g", kSumCrb, 3, 0, 5},
    {kFat, "fat", "g", kSumFat, 4, 0, 6},
    {kCholesterol, "cholesterol", "mg", kSumChl, 5, 0, 7},
    {kSodium, "sodium", "mg", kSumNa, 6, 0, 8},
    {kPotassium, "potassium", "mg", kSumPot, 7, 0, 9},
    {kFibre, "fibre", "g", kSumFib, 8, 0, 10},
}};
inline constexpr std::size_t kFoodValueCount = kFoodValues.size();

// A stored field as a number, as the readers take it: none for a field holding only blanks, else
// its value (0 for a text no number can be read from).
std::optional<double> field_number(std::string_view text);

struct Day {
  int32_t day = -1;               // the record's date as a day number, -1 when it names none
  std::optional<double> weight;   // pounds, only when the weight rule takes it
  std::vector<std::optional<double>> values = std::vector<std::optional<double>>(kFoodValueCount);

  // The text of every field whose number would not print back as stored (a damaged, blank-padded or
  // unusually written field, a weight the rule refuses, an unreadable date), by field of the record;
  // "" where the field prints from its number. Only the codec and the screens that show a field as
  // stored read it.
  std::array<std::string, kRecordFields + 1> kept{};

  std::optional<double> value(FoodValueId id) const { return values[static_cast<std::size_t>(id)]; }
  double value_or_zero(FoodValueId id) const { return value(id).value_or(0); }
  // The field's text as the file stores it.
  std::string stored(int field) const;
  std::string stored(FoodValueId id) const { return stored(kFoodValues[static_cast<std::size_t>(id)].field); }
  // Sets a value from the text a person or a program gives for it, kept when it prints otherwise.
  void set_stored(int field, const std::string& text);
};

// The codec at the file's edge: record_line(day_record(day_of_record(r))) is record_line(r).
Day day_of_record(const DailyRecord& r);
DailyRecord day_record(const Day& d);
// The same from and to a record's line, split as the readers split it.
Day day_of_line(std::string_view line);
std::string day_line(const Day& d);

}  // namespace datafiles
