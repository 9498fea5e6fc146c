#pragma once
// The food list: typed letters narrow it at every keystroke to the foods the search finds (own
// foods and foods eaten lately first, then the shipped database), Backspace widens it, arrows and
// pages move the bar; every command is on a key that is not a letter, named on the bottom line.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/food_table.h"
#include "foodlib/food_database.h"
#include "foodlib/food_search.h"
#include "toolkit/context_fwd.h"

namespace foodlib {

enum class ListAction { kChosen, kEsc, kAdd, kDelete, kWriteCsv };

// What the list shows: the person's table, the database (none when it was not found) and the
// search over both.
struct FoodSource {
  const std::vector<datafiles::Food>* own = nullptr;
  const FoodDatabase* db = nullptr;
  const FoodSearch* search = nullptr;
  // The counter's: each food eaten before, by its name as the diary keeps it, with the amount and
  // measure last eaten, which its line shows with the calories of that amount.
  const std::map<std::string, datafiles::DiaryEntry>* last_eaten = nullptr;
};

// The last entry of each food in the diary, by the food's name as the diary keeps it.
std::map<std::string, datafiles::DiaryEntry> last_eaten(const datafiles::Diary& diary);

struct ListResult {
  ListAction action = ListAction::kEsc;
  std::optional<SearchHit> hit;  // the food under the bar; none when nothing matches
  std::string typed;             // what was typed to find it (UTF-8)
};

// edit_keys: the editor's list (Enter edits, Ins adds or copies, Del deletes, F2 writes the table
// as CSV); otherwise the
// counter's (Enter chooses, Ins adds a new food). start: the food the bar opens on; typed: the
// search the list opens with.
ListResult pick_food(toolkit::Context& tk, const FoodSource& src, const std::string& title, bool edit_keys,
                     std::optional<SearchHit> start = std::nullopt, const std::string& typed = "");

// The name a found food has on the list (UTF-8): a food of the person's table with its commas,
// marked "(own)" where a shipped food has its name; an everyday food under its own name.
std::string picker_name(const FoodSearch& search, const std::vector<datafiles::Food>& own, const SearchHit& h);

// One list line: the name whole, with the serving and calories in their columns where they fit
// beside it; a name longer than a row takes two, '\n' between them.
std::string food_list_line(const datafiles::Food& f);
std::string food_list_line(const DatabaseFood& f);

}  // namespace foodlib
