// Google Fit's daily summaries: a line a day, the day's average weight among many activity columns.
#include "datafiles/weight_formats.h"

namespace datafiles {

std::optional<WeightCsv> read_google_fit_csv(const std::vector<std::string_view>& lines, DateOrder order) {
  if (lines.empty()) return std::nullopt;
  const std::vector<std::string> head = split_csv_line(lines[0], ',');
  if (head.empty() || lower_letters(head[0]) != "date") return std::nullopt;
  for (size_t i = 1; i < head.size(); ++i) {
    const std::string name = lower_letters(head[i]);
    if (name != "averageweightkg" && name != "averageweightlb") continue;
    WeightColumns c;
    c.weight = i;
    c.unit = name.back() == 'g' ? WeightUnit::kKilos : WeightUnit::kPounds;
    c.blank_is_absent = true;  // most days of a summary have steps but no weighing
    c.order = order;
  WeightCsv out = weights_from_columns(lines, c);
    out.format = "Google Fit daily summaries";
    return out;
  }
  return std::nullopt;
}

}  // namespace datafiles
