#include "core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/error_locations.h"
#include "core/fatal_error.h"

namespace core {

namespace {

constexpr int kDigits = 16;   // significant digits of every number written as text
constexpr int kOverflow = 6;  // the error table's "Overflow"

// Writes a value given as significant digits d1 d2 ... dk (no trailing zeros) times 10^exp10,
// where exp10 is the exponent of d1, always in plain digits: zeros fill out large values and
// follow the point before small ones, as the print form has no scaled notation.
std::string compose(bool negative, const std::string& digits, int exp10) {
  std::string out = negative ? "-" : " ";
  const int k = static_cast<int>(digits.size());
  if (exp10 < 0) return out + "." + std::string(-exp10 - 1, '0') + digits;
  const int whole = exp10 + 1;
  if (k <= whole) return out + digits + std::string(whole - k, '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string strip_trailing_zeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

std::string double_text(double value) {
  if (!std::isfinite(value)) throw FatalError(kOverflow, loc::kNumberToText);
  if (value == 0) return " 0";
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  char buf[64];
  if (magnitude < 1e16 && magnitude == std::trunc(magnitude)) {
    std::snprintf(buf, sizeof buf, "%.0f", magnitude);
    return (negative ? "-" : " ") + std::string(buf);
  }
  // printf rounds the exact binary value correctly to 16 significant digits.
  std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, magnitude);
  std::string s = buf;
  const size_t e = s.find('e');
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  return compose(negative, strip_trailing_zeros(digits), std::atoi(s.c_str() + e + 1));
}

}  // namespace

std::string number_text(double value) { return double_text(value); }

std::string decimal_text(double value, int places) {
  if (!std::isfinite(value)) throw FatalError(kOverflow, loc::kNumberToText);
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(places, 0, 15), std::fabs(value));
  std::string t = buf;
  if (t.find('.') != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
  }
  if (t == "0") return " 0";
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  return (value < 0 ? "-" : " ") + t;
}

std::string decimal_figure(double value, int places) {
  const std::string t = decimal_text(value, places);
  return t[0] == ' ' ? t.substr(1) : t;
}

std::string number_text(float value) { return double_text(static_cast<double>(value)); }

std::string number_text(long long value) {
  const bool negative = value < 0;
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                          : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  if (magnitude < 10000000000000000ULL) return (negative ? "-" : " ") + digits;
  // 17 digits or more: round to 16 on the exact decimal digits, halves to even as printf does.
  const int exp10 = static_cast<int>(digits.size()) - 1;
  std::string head = digits.substr(0, kDigits);
  const std::string tail = digits.substr(kDigits);
  const bool above_half = tail[0] > '5' || (tail[0] == '5' && tail.find_first_not_of('0', 1) != std::string::npos);
  const bool half = tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
  const bool round_up = above_half || (half && (head.back() - '0') % 2 == 1);
  int carry_exp = exp10;
  if (round_up) {
    int i = kDigits - 1;
    while (i >= 0 && head[i] == '9') head[i--] = '0';
    if (i >= 0) {
      ++head[i];
    } else {
      head = "1" + head.substr(0, kDigits - 1);
      ++carry_exp;
    }
  }
  return compose(negative, strip_trailing_zeros(head), carry_exp);
}

std::string print_form(double value) { return number_text(value) + " "; }
std::string print_form(float value) { return number_text(value) + " "; }
std::string print_form(long long value) { return number_text(value) + " "; }

double val(const std::string& text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string mantissa;
  long long point_shift = 0;  // digits after the point, taken off the exponent
  bool any_digit = false;
  while (i < n && text[i] >= '0' && text[i] <= '9') mantissa += text[i++], any_digit = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') mantissa += text[i++], ++point_shift, any_digit = true;
  }
  if (!any_digit) return 0;

  // Exponent: E as in single precision, D as the old BASIC wrote double precision; only with digits.
  long long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    bool exp_negative = false;
    if (j < n && (text[j] == '+' || text[j] == '-')) exp_negative = text[j++] == '-';
    if (j < n && text[j] >= '0' && text[j] <= '9') {
      while (j < n && text[j] >= '0' && text[j] <= '9') {
        if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        ++j;
      }
      if (exp_negative) exponent = -exponent;
    }
  }

  const size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  mantissa = mantissa.substr(first);
  // Keep the converter's work bounded: 40 digits decide a double's nearest value beyond doubt.
  if (mantissa.size() > 40) {
    point_shift -= static_cast<long long>(mantissa.size() - 40);
    mantissa.resize(40);
  }
  const long long exp10 = exponent - point_shift;
  // Magnitude is about 10^(exp10 + digits - 1): far beyond the double range either way is settled here.
  const long long scale = exp10 + static_cast<long long>(mantissa.size()) - 1;
  double result;
  if (scale > 400) {
    result = DBL_MAX;
  } else if (scale < -400) {
    result = 0;
  } else {
    const std::string normal = mantissa + "e" + std::to_string(exp10);
    auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), result);
    (void)end;
    // Out of range leaves result untouched: too large saturates, too small is zero.
    if (ec == std::errc::result_out_of_range) result = scale > 0 ? DBL_MAX : 0.0;
  }
  if (result == 0) return 0;
  return negative ? -result : result;
}

long long round_even(long double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18L) throw FatalError(kOverflow, loc::kRoundWhole);
  // Most values are whole already (dates, day counts, calories): no extended-precision floor for them.
  const long long whole = static_cast<long long>(value);
  if (static_cast<long double>(whole) == value) return whole;
  const long double below = std::floor(value);
  const long double fraction = value - below;  // exact for every finite value
  long long n = static_cast<long long>(below);
  if (fraction > 0.5L || (fraction == 0.5L && n % 2 != 0)) ++n;
  return n;
}

}  // namespace core

namespace core {

std::string one_decimal(double value) {
  // Tenths as a whole number first, so 171.35 never prints as 171.34999.
  const long long tenths = round_even(static_cast<long double>(value) * 10.0L);
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = std::to_string(magnitude / 10) + "." + std::to_string(magnitude % 10);
  return tenths < 0 ? "-" + text : text;
}

std::string grouped_whole(double value) {
  const long long n = round_even(static_cast<long double>(value));
  const std::string digits = std::to_string(n < 0 ? -n : n);
  std::string grouped = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace core
