#pragma once
// The scrollable food list: arrows and pages move the bar, typing letters jumps to the first
// name that begins with what was typed.
#include <string>
#include <vector>

#include "datafiles/food_table.h"
#include "toolkit/context.h"

namespace foodlib {

enum class ListAction { kChosen, kEsc, kAdd, kDelete };

struct ListResult {
  ListAction action = ListAction::kEsc;
  int index = -1;  // the food under the bar, -1 when the list is empty
};

// edit_keys: Ins answers kAdd and Del kDelete (the editor's list); otherwise they do nothing.
ListResult pick_food(toolkit::Context& tk, const std::vector<datafiles::Food>& foods, int start,
                     const std::string& title, bool edit_keys);

// One list line: name, serving and calories in fixed columns, 60 characters.
std::string food_list_line(const datafiles::Food& f);

}  // namespace foodlib
