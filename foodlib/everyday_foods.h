#pragma once
// The everyday foods: the foods people log most, each under the plain name people use, pointing
// to its food of the shipped database by number, with its usual measure and its other names.
#include <string>
#include <vector>

#include "foodlib/food_database.h"

namespace foodlib {

struct EverydayFood {
  std::string name;                      // "Egg, fried", UTF-8
  std::string number;                    // the database food's five digits
  std::string measure;                   // one of that food's household measures, or "30 g"
  std::vector<std::string> other_names;  // synonyms and other spellings: "catsup", "hotdog"
  int food = -1;                         // its place in the database once resolved, -1 when not there
};

// The text form: '#' lines of notes and blank lines, then one food a line, fields separated by tabs:
//   name  number  measure  other name  other name ...
// False (foods cleared, error saying which line) for text that is not in that form.
bool parse_everyday(const std::string& text, std::vector<EverydayFood>& foods, std::string& error);

constexpr const char* kEverydayFile = "everyday_foods.txt";

// Each food's place in the database by its number; the foods whose number is not there are dropped.
void resolve_everyday(std::vector<EverydayFood>& foods, const FoodDatabase& db);

// The usual measure as the measures list labels it ("1 large", "30 g"); "" when the food has no
// such measure.
std::string usual_measure_label(const EverydayFood& e, const DatabaseFood& f);
// Its grams for a measure written "30 g", else 0.
double measure_grams(const std::string& measure);

}  // namespace foodlib
