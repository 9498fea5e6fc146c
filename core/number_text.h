#pragma once
// Every conversion between numbers and text: the print form, the number-to-text form, the text-to-number rule.
#include <cstdint>
#include <string>

namespace core {

// The number-to-text form: a blank or "-", then the digits (" 11", " .5", "-3").
std::string number_text(double value);
std::string number_text(float value);  // single precision, taken at its exact binary value
std::string number_text(long long value);
inline std::string number_text(int value) { return number_text(static_cast<long long>(value)); }
inline std::string number_text(long value) { return number_text(static_cast<long long>(value)); }
// The number-to-text form of the value rounded to `places` decimals (2 x 4.4 gives " 8.8"): for
// values kept to a label's precision, where all 16 digits would show the binary noise of a sum.
std::string decimal_text(double value, int places);
// The same figure without the sign's blank, as lists and files show it ("8.8", ".5", "-330", "0").
std::string decimal_figure(double value, int places);
// The print form: the number-to-text form and one trailing blank (" 11 ").
std::string print_form(double value);
std::string print_form(float value);
std::string print_form(long long value);
inline std::string print_form(int value) { return print_form(static_cast<long long>(value)); }
inline std::string print_form(long value) { return print_form(static_cast<long long>(value)); }

// The text-to-number rule: leading blanks skipped, stop at the first character that cannot belong
// to a number, empty gives 0.
double val(const std::string& text);

// A figure for people with exactly one decimal ("171.4", "0.5", "-1.2"), rounded halves to even;
// not the print form, so it keeps its 0 before the point.
std::string one_decimal(double value);

// A whole figure for people, rounded halves to even, thousands grouped by commas ("2,480", "-1,200", "0").
std::string grouped_whole(double value);

// Nearest whole number, halves to even.
long long round_even(long double value);

}  // namespace core
