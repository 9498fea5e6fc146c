// A new user's starting weight in the counter: the first weighing of the trend, no record made for it.
#include <gtest/gtest.h>

#include "foodlib/companion_test_rig.h"
#include "zmtally/tally.h"

namespace zmtally {
namespace {

TEST(TallyStartingWeight, IsTheTrendOfANewUserUntilADaysWeightIsTyped) {
  const struct {
    const char* today;  // the counter opens on it
    const char* typed;  // a weight typed with W, or none
    const char* trend;
  } cases[] = {
      {"03/05/95", "", "Trend 180.0 lb, no rate: 1 weighed day in the last 28 days"},  // the start date itself
      {"03/14/95", "", "Trend 180.0 lb, no rate: 1 weighed day in the last 28 days"},
      {"03/14/95", "178", "Trend 178.8 lb, losing"},
      {"03/05/95", "178", "Trend 178.0 lb, no rate: 1 weighed day in the last 28 days"},  // typed over it
  };
  for (const auto& c : cases) {
    foodlib_testing::CompanionRig r;
    r.handoff("ANN", c.today, 4);
    testing_rig::write_lines("ANN.ZMR", {"Z3.0,M,C,180,95/03/05,M,70, 158, 2370"});
    if (*c.typed) r.keys().type("w").type(c.typed).key(13);
    EXPECT_EQ(r.run(TALLY, "zmtally"), "waiting") << c.today << c.typed;
    EXPECT_TRUE(r.shows(c.trend)) << c.today << " " << c.typed;
    // The hang-up at the wait saves what changed: with no weight typed, nothing.
    if (!*c.typed) {
      EXPECT_EQ(testing_rig::read_lines_of("ANN.ZMR").size(), 1u) << "no record for the starting weight";
    }
  }
}

}  // namespace
}  // namespace zmtally
