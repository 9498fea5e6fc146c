/*
 * Checks the kept table of everyday foods against the shipped database, and the reader against
 * small texts written here. The first test parses the real file and resolves its entries one at a
 * time, so a failure names the food at fault. The second needs no files: it reads one good text
 * and then several bad ones, comparing the exact error.
 */
#include "foodlib/everyday_foods.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "foodlib/food_search.h"
#include "foodlib/shipped_foods_for_tests.h"

namespace foodlib {
namespace {

using testing_foods::database;

std::string committed_table() {
  // The table lies in the same folder as the last database place, so the path is cut after its
  // last '/' and the table's file name put there.
  std::ifstream in(database_places(executable_directory()).back().substr(0, database_places(executable_directory()).back().rfind('/') + 1) +
                   kEverydayFile);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The table kept by hand: every number a food of the database, every measure one of that food's
// (or grams), no two foods of one name, and no name that is another database food's.
TEST(EverydayFoods, TheCommittedTableFitsTheDatabase) {
  std::vector<EverydayFood> foods;
  std::string error;
  ASSERT_TRUE(parse_everyday(committed_table(), foods, error)) << error;
  EXPECT_GT(foods.size(), 200u);
  std::set<std::string> names;
  std::map<std::string, std::string> database_names;
  for (const DatabaseFood& f : database().foods) database_names[same_name_key(f.name)] = f.number;
  for (const EverydayFood& e : foods) {
    // resolve_everyday drops what it cannot find, so a vector of one shows a missing number as
    // size 0, and the entry in foods stays as parsed.
    std::vector<EverydayFood> one = {e};
    resolve_everyday(one, database());
    ASSERT_EQ(one.size(), 1u) << e.name << ": no food " << e.number;
    const DatabaseFood& f = database().foods[static_cast<size_t>(one[0].food)];
    EXPECT_EQ(f.number, e.number);
    EXPECT_FALSE(usual_measure_label(e, f).empty()) << e.name << ": " << e.measure << " is not a measure of " << f.name;
    std::string lower = e.name;
    // tolower is undefined for negative values, which the bytes of a UTF-8 name can be where char
    // is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(names.insert(lower).second) << e.name << " twice";
    const auto same = database_names.find(same_name_key(e.name));
    if (same != database_names.end()) {
      EXPECT_EQ(same->second, e.number) << e.name << " is another food's name";
    }
  }
}

TEST(EverydayFoods, ReadsItsFormAndSaysWhichLineIsNot) {
  std::vector<EverydayFood> foods;
  std::string error;
  // The note ends in "\r\n", the next line is blank and the last food ends in a bare '\n', so both
  // line endings and the skipped lines are covered.
  ASSERT_TRUE(parse_everyday("# a note\r\n\nKetchup\t11935\ttbsp\tcatsup\ttomato ketchup\r\nApple\t09003\t30 g\n", foods, error));
  ASSERT_EQ(foods.size(), 2u);
  EXPECT_EQ(foods[0].name, "Ketchup");
  EXPECT_EQ(foods[0].number, "11935");
  EXPECT_EQ(foods[0].measure, "tbsp");
  EXPECT_EQ(foods[0].other_names, (std::vector<std::string>{"catsup", "tomato ketchup"}));
  EXPECT_EQ(measure_grams(foods[1].measure), 30);
  EXPECT_EQ(measure_grams("tbsp"), 0);
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"Ketchup\t11935\n", "line 1: fewer than three fields"},
      {"#\nKetchup\t1193\ttbsp\n", "line 2: not a five-digit number"},
      {"\t11935\ttbsp\n", "line 1: an empty name or measure"},
      {"Ketchup\t11935\ttbsp\t\n", "line 1: an empty other name"},
  };
  // foods still holds the two entries of the good text when the first bad one is read, so the
  // empty check shows that a failure clears them.
  for (const auto& b : bad) {
    EXPECT_FALSE(parse_everyday(b.text, foods, error)) << b.text;
    EXPECT_EQ(error, b.error);
    EXPECT_TRUE(foods.empty());
  }
}

}  // namespace
}  // namespace foodlib
