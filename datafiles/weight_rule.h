#pragma once
// One rule for weights everywhere: a weight of 0 or below is an empty field, and one above 1,500 lb
// or not a finite number is no one's weight and counts as empty too, so no chart, trend or weekly
// figure is ever stretched or broken by it.
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"

namespace datafiles {

constexpr double kMostPounds = 1500;

// Whether a weight in pounds is one a person can have.
inline bool usable_weight(double pounds) {
  return std::isfinite(pounds) && pounds > 0 && pounds <= kMostPounds;
}

// The value of a text of plain digits with at most one point in them, as core::val reads it, worked
// without the general reader: up to 15 digits and their power of ten are exact doubles, so one
// division rounds the value once, to the same nearest double. False for any other text.
inline bool plain_decimal(std::string_view text, double& value) {
  static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  long long digits = 0;
  int count = 0, after_point = -1;
  for (const char c : text) {
    if (c == '.' && after_point < 0) {
      after_point = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 15) return false;
    digits = digits * 10 + (c - '0');
    if (after_point >= 0) ++after_point;
  }
  if (count == 0) return false;
  value = static_cast<double>(digits) / kTens[after_point < 0 ? 0 : after_point];
  return true;
}

// A weight field as the data file holds it: its pounds, or none when the field is empty or impossible.
inline std::optional<double> weight_of_field(std::string_view field) {
  double pounds = 0;
  if (!plain_decimal(field, pounds)) pounds = core::val(std::string(field));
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
