#include "zmrecs/day_trend.h"

#include <gtest/gtest.h>

#include "core/date_library.h"
#include "zmrecs/day_list.h"
#include "zmrecs/range_sums.h"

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

// One rule for weights: empty at 0 or below, impossible above 1,500 lb or not finite. Neither is
// taken by the trend or the sums; the list shows an impossible one as it stands, marked.
TEST(DayTrend, ImpossibleWeightsCountAsEmptyAndTheListMarksThem) {
  struct Case {
    std::string weight;
    std::string listed;
    bool counted;
  } cases[] = {
      {"180", "180", true},        {"1500", "1500", true},       {"1500.5", "1500.5!", false},
      {"99999999", "99999999!", false}, {"1e308", "1e308!", false}, {"1e999", "1e999!", false},
      {"0", "0", false},           {"-3", "-3", false},          {"", "", false},
  };
  for (const Case& c : cases) {
    std::vector<datafiles::DailyRecord> days(3);
    const char* dates[] = {"95/03/01", "95/03/02", "95/03/03"};
    for (int i = 0; i < 3; ++i) days[static_cast<size_t>(i)].field[datafiles::kDate] = dates[i];
    days[0].field[datafiles::kWeight] = "181";
    days[1].field[datafiles::kWeight] = c.weight;
    days[2].field[datafiles::kWeight] = "182";
    const size_t weighed = c.counted ? 3 : 2;
    EXPECT_EQ(records_trend(days).size(), weighed) << c.weight;
    EXPECT_EQ(sum_days(days).weighed, static_cast<int>(weighed)) << c.weight;
    const std::string line = list_line(days[1], 0, "");
    EXPECT_EQ(line.substr(10, 10), std::string(10 - c.listed.size(), ' ') + c.listed) << c.weight;
    if (!c.counted && !c.listed.empty() && c.listed.back() == '!') {
      EXPECT_EQ(list_line(days[1], 1, "").substr(10, 10), line.substr(10, 10)) << "kilograms " << c.weight;
    }
  }
}

TEST(DayTrend, TheGoalComesFromTheHeader) {
  EXPECT_EQ(header_goal_pounds("Z3.0,M,C,200,95/01/01,F,64, 130, 1800"), 130);
  EXPECT_EQ(header_goal_pounds("Z3.0,,,,,,,,"), 0);
  EXPECT_EQ(header_goal_pounds("Z3.0,M,C,200,95/01/01,F,64,ERROR, 1800"), 0);
}

}  // namespace
}  // namespace zmrecs
