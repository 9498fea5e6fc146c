#include "zelmaro/demo_seed.h"

#include <gtest/gtest.h>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/daily_records.h"
#include "tests/support/scratch_dir.h"

namespace zelmaro::demo {
namespace {

using namespace datafiles;

TEST(DemoSeed, DaysEndOnTheGivenDayWithBelievableValues) {
  const int32_t last = core::DATESERIAL("12/24/26");
  const auto days = demo_days(last);
  ASSERT_EQ(days.size(), static_cast<std::size_t>(kDemoDays));
  EXPECT_EQ(days.back().field[kDate], "26/12/24");
  EXPECT_EQ(days.front().field[kDate], "26/06/28");
  EXPECT_FALSE(days.back().field[kWeight].empty());  // today's weight ends every chart
  int unweighed = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const auto& d = days[i];
    if (i > 0) {
      EXPECT_EQ(record_day(d), record_day(days[i - 1]) + 1);
    }
    // An empty weight among the hundred days a chart shows would stretch its range down to 0.
    if (i + 100 >= days.size()) {
      EXPECT_FALSE(d.field[kWeight].empty()) << i;
    }
    if (d.field[kWeight].empty()) ++unweighed;
    else EXPECT_NEAR(core::val(d.field[kWeight]), 185.0 - 15.0 * static_cast<double>(i) / (kDemoDays - 1), 2.0);
    EXPECT_LE(core::val(d.field[kSumExCals]), 0);
    EXPECT_GT(core::val(d.field[kSumCals]), 1200);
    EXPECT_LT(core::val(d.field[kSumCals]), 3200);
    for (int k = kSumPro; k <= kSumFib; ++k) EXPECT_GT(core::val(d.field[k]), 0) << k;
  }
  EXPECT_GT(unweighed, 3);
  EXPECT_LT(unweighed, 30);
  // Deterministic apart from the end date: the same values on an end date of the same weekday
  // (weekends eat more).
  const auto later = demo_days(last + 14);
  EXPECT_EQ(later.front().field[kWeight], days.front().field[kWeight]);
  EXPECT_EQ(later.back().field[kSumCals], days.back().field[kSumCals]);
}

TEST(DemoSeed, WritesTheDataLimitsAndSettingsFilesOnlyWhenMissing) {
  testing_rig::ScratchDir dir;
  testing_rig::write_lines("ZELM.CFG", {" 6 ", "Monochrome", "NONE"});
  seed_demo(core::DATESERIAL("03/14/95"));

  DailyFile f;
  ASSERT_TRUE(read_daily_file(kDemoUser, f));
  // The goals as the goal calculation gives them for a man of 70 inches, medium frame, activity C.
  EXPECT_EQ(f.header, "Z3.0,M,C,185,94/09/16,M,70, 158, 2370");
  EXPECT_EQ(f.records.size(), static_cast<std::size_t>(kDemoDays));
  EXPECT_EQ(f.records.back().field[kDate], "95/03/14");
  EXPECT_EQ(testing_rig::read_lines_of("ZELM.lmt"),
            (std::vector<std::string>{"300", "90", "300", "65", "300", "2400", "3500", "25"}));
  EXPECT_EQ(testing_rig::read_lines_of("ZELM.CFG"), (std::vector<std::string>{" 6 ", "Monochrome", "NONE"}));

  const std::string before = testing_rig::read_bytes("ZELM.ZMR");
  seed_demo(core::DATESERIAL("03/20/95"));
  EXPECT_EQ(testing_rig::read_bytes("ZELM.ZMR"), before);  // what the person has done is kept
}

}  // namespace
}  // namespace zelmaro::demo
