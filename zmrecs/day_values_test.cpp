/*
 * Checks the way of a day's values in both directions: typed text to the stored form, with its
 * units, signs and limits, and stored text to what the screens show. The stored side goes through
 * a table of entries, accepted and refused; the shown side through single calls and a table of
 * awkward tenths.
 */
#include "zmrecs/day_values.h"

#include <gtest/gtest.h>

namespace zmrecs {
namespace {

using namespace datafiles;

// Kilograms are multiplied by 2.2 and rounded before the limit is tested: 68.2 gives 150.04,
// stored as 150, while 682 gives 1500.4 and is refused.
TEST(DayValues, TypedValuesAreCheckedAndStoredInTheFilesUnits) {
  struct Case {
    int field;
    std::string typed;
    int16_t kgflag;
    Entry result;
    std::string stored;
  } cases[] = {
      {kWeight, "172.4", 0, Entry::kTaken, "172.4"},
      {kWeight, " 172.45 ", 0, Entry::kTaken, "172.5"},
      {kWeight, "77.5", 1, Entry::kTaken, "170.5"},  // kilograms stored as pounds, one decimal
      {kWeight, "68.2", 1, Entry::kTaken, "150"},
      {kWeight, "1500", 0, Entry::kTaken, "1500"},
      {kWeight, "1500.1", 0, Entry::kOutOfRange, "old"},
      {kWeight, "682", 1, Entry::kOutOfRange, "old"},
      {kWeight, "0", 0, Entry::kOutOfRange, "old"},
      {kWeight, "", 0, Entry::kTaken, ""},  // a day without a weight
      {kWeight, "17a", 0, Entry::kNotANumber, "old"},
      {kWeight, "1.7.2", 0, Entry::kNotANumber, "old"},
      {kWeight, "-150", 0, Entry::kNotANumber, "old"},
      {kWeight, "1 50", 0, Entry::kNotANumber, "old"},
      {kWeight, ".", 0, Entry::kNotANumber, "old"},
      {kSumExCals, "300", 0, Entry::kTaken, "-300"},  // burned calories are stored negative
      {kSumExCals, "0", 0, Entry::kTaken, "0"},
      {kSumCals, "99999", 0, Entry::kTaken, "99999"},
      {kSumCals, "100000", 0, Entry::kOutOfRange, "old"},
      {kSumFib, "24.25", 0, Entry::kTaken, "24.3"},
      {kSumNa, ".5", 0, Entry::kTaken, ".5"},
  };
  for (const auto& c : cases) {
    // Starting from "old" shows that a refused entry leaves the stored text alone, while an
    // accepted empty one clears it.
    std::string stored = "old";
    EXPECT_EQ(stored_value(c.field, c.typed, c.kgflag, stored), c.result) << c.typed;
    EXPECT_EQ(stored, c.stored) << c.typed;
  }
}

// Pounds are divided by 2.2 for showing: 171 gives 77.727, shown as 77.7. Net calories add the two
// fields, because exercise is already negative: 2000 + -350 = 1650.
TEST(DayValues, ShownValues) {
  EXPECT_EQ(shown_weight("171", 0), "171");
  EXPECT_EQ(shown_weight("171", 1), "77.7");
  EXPECT_EQ(shown_weight("154", 1), "70");
  EXPECT_EQ(shown_weight("", 1), "");
  EXPECT_EQ(shown_burned("-300"), "300");
  EXPECT_EQ(shown_burned(""), "");
  DailyRecord r;
  EXPECT_EQ(net_calories(r), "");
  r.field[kSumCals] = "2000";
  r.field[kSumExCals] = "-350";
  EXPECT_EQ(net_calories(r), "1650");
  // Tenths that binary fractions cannot hold exactly still show as one decimal (averages of sums).
  const std::pair<double, const char*> tenths[] = {
      {341.7 / 4, "85.4"}, {320.3 / 4, "80.1"}, {-1320.0 / 4, "-330"}, {0.4, ".4"}, {-0.04, "0"}, {2006.625, "2006.6"}};
  // Rounding comes before printing: 320.3 / 4 is 80.075 and shows as 80.1, and -0.04 must show as
  // "0" without a minus sign.
  for (const auto& [v, shown] : tenths) EXPECT_EQ(one_decimal(v), shown) << v;
}

}  // namespace
}  // namespace zmrecs
