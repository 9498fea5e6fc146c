// Libra's export: "#Version:" and "#Units:" lines, a commented header, then date;weight;trend;... with
// ISO dates.
#include "datafiles/weight_formats.h"

namespace datafiles {

std::optional<WeightCsv> read_libra_csv(const std::vector<std::string_view>& lines, DateOrder order) {
  if (lines.empty() || lines[0].substr(0, 9) != "#Version:") return std::nullopt;
  WeightColumns c;
  c.first_data = 1;
  c.separator = ';';
  c.comment = '#';
  for (std::string_view line : lines) {
    if (line.empty() || line[0] != '#') break;
    if (line.substr(0, 7) != "#Units:") continue;
    const std::string unit = lower_letters(line.substr(7));
    if (unit == "kg") c.unit = WeightUnit::kKilos;
    if (unit == "lb" || unit == "lbs") c.unit = WeightUnit::kPounds;
  }
  c.order = order;
  WeightCsv out = weights_from_columns(lines, c);
  out.format = "Libra CSV";
  return out;
}

}  // namespace datafiles
