/*
 * Answers a food search from the shell by parsing the options, opening the food database, and, for
 * a named user, adding that person's own foods and diary before searching and printing. Option
 * mistakes end with status 2 before the database or a folder is touched. Food lines go to out,
 * while notes and errors go to err, so piped output holds nothing but foods.
 */
#include "zmfoods/find_command.h"

#include <ostream>

#include "datafiles/calorie_diary.h"
#include "datafiles/food_table.h"
#include "datafiles/user_name.h"
#include "foodlib/food_list.h"
#include "foodlib/food_search.h"
#include "platform/data_folder.h"

namespace zmfoods {

// A const at namespace scope is private to its source file unless declared extern first; the
// header's declaration gives this one its outside linkage.
const char* const kFindUsage =
    "Usage: zmfoods --find WORDS... [--all] [-d DIR --user NAME]\n"
    "\n"
    "Prints the foods the food list shows for WORDS, in its order, one a line: the place, the USDA\n"
    "number (with \"everyday\" for an everyday food, \"own\" for a food of the person's table), the name\n"
    "and the calories per 100 g (per serving for an own food). The last word may be the start of a\n"
    "word. At most 20 lines unless --all. With --user NAME the list is that person's, with their own\n"
    "and recent foods, from the data folder (-d DIR names it). Reads only; works while a session runs.\n";

bool asks_find(int argc, const char* const* argv) {
  // Starts at 1 to pass over the program's name; --find may stand anywhere after it.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--find") return true;
  return false;
}

int find_command(const std::vector<std::string>& args, const FindPlaces& places, std::ostream& out, std::ostream& err) {
  std::string typed, dir, user;
  bool all = false, dir_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves the loop's own index past it, so a value is not read again
    // as a word. False when nothing follows.
    const auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (a == "--find") continue;
    if (a == "--all") {
      all = true;
    } else if (a == "-d") {
      // The comma operator prints the usage and then yields 2 as the return value.
      if (!value(dir)) return err << kFindUsage, 2;
      dir_given = true;
    } else if (a == "--user") {
      if (!value(user)) return err << kFindUsage, 2;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      err << "zmfoods: unknown option " << a << "\n" << kFindUsage;
      return 2;
    } else {
      // Words are joined by one space, so black coffee typed as two arguments or as one quoted
      // argument searches alike.
      typed += (typed.empty() ? "" : " ") + a;
    }
  }
  // A folder without a user is refused, since the folder is used only for that person's files.
  if (typed.empty() || (dir_given && user.empty())) return err << kFindUsage, 2;
  if (!user.empty() && !datafiles::user_name_acceptable(user)) {
    err << "zmfoods: " << user << " is not a user name\n";
    return 2;
  }

  foodlib::DatabaseShelf shelf(places.database);
  if (shelf.get() == nullptr) {
    err << "zmfoods: " << shelf.missing_note() << "\n";
    return 1;
  }
  std::vector<datafiles::Food> own;
  datafiles::Diary diary;
  if (!user.empty()) {
    const platform::DataFolder folder = platform::choose_data_folder(platform::data_folder_sources(dir));
    if (const std::string why = platform::enter_data_folder(folder, false); !why.empty()) {
      err << "zmfoods: " << why << "\n";
      return 1;
    }
    // These reads name only the user, so the data folder must have been entered first.
    datafiles::read_food_table(user, own);
    // Sort before the search: its hits carry positions in this list, and reordering it later would
    // make them point at other foods.
    datafiles::sort_foods(own);
    datafiles::read_diary(user, diary);
  }
  foodlib::FoodSearch search;
  search.set_database(shelf.get(), &shelf.everyday());
  search.set_own(&own);
  search.set_recent(foodlib::recent_counts(diary, places.today));

  const foodlib::Found found = search.search(typed);
  if (found.hits.empty()) {
    err << "No food matches \"" << typed << "\"\n";
    return 1;
  }
  // A note does not change the status, which stays 0 when foods were found.
  if (!found.note().empty()) err << found.note() << "\n";
  const foodlib::FoodDatabase& db = *shelf.get();
  for (size_t i = 0; i < found.hits.size() && (all || i < 20); ++i) {
    const foodlib::SearchHit& h = found.hits[i];
    std::string number, calories;
    if (h.own) {
      const datafiles::Food& f = own[static_cast<size_t>(h.index)];
      number = "own";
      // The shift binds tighter than the &, so this tests the calorie bit. An unknown value leaves
      // the column empty instead of showing 0.
      if ((f.unknown & 1u << datafiles::kCalories) == 0) calories = foodlib::database_number(f.value[datafiles::kCalories]);
    } else {
      // An everyday hit's index points into the everyday list, whose entry holds the position in
      // db.foods; other database hits index db.foods directly.
      const foodlib::DatabaseFood& f =
          db.foods[static_cast<size_t>(h.everyday ? shelf.everyday()[static_cast<size_t>(h.index)].food : h.index)];
      number = h.everyday ? f.number + " everyday" : f.number;
      if (f.per_100g[datafiles::kCalories]) calories = foodlib::database_number(*f.per_100g[datafiles::kCalories]);
    }
    out << i + 1 << "\t" << number << "\t" << foodlib::picker_name(search, own, h) << "\t" << calories << "\n";
  }
  return 0;
}

}  // namespace zmfoods
