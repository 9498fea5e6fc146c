#pragma once
// Foods from a CSV file: a header line names the columns (name, serving, calories, protein,
// carbohydrate, fat, cholesterol, sodium, potassium, fiber or fibre; letter case and units such
// as "(g)" or "mg" do not matter), then one food a line. Fields may be quoted ("Bread, rye").
#include <functional>
#include <string>
#include <vector>

#include "datafiles/food_table.h"

namespace zmfoods {

// The fields of one CSV line, quotes taken off ("" inside quotes is one quote).
std::vector<std::string> csv_fields(const std::string& line, char separator = ',');

struct CsvFoods {
  std::vector<datafiles::Food> foods;
  int skipped = 0;     // lines that are not a food: no name, or a value that is no number in range
  std::string error;   // why the file cannot be read at all ("" when it can)
};

// Reads the lines of a CSV file. A header without a name column is an error.
CsvFoods parse_csv_foods(const std::vector<std::string>& lines);

struct ImportReport {
  int added = 0;
  int replaced = 0;
  int skipped = 0;  // lines not read as foods, and foods the person chose not to replace
};

// Merges by name (case ignored): a new name is added; for a name already in the table,
// replace(old, incoming) decides. The table is left sorted.
ImportReport merge_foods(std::vector<datafiles::Food>& table, const CsvFoods& incoming,
                         const std::function<bool(const datafiles::Food&, const datafiles::Food&)>& replace);

}  // namespace zmfoods
