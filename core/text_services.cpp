/*
 * Cleans and rounds texts character by character, so a figure is rounded on its written decimal
 * digits and never passes through binary floating point. The rounding uses the blank-stripping and
 * carry helpers.
 */
#include "core/text_services.h"

#include <cctype>

namespace core {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string without_leading_blanks(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && is_blank(t[i])) ++i;
  return t.substr(i);
}

// Adds 1 to the digits at the end of a whole-number text ("9" -> "10", "-19" -> "-20", "" -> "1").
std::string add_one(std::string whole) {
  size_t i = whole.size();
  while (i > 0 && whole[i - 1] == '9') whole[--i] = '0';
  if (i > 0 && whole[i - 1] >= '0' && whole[i - 1] <= '8') {
    ++whole[i - 1];
  } else {
    // No digit is left to raise: "-99" has become "-00" by now, and the 1 goes in after the sign
    // to make "-100".
    whole.insert(i, "1");
  }
  return whole;
}

}  // namespace

std::string CLEANSTR(const std::string& text, int option) {
  if (option == 8) return without_leading_blanks(text);
  if (option == 2) {
    std::string out;
    for (char c : text)
      if (!is_blank(c)) out += c;
    return out;
  }
  return text;
}

// Only the second decimal decides, so "1.24999" gives "1.2". In "9.96" the 6 lifts the 9 to 0 and
// carries into the whole part: "10.0". A text without a point keeps even its leading blank.
void ROUND1(std::string& t) {
  const size_t p = t.find('.');
  if (p == std::string::npos) return;
  if (t.size() - p - 1 >= 2) {
    std::string whole = without_leading_blanks(t.substr(0, p));
    char first = t[p + 1];
    const char second = t[p + 2];
    if (second >= '5' && second <= '9' && first >= '0' && first <= '9') {
      if (first == '9') {
        first = '0';
        whole = add_one(whole);
      } else {
        ++first;
      }
    }
    // The whole part is rebuilt as a number would print, so ".04" becomes "0.0".
    if (whole.empty() || whole == "-" || whole == "+") whole += "0";
    if (whole == "-0" && first == '0') whole = "0";
    t = whole + "." + first;
    return;
  }
  if (p > 0) t = t.substr(0, p + 2);
  t = without_leading_blanks(t);
}

std::string UCASE(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace core
