#include "datafiles/record_table.h"

#include <gtest/gtest.h>

#include "datafiles/daily_records.h"
#include "tests/support/scratch_dir.h"

namespace datafiles {
namespace {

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
  testing_rig::ScratchDir dir;
  const std::string bytes = "Z3.0,M,C,185,95/01/01,M,70, 158, 2370\r\n" + record_line(day("95/03/05", "179", "1800")) +
                            "\r\n  \r\n" + record_line(day("95/03/01", " 18 0 ", " 2 100")) + "\n" +
                            record_line(day("95/03/05", "178")) + "\r\n" + record_line(day("95/02/30", "177")) +
                            "\r\na note typed by hand\r\n" + record_line(day("9 5/02/2 8", "176")) + "\r\n";
  testing_rig::write_bytes("ANNE.ZMR", bytes);
  DailyFile whole;
  ASSERT_TRUE(read_daily_file("ANNE", whole));
  RecordTable t;
  ASSERT_TRUE(read_record_table("ANNE", t));
  ASSERT_EQ(t.lines.size(), whole.records.size());
  for (std::size_t i = 0; i < whole.records.size(); ++i) EXPECT_EQ(table_record(t, i).field, whole.records[i].field);
  for (const std::string date : {"95/02/28", "95/03/01", "95/03/05", "95/02/30", "95/03/02", "", "garbage!"})
    EXPECT_EQ(find_record(t, date), find_day(whole.records, date)) << date;
  EXPECT_EQ(find_record(t, "95/03/05"), 2);  // the first of the doubled date
  EXPECT_EQ(table_record(t, 1).field[kWeight], "180");
}

TEST(RecordTable, AMissingFileIsAnEmptyTable) {
  testing_rig::ScratchDir dir;
  RecordTable t;
  t.lines.push_back({1, 0, 0});
  EXPECT_FALSE(read_record_table("NOBODY", t));
  EXPECT_TRUE(t.lines.empty());
  EXPECT_EQ(find_record(t, "95/03/01"), -1);
}

}  // namespace
}  // namespace datafiles
