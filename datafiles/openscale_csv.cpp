// openScale's export: quoted lower-case headers among which "dateTime" and "weight", kilograms,
// newest first, 0.0 where a value was not measured.
#include <algorithm>

#include "datafiles/weight_formats.h"

namespace datafiles {

std::optional<WeightCsv> read_openscale_csv(const std::vector<std::string_view>& lines, DateOrder order) {
  if (lines.empty()) return std::nullopt;
  const std::vector<std::string> head = split_csv_line(lines[0], ',');
  auto column = [&](const char* name) { return std::find(head.begin(), head.end(), name) - head.begin(); };
  const auto date = column("dateTime"), weight = column("weight");
  const auto size = static_cast<std::ptrdiff_t>(head.size());
  // Its body measures tell it from any other file with a date and a weight.
  if (date == size || weight == size || (column("biceps") == size && column("bone") == size)) return std::nullopt;
  WeightColumns c;
  c.date = static_cast<size_t>(date);
  c.weight = static_cast<size_t>(weight);
  c.unit = WeightUnit::kKilos;
  c.zero_is_absent = true;
  c.order = order;
  WeightCsv out = weights_from_columns(lines, c);
  out.format = "openScale CSV";
  return out;
}

}  // namespace datafiles
