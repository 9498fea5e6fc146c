/*
 * Lists the measures a database food can be counted in, reads the amount a person types and turns
 * the pair into a diary food. The path runs from measure_choices through parse_amount to resolve;
 * the shown line and the diary values both come from values_of, so they agree. Nothing is kept
 * between calls.
 */
#include "foodlib/food_measures.h"

#include <algorithm>
#include <cmath>

#include "platform/utf8_text.h"
#include "core/number_text.h"

namespace foodlib {

namespace {

// Nine digits at most, so std::stod cannot fail for range; the digit check keeps out the signs,
// points and exponents it would accept.
bool whole_number(const std::string& t, double& v) {
  if (t.empty() || t.size() > 9) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  v = std::stod(t);
  return true;
}

bool fraction(const std::string& t, double& v) {
  const size_t slash = t.find('/');
  double top = 0, bottom = 0;
  if (slash == std::string::npos || !whole_number(t.substr(0, slash), top) ||
      !whole_number(t.substr(slash + 1), bottom) || bottom == 0)
    return false;
  v = top / bottom;
  return true;
}

std::string trimmed(const std::string& t) {
  const size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

}  // namespace

std::vector<MeasureChoice> measure_choices(const DatabaseFood& f) {
  std::vector<MeasureChoice> out;
  for (const Measure& m : f.measures) out.push_back({database_number(m.amount) + " " + m.description, m.grams, false});
  // A food whose own measures hold "1 oz" (or "100 g") lists it once.
  const auto add = [&](const std::string& label, double grams) {
    if (std::none_of(out.begin(), out.end(), [&](const MeasureChoice& c) { return c.label == label; }))
      out.push_back({label, grams, false});
  };
  add("100 g", 100);
  add("1 oz", kGramsPerOunce);
  out.push_back({"grams", 1, true});
  return out;
}

FoodValues values_of(const DatabaseFood& f, double grams) {
  FoodValues v;
  for (size_t k = 0; k < v.size(); ++k)
    if (f.per_100g[k]) v[k] = *f.per_100g[k] * grams / 100;
  return v;
}

std::string measure_line(const DatabaseFood& f, const MeasureChoice& m) {
  if (m.grams_typed) return m.label;
  const std::optional<double> cal = values_of(f, m.grams)[datafiles::kCalories];
  std::string line = m.label;
  if (m.label != "100 g") line += "  " + database_number(m.grams) + " g";
  if (cal) line += "  " + core::decimal_figure(*cal, 0) + " cal";
  return line;
}

bool parse_amount(const std::string& text, double& amount) {
  const std::string t = trimmed(text);
  double v = 0;
  const size_t blank = t.find(' ');
  if (blank != std::string::npos) {
    double whole = 0, part = 0;
    // The part must be a fraction under 1: "1 3/2" is refused, "1 1" fails for want of a slash,
    // and "2  1/4" passes because the rest is trimmed again.
    if (!whole_number(t.substr(0, blank), whole) || !fraction(trimmed(t.substr(blank)), part) || part >= 1) return false;
    v = whole + part;
  } else if (t.find('/') != std::string::npos) {
    if (!fraction(t, v)) return false;
  } else if (!datafiles::parse_value(t, v) || t.empty()) {
    return false;
  }
  if (!(v > 0) || !std::isfinite(v)) return false;
  amount = v;
  return true;
}

Resolved resolve(const DatabaseFood& f, const MeasureChoice& m, double amount) {
  Resolved r;
  r.food.name = platform::utf8_prefix(f.name, datafiles::kFoodNameLength);
  double grams = m.grams;
  // Typed grams go into the values and the count stays 1: 250 makes one serving of "250 g". With
  // another measure the amount becomes the servings and the values stay those of one, so 1.5
  // medium apples keep 94.64 calories each.
  if (m.grams_typed) {
    grams = amount;
    r.food.serving = database_number(amount) + " g";
  } else {
    r.food.serving = m.label;
    r.servings = amount;
  }
  r.food.serving = platform::utf8_prefix(r.food.serving, datafiles::kMeasureLength);
  r.usda = f.number;
  const FoodValues v = values_of(f, grams);
  for (size_t k = 0; k < v.size(); ++k) {
    r.food.value[k] = v[k].value_or(0);
    // Bit k tells an unknown value k from a true zero, since both are stored as 0.
    if (!v[k]) r.food.unknown |= 1u << k;
  }
  return r;
}

MeasureChoice copy_measure(const DatabaseFood& f) {
  for (const MeasureChoice& m : measure_choices(f))
    if (!m.grams_typed && platform::utf8_length(m.label) <= datafiles::kServingLength) return m;
  return {"100 g", 100, false};
}

}  // namespace foodlib
