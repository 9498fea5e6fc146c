#include "zmrecs/day_trend.h"

#include <gtest/gtest.h>

#include "core/date_library.h"

namespace zmrecs {
namespace {

using datafiles::DayWeight;
using Lines = std::vector<std::string>;

// 200 on 03/01/95, then 190 for six days: the trend and its figures worked by hand in
// datafiles' trend test (rate -5.4464925 lb a week, -2723.2 calories a day, goal 180 on day 26).
std::vector<datafiles::TrendDay> worked(int32_t start) {
  std::vector<DayWeight> w{{start, 200}};
  for (int d = 1; d <= 6; ++d) w.push_back({start + d, 190});
  return datafiles::weight_trend(w);
}

TEST(DayTrend, RangeLinesGiveTheTrendRateBalanceAndGoalDate) {
  const int32_t first = core::DATESERIAL("03/01/95"), last = first + 6;
  const auto trend = worked(first);
  struct Case {
    const char* name;
    int32_t from, to;
    double goal;
    int16_t kgflag;
    Lines lines;
  } cases[] = {
      {"pounds", first, last, 180, 0,
       {"Trend: 200.0 lb on 03/01/95 to 195.3 lb on 03/07/95", "Weekly rate: -5.4 lb   Daily balance: -2723 calories",
        "Goal date: 03/27/95"}},
      {"kilograms", first - 10, last + 10, 180, 1,
       {"Trend: 90.9 kg on 03/01/95 to 88.8 kg on 03/07/95", "Weekly rate: -2.5 kg   Daily balance: -2723 calories",
        "Goal date: 03/27/95"}},
      {"six days of the seven", first + 1, last, 180, 0,
       {"Trend: 199.0 lb on 03/02/95 to 195.3 lb on 03/07/95", "Weekly rate: not enough days yet",
        "No goal date: not enough days yet"}},
      {"one day", first + 2, first + 2, 180, 0,
       {"Trend: 198.1 lb on 03/03/95", "Weekly rate: not enough days yet", "No goal date: not enough days yet"}},
      {"goal above", first, last, 210, 0,
       {"Trend: 200.0 lb on 03/01/95 to 195.3 lb on 03/07/95", "Weekly rate: -5.4 lb   Daily balance: -2723 calories",
        "No goal date: the trend is moving away from your goal"}},
      {"no goal", first, last, 0, 0,
       {"Trend: 200.0 lb on 03/01/95 to 195.3 lb on 03/07/95", "Weekly rate: -5.4 lb   Daily balance: -2723 calories",
        "No goal date: no weight goal is set"}},
      {"before the first weight", first - 9, first - 1, 180, 0, {"Trend: no weighed days in this range"}},
  };
  for (const Case& c : cases) EXPECT_EQ(range_trend_lines(trend, c.from, c.to, c.goal, c.kgflag), c.lines) << c.name;
}

TEST(DayTrend, TheGoalComesFromTheHeader) {
  EXPECT_EQ(header_goal_pounds("Z3.0,M,C,200,95/01/01,F,64, 130, 1800"), 130);
  EXPECT_EQ(header_goal_pounds("Z3.0,,,,,,,,"), 0);
  EXPECT_EQ(header_goal_pounds("Z3.0,M,C,200,95/01/01,F,64,ERROR, 1800"), 0);
}

}  // namespace
}  // namespace zmrecs
