#pragma once
// The committed database and everyday table, as the programs find them from the build tree, read
// once for all the tests of a program.
#include <stdexcept>
#include <vector>

#include "foodlib/everyday_foods.h"
#include "foodlib/food_search.h"

namespace foodlib::testing_foods {

inline DatabaseShelf& shelf() {
  static DatabaseShelf s(database_places(executable_directory()));
  return s;
}

inline const FoodDatabase& database() {
  const FoodDatabase* db = shelf().get();
  if (db == nullptr) throw std::runtime_error(shelf().missing_note());
  return *db;
}

inline const std::vector<EverydayFood>& everyday() { return shelf().everyday(); }

}  // namespace foodlib::testing_foods
