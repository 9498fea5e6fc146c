#include "zelmaro/demo_foods.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/calorie_diary.h"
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
  seed_demo_foods(days);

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
  }
}

TEST(DemoFoods, SignInAsZelmGivesTheEditorItsFoodTable) {
  // With no working copy the seeded table becomes zelm.ndx; a working copy left by the editor
  // (zelm.ndx beside zelm.ndd, the editor present) is the one kept.
  for (bool edited : {false, true}) {
    SCOPED_TRACE(edited ? "edited copy present" : "first sign-in");
    zelmaro_testing::MainRig r;
    std::vector<DailyRecord> days = thirty_days();
    seed_demo_foods(days);
    if (edited) testing_rig::write_lines("zelm.ndx", {"Kiwi,1 fruit,42,.8,10,.4,0,2,215,2.1"});
    r.starter.installed.push_back("zmfoods");
    r.keys().type("x").type("zelm").key(13).type("x").key(13);
    EXPECT_EQ(r.run(), "waiting");
    EXPECT_FALSE(testing_rig::exists("ZELM.NDD"));
    std::vector<datafiles::Food> foods;
    ASSERT_TRUE(datafiles::read_food_table("ZELM", foods));
    if (edited) {
      ASSERT_EQ(foods.size(), 1u);
      EXPECT_EQ(foods[0].name, "Kiwi");
    } else {
      EXPECT_EQ(foods, demo_food_table());
      EXPECT_GE(foods.size(), 30u);
    }
  }
}

}  // namespace
}  // namespace zelmaro
