/*
 * Checks the limits file both ways in a scratch directory: the exact bytes or lines written, and
 * the values read back, including short files and items that are refused.
 */
#include "datafiles/limits_file.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace datafiles {
namespace {

TEST(LimitsFile, AFileWithoutLeastAmountsReadsAsBeforeAndIsWrittenBackAsItWas) {
  testing_rig::ScratchDir dir;
  const std::string old_file = "300\r\n90\r\n0\r\n65\r\n300\r\n2400\r\n3500\r\n25\r\n1.5\r\n";
  testing_rig::write_bytes("BOB.LMT", old_file);
  Limits lmt{}, least{};
  // Filled with 7 so that the zeros expected below show the reader cleared it.
  least.fill(7);
  double goal = 0;
  ASSERT_TRUE(read_limits_file("BOB", lmt, &goal, &least));
  EXPECT_EQ(lmt, (Limits{0, 300, 90, 0, 65, 300, 2400, 3500, 25}));
  EXPECT_EQ(goal, 1.5);
  EXPECT_EQ(least, Limits{});
  // With no least amount set the writer stops after the goal, which gives the same nine lines.
  write_limits_file("BOB", lmt, goal, least);
  EXPECT_EQ(testing_rig::read_bytes("BOB.LMT"), old_file);
}

TEST(LimitsFile, LeastAmountsFollowTheGoalOnePerValueAndLeaveTheMaximumsAlone) {
  testing_rig::ScratchDir dir;
  const Limits most{0, 300, 0, 0, 65, 300, 2400, 0, 0};
  // Slots 2, 7 and 8 come out as items 10, 15 and 16.
  const Limits least{0, 0, 90, 0, 0, 0, 0, 3500, 25};
  write_limits_file("BOB", most, 1, least);
  EXPECT_EQ(testing_rig::read_lines_of("BOB.LMT"),
            (std::vector<std::string>{"300", "0", "0", "65", "300", "2400", "0", "0", "1",  // as the charts read
                                      "90", "0", "0", "0", "0", "3500", "25"}));
  Limits lmt{}, back{};
  double goal = 0;
  read_limits_file("BOB", lmt, &goal, &back);
  EXPECT_EQ(lmt, most);
  EXPECT_EQ(back, least);
  EXPECT_EQ(goal, 1);

  // A least amount past its value's ceiling, or a word, counts as none, as a limit does.
  testing_rig::write_lines("BOB.LMT", {"0", "0", "0", "0", "0", "0", "0", "0", "1", "600", "x", "50"});
  read_limits_file("BOB", lmt, &goal, &back);
  // 600 is past protein's 500, "x" counts as 0, and 50 is item 12, so limit 4. Items 13 to 16 are
  // missing, which must also clear the 3500 and 25 left from the first read.
  EXPECT_EQ(back, (Limits{0, 0, 0, 0, 50, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace datafiles
