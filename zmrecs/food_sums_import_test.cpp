/*
 * Drives the whole daily-records program through a nutrition import and checks what the user sees
 * and what reaches the disk. A test first writes the hand-off file, the user's records and an
 * export into the rig's scratch directory, then queues the keys and calls run(). The keys run out
 * on purpose, so run() returns "waiting" and the screen and files are read as they stood at that
 * wait. Expected records are built with record(), whose sums start with exercise, followed by the
 * eight food sums.
 */
#include "zmrecs/food_sums_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "toolkit/key_codes.h"
#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using zmrecs_testing::record;
using zmrecs_testing::RecsRig;
using Lines = std::vector<std::string>;

// First line of ANNE.ZMR in these tests; the import must give it back unchanged.
const char* const kHeader = "Z3.0,F,C,190,95/01/15,F,64, 150, 1800";

// Two meals on the 1st (typed sums there already), a day the counter's diary has, and a new day.
const char* const kMyFitnessPal =
    "Date,Meal,Calories,Fat (g),Cholesterol,Sodium (mg),Potassium,Carbohydrates (g),Fiber,Protein (g)\r\n"
    "1995-03-01,Lunch,\"1,000.0\",40,50,\"1,250.5\",900,110,9,45\r\n"
    "1995-03-02,Lunch,600,20,0,300,400,80,5,30\r\n"
    "1995-03-05,Breakfast,420,12.5,210,400,500,60,8,18\r\n"
    "1995-03-01,Dinner,500,10,0,100,100,50,1,20\r\n";

// The 1st is summed from two lines that are not adjacent, so calories are 1000 + 500 = 1500 and
// sodium 1250.5 + 100 = 1350.5, with the thousands commas inside quotes read as part of the
// number.
TEST(FoodSumsImport, DaysWithoutDiaryEntriesTakeTheFilesSumsAfterOneQuestion) {
  // The first value in the braces is exercise, which the import has no figure for: -100 stays on
  // the 1st in both cases, and the new day's is left empty.
  const Lines before = {kHeader, record("95/03/01", "182", {"-100", "2000"}), record("95/03/02", "", {"-200", "2100"})};
  const std::string new_day = record("95/03/05", "", {"", "420", "18", "60", "12.5", "210", "400", "500", "8"});
  const std::string replaced = record("95/03/01", "182", {"-100", "1500", "65", "160", "50", "50", "1350.5", "1000", "10"});
  const struct {
    const char* replace;
    Lines after;
    const char* shown;
  } cases[] = {
      {"y", {kHeader, replaced, before[2], new_day}, "Days replaced: 1"},
      {"n", {kHeader, before[1], before[2], new_day}, "line 2: the day has other sums already"},
  };
  // A new rig for each answer, so the second case does not start from files the first one changed.
  for (const auto& c : cases) {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", before);
    // One logged food on the 2nd is enough to keep the file's 600 calories out of that day, even
    // when the user answers y to replacing.
    testing_rig::write_lines("ANNE.CAL", {"F,95/03/02,1,Apple,1 medium,95,0.5,25,0.3,0,2,195,4.4"});
    std::ofstream("mfp.csv", std::ios::binary) << kMyFitnessPal;
    // After the file name come two answers: the first to the replace question, the second to the
    // write. Answering n to the first still adds the new day.
    t.keys().type("i").type("mfp.csv").key(toolkit::keys::kEnter).type(c.replace).type("y");
    EXPECT_EQ(t.run(), "waiting") << c.replace;
    for (const char* line : {"Found: MyFitnessPal nutrition export", "Days added: 1", "Lines summed into their day: 1",
                             "line 3: the day has entries in the daily log", "Written to your file.", c.shown})
      EXPECT_TRUE(t.shows(line)) << c.replace << ": " << line;
    EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), c.after) << c.replace;
    // The records as they were before the write are expected in temp.dat.
    EXPECT_EQ(t.at_wait().lines("temp.dat"), before) << c.replace;
    // The sums are the day's typed entry in the diary, beside the other day's apple.
    ASSERT_TRUE(t.at_wait().has("ANNE.CAL")) << c.replace;
    datafiles::Diary diary;
    for (const std::string& line : t.at_wait().lines("ANNE.CAL"))
      EXPECT_TRUE(line.empty() || datafiles::take_diary_line(line, diary)) << c.replace << ": " << line;
    // Gives the calories of a day's typed entry, or -1 when it has none. A logged food such as the
    // apple does not count, because both the quick flag and the note's name must match.
    auto typed_calories = [&](const std::string& date) {
      for (const auto& e : diary.foods)
        if (e.date == date && e.quick && e.food.name == datafiles::kTypedNote) return e.food.value[0];
      return -1.0;
    };
    EXPECT_EQ(typed_calories("95/03/05"), 420) << c.replace;
    // A day that keeps its own sums gets no typed entry in the diary either, hence -1 after n.
    EXPECT_EQ(typed_calories("95/03/01"), c.replace[0] == 'y' ? 1500 : -1) << c.replace;
    EXPECT_EQ(typed_calories("95/03/02"), -1) << c.replace;
  }
}

// A Cronometer file in kilojoules with day-first dates: the report says both, and a day that was
// already recorded (a weight alone) is given its sums, not counted as added.
TEST(FoodSumsImport, KilojoulesBecomeCaloriesAndARecordedDayIsNotAdded) {
  RecsRig w;
  w.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", {kHeader, record("95/03/13", "182")});
  // 13 cannot be a month, which settles the date order, and 8368 / 4.184 = 2000 calories.
  std::ofstream("c.csv", std::ios::binary) << "Date,Energy (kJ),Protein (g)\r\n13/03/1995,8368,90\r\n";
  // A single y is enough: the day holds only a weight, so there are no other sums to ask about.
  // Nutrients the file has no column for are expected as 0, while exercise stays empty.
  w.keys().type("i").type("c.csv").key(toolkit::keys::kEnter).type("y");
  EXPECT_EQ(w.run(), "waiting");
  for (const char* line : {"Found: Cronometer daily summary, dates day-first",
                           "Energy in kilojoules: divided by 4.184 to calories", "Days added: 0",
                           "Days given food sums: 1", "Written to your file."})
    EXPECT_TRUE(w.shows(line)) << line;
  EXPECT_EQ(w.at_wait().lines("ANNE.ZMR"),
            (Lines{kHeader, record("95/03/13", "182", {"", "2000", "90", "0", "0", "0", "0", "0", "0"})}));
}

// Fitbit's food log is a JSON array as its weight export is: its calories go in, not unreadable weights.
TEST(FoodSumsImport, AFitbitFoodLogGivesItsDaysCalories) {
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", {kHeader});
  std::ofstream("food_logs.json", std::ios::binary)
      << "[{\"logDate\":\"1995-03-13\",\"nutritionalValues\":{\"calories\":752,\"protein\":12.5,\"sodium\":186}}]";
  t.keys().type("i").type("food_logs.json").key(toolkit::keys::kEnter).type("y");
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("Found: Fitbit food log JSON"));
  EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"),
            (Lines{kHeader, record("95/03/13", "", {"", "752", "12.5", "0", "0", "0", "186", "0", "0"})}));
}

// The keys stop at the file name, so the run waits at the replace question itself. Both totals for
// the 1st must be on screen, 2000 against 1000 + 500 = 1500, and the records file must still be
// untouched.
TEST(FoodSumsImport, TheQuestionNamesTheDaysWithBothCalorieSums) {
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", {kHeader, record("95/03/01", "182", {"-100", "2000"})});
  std::ofstream("mfp.csv", std::ios::binary) << kMyFitnessPal;
  t.keys().type("i").type("mfp.csv").key(toolkit::keys::kEnter);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("1 day already has other food sums:"));
  EXPECT_TRUE(t.shows("03/01/95  2000 calories here, 1500 in the file"));
  EXPECT_EQ(t.at_wait().lines("ANNE.ZMR"), (Lines{kHeader, record("95/03/01", "182", {"-100", "2000"})}));
}

}  // namespace
}  // namespace zmrecs
