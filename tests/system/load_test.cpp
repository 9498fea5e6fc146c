// Held keys and huge files: 10,000 keys queued at once are each handled, and a data file of
// 100,000 records goes through the plot series, the export and the backup whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/window_stack.h"
#include "zelplot/ascii_export.h"
#include "zelplot/backup_drive.h"
#include "zelplot/plot_series.h"
#include "zelplot/plot_test_support.h"
#include "zelplot/weekly_series.h"

namespace {

using zelplot_testing::day_of;
using zelplot_testing::rec;
using zelplot_testing::ymd;

TEST(Load, TenThousandQueuedKeysWithTheMouseOnAreEachHandledAndNoneLost) {
  testing_rig::Rig r;
  r.backend.mouse = true;
  toolkit::MOUSECHECK(r.tk);
  ASSERT_NE(r.tk.mouseon, 0);
  r.tk.mousedelay = 0.2f;
  toolkit::WOPEN(r.tk, 5, 30, 9, 20, toolkit::ATTR(15, 1), 1, 0, 0);
  constexpr int kItems = 7;
  toolkit::MenuItems items;
  for (int i = 1; i <= kItems; ++i) items.add("item " + std::to_string(i));

  // Steps up and down in every form the chooser takes, in an order the seed fixes.
  const platform::Key steps[] = {{0, toolkit::keys::kDown}, {0, toolkit::keys::kUp}, {'+', 0}, {'-', 0}, {'2', 0}};
  const int delta[] = {1, -1, 1, -1, 1};
  std::mt19937 random(10000);
  int expected = 1;
  for (int i = 0; i < 9999; ++i) {
    const int k = static_cast<int>(random() % 5);
    r.backend.script.push_back({platform::ScriptEvent::kKey, steps[k], 0, 0});
    expected += delta[k];
    if (expected > kItems) expected = 1;
    if (expected < 1) expected = kItems;
  }
  r.backend.script.push_back({platform::ScriptEvent::kKey, {toolkit::keys::kEnter, 0}, 0, 0});
  EXPECT_EQ(toolkit::PICKBAR(r.tk, items).itemsel, expected);
  EXPECT_TRUE(r.backend.script.empty());  // every key was read, the Enter last
  EXPECT_TRUE(r.clock.pauses.empty());    // keys from the keyboard never wait for the mouse's pacing
}

class HundredThousandRecords : public ::testing::Test {
 protected:
  static constexpr int kRecords = 100000;
  HundredThousandRecords() {
    // Four records a day up to the last day of 1999: every date in the two-digit century.
    std::vector<std::string> lines{"Z3.0,M,C,180,95/01/15,M,70,165,2200"};
    const auto last = day_of(1999, 12, 31);
    for (int i = 0; i < kRecords; ++i) {
      const auto day = last - std::chrono::days((kRecords - 1 - i) / 4);
      lines.push_back(rec(ymd(day), weight(i), {"100", std::to_string(1500 + i % 700), "60", "200", "50"}));
    }
    zelplot_testing::put_lines("ANNE.ZMR", lines);
  }
  static std::string weight(int i) { return std::to_string(150 + i % 50); }

  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
};

TEST_F(HundredThousandRecords, ThePlotSeriesTakesEveryRecordAndChartsTheLastHundred) {
  zelplot::PlotSeries s;
  ASSERT_TRUE(zelplot::load_user_data("ANNE", s));
  EXPECT_EQ(s.nrecs, kRecords);
  // Every record as its day and weight, and in full the hundred a chart plots.
  ASSERT_EQ(s.days.size(), static_cast<std::size_t>(kRecords) + 1);
  ASSERT_EQ(s.rec.size(), static_cast<std::size_t>(zelplot::kPlotSlots) + 1);
  EXPECT_EQ(s.rec.back().rdate, "12/31/99");
  zelplot::build_plot_window(s, 0);
  ASSERT_EQ(s.nplot, zelplot::kPlotSlots);
  for (int k = 1; k <= zelplot::kPlotSlots; ++k)
    EXPECT_EQ(s.pwt[k], weight(kRecords - zelplot::kPlotSlots + k - 1)) << k;
  EXPECT_EQ(s.wt, (zelplot::Range{150, 199}));

  zelplot::build_weekly_series("ANNE", s, -1);
  std::vector<std::string> weeks;
  ASSERT_TRUE(platform::read_lines("ANNE.WDF", weeks));
  EXPECT_EQ(weeks.size(), static_cast<std::size_t>(zelplot::kWeeks));
  EXPECT_GT(s.nweeks, 0);
}

TEST_F(HundredThousandRecords, TheExportWritesALineForEachRecord) {
  rig.backend.keys({' '});
  zelplot::ascii_export(rig.tk, "ANNE");
  std::vector<std::string> out;
  ASSERT_TRUE(platform::read_lines("ANNE.TDF", out));
  ASSERT_EQ(out.size(), static_cast<std::size_t>(kRecords) + 1);
  EXPECT_EQ(out[0], zelplot::export_header_line());
  EXPECT_EQ(out[kRecords].substr(0, 13), "12/31/99\t" + weight(kRecords - 1) + "\t");
  EXPECT_EQ(out[1].substr(0, 9), "07/22/31\t");  // 24,999 days before the last
}

TEST_F(HundredThousandRecords, TheBackupCopiesTheWholeFile) {
  std::filesystem::create_directory("DRIVEB");
  zelplot_testing::put_lines("zmraddl.dat", {"ANNE.ZMR"});
  rig.backend.keys({' '});
  zelplot::back_up_to_drive(rig.tk, "ANNE", "DRIVEB");
  EXPECT_EQ(zelplot_testing::slurp("DRIVEB/ANNE.ZMR"), zelplot_testing::slurp("ANNE.ZMR"));
}

}  // namespace
