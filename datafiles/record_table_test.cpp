/*
 * Checks the compact record table against fuller readings of the same bytes. Each test puts a
 * small data file on a MemoryDisk, reads it through UserStore and compares the table, or the
 * weights gathered in the same pass, with what splitting whole records gives. Where two routes are
 * compared, expected values come from the other route, so a change to a shared parsing rule moves
 * both sides; the literal checks beside them pin the results themselves.
 */
#include "datafiles/record_table.h"

#include <gtest/gtest.h>

#include "datafiles/daily_records.h"
#include "datafiles/maintenance.h"
#include "datafiles/memory_disk.h"
#include "datafiles/user_store.h"

namespace datafiles {
namespace {

// Fills three fields and leaves the rest empty; record_line still writes every delimiter, so the
// line splits as a complete record.
DailyRecord day(const std::string& date, const std::string& weight, const std::string& cals = "") {
  DailyRecord r;
  r.field[kDate] = date;
  r.field[kWeight] = weight;
  r.field[kSumCals] = cals;
  return r;
}

// A hand-edited file: out of order, a doubled date, blanks in values and lines, a date that is no
// calendar day and a line that is no record. The table must hold what the whole reader holds.
TEST(RecordTable, FindsAndSplitsEveryDayAsTheWholeReaderDoes) {
  MemoryDisk disk;
  // The first line must be a header, because line one is never taken as a record. One record ends
  // in a bare \n and the others in \r\n, so both line ends are covered.
  const std::string bytes = "Z3.0,M,C,185,95/01/01,M,70, 158, 2370\r\n" + record_line(day("95/03/05", "179", "1800")) +
                            "\r\n  \r\n" + record_line(day("95/03/01", " 18 0 ", " 2 100")) + "\n" +
                            record_line(day("95/03/05", "178")) + "\r\n" + record_line(day("95/02/30", "177")) +
                            "\r\na note typed by hand\r\n" + record_line(day("9 5/02/2 8", "176")) + "\r\n";
  disk.put("ANNE.ZMR", bytes);
  DailyFile whole;
  ASSERT_TRUE(UserStore(disk, "ANNE").read_records(whole));
  RecordTable t;
  ASSERT_TRUE(UserStore(disk, "ANNE").read_record_table(t));
  ASSERT_EQ(t.lines.size(), whole.records.size());
  for (std::size_t i = 0; i < whole.records.size(); ++i) EXPECT_EQ(table_record(t, i).field, whole.records[i].field);
  // Besides dates in the file, the probes take in an absent day, an empty text and a text that is
  // no date, so the answer for "not found" must agree as well.
  for (const std::string date : {"95/02/28", "95/03/01", "95/03/05", "95/02/30", "95/03/02", "", "garbage!"})
    EXPECT_EQ(find_record(t, date), find_day(whole.records, date)) << date;
  EXPECT_EQ(find_record(t, "95/03/05"), 2);  // the first of the doubled date
  // Typed as " 18 0 ", so the blanks inside the value are gone too, not just those around it.
  EXPECT_EQ(table_record(t, 1).field[kWeight], "180");
}

// The counter's budget reads the weights found with the days and splits only the estimate's window:
// both must give what splitting every record gives.
TEST(RecordTable, WeightsFoundWithTheDaysAndAWindowsEnergyMatchEveryRecordSplit) {
  MemoryDisk disk;
  // Has food and exercise but no weight: it must add a day to the energy and no point to the
  // trend.
  DailyRecord burned = day("95/03/03", "", "2000");
  burned.field[kSumExCals] = "350";  // typed positive by hand
  // Dates run out of order, and the weights 99999999 and 0 are ones the weight rule must turn
  // down, though their records still stand in the table.
  const std::string bytes = "Z3.0,M,C,185,95/01/01,M,70, 158, 2370\r\n" + record_line(day("95/03/05", "179", "1800")) +
                            "\r\n" + record_line(day("95/03/01", " 18 0 ", " 2 100")) + "\r\n" +
                            record_line(day("95/03/05", "178", "900")) + "\r\nnot a record\r\n" +
                            record_line(burned) + "\r\n" + record_line(day("95/02/27", "99999999", "1500")) + "\r\n" +
                            record_line(day("95/03/09", "181")) + "\r\n" + record_line(day("95/02/26", "0", "x")) + "\r\n";
  disk.put("ANNE.ZMR", bytes);
  RecordTable t;
  std::vector<DayWeight> weights;
  ASSERT_TRUE(UserStore(disk, "ANNE").read_record_table(t, &weights));
  // weights is in file order (179 on 03/05, 180 on 03/01, 178 on 03/05, 181 on 03/09), while the
  // table is sorted by day; both routes must still reach the same trend.
  const std::vector<TrendDay> whole = records_weight_trend(t), found = weight_trend(weights);
  // A difference in size ends the test here, since the loop below indexes both vectors by one
  // count.
  ASSERT_EQ(found.size(), whole.size());
  ASSERT_EQ(found.size(), 3u);  // 03/01, the first 03/05 and 03/09
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(found[i].day, whole[i].day);
    EXPECT_EQ(found[i].trend, whole[i].trend);
  }
  const std::vector<DayEnergy> all = records_energy(t);
  const int32_t d0301 = file_date_day("95/03/01");
  struct Window {
    // Offsets from 03/01: the first window spans every record (02/26 is -3, 03/09 is +8), the next
    // two begin and end on recorded days, 5 to 7 falls in the gap between 03/05 and 03/09, and the
    // last two lie wholly after and before the records.
    int32_t first, last;
  } windows[] = {{d0301 - 5, d0301 + 10}, {d0301, d0301 + 2}, {d0301 + 2, d0301 + 4}, {d0301 + 5, d0301 + 7},
                 {d0301 + 20, d0301 + 30}, {d0301 - 30, d0301 - 10}};
  for (const Window& w : windows) {
    std::vector<DayEnergy> expected;
    // Both ends of a window count as inside it.
    for (const DayEnergy& e : all)
      if (e.day >= w.first && e.day <= w.last) expected.push_back(e);
    const std::vector<DayEnergy> got = records_energy(t, w.first, w.last);
    ASSERT_EQ(got.size(), expected.size()) << w.first - d0301 << ".." << w.last - d0301;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].day, expected[i].day);
      EXPECT_EQ(got[i].eaten, expected[i].eaten);
      EXPECT_EQ(got[i].burned, expected[i].burned);
    }
  }
  EXPECT_EQ(records_energy(t, d0301 + 2, d0301 + 4).size(), 3u);  // 03/03 and both of 03/05
}

TEST(RecordTable, AMissingFileIsAnEmptyTable) {
  MemoryDisk disk;
  RecordTable t;
  // A stale line is put in first, so the test shows that a failed read clears the table and
  // doesn't merely leave a new one empty.
  t.lines.push_back({1, 0, 0});
  EXPECT_FALSE(UserStore(disk, "NOBODY").read_record_table(t));
  EXPECT_TRUE(t.lines.empty());
  EXPECT_EQ(find_record(t, "95/03/01"), -1);
}

// A new user's starting weight is the one weighing until a record holds a weight.
TEST(RecordTable, TheStartingWeightIsTheWeighingOfAUserWithNoWeightYet) {
  const int32_t start = file_date_day("95/03/01");
  // The starting weight stands alone with no records or with a record of food only; a weighed
  // record replaces it (03/04 is start + 3). A header with no weight, no start date or a weight of
  // 0 gives no weighing.
  const struct {
    const char* header;
    std::vector<std::string> records;
    std::vector<DayWeight> weights;
  } cases[] = {
      {"Z3.0,M,C,180,95/03/01,M,70, 158, 2370", {}, {{start, 180}}},
      {"Z3.0,M,C,180,95/03/01,M,70, 158, 2370", {record_line(day("95/03/02", "", "1800"))}, {{start, 180}}},
      {"Z3.0,M,C,180,95/03/01,M,70, 158, 2370", {record_line(day("95/03/04", "178"))}, {{start + 3, 178}}},
      {"Z3.0,M,C,,95/03/01,M,70, 158, 2370", {}, {}},
      {"Z3.0,M,C,180,,M,70, 158, 2370", {}, {}},
      {"Z3.0,M,C,0,95/03/01,M,70, 158, 2370", {}, {}},
  };
  for (const auto& c : cases) {
    MemoryDisk disk;
    std::string bytes = std::string(c.header) + "\r\n";
    for (const std::string& r : c.records) bytes += r + "\r\n";
    disk.put("ANNE.ZMR", bytes);
    RecordTable t;
    std::vector<DayWeight> weights;
    ASSERT_TRUE(UserStore(disk, "ANNE").read_record_table(t, &weights));
    // Must stop on a difference, because the loop reads c.weights at the same index.
    ASSERT_EQ(weights.size(), c.weights.size()) << c.header;
    for (std::size_t i = 0; i < weights.size(); ++i) {
      EXPECT_EQ(weights[i].day, c.weights[i].day) << c.header;
      EXPECT_EQ(weights[i].pounds, c.weights[i].pounds) << c.header;
    }
    EXPECT_EQ(t.lines.size(), c.records.size()) << "no record is made for it";
  }
}

}  // namespace
}  // namespace datafiles
