/*
 * Exercises the food table through UserStore on a disk in memory, so the tests can compare exact
 * file contents without touching real files. They cover the round trip from foods to bytes and
 * back, the lines a read refuses, where those lines land after an edit and a save, the lookups by
 * name, and the cleaning of texts. Each test or case starts with its own empty disk.
 */
#include "datafiles/food_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "datafiles/memory_disk.h"
#include "datafiles/user_store.h"

namespace datafiles {
namespace {

TEST(FoodTable, WritesSortedLinesAndReadsThemBackByteForByte) {
  MemoryDisk disk;
  UserStore store(disk, "ANN");
  // Given out of order on purpose: the write has to sort them, with "milk 2%" last although its
  // letter is small.
  std::vector<Food> foods = {
      {"milk 2%", "1 cup", {122, 8, 12, 5, 20, 115, 342, 0}},
      {"Apple", "1 medium", {95, 0.5, 25, 0.3, 0, 2, 195, 4.4}},
      {"Bread; rye", "1 slice", {83, 2.7, 15.5, 1.1, 0, 193, 53, 1.9}},
      // Cholesterol and fibre not known: empty fields, not zeros.
      {"Crème fraîche", "1 tbsp", {52, 0.3, 0.4, 5.6, 0, 4, 12, 0}, 1u << kCholesterol | 1u << kFibre},
  };
  store.write_foods(foods);
  // Fixes the form of the file: CRLF ends, no zero before a decimal point (0.5 is ".5"), and empty
  // fields for the unknown values, even at the end of the line.
  const std::string bytes =
      "Apple,1 medium,95,.5,25,.3,0,2,195,4.4\r\n"
      "Bread; rye,1 slice,83,2.7,15.5,1.1,0,193,53,1.9\r\n"
      "Crème fraîche,1 tbsp,52,.3,.4,5.6,,4,12,\r\n"
      "milk 2%,1 cup,122,8,12,5,20,115,342,0\r\n";
  EXPECT_EQ(disk.contents("ANN.NDX"), bytes);
  // No other file may be left on the disk after the save.
  EXPECT_EQ(disk.list(), std::vector<std::string>{"ANN.NDX"});

  std::vector<Food> back;
  // Another store, with the user name in small letters, must find the same file.
  ASSERT_TRUE(UserStore(disk, "ann").read_foods(back));
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].name, "Apple");
  EXPECT_DOUBLE_EQ(back[0].value[kProtein], 0.5);
  EXPECT_DOUBLE_EQ(back[3].value[kPotassium], 342);
  // Sorted third, the food must come back equal in every member, its two unknown bits included.
  EXPECT_EQ(back[2], foods[3]);
  EXPECT_EQ(back[0].unknown, 0u);
  // Saving what was just read must not change a byte; otherwise each save would alter the table a
  // little.
  store.write_foods(back);
  EXPECT_EQ(disk.contents("ANN.NDX"), bytes);
}

TEST(FoodTable, LinesThatAreNotFoodsArePassedOverAndCounted) {
  MemoryDisk disk;
  UserStore store(disk, "ANN");
  // Eight lines: two foods, one blank and five refused. 99999 fails because calories end at 5000,
  // and "-5" because a minus sign is no part of a plain decimal.
  disk.put_lines("ANN.NDX", {
                                          "Pear,1 medium,100,.6,27,.2,0,2,206,5.5",
                                          "",                                       // blank: not counted
                                          "Short,1,2,3",                            // too few fields
                                          ",1 cup,10,0,0,0,0,0,0,0",                // no name
                                          "Neg,1,-5,0,0,0,0,0,0,0",                 // negative
                                          "Huge,1,99999,0,0,0,0,0,0,0",             // past its range
                                          "Two points,1,1.2.3,0,0,0,0,0,0,0",       // not a number
                                          "  Plum  ,  1 fruit ,30,.5,7.5,.2,0,0,104,.9",
                                      });
  std::vector<Food> foods;
  int skipped = 0;
  ASSERT_TRUE(store.read_foods(foods, &skipped));
  ASSERT_EQ(foods.size(), 2u);
  EXPECT_EQ(foods[0].name, "Pear");
  // The blanks around Plum's fields are trimmed on the way in.
  EXPECT_EQ(foods[1].name, "Plum");
  EXPECT_EQ(foods[1].serving, "1 fruit");
  EXPECT_EQ(skipped, 5);
}

// A line that is no food is written back byte for byte after the food it followed.
TEST(FoodTable, LinesThatAreNoFoodStayAfterTheFoodTheyFollowed) {
  const std::string pear = "Pear,1 medium,100,.6,27,.2,0,2,206,5.5", apple = "apple,1 medium,95,.5,25,.3,0,2,195,4.4";
  // One line fails on a value that is no number, the other on having three fields instead of ten.
  const std::string word = "Plum,1 fruit,thirty,.5,7.5,.2,0,0,104,.9", cut_off = "Fig,1,47";
  using Edit = std::function<void(std::vector<Food>&)>;
  // An edit gets the foods as read, already sorted, so in the deletion case index 1 is Pear, after
  // apple.
  const Edit none = [](std::vector<Food>&) {};
  // Each case reads lines, applies edit and saves; want is the whole file afterwards. In the last
  // one Banana sorts straight after apple, yet the cut-off line stays between them because it
  // belongs to apple.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    Edit edit;
    std::vector<std::string> want;
  } cases[] = {
      {"before every food", {word, pear}, none, {word, pear}},
      {"its food sorted away takes it along", {pear, word, apple}, none, {apple, pear, word}},
      {"its food changed", {apple, cut_off, pear},
       [](std::vector<Food>& f) { f[0].value[kCalories] = 90; },
       {"apple,1 medium,90,.5,25,.3,0,2,195,4.4", cut_off, pear}},
      {"its food deleted: where it stood", {apple, pear, word},
       [](std::vector<Food>& f) { f.erase(f.begin() + 1); }, {apple, word}},
      {"a food added after it", {apple, cut_off},
       [](std::vector<Food>& f) { f.push_back({"Banana", "1", {105, 0, 0, 0, 0, 0, 0, 0}}); },
       {apple, cut_off, "Banana,1,105,0,0,0,0,0,0,0"}},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
  UserStore store(disk, "ANN");
    disk.put_lines("ANN.NDX", c.lines);
    std::vector<Food> foods;
    KeptLines<std::string> kept;
    ASSERT_TRUE(store.read_foods(foods, nullptr, &kept));
    c.edit(foods);
    // The kept lines of the read go to the write unchanged, while the foods may have been edited
    // in between.
    store.write_foods(foods, kept);
    EXPECT_EQ(disk.lines("ANN.NDX"), c.want) << c.name;
  }
}

TEST(FoodTable, MissingTableAndNameLookups) {
  MemoryDisk disk;
  UserStore store(disk, "ANN");
  // Starts with a food in it, so that the empty list below proves a failed read clears it.
  std::vector<Food> foods{{"x", "", {}}};
  EXPECT_FALSE(UserStore(disk, "NOBODY").read_foods(foods));
  EXPECT_TRUE(foods.empty());

  // Listed in sorted order by hand, as the lookups return the first match: "ap" fits Apple and
  // Apricot and gives 0, "apr" only Apricot.
  foods = {{"Apple", "", {}}, {"Apricot", "", {}}, {"banana", "", {}}};
  EXPECT_EQ(find_food(foods, " BANANA "), 2);
  // find_food wants the whole name; a beginning is not enough.
  EXPECT_EQ(find_food(foods, "Ban"), -1);
  EXPECT_EQ(find_prefix(foods, "ap"), 0);
  EXPECT_EQ(find_prefix(foods, "apr"), 1);
  EXPECT_EQ(find_prefix(foods, "c"), -1);
}

TEST(FoodTable, TextsAreMadeSafeForTheLine) {
  EXPECT_EQ(clean_food_text("  Bread, rye\t", 30), "Bread; rye");
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \x01 escape.
  EXPECT_EQ(clean_food_text(std::string("a\x01") + "b\x7f", 30), "ab");
  EXPECT_EQ(clean_food_text("abcdef  ghi", 7), "abcdef");
  // Thirteen characters but fifteen bytes; a cut by bytes would lose the last letters.
  EXPECT_EQ(clean_food_text("Crème fraîche, 30%", 13), "Crème fraîche");  // characters, not bytes
  // A comma that reaches the writer cannot shift the values along the line.
  Food f;
  // Left as they are, the two commas would make twelve fields and push the values two places
  // along; fibre, the last value, still reading 8 shows that nothing moved.
  ASSERT_TRUE(parse_food_line(food_line({"Bread, rye", "1,5 slices", {1, 2, 3, 4, 5, 6, 7, 8}}), f));
  EXPECT_EQ(f.name, "Bread; rye");
  EXPECT_EQ(f.serving, "1;5 slices");
  EXPECT_DOUBLE_EQ(f.value[kFibre], 8);
}

}  // namespace
}  // namespace datafiles
