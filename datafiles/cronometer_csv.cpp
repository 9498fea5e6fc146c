// Cronometer's daily summary: Date,Energy (kcal) or Energy (kJ),...,Protein (g),...,Fiber (g),... a line a day,
// its units in its headers (µg in UTF-8 among them).
#include "datafiles/nutrition_formats.h"

namespace datafiles {

std::optional<NutritionCsv> read_cronometer_csv(const std::vector<std::string_view>& lines, DateOrder order) {
  if (lines.empty()) return std::nullopt;
  const std::vector<std::string> head = split_csv_line(lines[0], ',');
  const std::string energy = trim_blanks(head.size() < 2 ? "" : head[1]);
  if (head.size() < 2 || lower_letters(head[0]) != "date" || (energy != "Energy (kcal)" && energy != "Energy (kJ)"))
    return std::nullopt;
  NutritionCsv out = nutrition_from_lines(lines, 1, nutrition_columns(head), order);
  out.format = "Cronometer daily summary";
  return out;
}

}  // namespace datafiles
