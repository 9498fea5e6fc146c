/*
 * Checks the weight trend's texts and its sources against figures worked by hand. One made-up week
 * of weights goes through the range lines and the summary line, in both units and for ranges
 * inside, around and before that week. The other tests cover what feeds the trend: which weights
 * count, in step with the sums and the list; whether days held as file lines give the same trend
 * as their split records; and where the goal stands in the header. Expected texts are exact, so
 * spacing and rounding count too.
 */
#include "zmrecs/day_trend.h"

#include <gtest/gtest.h>

#include "core/date_library.h"
#include "datafiles/edited_records.h"
#include "tests/support/scratch_dir.h"
#include "zmrecs/day_list.h"
#include "zmrecs/range_sums.h"

namespace zmrecs {
namespace {

using datafiles::DayWeight;
using Lines = std::vector<std::string>;

// 200 on 03/01/95, then 190 for six days: the trend and its figures worked by hand in
// datafiles' trend test (rate -5.4464925 lb a week, -2723.2 calories a day, goal 180 on day 26).
std::vector<datafiles::TrendDay> worked(int32_t start) {
  // The expected figures fit a trend that goes a tenth of the way to each new weight: 200, 199,
  // 198.1, 197.29, 196.561, 195.9049, 195.31441. Hence 198.1 lb on the third day and 195.3 lb on
  // the seventh.
  std::vector<DayWeight> w{{start, 200}};
  for (int d = 1; d <= 6; ++d) w.push_back({start + d, 190});
  return datafiles::weight_trend(w);
}

// The goal date follows from the last trend and the rate: 195.31 down to 180 is 15.31 lb, which at
// 5.4465 / 7 = 0.778 lb a day takes 19.7 days, counted as 20, so 03/07/95 leads to 03/27/95.
TEST(DayTrend, RangeLinesGiveTheTrendBothRatesAndTheGoalDate) {
  const int32_t first = core::DATESERIAL("03/01/95"), last = first + 6;
  const auto trend = worked(first);
  const std::string now = "Now:   losing 5.4 lb a week over the last 28 days";
  const std::string balance = "Daily balance now: -2723 calories";
  // A range may reach past the weighed days: the trend line then names the weighed days inside it,
  // the range line the dates asked for. The goal stays in pounds when kgflag is 1, so both units
  // give one goal date. The rate now depends on today, not on the range: 40 days after the last
  // weight the range keeps its rate, but the balance line drops out.
  struct Case {
    const char* name;
    int32_t from, to, today;
    double goal;
    int16_t kgflag;
    Lines lines;
  } cases[] = {
      {"pounds", first, last, last, 180, 0,
       {"Trend: 200.0 lb on 03/01/95 to 195.3 lb on 03/07/95", now, "Range: losing 5.4 lb a week from 03/01/95 to 03/07/95",
        balance, "Goal date: 03/27/95"}},
      {"kilograms", first - 10, last + 10, last, 180, 1,
       {"Trend: 90.9 kg on 03/01/95 to 88.8 kg on 03/07/95", "Now:   losing 2.5 kg a week over the last 28 days",
        "Range: losing 2.5 kg a week from 02/19/95 to 03/17/95", balance, "Goal date: 03/27/95"}},
      {"one day of a range, the rate now from all", first + 2, first + 2, last, 180, 0,
       {"Trend: 198.1 lb on 03/03/95", now, "Range: no rate: 1 weighed day from 03/03/95 to 03/03/95", balance,
        "Goal date: 03/27/95"}},
      {"weighed long ago", first, last, last + 40, 180, 0,
       {"Trend: 200.0 lb on 03/01/95 to 195.3 lb on 03/07/95", "Now:   no rate: 0 weighed days in the last 28 days",
        "Range: losing 5.4 lb a week from 03/01/95 to 03/07/95", "No goal date: not enough days yet"}},
      {"goal above", first, last, last, 210, 0,
       {"Trend: 200.0 lb on 03/01/95 to 195.3 lb on 03/07/95", now, "Range: losing 5.4 lb a week from 03/01/95 to 03/07/95",
        balance, "No goal date: the trend is moving away from your goal"}},
      {"before the first weight", first - 9, first - 1, last, 180, 0, {"Trend: no weighed days in this range"}},
  };
  // Whole lists are compared, so an extra, missing or misplaced line fails as well.
  for (const Case& c : cases)
    EXPECT_EQ(range_trend_lines(trend, c.from, c.to, c.goal, c.kgflag, c.today), c.lines) << c.name;
  EXPECT_EQ(summary_line(trend, 0, last), "Trend 195.3 lb, losing 5.4 lb a week over the last 28 days");
  EXPECT_EQ(summary_line({}, 0, last), "Trend: no weights yet");
}

// One rule for weights: empty at 0 or below, impossible above 1,500 lb or not finite. Neither is
// taken by the trend or the sums; the list shows an impossible one as it stands, marked.
TEST(DayTrend, ImpossibleWeightsCountAsEmptyAndTheListMarksThem) {
  // An empty weight and an impossible one are both not counted; only the "!" in the listed text
  // tells them apart. The limit itself, 1500, still counts.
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
    // The weight under test lies between two good ones, so a bad one must cost its own day and not
    // the day after it.
    const size_t weighed = c.counted ? 3 : 2;
    EXPECT_EQ(records_trend(days).size(), weighed) << c.weight;
    EXPECT_EQ(sum_days(days).weighed, static_cast<int>(weighed)) << c.weight;
    const std::string line = list_line(days[1], 0, "");
    // The weight fills ten columns from offset 10, set to the right: "1500.5!" has seven
    // characters and so gets three blanks before it.
    EXPECT_EQ(line.substr(10, 10), std::string(10 - c.listed.size(), ' ') + c.listed) << c.weight;
    // A marked weight is not converted, so the kilogram list must show the same ten columns.
    if (!c.counted && !c.listed.empty() && c.listed.back() == '!') {
      EXPECT_EQ(list_line(days[1], 1, "").substr(10, 10), line.substr(10, 10)) << "kilograms " << c.weight;
    }
  }
}

// The trend of the held days, found from their weights alone, is that of the split records:
// before and after a change, for lines as written here and lines written by hand.
TEST(DayTrend, TheHeldDaysGiveTheTrendOfTheirRecords) {
  testing_rig::ScratchDir dir;
  const auto line = [](const std::string& date, const std::string& weight) {
    datafiles::DailyRecord r;
    r.field[datafiles::kDate] = date;
    r.field[datafiles::kWeight] = weight;
    return datafiles::record_line(r);
  };
  // The literals are split after \x01 and \x03 because a hex escape takes in every hex digit that
  // follows it. The days stand out of date order, one weight has a blank inside it and one is
  // impossible.
  testing_rig::write_bytes("ANNE.ZMR", "Z3.0,,,,,,,,\r\n" + line("95/03/04", "184") + "\r\n" + line("95/03/01", " 18 6 ") +
                                           "\r\n" + line("95/03/02", "1600") + "\r\n\x01" "95/03/03\x03" "185\x02\r\n" +
                                           line("95/03/09", "182.5") + "\r\n");
  datafiles::EditedRecords held;
  ASSERT_TRUE(held.read("ANNE"));
  // A failed ASSERT leaves only this lambda, before the loop could index past the shorter list.
  // The trends must be exactly equal, not merely close.
  const auto same = [&](const char* when) {
    const auto got = records_trend(held), want = records_trend(held.records());
    ASSERT_EQ(got.size(), want.size()) << when;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].day, want[i].day) << when;
      EXPECT_EQ(got[i].trend, want[i].trend) << when;
    }
  };
  same("as read");
  EXPECT_EQ(records_trend(held).size(), 4u);  // the impossible weight is passed over
  // One day is replaced and one removed, so a trend remembered from the first reading would fail
  // the second comparison.
  held.set(3, [] {
    datafiles::DailyRecord r;
    r.field[datafiles::kDate] = "95/03/04";
    r.field[datafiles::kWeight] = "180";
    return r;
  }());
  held.erase(1);
  same("changed");
}

// The goal is the eighth comma field, and the blank before its number must not matter.
TEST(DayTrend, TheGoalComesFromTheHeader) {
  EXPECT_EQ(header_goal_pounds("Z3.0,M,C,200,95/01/01,F,64, 130, 1800"), 130);
  EXPECT_EQ(header_goal_pounds("Z3.0,,,,,,,,"), 0);
  EXPECT_EQ(header_goal_pounds("Z3.0,M,C,200,95/01/01,F,64,ERROR, 1800"), 0);
}

}  // namespace
}  // namespace zmrecs
