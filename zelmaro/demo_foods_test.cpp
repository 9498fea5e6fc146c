#include "zelmaro/demo_foods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/calorie_diary.h"
#include "foodlib/food_search.h"
#include "zelmaro/main_test_rig.h"

namespace zelmaro {
namespace {

using datafiles::DailyRecord;

// Thirty days as a seeder might make them: weights and sums, the calories between 1600 and 2600.
std::vector<DailyRecord> thirty_days() {
  std::vector<DailyRecord> days;
  const int32_t first = core::DATESERIAL("11/25/26");
  for (int i = 0; i < 30; ++i) {
    DailyRecord r;
    const std::string t = core::DATETEXT(first + i, 6);
    r.field[datafiles::kDate] = t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4, 2);
    r.field[datafiles::kWeight] = "180";
    r.field[datafiles::kSumExCals] = i % 4 == 0 ? "0" : std::to_string(-100 * (i % 4));
    r.field[datafiles::kSumCals] = std::to_string(1600 + (i * 137) % 1000);
    r.field[datafiles::kSumPro] = "1";
    days.push_back(r);
  }
  return days;
}

TEST(DemoFoods, TheDiaryOfTheLastTwoWeeksMatchesTheirRecords) {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  const std::vector<DailyRecord> before = thirty_days();
  std::vector<DailyRecord> days = before;
  ASSERT_TRUE(seed_demo_foods(days));

  datafiles::Diary diary;
  ASSERT_TRUE(datafiles::read_diary("ZELM", diary));
  for (size_t i = 0; i < days.size(); ++i) {
    SCOPED_TRACE(days[i].field[datafiles::kDate]);
    const std::string date = days[i].field[datafiles::kDate];
    if (i < 16) {
      EXPECT_EQ(days[i].field, before[i].field);  // older days are left as they were
      EXPECT_FALSE(datafiles::day_has_entries(diary, date));
      continue;
    }
    // The sums are the diary's own, counted again from the file, and near the day's calories.
    DailyRecord counted = days[i];
    datafiles::put_sums(counted, datafiles::day_sums(diary, date));
    EXPECT_EQ(days[i].field, counted.field);
    EXPECT_NEAR(core::val(days[i].field[datafiles::kSumCals]), core::val(before[i].field[datafiles::kSumCals]), 150);
    EXPECT_EQ(days[i].field[datafiles::kSumExCals], before[i].field[datafiles::kSumExCals]);
    EXPECT_EQ(days[i].field[datafiles::kWeight], "180");
    // Breakfast, lunch and dinner in that order, then the snacks that bring the day to its calories.
    std::string meals;
    for (const datafiles::DiaryEntry& e : diary.foods)
      if (e.date == date && (meals.empty() || meals.back() != e.meal)) meals += e.meal;
    EXPECT_TRUE(meals == "BLD" || meals == "BLDS") << meals;
  }
}

// The demonstration foods are the database's, in a household measure: the apple is its 09003.
TEST(DemoFoods, TheTableHoldsTheDatabaseFoodsInTheirMeasures) {
  foodlib::DatabaseShelf shelf(foodlib::database_places(foodlib::executable_directory()));
  ASSERT_NE(shelf.get(), nullptr);
  const std::vector<datafiles::Food> table = demo_food_table(*shelf.get());
  const int apple = datafiles::find_food(table, "Apples; raw; with skin");
  ASSERT_GE(apple, 0);
  const datafiles::Food& a = table[static_cast<size_t>(apple)];
  EXPECT_EQ(a.serving, "1 medium (3\" dia)");
  EXPECT_NEAR(a.value[datafiles::kCalories], 94.64, 1e-6);  // 52 kcal per 100 g, 182 g
  EXPECT_NEAR(a.value[datafiles::kFibre], 4.368, 1e-6);     // 2.4 g per 100 g
  // No two foods of the same name, and every one with its calories known.
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].name);
    EXPECT_EQ(table[i].unknown & (1u << datafiles::kCalories), 0u);
    EXPECT_GT(table[i].value[datafiles::kCalories], 0);
    if (i > 0) {
      EXPECT_NE(datafiles::food_key(table[i - 1]), datafiles::food_key(table[i]));
    }
  }
}

TEST(DemoFoods, SignInAsZelmGivesTheEditorItsFoodTable) {
  // With no working copy the seeded table becomes zelm.ndx; a working copy left by the editor
  // (zelm.ndx beside zelm.ndd, the editor present) is the one kept.
  for (bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited copy present" : "first sign-in");
    zelmaro_testing::MainRig r;
    std::vector<DailyRecord> days = thirty_days();
    ASSERT_TRUE(seed_demo_foods(days));
    if (edited) testing_rig::write_lines("zelm.ndx", {"Kiwi,1 fruit,42,.8,10,.4,0,2,215,2.1"});
    r.starter.installed.push_back("zmfoods");
    // Esc passes over the personal data a new user is asked first.
    r.keys().type("x").type("zelm").key(13).type("x").key(13).key(27);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_TRUE(r.shows("MAIN MENU ]") && r.shows("[ ***** ZELM ***** ]"));
    EXPECT_FALSE(r.at_wait().has("ZELM.NDD"));
    // The table as the editor would find it at the menu; the hang-up then gives it back as zelm.ndd.
    ASSERT_TRUE(r.at_wait().has("ZELM.NDX"));
    EXPECT_EQ(testing_rig::read_bytes("ZELM.NDD"), r.at_wait().bytes("ZELM.NDX"));
    std::vector<datafiles::Food> foods;
    for (const std::string& line : r.at_wait().lines("ZELM.NDX")) {
      datafiles::Food f;
      if (datafiles::parse_food_line(line, f)) foods.push_back(f);
    }
    datafiles::sort_foods(foods);
    if (edited) {
      ASSERT_EQ(foods.size(), 1u);
      EXPECT_EQ(foods[0].name, "Kiwi");
    } else {
      foodlib::DatabaseShelf shelf(foodlib::database_places(foodlib::executable_directory()));
      ASSERT_NE(shelf.get(), nullptr);
      EXPECT_EQ(foods, demo_food_table(*shelf.get()));
      EXPECT_GE(foods.size(), 30u);
    }
  }
}

}  // namespace
}  // namespace zelmaro
