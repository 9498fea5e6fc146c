#pragma once
// The shipped food database: every food of the reference release with its group, its name, its
// eight values per 100 g (a value the release never measured is unknown, not zero) and its
// household measures with their grams; the text form it is kept in, and where it is found.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/food_table.h"

namespace foodlib {

struct Measure {
  double amount = 1;        // 1, 0.5, ... of the description
  std::string description;  // "medium (3" dia)", "cup, sliced"
  double grams = 0;         // of amount x description
  bool operator==(const Measure&) const = default;
};

using FoodValues = std::array<std::optional<double>, datafiles::kFoodValues>;

struct DatabaseFood {
  std::string number;  // the release's five digits, "09003"
  std::string group;   // its group code, "0900"
  std::string name;    // UTF-8
  FoodValues per_100g;
  std::vector<Measure> measures;
  bool operator==(const DatabaseFood&) const = default;
};

struct FoodGroup {
  std::string code;
  std::string name;
  bool operator==(const FoodGroup&) const = default;
};

struct FoodDatabase {
  std::vector<FoodGroup> groups;
  std::vector<DatabaseFood> foods;
  bool operator==(const FoodDatabase&) const = default;
  // The group's name, "" for a code not in the table.
  const std::string& group_name(const std::string& code) const;
};

// The text form: '#' lines of notes, then tab-separated lines
//   G  code  name
//   F  number  group  name  calories protein carbohydrate fat cholesterol sodium potassium fibre
//   M  amount  description  grams          (a measure of the food above)
// with an empty field for an unknown value and numbers in their shortest plain decimal form.
std::string database_text(const FoodDatabase& db, const std::vector<std::string>& notes);
// False (db cleared, error saying which line) for text that is not in that form.
bool parse_database(const std::string& text, FoodDatabase& db, std::string& error);
// The fields of a line of the text forms, split at each tab.
std::vector<std::string_view> split_tabs(std::string_view line);
// The number as the text form writes it: shortest plain decimal that reads back the same.
std::string database_number(double v);

constexpr const char* kDatabaseFile = "usda_sr28.txt";

// The places the programs look for the database, in order: the share folder beside the
// executable's folder (as installed), then the source tree the program was built from.
std::vector<std::string> database_places(const std::string& executable_dir);
// The directory of the running executable.
std::string executable_directory();

}  // namespace foodlib
