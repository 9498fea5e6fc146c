#pragma once
// The food-table editor's menu: add, edit and delete foods, import them from a CSV file, save.
#include "zmfoods/companion.h"

namespace zmfoods {

// Runs until X or Esc; the table is written when anything changed.
void FOODEDITOR(Companion& c);

}  // namespace zmfoods
