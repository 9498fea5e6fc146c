#include "zelmaro/first_run.h"

#include <gtest/gtest.h>

#include "zelmaro/main_test_rig.h"

namespace {

using testing_rig::exists;
using testing_rig::read_lines_of;
using testing_rig::write_lines;
using zelmaro_testing::MainRig;
using Lines = std::vector<std::string>;

TEST(FirstRun, HeightsAsPeopleTypeThem) {
  const struct {
    const char* typed;
    double inches;  // 0: no height
  } cases[] = {
      {"5 10", 70},     {"5'10", 70},    {"5'10\"", 70}, {" 5' 10 ", 70}, {"6'", 72},     {"6", 72},
      {"70", 70},       {"178 cm", 178 / 2.54}, {"178cm", 178 / 2.54}, {"178", 178 / 2.54}, {"5 6.5", 66.5},
      {"", 0},          {"5 12", 0},     {"12", 0},      {"9'", 0},       {"300", 0},     {"30 cm", 0},
      {"5 10 2", 0},    {"5x10", 0},     {"1.2.3", 0},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = zelmaro::typed_height_inches(c.typed);
    if (c.inches == 0) {
      EXPECT_FALSE(got.has_value()) << c.typed;
    } else {
      ASSERT_TRUE(got.has_value()) << c.typed;
      EXPECT_DOUBLE_EQ(*got, c.inches) << c.typed;
    }
  }
}

// Title, name, welcome and today's date 03/05/95 of a new user.
void new_user(MainRig& r) {
  r.rig.clock.date = {1995, 3, 5};
  r.keys().type("x").type("ann").key(13).type("x").key(13);
}

TEST(FirstRun, EachStepInTurnThenTheGoalsTheFirstFiguresAndTheMenuOnTheCounter) {
  MainRig r;
  new_user(r);
  // Gender M, height typed over the first offer, Esc back from the frame to the height (kept), on
  // through frame, activity, weight and date with Enter, and the goals as offered.
  r.keys().key(13).type("5 11").key(13).key(27).key(13).key(13).key(13).key(13).key(13).key(13).key(13);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("[ Your first figures, ANN ]"));
  EXPECT_TRUE(r.shows("Your ideal weight: 162 lb"));
  EXPECT_TRUE(r.shows("Your daily calorie goal: 2430 calories"));
  EXPECT_TRUE(r.shows("C  Count calories: today's food and weight"));
  EXPECT_EQ(r.at_wait().lines("ANN.ZMR"), (Lines{"Z3.0,M,C,150,95/03/05,M,71, 162, 2430"}));

  MainRig menu;
  new_user(menu);
  menu.keys().key(13).key(13).key(13).key(13).key(13).key(13).key(13).key(13).key(' ');
  EXPECT_EQ(menu.run(), "waiting");
  EXPECT_TRUE(menu.shows("MAIN MENU ]"));
  EXPECT_TRUE(menu.shows("   Count/edit daily food values.      "));  // the bar on C
  EXPECT_EQ(menu.at_wait().lines("ANN.ZMR"), (Lines{"Z3.0,M,C,150,95/03/05,M,70, 158, 2370"}));
}

TEST(FirstRun, EscStepsBackAndOnTheFirstStepLeavesForTheMenuWithNothingSaved) {
  MainRig r;
  new_user(r);
  r.keys().key(13).key(27).key(27);  // gender, back from the height, back from the gender
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("MAIN MENU ]"));
  EXPECT_TRUE(r.shows("   Initialize your personal data.     "));  // the bar on Y
  EXPECT_FALSE(r.at_wait().has("ANN.ZMR"));

  MainRig known;
  write_lines("ANN.ZMR", {"Z3.0,M,C,150,95/03/05,M,70, 158, 2370"});
  known.rig.clock.date = {1995, 3, 5};
  known.keys().type("x").type("ann").key(13).type("x").key(13);
  EXPECT_EQ(known.run(), "waiting");
  EXPECT_TRUE(known.shows("MAIN MENU ]"));
  EXPECT_FALSE(known.shows("Step 1 of 6"));
}

TEST(FirstRun, CentimetresWhereWeightsAreInKilograms) {
  MainRig r;
  write_lines("cgs.dat", {"cgs"});
  new_user(r);
  r.keys().key(13);
  EXPECT_EQ(r.run(), "waiting");
  EXPECT_TRUE(r.shows("178 cm"));
  EXPECT_TRUE(r.shows("= 5 ft 10 in = 178 cm"));

  MainRig typed;
  write_lines("cgs.dat", {"cgs"});
  new_user(typed);
  typed.keys().key(13).type("165 cm").key(13).key(27);  // Esc on the frame: back to the height
  EXPECT_EQ(typed.run(), "waiting");
  EXPECT_TRUE(typed.shows("165 cm"));
  EXPECT_EQ(typed.m.data.heighttext, "65.0");  // 165 / 2.54 = 64.96, to one decimal as the cm screen keeps it
}

TEST(FirstRun, ANewUsersDisplayIsTheBestTheTerminalShows) {
  MainRig colour;
  new_user(colour);
  EXPECT_EQ(colour.run(), "waiting");
  EXPECT_EQ(colour.at_wait().lines("ANN.CFG"), (Lines{" 11 ", "VGA Color", "NONE"}));

  MainRig plain;
  plain.keys().color = false;
  new_user(plain);
  EXPECT_EQ(plain.run(), "waiting");
  EXPECT_EQ(plain.at_wait().lines("ANN.CFG"), (Lines{" 6 ", "Monochrome", "NONE"}));
}

}  // namespace
