/*
 * Checks the ideal weight and calorie calculations against tables of expected results, then the
 * codes they add for wrong input. Both functions take their numbers as text and report through
 * variables of the caller, so each test fills those with a starting value that shows whether the
 * call wrote, added or left them alone.
 */
#include "zelmaro/goal_calculation.h"

#include <gtest/gtest.h>

using namespace zelmaro;

namespace {

struct WeightCase {
  const char* gender;
  const char* frame;
  const char* height;
  int16_t ideal;
};

// Every branch, both sides of every height boundary, the exact-half cases and heights that round.
const WeightCase kWeightCases[] = {
    {"M", "S", "63", 122},   {"M", "S", "64", 125},   {"M", "S", "63.5", 125},  {"M", "S", "64.5", 125},
    {"M", "S", "62.5", 119}, {"M", "M", "63", 130},   {"M", "M", "64", 133},    {"M", "M", "69", 153},
    {"M", "M", "70", 158},   {"M", "L", "64", 144},   {"M", "L", "65", 147},    {"M", "L", "66", 152},
    {"M", "L", "68", 160},   {"M", "L", "69", 165},   {"F", "S", "58", 100},    {"F", "S", "59", 103},
    {"F", "S", "62", 112},   {"F", "S", "63", 115},   {"F", "S", "64", 118},    {"F", "M", "36", 43},
    {"F", "M", "56", 101},   {"F", "M", "60", 113},   {"F", "M", "61", 116},    {"F", "L", "36", 53},
    {"F", "L", "56", 111},   {"F", "L", "60", 123},   {"F", "L", "61", 126},    {"F", "L", "66", 146},
    {"F", "L", "67", 150},   {"F", "L", "69", 158},   {"m", "l", "66", 152},    {"f", "m", "56", 101},
    {"M", "M", " 70", 158},  {"M", "M", "", -70},     {"M", "M", "7050", 32733}, {"M", "M", "7100", 0},
    {"F", "S", "1e300", 0},
};

// Heights round half to even before a row is chosen: "62.5" becomes 62 and gives 3.0 x 62 - 67 =
// 119, while "63.5" becomes 64 and falls in the next row, 124.97 or 125. At 7050 inches the result
// 32733 still fits 16 bits; at 7100 it would be about 32967, so 0 is expected.
TEST(IdealWeight, EveryRowAndBoundary) {
  for (const WeightCase& c : kWeightCases) {
    // No case expects -999, so a call that sets nothing fails.
    int16_t err = 0, ideal = -999;
    IDEALWEIGHT(c.height, c.frame, c.gender, err, ideal);
    EXPECT_EQ(err, 0) << c.gender << c.frame << " " << c.height;
    EXPECT_EQ(ideal, c.ideal) << c.gender << c.frame << " " << c.height;
  }
}

TEST(IdealWeight, WrongGenderOrFrameAddsToTheCodeAndKeepsTheWeight) {
  struct Case {
    const char* gender;
    const char* frame;
    int16_t code;
  };
  // Gender is tested first and ends the call, so an empty gender with frame "X" adds 1, not 101.
  const Case cases[] = {{"", "M", 1}, {"X", "M", 1}, {"MM", "M", 1}, {"", "X", 1}, {"F", "X", 100}, {"M", "", 100}};
  for (const Case& c : cases) {
    int16_t err = 10, ideal = 77;
    IDEALWEIGHT("70", c.frame, c.gender, err, ideal);
    EXPECT_EQ(err, 10 + c.code) << "'" << c.gender << "' '" << c.frame << "'";
    EXPECT_EQ(ideal, 77);
  }
}

struct CalorieCase {
  const char* gender;
  const char* activity;
  const char* weight;
  const char* calories;
};

// For a man, C at 158 is 15 x 68 + 1350 = 2370. For a woman, A at 85 is 11.7 x -5 + 1053 = 994.5,
// where half to even would give 994; the double for 11.7 lies slightly below it, so the sum lands
// just above the half and gives 995.
const CalorieCase kCalorieCases[] = {
    {"M", "A", " 158", " 2054"}, {"M", "B", " 158", " 2212"}, {"M", "C", " 158", " 2370"},
    {"M", "D", " 158", " 2528"}, {"M", "E", " 158", " 2686"}, {"F", "A", " 112", " 1310"},
    {"F", "B", " 112", " 1411"}, {"F", "C", " 112", " 1512"}, {"F", "D", " 112", " 1613"},
    {"F", "E", " 112", " 1714"},
    // Exact halves, settled by the binary value of the women's factor.
    {"F", "A", " 125", " 1462"}, {"F", "E", " 115", " 1760"}, {"F", "C", " 121", " 1634"},
    {"F", "A", " 85", " 995"},   {"F", "E", " 85", " 1300"},  {"F", "C", " 89", " 1202"},
    {"f", "c", "121", " 1634"},  {"m", "c", "158", " 2370"},
    // A weight of 0 ("ERROR" reads as 0) gives no calorie level; nor does one past 16 bits.
    {"M", "A", "ERROR", "ERROR"}, {"F", "A", "ERROR", "ERROR"}, {"F", "D", "ERROR", "ERROR"},
    {"M", "E", " 1927", " 32759"}, {"M", "E", " 1928", "ERROR"}, {"F", "E", " 3000", "ERROR"},
};

TEST(IdealCalories, EveryActivityBothGendersAndTheHalves) {
  for (const CalorieCase& c : kCalorieCases) {
    int16_t err = 0;
    std::string cal = "untouched";
    IDEALCAL(c.activity, c.gender, c.weight, cal, err);
    EXPECT_EQ(err, 0) << c.gender << c.activity << c.weight;
    EXPECT_EQ(cal, c.calories) << c.gender << c.activity << c.weight;
  }
}

TEST(IdealCalories, WrongGenderOrActivityAddsToTheCodeAndKeepsTheLevel) {
  struct Case {
    const char* gender;
    const char* activity;
    int16_t code;
  };
  const Case cases[] = {{"", "C", 1}, {"", "Z", 1}, {"M", "Z", 10}, {"F", "", 10}, {"F", "F", 10}};
  for (const Case& c : cases) {
    // Starting at 100 shows that the code is added to err, not assigned.
    int16_t err = 100;
    std::string cal = " 1800";
    IDEALCAL(c.activity, c.gender, " 150", cal, err);
    EXPECT_EQ(err, 100 + c.code) << "'" << c.gender << "' '" << c.activity << "'";
    EXPECT_EQ(cal, " 1800");
  }
}

// Both calls share one err and each stops at the gender, so the sum is 1 + 1; the wrong frame and
// activity would add 100 and 10 only after a valid gender.
TEST(GoalCalculation, WrongGenderCountsTwiceWhenBothRun) {
  int16_t err = 0, ideal = 0;
  std::string cal;
  IDEALWEIGHT("70", "X", "", err, ideal);
  IDEALCAL("Z", "", "ERROR", cal, err);
  EXPECT_EQ(err, 2);
}

}  // namespace
