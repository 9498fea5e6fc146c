/*
 * Runs one person's files through UserStore, nearly always over a MemoryDisk, so that a chosen
 * file can be made to fail and the folder's exact contents compared. Small builders make a data
 * file and a diary with one entry each; the tests write them, read them back and compare the
 * serialised text. The failure tests first write good files, then set a fault on the disk and
 * check both the error raised and what is left on disk. One test uses a RealDisk in a temporary
 * folder to check paths, renaming and the lock between two disks.
 */
#include "datafiles/user_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "core/fatal_error.h"
#include "datafiles/calorie_diary.h"
#include "datafiles/daily_records.h"
#include "datafiles/error_locations.h"
#include "datafiles/food_table.h"
#include "datafiles/limits_file.h"
#include "datafiles/memory_disk.h"
#include "datafiles/real_disk.h"
#include "datafiles/settings_files.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace datafiles {
namespace {

using Fault = MemoryDisk::Fault;

// Only the date and the weight are filled; the other fields stay empty strings. Changing the
// weight alone is enough to give the file different bytes.
DailyFile one_day(const std::string& yymmdd, const std::string& weight) {
  DailyFile f;
  DailyRecord r;
  r.field[kDate] = yymmdd;
  r.field[kWeight] = weight;
  f.records.push_back(r);
  return f;
}

Diary one_entry(const std::string& yymmdd, double calories) {
  Diary d;
  DiaryEntry e;
  e.date = yymmdd;
  // The calories are the first of the eight amounts, so two entries that differ only there still
  // give different diary bytes.
  e.food = {"Apple", "1 medium", {calories, 0, 0, 0, 0, 0, 0, 0}};
  d.foods.push_back(e);
  return d;
}

// Every file of the person, written and read back through one store, lands under its own name.
TEST(UserStore, HandsOutEveryFileOfThePerson) {
  MemoryDisk disk;
  UserStore store(disk, "Anne");
  store.write_records(one_day("95/03/01", "150"));
  store.write_diary(one_entry("95/03/01", 95));
  store.write_foods({{"Apple", "1 medium", {95, 0.5, 25, 0.3, 0, 2, 195, 4.4}}});
  Limits lmt{}, least{};
  lmt[2] = 60;
  least[2] = 40;
  store.write_limits(lmt, 1.5, least);
  store.write_settings({9, "EGA Color", "HP"});
  // New files are made in upper case, as the PC made them.
  EXPECT_EQ(disk.list(), (std::vector<std::string>{"ANNE.CAL", "ANNE.CFG", "ANNE.LMT", "ANNE.NDX", "ANNE.ZMR"}));

  DailyFile f;
  ASSERT_TRUE(store.read_records(f));
  // The comparison is of the lines each file would be written as, so a difference in any written
  // column shows, not just in the two fields that were filled.
  EXPECT_EQ(daily_file_lines(f), daily_file_lines(one_day("95/03/01", "150")));
  Diary d;
  ASSERT_TRUE(store.read_diary(d));
  EXPECT_EQ(diary_bytes(d), diary_bytes(one_entry("95/03/01", 95)));
  std::vector<Food> foods;
  ASSERT_TRUE(store.read_foods(foods));
  EXPECT_EQ(foods.at(0).name, "Apple");
  Limits back{}, least_back{};
  double weekly = 0;
  ASSERT_TRUE(store.read_limits(back, &weekly, &least_back));
  EXPECT_EQ(back[2], 60);
  EXPECT_EQ(least_back[2], 40);
  EXPECT_EQ(weekly, 1.5);
  Settings s;
  ASSERT_TRUE(store.read_settings_lines(s));
  EXPECT_EQ(s.display, "EGA Color");
  // Another person of the folder has none of them.
  UserStore bob(disk, "BOB");
  // f and d still hold Anne's data here, so it is the return value that tells that BOB has no
  // files.
  EXPECT_FALSE(bob.read_records(f));
  EXPECT_FALSE(bob.read_diary(d));
}

// A save of the day's two files is one step: whatever fails, both stay as they were.
TEST(UserStore, AFailedSaveOfRecordsAndDiaryLeavesBothAsTheyWere) {
  struct Case {
    const char* file;
    Fault fault;
    int number;
  } cases[] = {
      {"ANNE.ZMR", Fault::kDiskFull, 61}, {"ANNE.CAL", Fault::kDiskFull, 61}, {"ANNE.ZMR", Fault::kReadOnly, 75},
      {"anne.cal", Fault::kReadOnly, 75}, {"ANNE.CAL", Fault::kRefused, 75},  {"ANNE.ZMR", Fault::kMissing, 53},
  };
  // Each case gets its own disk and store, so neither a fault nor a half-made change can carry
  // over to the next.
  for (const Case& c : cases) {
    MemoryDisk disk;
    UserStore store(disk, "ANNE");
    store.write_records(one_day("95/03/01", "150"));
    store.write_diary(one_entry("95/03/01", 95));
    const auto records = disk.contents("ANNE.ZMR"), diary = disk.contents("ANNE.CAL");
    // The fault is set only after both files are written and their contents noted, so it strikes
    // the save under test and not the preparation.
    disk.fail(c.file, c.fault);
    const std::string bytes = platform::crlf_lines(daily_file_lines(one_day("95/03/01", "149")));
    const Diary changed = one_entry("95/03/01", 120);
    try {
      // Both pointers are given, so the save has to deal with both files. In the cases where the
      // diary is the one that fails, the records must be unchanged too.
      store.save_records_and_diary(&bytes, &changed);
      // Reached only when the save throws nothing. ADD_FAILURE does not end the test, so the
      // contents are still compared and the remaining cases still run.
      ADD_FAILURE() << c.file << " saved";
    } catch (const platform::FileError& e) {
      EXPECT_EQ(e.number, c.number) << c.file;
    }
    EXPECT_EQ(disk.contents("ANNE.ZMR"), records) << c.file;
    EXPECT_EQ(disk.contents("ANNE.CAL"), diary) << c.file;
  }
}

TEST(UserStore, ASaveKeepsThePreviousRecordsAndADiaryWithNoEntriesGoes) {
  MemoryDisk disk;
  UserStore store(disk, "ANNE");
  store.write_records(one_day("95/03/01", "150"));
  store.write_diary(one_entry("95/03/01", 95));
  const auto before = disk.contents("ANNE.ZMR");
  const std::string bytes = platform::crlf_lines(daily_file_lines(one_day("95/03/01", "149")));
  const Diary empty;
  // An empty diary is not the same as nullptr: nullptr leaves the diary file alone, while a diary
  // with no entries removes it.
  store.save_records_and_diary(&bytes, &empty);
  EXPECT_EQ(disk.contents("ANNE.ZMR"), bytes);
  // The records as they were before the save are kept whole in temp.dat.
  EXPECT_EQ(disk.contents("temp.dat"), before);
  EXPECT_EQ(disk.contents("ANNE.CAL"), std::nullopt);
}

// What a read finds: nothing of a missing or empty file (which goes), a fatal error for a refused one.
TEST(UserStore, ReadsOfMissingEmptyAndRefusedFiles) {
  MemoryDisk disk;
  UserStore store(disk, "ANNE");
  Diary d;
  // Stored in lower case and looked up in upper case below: the disk finds a name whatever its
  // case.
  disk.put("anne.cal", "");
  EXPECT_FALSE(store.read_diary(d));
  EXPECT_EQ(disk.contents("ANNE.CAL"), std::nullopt);

  disk.put("anne.cal", "95/03/01,A,Apple,1 medium,1,95,0,0,0,0,0,0,0\r\n");
  // The file has content, but under this fault the read must report it as absent, by returning
  // false and not by throwing.
  disk.fail("ANNE.CAL", Fault::kMissing);
  EXPECT_FALSE(store.read_diary(d));
  disk.fail("ANNE.CAL", Fault::kRefused);
  try {
    store.read_diary(d);
    ADD_FAILURE() << "read";
  } catch (const core::FatalError& e) {
    // A refused read comes out as a core::FatalError with a number and the place it happened,
    // unlike the failed saves above, which throw platform::FileError.
    EXPECT_EQ(e.number, 70);
    EXPECT_EQ(e.location, loc::kReadDiary);
  }
  // With the fault lifted the same line reads again, so neither of the failed reads removed or
  // changed the file.
  disk.fail("ANNE.CAL", Fault::kNone);
  EXPECT_TRUE(store.read_diary(d));
  // The file keeps the name it had.
  store.write_diary(one_entry("95/03/02", 50));
  // Had the store made a new upper-case name, the list would hold ANNE.CAL instead of or beside
  // anne.cal.
  EXPECT_EQ(disk.list(), std::vector<std::string>{"anne.cal"});
}

// The real disk of a folder the program has not changed into, and its session lock.
TEST(UserStore, TheRealDiskKeepsAFolderOfItsOwn) {
  // mkdtemp writes the chosen name over the X's in place, so it needs a modifiable string, and
  // tmpl holds the real path afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zelmaro-store-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  {
    // The inner block makes both disks go out of scope before the folder is removed.
    RealDisk disk(tmpl);
    UserStore store(disk, "ANNE");
    store.write_records(one_day("95/03/01", "150"));
    DailyFile f;
    ASSERT_TRUE(store.read_records(f));
    EXPECT_EQ(daily_file_lines(f), daily_file_lines(one_day("95/03/01", "150")));
    EXPECT_TRUE(std::filesystem::exists(tmpl + "/ANNE.ZMR"));
    // A relative name is looked up in the current directory, so this shows that the store wrote
    // into its own folder and not there.
    EXPECT_FALSE(std::filesystem::exists("ANNE.ZMR"));
    EXPECT_TRUE(disk.rename("ANNE.ZMR", "BOB.ZMR"));
    // The store is made for "bob" but the file is now BOB.ZMR, so the real disk has to match names
    // without regard to case as well.
    EXPECT_TRUE(UserStore(disk, "bob").read_records(f));
    EXPECT_TRUE(disk.lock());
    RealDisk second(tmpl);
    // The first disk still holds the lock of the same folder, so a second one must be turned away.
    EXPECT_FALSE(second.lock());
  }
  std::filesystem::remove_all(tmpl);
}

TEST(UserStore, TheMemoryDiskIsLockedWhereAnotherSessionHoldsIt) {
  MemoryDisk disk;
  EXPECT_TRUE(disk.lock());
  // The flag stands for another session's lock; it makes lock() fail even though this disk was
  // locked a moment ago.
  disk.held_elsewhere = true;
  EXPECT_FALSE(disk.lock());
}

}  // namespace
}  // namespace datafiles
