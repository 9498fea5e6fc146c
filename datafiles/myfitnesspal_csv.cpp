// MyFitnessPal's nutrition export: Date,Meal,Calories (or Energy (kJ) when set to kilojoules),Fat (g),...; a line a meal, summed into its
// day; numbers such as "1,000.0" quoted.
#include "datafiles/nutrition_formats.h"

namespace datafiles {

std::optional<NutritionCsv> read_myfitnesspal_csv(const std::vector<std::string_view>& lines, DateOrder order) {
  if (lines.empty()) return std::nullopt;
  const std::vector<std::string> head = split_csv_line(lines[0], ',');
  if (head.size() < 3 || lower_letters(head[0]) != "date" || lower_letters(head[1]) != "meal" ||
      (lower_letters(head[2]).rfind("calories", 0) != 0 && lower_letters(head[2]).rfind("energy", 0) != 0))
    return std::nullopt;
  NutritionCsv out = nutrition_from_lines(lines, 1, nutrition_columns(head), order);
  out.format = "MyFitnessPal nutrition export";
  return out;
}

}  // namespace datafiles
