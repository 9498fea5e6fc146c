/*
 * Runs the weekly weight code on small hand-made record lists and checks the three stages it goes
 * through: laying a grid of 100 Sundays, filling it first from the user's file and then from the
 * records, and taking the range of the weights. Grid tests work in memory and call
 * anchor_week_grid directly. File tests put lines on disk, call build_weekly_series and compare
 * the written bytes, along with the nweeks and lastweek it leaves in the series. Expected dates
 * were worked out from 95/03/05, a Sunday, in most of the cases.
 */
#include "zelplot/weekly_series.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include "core/date_library.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/plot_test_support.h"
#include "zelplot/weekly_data_file.h"

namespace zelplot {
namespace {

using namespace zelplot_testing;
using std::chrono::days;

// Records from yy/mm/dd dates and weights, as the loader leaves them.
PlotSeries with_records(const std::vector<std::pair<std::string, std::string>>& recs) {
  PlotSeries s;
  for (const auto& [date, wt] : recs) {
    PlotRecord r;
    r.rdate = date;
    // DATESERIAL is given the month-first form, so the date must be turned before the day number
    // is taken.
    core::turn_date_form(r.rdate, "mdy");
    r.rday = core::DATESERIAL(r.rdate);
    r.wt = wt;
    add_record(s, r);
  }
  return s;
}

// The week (1 .. 100) whose Sunday ends on or after day, 0 when outside the grid.
int week_of(const PlotSeries& s, int32_t day) {
  // A week is the seven days ending on its Sunday: with wkend at 95/03/05, 95/02/27 belongs to it
  // and 95/02/26 does not.
  for (int j = 1; j <= kWeeks; ++j)
    if (day <= s.wkend[j] && day > s.wkend[j] - 7) return j;
  return 0;
}

TEST(WeekGrid, AnchorsAtTheFirstWeekOrAtTheEndOfALongSpan) {
  // The limit is last minus first greater than 686. From 95/03/05 to 97/01/19 is exactly 686, so
  // the first Sunday anchors the grid. One day more, Monday 97/01/20, anchors it at the end: that
  // week's Sunday is 97/01/26, one further week gives 97/02/02, and 693 days back is 95/03/12. The
  // last record then falls in week 99, and the first one lies before the grid.
  struct Case {
    const char* what;
    std::vector<std::string> dates;  // yy/mm/dd of the records
    const char* first_sunday;        // wkdate(1)
    const char* last_sunday;         // wkdate(100)
    int last_record_week;
  } cases[] = {
      {"one record on a Wednesday", {"95/03/01"}, "95/03/05", "97/01/26", 1},
      {"first record on a Sunday", {"95/03/05", "95/03/12"}, "95/03/05", "97/01/26", 2},
      {"span of 686 days", {"95/03/01", "97/01/15"}, "95/03/05", "97/01/26", 99},
      {"span of 686 days from a Sunday", {"95/03/05", "97/01/19"}, "95/03/05", "97/01/26", 99},
      {"span of 687 days from a Sunday", {"95/03/05", "97/01/20"}, "95/03/12", "97/02/02", 99},
      {"long span ending on a Sunday", {"95/03/01", "97/03/02"}, "95/04/09", "97/03/02", 100},
      {"long span ending on a Wednesday", {"95/03/01", "97/02/26"}, "95/04/16", "97/03/09", 99},
      // 12/29/99 is a Wednesday; 2000 follows 1999, its weeks on their Sundays, its leap day counted.
      {"across 99/00", {"99/12/29", "00/01/05", "00/02/29"}, "00/01/02", "01/11/25", 10},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> recs;
    for (const auto& d : c.dates) recs.push_back({d, ""});
    PlotSeries s = with_records(recs);
    // The anchor day is read only for a series without records, so -1 has no effect here.
    anchor_week_grid(s, -1);
    EXPECT_EQ(s.wkdate[1], c.first_sunday) << c.what;
    EXPECT_EQ(s.wkdate[100], c.last_sunday) << c.what;
    // From week 1 to week 100 there are 99 steps of 7 days, which makes 693.
    EXPECT_EQ(s.wkend[100] - s.wkend[1], 693) << c.what;
    EXPECT_EQ(core::WEEKDAYTEXT(s.wkend[1], 0), "7") << c.what;
    EXPECT_EQ(week_of(s, s.days[static_cast<std::size_t>(s.nrecs)].rday), c.last_record_week) << c.what;
  }
}

TEST(WeekGrid, WithoutRecordsItEndsWithTheAnchorDaysWeek) {
  PlotSeries s;
  // 95/03/01 is a Wednesday, so its week ends on 95/03/05, and 693 days earlier is 93/04/11.
  anchor_week_grid(s, core::DATESERIAL("03/01/95"));
  EXPECT_EQ(s.wkdate[100], "95/03/05");
  EXPECT_EQ(s.wkdate[1], "93/04/11");
}

TEST(WeekGrid, ADayNumberBeyondTheCalendarCountsAsUnreadable) {
  // Dates the text form lets through (the year is not two digits) whose day numbers lie at the
  // edges of 32 bits: the grid is the one an unreadable date gives.
  struct Case {
    // The two lists match place by place, with an unreadable date standing where the far one was.
    std::vector<std::string> far, unreadable;
  } cases[] = {
      {{"12/31/5874897"}, {""}},
      {{"12/31/-5879599", "95/03/01"}, {"", "95/03/01"}},
      {{"95/03/01", "12/31/5874897"}, {"95/03/01", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> far, unreadable;
    for (const auto& d : c.far) far.push_back({d, "180"});
    for (const auto& d : c.unreadable) unreadable.push_back({d, "180"});
    PlotSeries a = with_records(far), b = with_records(unreadable);
    // The raw day numbers must differ first. If both dates gave the same number, equal grids would
    // prove nothing about how far days are treated.
    ASSERT_NE(std::make_pair(a.days[1].rday, a.days[static_cast<std::size_t>(a.nrecs)].rday),
              std::make_pair(b.days[1].rday, b.days[static_cast<std::size_t>(b.nrecs)].rday));
    anchor_week_grid(a, -1);
    anchor_week_grid(b, -1);
    EXPECT_EQ(a.wkend, b.wkend) << c.far.front();
    EXPECT_EQ(a.wkdate, b.wkdate) << c.far.front();
  }
}

// GoogleTest builds a new fixture for each test, so the scratch directory is made before a test's
// body and destroyed after it.
class WeeklyFile : public ::testing::Test {
 protected:
  testing_rig::ScratchDir dir;

  // The file as written for a grid starting on first_sunday, with the given week weights.
  static std::string expected_file(std::chrono::sys_days first_sunday,
                                   const std::map<int, std::string>& weights) {
    // Weeks count from 1, and a week missing from the map still gets its line, with nothing after
    // the comma. From 95/03/05 with week 2 at 155, the text starts "95/03/05,", then
    // "95/03/12,155", each line ended by CR LF.
    std::string out;
    for (int j = 1; j <= kWeeks; ++j) {
      auto it = weights.find(j);
      out += ymd(first_sunday + days{7 * (j - 1)}) + "," + (it == weights.end() ? "" : it->second) + "\r\n";
    }
    return out;
  }
};

// A file that already holds the grid is left in place (same inode: no new file renamed over it);
// one that differs, by a single weight, is replaced.
TEST_F(WeeklyFile, IsRewrittenOnlyWhenItsBytesWouldChange) {
  // Gives 0 when the file cannot be found, which the ASSERT_NE below relies on to stop the test.
  auto inode = [] {
    struct stat st {};
    return ::stat(platform::find_existing("ANNE.WDF").c_str(), &st) == 0 ? st.st_ino : 0;
  };
  PlotSeries s = with_records({{"95/03/01", "182"}});
  build_weekly_series("ANNE", s, -1);
  const auto first = inode();
  ASSERT_NE(first, 0u);
  PlotSeries again = with_records({{"95/03/01", "182"}});
  build_weekly_series("ANNE", again, -1);
  EXPECT_EQ(inode(), first);
  // nweeks and lastweek are set while the bytes are prepared, before the saving decides whether to
  // write, so they must be right even when the file is left alone.
  EXPECT_EQ(again.nweeks, 1);
  EXPECT_EQ(again.lastweek, "03/05/95");
  // Both days lie in the week ending 95/03/05. The file brings 182, then the later weighed day
  // replaces it with 181.
  PlotSeries changed = with_records({{"95/03/01", "182"}, {"95/03/02", "181"}});
  build_weekly_series("ANNE", changed, -1);
  EXPECT_NE(inode(), first);
  EXPECT_EQ(slurp("ANNE.WDF"), expected_file(day_of(1995, 3, 5), {{1, "181"}}));
}

TEST_F(WeeklyFile, OneRecordGivesAHundredLinesWithOnlyTheFirstWeighed) {
  PlotSeries s = with_records({{"95/03/01", "182"}});
  build_weekly_series("ANNE", s, -1);
  EXPECT_EQ(slurp("ANNE.WDF"), expected_file(day_of(1995, 3, 5), {{1, "182"}}));
  EXPECT_EQ(s.nweeks, 1);
  EXPECT_EQ(s.lastweek, "03/05/95");
}

// 100 lines of weeks before the grid, then the given line.
std::vector<std::string> hundred_then(const std::string& line) {
  // The hundred Sundays run from 93/01/03 to 94/11/27, all before a grid that starts on 95/03/05.
  // They match no week, and the given line becomes number 101.
  std::vector<std::string> lines;
  for (int j = 0; j < 100; ++j) lines.push_back(ymd(day_of(1993, 1, 3) + days{7 * j}) + ",150");
  lines.push_back(line);
  return lines;
}

TEST_F(WeeklyFile, MergesTheFileThenTheRecordsWin) {
  // Grid from Sunday 95/03/05: week 1 ends 03/05, week 2 03/12, week 3 03/19, week 4 03/26 ...
  struct Case {
    // Most cases hold a record on 95/03/05 without a weight: it fixes week 1 but leaves the
    // weights to the file. In the out-of-order case 95/03/19 matches week 3, the search goes on
    // from week 4, so 95/03/12 finds nothing and 95/03/26 still lands in week 4.
    const char* what;
    std::vector<std::string> file;
    std::vector<std::pair<std::string, std::string>> recs;
    std::map<int, std::string> weeks;
  } cases[] = {
      {"the file's value, no decimal added",
       {"95/03/05,", "95/03/12,155"}, {{"95/03/05", ""}}, {{2, "155"}}},
      {"blanks removed and rounded to one decimal",
       {"95/03/12, 15 5.26", "95/03/19,\t160.04"}, {{"95/03/05", ""}}, {{2, "155.3"}, {3, "160.0"}}},
      {"the later weighed day wins over the earlier and the file",
       {"95/03/12,190"}, {{"95/03/05", ""}, {"95/03/06", "180"}, {"95/03/09", " 178"}, {"95/03/11", ""}},
       {{2, "178"}}},
      {"a record without weight leaves the file's value",
       {"95/03/12,190"}, {{"95/03/05", ""}, {"95/03/08", ""}}, {{2, "190"}}},
      {"dates outside the grid and out of order are ignored",
       {"95/02/26,150", "95/03/19,170", "95/03/12,165", "95/03/26,171"}, {{"95/03/05", ""}},
       {{3, "170"}, {4, "171"}}},
      {"a line with only the date leaves the week to the records",
       {"95/03/05,"}, {{"95/03/05", "181"}}, {{1, "181"}}},
      {"only the first 100 lines are read",
       hundred_then("95/03/12,190"), {{"95/03/05", "181"}}, {{1, "181"}}},
  };
  for (const Case& c : cases) {
    // The name is put down in small letters while the series is built for ANNE, so the lookup must
    // not depend on letter case.
    put_lines("anne.wdf", c.file);
    PlotSeries s = with_records(c.recs);
    build_weekly_series("ANNE", s, -1);
    EXPECT_EQ(slurp("ANNE.WDF"), expected_file(day_of(1995, 3, 5), c.weeks)) << c.what;
    for (const auto& [week, wt] : c.weeks) EXPECT_EQ(s.wkwt[week], wt) << c.what;
    // nweeks is the number of the last week with a weight, not a count of weighed weeks: weights
    // in weeks 3 and 4 alone give 4.
    EXPECT_EQ(s.nweeks, c.weeks.rbegin()->first) << c.what;
    // Removed so that no weight of this case can be merged into the next one's grid.
    std::remove(platform::find_existing("ANNE.WDF").c_str());
  }
}

TEST_F(WeeklyFile, ALineBeginningORStopsTheReadingAndTheFileIsWrittenAnew) {
  // 170 comes before the OR line and is kept; 171 comes after it and never reaches week 3.
  put_lines("ANNE.WDF", {"95/03/12,170", "OR/ERROR,", "95/03/19,171"});
  PlotSeries s = with_records({{"95/03/05", ""}});
  build_weekly_series("ANNE", s, -1);
  EXPECT_EQ(slurp("ANNE.WDF"), expected_file(day_of(1995, 3, 5), {{2, "170"}}));
  EXPECT_EQ(s.lastweek, "03/12/95");
}

TEST_F(WeeklyFile, RecordsBeforeAWeekAreSkippedWithoutLosingLaterOnes) {
  // Out of file order: the late record is passed over by week 1 and still found by week 3.
  PlotSeries s = with_records({{"95/03/01", "180"}, {"95/03/15", "176"}, {"95/03/04", "179"}});
  // Week 1 takes 180 and stops at 95/03/15, which is past its Sunday, without moving the start of
  // the search beyond that record. Week 3 therefore begins there and takes 176. The 179 of
  // 95/03/04 comes later in the list than the stop, so week 1 does not see it.
  anchor_week_grid(s, -1);
  weeks_from_records(s);
  EXPECT_EQ(s.wkwt[1], "180");
  EXPECT_EQ(s.wkwt[3], "176");
}

TEST_F(WeeklyFile, WithoutRecordsTheFileKeepsTheWeeksUpToTheAnchor) {
  put_lines("ANNE.WDF", {"95/02/19,160", "95/02/26,158"});
  PlotSeries s;
  // The grid ends on 95/03/05 as week 100, which makes 95/02/26 week 99 and 95/02/19 week 98.
  build_weekly_series("ANNE", s, core::DATESERIAL("03/01/95"));
  EXPECT_EQ(slurp("ANNE.WDF"), expected_file(day_of(1993, 4, 11), {{98, "160"}, {99, "158"}}));
  EXPECT_EQ(s.nweeks, 99);
  EXPECT_EQ(s.lastweek, "02/26/95");
}

TEST_F(WeeklyFile, ADateNoneCanReadLeavesAFileTheNextRunReplaces) {
  PlotSeries bad = with_records({{"", "181"}});
  build_weekly_series("ANNE", bad, -1);
  // The first line already begins with OR, so the next run reads no weights from this file and 181
  // cannot carry over into the good grid.
  EXPECT_EQ(slurp("ANNE.WDF").substr(0, 2), "OR");
  PlotSeries good = with_records({{"95/03/01", "180"}});
  build_weekly_series("ANNE", good, -1);
  EXPECT_EQ(slurp("ANNE.WDF"), expected_file(day_of(1995, 3, 5), {{1, "180"}}));
}

TEST(WeeklyRange, OnlyWeighedWeeksCountInPoundsOrKilograms) {
  PlotSeries s;
  // Set by hand, because build_weekly_range stops at nweeks and does not work it out.
  s.nweeks = 5;
  s.wkwt[1] = "";
  s.wkwt[2] = "182.5";
  s.wkwt[3] = "0";
  s.wkwt[4] = "175.5";
  s.wkwt[5] = "190";
  // Copied before the first call, since the range builds up inside the series and a second call
  // would add kilograms to a range of pounds.
  PlotSeries kg = s;
  build_weekly_range(s, 0);
  // The empty week and the 0 do not pull the low end down; 175.5 becomes 176.
  EXPECT_EQ(s.wk, (Range{176, 190}));
  build_weekly_range(kg, 1);
  EXPECT_EQ(kg.wkwtkg[1], "");
  // The figures agree with dividing by 2.2 and keeping one decimal: 182.5 / 2.2 is 82.95, written
  // 83.0. The range then holds whole numbers, 79.8 as 80 and 86.4 as 86.
  EXPECT_EQ(kg.wkwtkg[2], "83.0");
  EXPECT_EQ(kg.wkwtkg[4], "79.8");
  EXPECT_EQ(kg.wkwtkg[5], "86.4");
  EXPECT_EQ(kg.wk, (Range{80, 86}));
}

}  // namespace
}  // namespace zelplot
