#include "zelplot/chart_maintenance.h"

#include <gtest/gtest.h>

#include "core/date_library.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/plot_test_support.h"

namespace zelplot {
namespace {

using zelplot_testing::put_lines;
using zelplot_testing::rec;

// ANNE's days from 01/01/95 at a steady 160 lb, eating 2,300 and burning 100 every day.
std::vector<std::string> steady_days(int n, const std::string& header) {
  std::vector<std::string> lines{header};
  const int32_t first = core::DATESERIAL("01/01/95");
  for (int i = 0; i < n; ++i)
    lines.push_back(rec(datafiles::file_date(core::DATETEXT(first + i, 0)), "160", {"-100", "2300"}));
  return lines;
}

TEST(ChartMaintenance, EachPlottedDayFromTheDaysBeforeItAndTodaysBudget) {
  struct Case {
    int days;
    const char* header;
    const char* limits;  // nullptr: no limits file
    int first_slot;      // the first slot with an estimate
    double first;        // its estimate, resting on the days before it
    const char* line;
  } cases[] = {
      // A woman of activity C at 160 lb starts at 13.5 calories a pound; the days bring it to 2,200.
      {40, "Z3.0,M,C,190,95/01/15,F,64, 130, 1800", nullptr, 1, 2160,
       "Maintenance: 2,200 \xF1 40 calories a day (39 days, 39 logged); budget 1,700"},
      {40, "Z3.0,M,C,190,95/01/15,M,70, 158, 2370", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n2\r\n", 1, 2400,
       "Maintenance: 2,200 \xF1 40 (39 days, 39 logged); budget 1,500 (the least a day)"},
      // The days before the hundred plotted ones count too.
      {130, "Z3.0,M,C,190,95/01/15,M,70, 158, 2370", nullptr, 1, 2200,
       "Maintenance: 2,200 \xF1 20 calories a day (120 days, 120 logged); budget 1,700"},
      // Today is the last record's day; its budget counts the days before it.
      {8, "Z3.0,M,C,190,95/01/15,M,70, 158, 2370", nullptr, 1, 2400,
       "Maintenance: 2,340 \xF1 340 (7 of 14 logged days, uncertain); budget 1,840"},
      // Without personal data to start from, the 14th logged day brings the first estimate.
      {40, "Z3.0,,,,,,,,", nullptr, 15, 2200,
       "Maintenance: 2,200 \xF1 40 calories a day (39 days, 39 logged); budget 1,700"},
      {8, "Z3.0,,,,,,,,", nullptr, 0, 0, "Maintenance: needs 14 logged days, 7 so far, and 10 weights"},
  };
  for (const Case& c : cases) {
    testing_rig::ScratchDir dir;
    put_lines("ANNE.ZMR", steady_days(c.days, c.header));
    if (c.limits) zelplot_testing::put("ANNE.LMT", c.limits);
    PlotSeries s;
    ASSERT_TRUE(load_user_data("ANNE", s));
    const ChartMaintenance m = read_chart_maintenance(s, "ANNE", -1);
    EXPECT_EQ(m.line, c.line);
    for (int k = 1; k <= s.nplot; ++k) {
      const auto& slot = m.slot[static_cast<size_t>(k)];
      ASSERT_EQ(slot.has_value(), c.first_slot > 0 && k >= c.first_slot) << c.days << " " << k;
      if (k == c.first_slot) {
        EXPECT_NEAR(*slot, c.first, 30) << c.days;
      }
      if (slot && k == s.nplot) {
        EXPECT_NEAR(*slot, 2200, 30) << c.days;
      }
    }
  }
}

}  // namespace
}  // namespace zelplot
