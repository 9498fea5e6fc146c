#include "zelmaro/goal_calculation.h"

#include <cmath>

#include "core/number_text.h"

namespace zelmaro {

namespace {

// One branch of the ideal-weight table: a x h - b for heights from `from` to `to` inches.
struct WeightRow {
  char gender;
  char frame;
  long long from;
  long long to;
  double a;
  double b;
};

constexpr long long kLow = INT64_MIN;
constexpr long long kHigh = INT64_MAX;

constexpr WeightRow kWeightRows[] = {
    {'M', 'S', kLow, 63, 3.0, 67.0},      {'M', 'S', 64, kHigh, 4.045, 133.91},
    {'M', 'M', kLow, 63, 3.167, 69.67},   {'M', 'M', 64, 69, 4.0, 123.0},
    {'M', 'M', 70, kHigh, 4.667, 169.0},  {'M', 'L', kLow, 64, 3.375, 72.38},
    {'M', 'L', 65, 68, 4.5, 145.5},       {'M', 'L', 69, kHigh, 4.643, 155.21},
    {'F', 'S', kLow, 58, 2.667, 54.33},   {'F', 'S', 59, 63, 3.1, 79.9},
    {'F', 'S', 64, kHigh, 4.083, 142.83}, {'F', 'M', kLow, 60, 2.9, 60.9},
    {'F', 'M', 61, kHigh, 3.944, 124.6},  {'F', 'L', kLow, 60, 2.9, 50.9},
    {'F', 'L', 61, 66, 3.917, 112.92},    {'F', 'L', 67, kHigh, 4.5, 152.0},
};

// Calorie rows by activity A .. E: men k x (W - 90) + c in whole numbers, women f x (W - 90) + C.
struct CalorieRow {
  char activity;
  long long men_factor;
  long long men_constant;
  double women_factor;
  double women_constant;
};

constexpr CalorieRow kCalorieRows[] = {
    {'A', 13, 1170, 11.7, 1053}, {'B', 14, 1260, 12.6, 1134}, {'C', 15, 1350, 13.5, 1215},
    {'D', 16, 1440, 14.4, 1296}, {'E', 17, 1530, 15.3, 1377},
};

// Beyond any height or weight the tables can mean; keeps the rounding itself in range.
constexpr double kAbsurd = 1e9;

char upper(const std::string& t) {
  if (t.size() != 1) return 0;
  const char c = t[0];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool fits_16_bits(long double v) { return v >= -32768.0L && v < 32767.5L; }

}  // namespace

void IDEALWEIGHT(const std::string& heighttext, const std::string& framesize, const std::string& gender,
                 int16_t& err, int16_t& idealwt) {
  const double x = core::val(heighttext);
  const char g = upper(gender);
  if (g != 'M' && g != 'F') {
    err += 1;
    return;
  }
  const char f = upper(framesize);
  if (f != 'S' && f != 'M' && f != 'L') {
    err += 100;
    return;
  }
  if (std::fabs(x) > kAbsurd) {
    idealwt = 0;
    return;
  }
  const long long h = core::round_even(x);
  for (const WeightRow& row : kWeightRows) {
    if (row.gender != g || row.frame != f || h < row.from || h > row.to) continue;
    // The product of a binary double and a small whole number is exact in 64 mantissa bits;
    // the subtraction then rounds once, which settles the exact-half cases by the constants' binary values.
    const long double w = static_cast<long double>(row.a) * static_cast<long double>(h) -
                          static_cast<long double>(row.b);
    idealwt = fits_16_bits(w) ? static_cast<int16_t>(core::round_even(w)) : 0;
    return;
  }
}

void IDEALCAL(const std::string& activity, const std::string& gender, const std::string& weighttext,
              std::string& goalcal, int16_t& err) {
  const double x = core::val(weighttext);
  const char g = upper(gender);
  if (g != 'M' && g != 'F') {
    err += 1;
    return;
  }
  const char a = upper(activity);
  const CalorieRow* row = nullptr;
  for (const CalorieRow& r : kCalorieRows)
    if (r.activity == a) row = &r;
  if (row == nullptr) {
    err += 10;
    return;
  }
  if (std::fabs(x) > kAbsurd) {
    goalcal = "ERROR";
    return;
  }
  const long long w = core::round_even(x);
  long double cal;
  if (g == 'M') {
    cal = static_cast<long double>(row->men_factor * (w - 90) + row->men_constant);
  } else {
    cal = static_cast<long double>(row->women_factor) * static_cast<long double>(w - 90) +
          static_cast<long double>(row->women_constant);
  }
  if (!fits_16_bits(cal)) {
    goalcal = "ERROR";
    return;
  }
  const long long n = core::round_even(cal);
  goalcal = n <= 0 ? "ERROR" : core::number_text(n);
}

}  // namespace zelmaro
