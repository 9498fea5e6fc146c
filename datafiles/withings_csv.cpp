// Withings' weight export: Date,"Weight (kg)","Fat mass (kg)",... with the names in the language of
// the person's account. Where no known name matches, the date is the first column and the weight the
// first column whose header carries a unit and whose values are weights.
#include <charconv>

#include "datafiles/weight_formats.h"

namespace datafiles {

namespace {

// The least a weight in the file can be: 20 lb, in the column's unit.
constexpr double kLightestPounds = 20, kLightestKilos = 9.07;
// The data lines the fallback looks at to see whether a column holds weights.
constexpr size_t kLinesLooked = 10;

bool known_weight_name(const std::string& n) {
  for (const std::string& word : weight_words())
    if (n == word + "kg" || n == word + "lb") return true;
  return false;
}

WeightUnit unit_of(const std::string& header) {
  std::string lower;
  for (char ch : header) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  if (lower.find("(kg)") != std::string::npos) return WeightUnit::kKilos;
  if (lower.find("(lb)") != std::string::npos || lower.find("(lbs)") != std::string::npos) return WeightUnit::kPounds;
  return WeightUnit::kUnknown;
}

bool holds_weights(const std::vector<std::string_view>& lines, size_t column, WeightUnit unit) {
  const double lightest = unit == WeightUnit::kKilos ? kLightestKilos : kLightestPounds;
  const double heaviest = unit == WeightUnit::kKilos ? 680 : 1500;
  int seen = 0;
  for (size_t i = 1; i < lines.size() && i <= kLinesLooked; ++i) {
    const std::vector<std::string> f = split_csv_line(lines[i], ',');
    if (f.size() <= column) continue;
    const std::string v = trim_blanks(f[column]);
    if (v.empty()) continue;
    double w = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), w);
    if (ec != std::errc() || p != v.data() + v.size() || w < lightest || w > heaviest) return false;
    ++seen;
  }
  return seen > 0;
}

}  // namespace

std::optional<WeightCsv> read_withings_csv(const std::vector<std::string_view>& lines, DateOrder order) {
  if (lines.size() < 2) return std::nullopt;
  const std::vector<std::string> head = split_csv_line(lines[0], ',');
  int units = 0;
  for (const std::string& h : head) units += unit_of(h) != WeightUnit::kUnknown;
  // Weight, fat, bone and muscle mass: a file with one measure in it is not this one.
  if (head.size() < 3 || units < 2) return std::nullopt;
  const std::vector<std::string> first = split_csv_line(lines[1], ',');
  const bool date_first = translated_date_name(lower_letters(head[0])) || csv_date(first[0]) >= 0;
  if (!date_first) return std::nullopt;

  int weight = -1;
  for (size_t i = 1; i < head.size() && weight < 0; ++i)
    if (known_weight_name(lower_letters(head[i]))) weight = static_cast<int>(i);
  for (size_t i = 1; i < head.size() && weight < 0; ++i) {
    const WeightUnit u = unit_of(head[i]);
    if (u != WeightUnit::kUnknown && holds_weights(lines, i, u)) weight = static_cast<int>(i);
  }
  if (weight < 0) return std::nullopt;
  WeightColumns c;
  c.weight = static_cast<size_t>(weight);
  c.unit = unit_of(head[c.weight]);
  c.blank_is_absent = true;  // a line of fat mass alone
  c.order = order;
  WeightCsv out = weights_from_columns(lines, c);
  out.format = "Withings weight CSV";
  return out;
}

}  // namespace datafiles
