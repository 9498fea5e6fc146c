#pragma once
// The food table, username + ".NDX": one food a line, its name, its serving and the values of one serving.
#include <array>
#include <string>
#include <vector>

#include "datafiles/food_values.h"
#include "datafiles/kept_lines.h"

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

constexpr int kFoodNameLength = 100;  // characters of UTF-8
constexpr int kServingLength = 20;

struct Food {
  std::string name;
  std::string serving;
  std::array<double, kFoodValues> value{};
  // Bit k: value k is not known (an empty field of the line). It counts as 0 and shows blank.
  unsigned unknown = 0;
  bool operator==(const Food&) const = default;
};

std::string food_table_name(const std::string& username);  // username + ".NDX"

// The highest value a serving may hold, per value; the lowest is 0.
double food_value_limit(int value);
// A number as the files hold it: the number-to-text form without blanks (".5", "120").
std::string value_text(double v);
// A name or serving text as a line can hold it: commas become ";", control characters are dropped,
// outer blanks trimmed, cut to `length` characters.
std::string clean_food_text(const std::string& text, size_t length);

// A plain decimal as a person types it: digits with at most one point, blanks around; empty is 0.
bool parse_value(const std::string& text, double& v);

// name,serving,calories,protein,carbohydrate,fat,cholesterol,sodium,potassium,fibre; an unknown
// value as an empty field.
std::string food_line(const Food& f);
// False for a line that is not a food: fewer than ten fields, an empty name, or a value that is not
// a number in its range.
bool parse_food_line(const std::string& line, Food& f);

// Foods in name order, without regard to case.
void sort_foods(std::vector<Food>& foods);
// Index of the food of that name (case ignored), -1 when none.
int find_food(const std::vector<Food>& foods, const std::string& name);
// Index of the first food whose name begins with prefix (case ignored), -1 when none.
int find_prefix(const std::vector<Food>& foods, const std::string& prefix);

// Where a food sorts in the table: its name without regard to case.
std::string food_key(const Food& f);

// False when the file is missing; lines that are not foods are passed over, counted in skipped and
// kept as they stand in kept, each with the food it followed (blank ones are dropped).
bool read_food_table(const std::string& username, std::vector<Food>& foods,
                     int* skipped = nullptr, KeptLines<std::string>* kept = nullptr);
// The foods sorted, one line each, through the safe writer, each kept line as it stands after the
// food it followed (a save must not lose a food a person can still mend by hand).
void write_food_table(const std::string& username, std::vector<Food> foods,
                      platform::WriteFaults* faults = nullptr, const KeptLines<std::string>& kept = {});

}  // namespace datafiles
