#include "datafiles/day_targets.h"

#include <gtest/gtest.h>

namespace datafiles {
namespace {

const std::string kShort(1, kShortMark), kPassed(1, kPassedMark);

TEST(DayTargets, EachValueIsMarkedOnlyWhenItsLeastIsNotReachedOrItsMostIsPassed) {
  struct Case {
    int value;
    double amount, least, most;
    TargetMark mark;
    std::string text;
  } cases[] = {
      {kProtein, 62, 90, 0, TargetMark::kShort, "Protein 62 of 90 g" + kShort},
      {kProtein, 90, 90, 0, TargetMark::kNone, "Protein 90 of 90 g"},  // reached exactly
      {kFibre, 24.6, 25, 0, TargetMark::kNone, "Fibre 25 of 25 g"},    // as shown, not below
      {kFibre, 24.4, 25, 0, TargetMark::kShort, "Fibre 24 of 25 g" + kShort},
      {kSodium, 2600, 0, 2400, TargetMark::kPassed, "Sodium 2,600 of 2,400 mg" + kPassed},
      {kSodium, 2400, 0, 2400, TargetMark::kNone, "Sodium 2,400 of 2,400 mg"},  // a most may be reached
      {kCarbohydrate, 100, 130, 250, TargetMark::kShort, "Carbs 100 of 130-250 g" + kShort},
      {kCarbohydrate, 180, 130, 250, TargetMark::kNone, "Carbs 180 of 130-250 g"},
      {kCarbohydrate, 260, 130, 250, TargetMark::kPassed, "Carbs 260 of 130-250 g" + kPassed},
      {kFat, 40, 0, 0, TargetMark::kNone, ""},  // nothing set: not shown
      {kPotassium, 1200, 2.5, 0, TargetMark::kNone, "Potass 1,200 of 2.5 mg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(target_mark(c.amount, c.least, c.most), c.mark) << c.text;
    EXPECT_EQ(target_text(c.value, c.amount, c.least, c.most), c.text);
  }
}

TEST(DayTargets, TheLineShowsEveryValueSetAndWhenCrowdedTheMarkedOnesFirst) {
  std::array<double, kFoodValues> sums{1900, 62, 276, 60, 155, 2600, 3705, 18};
  Limits most{}, least{};
  EXPECT_EQ(targets_line(sums, most, least, 72), "No least or most amounts set: L sets them");

  least[2] = 90;  // protein
  most[6] = 2400;  // sodium
  EXPECT_EQ(targets_line(sums, most, least, 72), "Protein 62 of 90 g" + kShort + "  Sodium 2,600 of 2,400 mg" + kPassed);

  // Every value set: the two marked first, then those on target while the rest can be counted.
  most = {0, 300, 0, 300, 65, 300, 2400, 0, 0};
  least = {0, 0, 90, 0, 0, 0, 0, 3500, 15};
  const std::string marked = "Protein 62 of 90 g" + kShort + "  Sodium 2,600 of 2,400 mg" + kPassed;
  EXPECT_EQ(targets_line(sums, most, least, 72), marked + "  5 more on target");
  EXPECT_EQ(targets_line(sums, most, least, 90), marked + "  Carbs 276 of 300 g  4 more on target");
  // Narrower, the units go before the count; narrower still, the count goes and the units come back.
  EXPECT_EQ(targets_line(sums, most, least, 60), "Protein 62 of 90" + kShort + "  Sodium 2,600 of 2,400" + kPassed +
                                                     "  5 more on target");
  EXPECT_EQ(targets_line(sums, most, least, 50), marked);
}

}  // namespace
}  // namespace datafiles
