/*
 * Reads the table of everyday foods and ties its entries to the shipped database. parse_everyday
 * turns the text into entries whose place is still -1; resolve_everyday has to run next, as it
 * fills in the place and drops the entries without one. usual_measure_label then words an entry's
 * measure for the database food it stands for.
 */
#include "foodlib/everyday_foods.h"

#include <algorithm>
#include <cstdlib>

namespace foodlib {

namespace {

bool five_digits(const std::string& t) {
  return t.size() == 5 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

double measure_grams(const std::string& measure) {
  if (measure.size() < 3 || !measure.ends_with(" g")) return 0;
  const std::string n = measure.substr(0, measure.size() - 2);
  // Digits and dots alone reach strtod, which would also take signs, exponents and hex: "30 g"
  // gives 30, while "tbsp" and "-5 g" give 0.
  if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) return 0;
  return std::strtod(n.c_str(), nullptr);
}

bool parse_everyday(const std::string& text, std::vector<EverydayFood>& foods, std::string& error) {
  foods.clear();
  size_t at = 0;
  int line_number = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // For a last line without '\n' this lands past the end of the text, which ends the loop.
    at = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The fields are views into line, so the entry copies them into strings before the next turn.
    const std::vector<std::string_view> f = split_tabs(line);
    const auto fail = [&](const char* why) {
      foods.clear();
      error = "line " + std::to_string(line_number) + ": " + why;
      return false;
    };
    if (f.size() < 3) return fail("fewer than three fields");
    if (f[0].empty() || f[2].empty()) return fail("an empty name or measure");
    if (!five_digits(std::string(f[1]))) return fail("not a five-digit number");
    EverydayFood e{std::string(f[0]), std::string(f[1]), std::string(f[2]), {}, -1};
    for (size_t i = 3; i < f.size(); ++i) {
      if (f[i].empty()) return fail("an empty other name");
      e.other_names.emplace_back(f[i]);
    }
    foods.push_back(std::move(e));
  }
  error.clear();
  return true;
}

void resolve_everyday(std::vector<EverydayFood>& foods, const FoodDatabase& db) {
  for (EverydayFood& e : foods) {
    // The database is in number order.
    const auto it = std::lower_bound(db.foods.begin(), db.foods.end(), e.number,
                                     [](const DatabaseFood& f, const std::string& n) { return f.number < n; });
    e.food = it != db.foods.end() && it->number == e.number ? static_cast<int>(it - db.foods.begin()) : -1;
  }
  // Dropping entries moves the later ones up, so positions in foods taken before this call no
  // longer hold.
  std::erase_if(foods, [](const EverydayFood& e) { return e.food < 0; });
}

std::string usual_measure_label(const EverydayFood& e, const DatabaseFood& f) {
  if (measure_grams(e.measure) > 0) return e.measure;
  for (const Measure& m : f.measures)
    if (m.description == e.measure) return database_number(m.amount) + " " + m.description;
  return "";
}

}  // namespace foodlib
