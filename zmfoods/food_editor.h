#pragma once
// The food-table editor's menu: add, edit and delete foods, import them from a CSV file, save.
#include "foodlib/companion.h"

namespace zmfoods {

// Runs until X or Esc; the table is written when anything changed.
void FOODEDITOR(foodlib::Companion& c);

}  // namespace zmfoods
