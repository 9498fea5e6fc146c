#pragma once
// One rule for weights everywhere: a weight of 0 or below is an empty field, and one above 1,500 lb
// or not a finite number is no one's weight and counts as empty too, so no chart, trend or weekly
// figure is ever stretched or broken by it.
#include <cmath>
#include <optional>
#include <string>

#include "core/number_text.h"

namespace datafiles {

constexpr double kMostPounds = 1500;

// Whether a weight in pounds is one a person can have.
inline bool usable_weight(double pounds) {
  return std::isfinite(pounds) && pounds > 0 && pounds <= kMostPounds;
}

// A weight field as the data file holds it: its pounds, or none when the field is empty or impossible.
inline std::optional<double> weight_of_field(const std::string& field) {
  double pounds = core::val(field);
  if (!usable_weight(pounds)) return std::nullopt;
  return pounds;
}

// A field that holds something but is no usable weight: a daily list marks such a record.
inline bool impossible_weight_field(const std::string& field) {
  if (field.find_first_not_of(' ') == std::string::npos) return false;
  double pounds = core::val(field);
  return pounds > 0 ? !usable_weight(pounds) : !std::isfinite(pounds);
}

}  // namespace datafiles
