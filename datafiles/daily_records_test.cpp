#include "datafiles/daily_records.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/headless_rig.h"
#include "tests/scratch_dir.h"
#include "toolkit/fatal_error.h"

namespace datafiles {
namespace {

DailyRecord day(const std::string& date, const std::string& weight, const std::string& cals = "") {
  DailyRecord r;
  r.field[kDate] = date;
  r.field[kWeight] = weight;
  r.field[kSumCals] = cals;
  return r;
}

const std::string kHeader = "Z3.0,M,C,190,95/01/15,M,70,160, 2100";

TEST(DailyRecords, ReplacesADayOrAddsItInDateOrderKeepingThePreviousFileInTempDat) {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  // Out of order on disk, with an empty line and a record that has blanks in it.
  const std::string old_bytes = kHeader + "\r\n" + record_line(day("95/03/03", "181")) + "\r\n\r\n" +
                                record_line(day(" 95/03/01", "183 ")) + "\r\n";
  testing_rig::write_bytes("ANN.ZMR", old_bytes);
  DailyRecords d;
  ASSERT_TRUE(read_daily_records(rig.tk, "ann", d));
  EXPECT_EQ(d.header, kHeader);
  ASSERT_EQ(d.records.size(), 2u);
  EXPECT_EQ(find_day(d, "95/03/01"), 1);

  set_day(d, day("95/03/02", "182", "1800"));  // new day between the others
  set_day(d, day("95/03/03", "180.5"));        // replaces
  set_day(d, day("96/01/01", ""));             // new day at the end
  write_daily_records(rig.tk, "ANN", d);
  EXPECT_EQ(testing_rig::read_lines_of("ANN.ZMR"),
            (std::vector<std::string>{kHeader, record_line(day(" 95/03/01", "183 ")),
                                      record_line(day("95/03/02", "182", "1800")),
                                      record_line(day("95/03/03", "180.5")), record_line(day("96/01/01", ""))}));
  EXPECT_EQ(testing_rig::read_bytes("temp.dat"), old_bytes);
}

TEST(DailyRecords, AMissingFileGetsTheEmptyHeaderAndNoTempDat) {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  DailyRecords d;
  d.records.push_back(day("x", "1"));
  EXPECT_FALSE(read_daily_records(rig.tk, "NEW", d));
  EXPECT_TRUE(d.records.empty());
  set_day(d, day("95/03/02", "150"));
  write_daily_records(rig.tk, "NEW", d);
  EXPECT_EQ(testing_rig::read_lines_of("NEW.ZMR"),
            (std::vector<std::string>{"Z3.0,,,,,,,,", record_line(day("95/03/02", "150"))}));
  EXPECT_FALSE(testing_rig::exists("temp.dat"));
}

TEST(DailyRecords, AFailedWriteLeavesTheOldFileWholeAndNoStrayFiles) {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  const std::string old_bytes = kHeader + "\r\n" + record_line(day("95/03/01", "183")) + "\r\n";
  const std::string new_bytes = old_bytes + record_line(day("95/03/02", "182")) + "\r\n";
  using Stage = platform::WriteFaults::Stage;
  for (Stage stage : {Stage::kCreate, Stage::kWrite, Stage::kSync, Stage::kRename}) {
    for (int at = 0; at <= 2; ++at) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " write " + std::to_string(at));
      for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
      testing_rig::write_bytes("ANN.ZMR", old_bytes);
      testing_rig::write_bytes("TEMP.DAT", "older");
      DailyRecords d;
      read_daily_records(rig.tk, "ANN", d);
      set_day(d, day("95/03/02", "182"));
      platform::WriteFaults faults;
      faults.fail_at_write = at;
      faults.fail_stage = stage;
      bool failed = false;
      try {
        write_daily_records(rig.tk, "ANN", d, &faults);
      } catch (const toolkit::FatalError&) {
        failed = true;
      }
      EXPECT_EQ(failed, at < 2);
      EXPECT_EQ(testing_rig::read_bytes("ANN.ZMR"), at < 2 ? old_bytes : new_bytes);
      EXPECT_EQ(testing_rig::read_bytes("TEMP.DAT"), at == 0 ? "older" : old_bytes);
      int files = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++files;
      EXPECT_EQ(files, 2);
    }
  }
}

}  // namespace
}  // namespace datafiles
