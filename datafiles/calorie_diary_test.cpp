#include "datafiles/calorie_diary.h"

#include <gtest/gtest.h>

#include "tests/scratch_dir.h"

namespace datafiles {
namespace {

const Food kMilk{"Milk 2%", "1 cup", {122, 8, 12, 5, 20, 115, 342, 0}};
const Food kApple{"Apple", "1 medium", {95, .5, 25, .3, 0, 2, 195, 4.4}};

TEST(CalorieDiary, WritesDaysInOrderAndReadsThemBack) {
  testing_rig::ScratchDir dir;
  Diary d;
  d.foods.push_back({"95/03/14", 1.5, kMilk});
  d.foods.push_back({"95/03/13", 2, kApple});
  d.foods.push_back({"95/03/14", .5, kApple});
  set_exercise(d, "95/03/14", 300);
  write_diary("ANN", d);
  const std::vector<std::string> lines = {
      "F,95/03/13,2,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
      "X,95/03/14,300",
      "F,95/03/14,1.5,Milk 2%,1 cup,122,8,12,5,20,115,342,0",
      "F,95/03/14,.5,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
  };
  EXPECT_EQ(testing_rig::read_lines_of("ANN.CAL"), lines);

  Diary back;
  ASSERT_TRUE(read_diary("ANN", back));
  ASSERT_EQ(back.foods.size(), 3u);
  EXPECT_DOUBLE_EQ(day_exercise(back, "95/03/14"), 300);
  EXPECT_EQ(day_entries(back, "95/03/14").size(), 2u);
  write_diary("ANN", back);
  EXPECT_EQ(testing_rig::read_lines_of("ANN.CAL"), lines);
}

TEST(CalorieDiary, DamagedLinesArePassedOver) {
  testing_rig::ScratchDir dir;
  testing_rig::write_lines("ANN.CAL", {"F,95/03/14,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
                                       "F,95/13/40,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",  // no such date
                                       "F,95/03/14,0,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",  // no servings
                                       "F,95/03/14,1,Apple,1 medium,95", "X,95/03/14,abc", "Q,95/03/14,1", ""});
  Diary d;
  ASSERT_TRUE(read_diary("ANN", d));
  EXPECT_EQ(d.foods.size(), 1u);
  EXPECT_TRUE(d.exercise.empty());
  // A save keeps the damaged lines as they stand, so none of them is lost unseen.
  write_diary("ANN", d);
  EXPECT_EQ(testing_rig::read_lines_of("ANN.CAL"),
            (std::vector<std::string>{"F,95/13/40,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
                                      "F,95/03/14,0,Apple,1 medium,95,.5,25,.3,0,2,195,4.4",
                                      "F,95/03/14,1,Apple,1 medium,95", "X,95/03/14,abc", "Q,95/03/14,1",
                                      "F,95/03/14,1,Apple,1 medium,95,.5,25,.3,0,2,195,4.4"}));
}

TEST(CalorieDiary, SumsOfAHandCountedDayGoIntoFieldsFiveToThirteen) {
  Diary d;
  d.foods.push_back({"95/03/14", 1.5, kMilk});
  d.foods.push_back({"95/03/14", .5, kApple});
  d.foods.push_back({"95/03/15", 3, kApple});  // another day: not counted
  set_exercise(d, "95/03/14", 250);
  DailyRecord r;
  r.field[kDate] = "95/03/14";
  r.field[kWeight] = "181";
  put_sums(r, day_sums(d, "95/03/14"));
  // 1.5 x milk + 0.5 x apple, by hand: 183 + 47.5 calories, 12 + .25 protein (12.2: halves go to even), ...
  const std::vector<std::string> want = {"-250", "230.5", "12.2", "30.5", "7.7", "30",
                                         "173.5", "610.5", "2.2"};
  for (int k = kSumExCals; k <= kSumFib; ++k) EXPECT_EQ(r.field[k], want[static_cast<size_t>(k - kSumExCals)]) << k;
  EXPECT_EQ(r.field[kWeight], "181");
  EXPECT_TRUE(has_sums(r));
  clear_sums(r);
  EXPECT_FALSE(has_sums(r));
  set_exercise(d, "95/03/14", 0);
  EXPECT_DOUBLE_EQ(day_exercise(d, "95/03/14"), 0);
  EXPECT_TRUE(day_has_entries(d, "95/03/14"));
  EXPECT_FALSE(day_has_entries(d, "95/03/16"));
}

}  // namespace
}  // namespace datafiles
