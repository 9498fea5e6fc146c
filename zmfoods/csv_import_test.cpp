/*
 * Tests the path of foods through CSV: reading lines, writing a table and reading it back, and
 * merging into a table that already has some of the names. The merge test feeds parsed lines
 * straight into merge_foods, so it also checks that lines skipped in reading reach the final
 * report. The answers a person would give come from a list, in the order the questions are asked.
 */
#include "zmfoods/csv_import.h"

#include <gtest/gtest.h>

namespace zmfoods {
namespace {

using datafiles::Food;

// Each case gives the lines, the names expected and the values of the first food only. In the case
// of bad rows, the missing name, "ten", -5 and 99999 make 4 skipped; the blank line is not
// counted.
TEST(CsvImport, HeaderColumnsAndRowsAsATable) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string error;
    std::vector<std::string> names;
    int skipped;
    double calories_of_first, fibre_of_first, protein_of_first;
  };
  const Case cases[] = {
      {"every column, any case, units ignored",
       {"NAME,Serving,Calories (kcal),Protein g,Carbohydrate_g,Fat [g],Cholesterol mg,Sodium (mg),Potassium,Fiber"
        "", "Apple,1 medium,95,.5,25,.3,0,2,195,4.4"},
       "", {"Apple"}, 0, 95, 4.4, .5},
      {"columns in another order, fibre spelt the British way, plurals",
       {"fibre,calories,names,carbohydrates", "2,80,Bread,14"}, "", {"Bread"}, 0, 80, 2, 0},
      {"quoted name with a comma becomes a semicolon",
       {"name,calories", "\"Bread, rye\",83"}, "", {"Bread; rye"}, 0, 83, 0, 0},
      {"columns of no interest are passed over; a repeated column counts once",
       {"Brand,Name,Calories,Calories", "Acme,Cola,140,999"}, "", {"Cola"}, 0, 140, 0, 0},
      {"semicolon file from a spreadsheet, with its byte-order mark",
       {"\xEF\xBB\xBFName;Calories;Protein", "Egg;78;6.3"}, "", {"Egg"}, 0, 78, 0, 6.3},
      {"rows without a name, with a bad number or out of range are skipped; blank lines ignored",
       {"name,calories,protein", ",10,1", "Bad,ten,1", "Neg,-5,1", "Big,99999,1", "", "Good,10,1"},
       "", {"Good"}, 4, 10, 0, 1},
      {"a short row leaves its missing values at 0", {"name,calories,protein", "Tea"}, "", {"Tea"}, 0, 0, 0, 0},
      {"another person's food table: no header, unreadable lines skipped",
       {"Apple,1 medium,95,.5,25,.3,0,2,195,4.4", "not a food", "Tea,1 cup,2,,,,,,,"}, "", {"Apple", "Tea"}, 1, 95, 4.4, .5},
      {"no name column", {"food,calories", "Apple,95"}, "The header names no name column", {}, 0, 0, 0, 0},
      {"empty file", {"", "  "}, "The file holds no header line", {}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CsvFoods got = parse_csv_foods(c.lines);
    EXPECT_EQ(got.error, c.error);
    std::vector<std::string> names;
    for (const Food& f : got.foods) names.push_back(f.name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(got.skipped, c.skipped);
    // The cases that end in an error have no first food, so their three numbers are not looked at.
    if (!got.foods.empty()) {
      EXPECT_DOUBLE_EQ(got.foods[0].value[datafiles::kCalories], c.calories_of_first);
      EXPECT_DOUBLE_EQ(got.foods[0].value[datafiles::kFibre], c.fibre_of_first);
      EXPECT_DOUBLE_EQ(got.foods[0].value[datafiles::kProtein], c.protein_of_first);
    }
  }
}

// The written table reads back as the same foods: quote marks, accented names and unknown values too.
TEST(CsvImport, TheTableWrittenAsCsvReadsBackWhole) {
  // The fibre of 0 here is marked unknown, while Milk's 0 below is a known value. The two must
  // stay apart after writing and reading, though the number is the same.
  Food unknown_fibre{"Crème fraîche \"full\"", "2 tbsp", {104, .6, .8, 11, 40, 12, 24, 0}};
  unknown_fibre.unknown = 1u << datafiles::kFibre;
  const std::vector<Food> table = {{"Apple", "1 medium", {95, .5, 25, .3, 0, 2, 195, 4.4}}, unknown_fibre,
                                   {"Milk 2%; whole", "1 cup", {122, 8, 12, 5, 20, 115, 342, 0}}};
  const std::vector<std::string> lines = csv_lines(table);
  // Index 0 is the header, so this is the second food. The line ends in a comma because the
  // unknown fibre is an empty last field; the serving needs no quotes.
  EXPECT_EQ(lines[2], "\"Crème fraîche \"\"full\"\"\",2 tbsp,104,.6,.8,11,40,12,24,");
  const CsvFoods back = parse_csv_foods(lines);
  EXPECT_EQ(back.error, "");
  EXPECT_EQ(back.skipped, 0);
  EXPECT_EQ(back.foods, table);
}

// One answer covers a food, or the food and every one after it: the question stops after A or O.
TEST(CsvImport, MergeAsksUntilAnAnswerForAllTheRest) {
  // Apple, Fig and Pear can each raise a question. With the answers No and All, Apple keeps 95,
  // the second question covers Fig and Pear, and the result is 2 asked and 2 replaced.
  struct Case {
    std::vector<Replace> answers;  // in the order the question comes
    int asked, replaced;
    std::vector<double> calories;  // of Apple, Banana, Fig, Pear afterwards
  };
  const Case cases[] = {
      {{Replace::kYes, Replace::kNo, Replace::kYes}, 3, 2, {116, 105, 50, 90}},
      {{Replace::kAll}, 1, 3, {116, 105, 40, 90}},
      {{Replace::kNo, Replace::kAll}, 2, 2, {95, 105, 40, 90}},
      {{Replace::kYes, Replace::kNone}, 2, 1, {116, 105, 50, 100}},
      {{Replace::kNone}, 1, 0, {95, 105, 50, 100}},
  };
  for (const Case& c : cases) {
    std::vector<Food> table = {{"Apple", "1 medium", {95}}, {"Fig", "1", {50}}, {"Pear", "1", {100}}};
    // Three names match the table in spite of their letter case, Banana is new, and the last row
    // has a bad number, so it is skipped before the merge.
    const CsvFoods in = parse_csv_foods({"name,calories", "apple,116", "Banana,105", "FIG,40", "Pear,90", "x,bad"});
    size_t asked = 0;
    const ImportReport r = merge_foods(table, in, [&](const Food&, const Food&) {
      // A question beyond the listed answers is still counted and answered with No, so asking too
      // often fails the check on asked instead of reading past the end of the list.
      return asked < c.answers.size() ? c.answers[asked++] : (++asked, Replace::kNo);
    });
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(static_cast<int>(asked), c.asked);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.replaced, c.replaced);
    // For the first case this is 1 + 3 - 2 = 2: the bad line and Fig, which was answered with No.
    EXPECT_EQ(r.skipped, 1 + 3 - c.replaced);  // the bad line and each food kept as it was
    std::vector<double> calories;
    // Read in table order, so the comparison also shows that Banana, appended last, was sorted in
    // between Apple and Fig.
    for (const Food& f : table) calories.push_back(f.value[datafiles::kCalories]);
    EXPECT_EQ(calories, c.calories);
  }
}

}  // namespace
}  // namespace zmfoods
