#pragma once
// A day of the data file as a typed value: its day number, its weight and one value for each food
// value of the food-value table. The codec turns a record into a day and back byte for byte, so every
// reader works on numbers and only the file's edge knows the record's layout.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/food_values.h"
#include "datafiles/user_data_file.h"

namespace datafiles {

// A stored field as a number, as the readers take it: none for a field holding only blanks, else
// its value (0 for a text no number can be read from).
std::optional<double> field_number(std::string_view text);

struct Day {
  int32_t day = -1;               // the record's date as a day number, -1 when it names none
  std::optional<double> weight;   // pounds, only when the weight rule takes it
  std::vector<std::optional<double>> values = std::vector<std::optional<double>>(kDayValues);

  // The text of every field whose number would not print back as stored (a damaged, blank-padded or
  // unusually written field, a weight the rule refuses, an unreadable date), by field of the record;
  // "" where the field prints from its number. Only the codec and the screens that show a field as
  // stored read it.
  std::array<std::string, kRecordFields + 1> kept{};

  std::optional<double> value(FoodValue id) const { return values[static_cast<std::size_t>(id)]; }
  double value_or_zero(FoodValue id) const { return value(id).value_or(0); }
  // The field's text as the file stores it.
  std::string stored(int field) const;
  std::string stored(FoodValue id) const { return stored(kFoodValueTable[static_cast<std::size_t>(id)].field); }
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
