#include "zmfoods/csv_import.h"

#include <gtest/gtest.h>

namespace zmfoods {
namespace {

using datafiles::Food;

TEST(CsvImport, FieldsWithQuotesAndSeparators) {
  EXPECT_EQ(csv_fields("a,\"b, c\",\"say \"\"hi\"\"\",", ','),
            (std::vector<std::string>{"a", "b, c", "say \"hi\"", ""}));
  EXPECT_EQ(csv_fields("a;b", ';'), (std::vector<std::string>{"a", "b"}));
}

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
    if (!got.foods.empty()) {
      EXPECT_DOUBLE_EQ(got.foods[0].value[datafiles::kCalories], c.calories_of_first);
      EXPECT_DOUBLE_EQ(got.foods[0].value[datafiles::kFibre], c.fibre_of_first);
      EXPECT_DOUBLE_EQ(got.foods[0].value[datafiles::kProtein], c.protein_of_first);
    }
  }
}

TEST(CsvImport, MergeAddsNewNamesAndAsksBeforeReplacing) {
  std::vector<Food> table = {{"Apple", "1 medium", {95}}, {"Pear", "1", {100}}};
  const CsvFoods in = parse_csv_foods({"name,calories", "apple,116", "Banana,105", "PEAR,90", "x,bad"});
  std::vector<std::string> asked;
  const ImportReport r = merge_foods(table, in, [&](const Food& old, const Food& incoming) {
    asked.push_back(old.name + "->" + incoming.name);
    return old.name == "Apple";
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"Apple->apple", "Pear->PEAR"}));
  EXPECT_EQ(r.added, 1);
  EXPECT_EQ(r.replaced, 1);
  EXPECT_EQ(r.skipped, 2);  // the refused replacement and the bad line
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0].name, "apple");
  EXPECT_DOUBLE_EQ(table[0].value[datafiles::kCalories], 116);
  EXPECT_EQ(table[1].name, "Banana");
  EXPECT_DOUBLE_EQ(table[2].value[datafiles::kCalories], 100);
}

}  // namespace
}  // namespace zmfoods
