#pragma once
// The form for one food: its name, its serving and the eight values of a serving.
#include <string>

#include "datafiles/food_table.h"
#include "toolkit/context_fwd.h"

namespace foodlib {

// Edits f field by field (Enter takes a field and goes to the next, Esc keeps the field as it was);
// ends with "Save this food? (Y/N)". True when the person saved; f is changed only then.
bool edit_food(toolkit::Context& tk, datafiles::Food& f, const std::string& title);

// "Calories", "Protein g", ... as the form and the CSV header name the values.
const char* value_label(int value);

}  // namespace foodlib
