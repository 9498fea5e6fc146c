#pragma once
// The USDA's Standard Reference release files (caret-separated, text fields in tildes, Windows-1252)
// read into the project's food database.
#include <string>
#include <vector>

#include "foodlib/food_database.h"

namespace tools {

// One line of a release file: its fields, tildes taken off, text turned into UTF-8.
std::vector<std::string> release_fields(const std::string& line);
// A Windows-1252 text as UTF-8.
std::string windows1252_to_utf8(const std::string& text);

// Reads FOOD_DES, FD_GROUP, NUT_DATA, NUTR_DEF and WEIGHT from dir; false with a reason when a file
// is missing or does not hold what it should (a kept nutrient in other units than the food table's).
bool read_release(const std::string& dir, foodlib::FoodDatabase& db, std::string& error);

// The notes written at the top of the database: what it is, the citation and the licence.
std::vector<std::string> database_notes();

}  // namespace tools
