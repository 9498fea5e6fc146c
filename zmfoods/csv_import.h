#pragma once
// Foods from a CSV file: a header line names the columns (name, serving, calories, protein,
// carbohydrate, fat, cholesterol, sodium, potassium, fiber or fibre; letter case and units such
// as "(g)" or "mg" do not matter), then one food a line. Fields may be quoted ("Bread, rye").
// Another person's food table (.NDX) reads as well: its first line is already a food, not a header.
#include <functional>
#include <string>
#include <vector>

#include "datafiles/food_table.h"

namespace zmfoods {

struct CsvFoods {
  std::vector<datafiles::Food> foods;
  int skipped = 0;     // lines that are not a food: no name, or a value that is no number in range
  std::string error;   // why the file cannot be read at all ("" when it can)
};

// Reads the lines of a CSV file or a food table. A header without a name column is an error; an
// empty value field is an unknown value.
CsvFoods parse_csv_foods(const std::vector<std::string>& lines);

// The table as CSV lines that parse_csv_foods reads back whole: a header, then one food a line.
std::vector<std::string> csv_lines(const std::vector<datafiles::Food>& foods);

struct ImportReport {
  int added = 0;
  int replaced = 0;
  int skipped = 0;  // lines not read as foods, and foods the person chose not to replace
};

// The answer to "Replace existing foods?": Y and N for the food asked about, A and O for it and
// every one after it, so the question is not asked again.
enum class Replace { kYes, kNo, kAll, kNone };

// Merges by name (case ignored): a new name is added; for a name already in the table,
// ask(old, incoming) decides until it answers all or none. The table is left sorted.
ImportReport merge_foods(std::vector<datafiles::Food>& table, const CsvFoods& incoming,
                         const std::function<Replace(const datafiles::Food&, const datafiles::Food&)>& ask);

}  // namespace zmfoods
