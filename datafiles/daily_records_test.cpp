/*
 * Checks the daily records from single dates up to whole files: conversion and validation of
 * yy/mm/dd dates, putting, finding and removing days in a sorted table, and reading and saving a
 * user's data file. Most file cases run UserStore on a MemoryDisk, so the exact bytes of the data
 * file and of temp.dat can be compared without touching a real disk. The failed-write case goes
 * through write_daily_file in a scratch directory instead, because the write faults are handed to
 * a RealDisk. Where order matters, the weights serve as labels that tell records of one date
 * apart.
 */
#include "datafiles/daily_records.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "datafiles/memory_disk.h"
#include "datafiles/user_store.h"
#include "tests/support/scratch_dir.h"

namespace datafiles {
namespace {

// Fields not given stay empty, so record_line shows them as delimiters standing side by side.
DailyRecord day(const std::string& date, const std::string& weight = "", const std::string& cals = "") {
  DailyRecord r;
  r.field[kDate] = date;
  r.field[kWeight] = weight;
  r.field[kSumCals] = cals;
  return r;
}

// One "date=weight" text per record, in table order: a single comparison then shows the sorting,
// and which of two records of one date came first.
std::vector<std::string> dates(const std::vector<DailyRecord>& v) {
  std::vector<std::string> out;
  for (const auto& r : v) out.push_back(r.field[kDate] + "=" + r.field[kWeight]);
  return out;
}

// file_date moves the last two characters to the front: 12/24/26 gives "26" + "/" + "12/24". The
// text "garbage!" has the right length of eight, so it is the missing slash at its third place
// that makes record_day return -1.
TEST(DailyRecords, DatesConvertByPositionEvenForYearsUnder32) {
  EXPECT_EQ(file_date("12/24/26"), "26/12/24");
  EXPECT_EQ(screen_date("26/12/24"), "12/24/26");
  EXPECT_EQ(screen_date("95/03/05"), "03/05/95");
  EXPECT_EQ(record_day(day("95/03/05")), core::DATESERIAL("03/05/95"));
  EXPECT_EQ(record_day(day("")), -1);
  EXPECT_EQ(record_day(day("garbage!")), -1);
}

// Every day of the century the file's two-digit years name, and dates that name none.
TEST(DailyRecords, AFileDateGivesTheDayTheWholeRecordGives) {
  // These hundred years hold every two-digit year exactly once, so each day must come back as the
  // same number after its century is dropped and worked out again.
  for (int32_t n = core::DATESERIAL("01/01/1969"); n <= core::DATESERIAL("12/31/2068"); ++n) {
    const std::string d = file_date(core::DATETEXT(n, 0));
    ASSERT_EQ(file_date_day(d), n) << d;
  }
  // In turn: 2001 is no leap year, February has no day 30, month 13, month 0, day 0, a blank where
  // a digit belongs, wrong separators, and a wrong length.
  for (const char* d : {"01/02/29", "95/02/30", "95/13/01", "95/00/10", "95/01/00", "9 /01/01", "95-01-01", ""})
    EXPECT_EQ(file_date_day(d), -1) << d;
  EXPECT_EQ(file_date_day("96/02/29"), record_day(day("96/02/29")));
  // Year 00 is read as 2000, a leap year because 400 divides it; the rule for centuries alone
  // would refuse this day.
  EXPECT_EQ(file_date_day("00/02/29"), core::DATESERIAL("02/29/2000"));
}

TEST(DailyRecords, PutReplacesTheDayOrInsertsInDateOrder) {
  // The table must start sorted, since put_day finds the place of a new day by binary search. The
  // indices follow from the steps: 03/03 goes between the two at 1, 03/09 at the end at 3, 02/20
  // in front at 0, which pushes 03/05 on to 3, where it is then replaced.
  std::vector<DailyRecord> v{day("95/03/01", "180"), day("95/03/05", "179")};
  EXPECT_EQ(put_day(v, day("95/03/03", "181")), 1);
  EXPECT_EQ(put_day(v, day("95/03/09", "178")), 3);
  EXPECT_EQ(put_day(v, day("95/02/20", "183")), 0);
  EXPECT_EQ(put_day(v, day("95/03/05", "170")), 3);  // replaced, not doubled
  EXPECT_EQ(dates(v), (std::vector<std::string>{"95/02/20=183", "95/03/01=180", "95/03/03=181",
                                                 "95/03/05=170", "95/03/09=178"}));
  EXPECT_EQ(find_day(v, "95/03/09"), 4);
  EXPECT_EQ(find_day(v, "95/03/10"), -1);
  // Both ends count: 03/01, 03/03 and 03/05 go, while 02/20 and 03/09 lie outside.
  EXPECT_EQ(remove_days(v, core::DATESERIAL("03/01/95"), core::DATESERIAL("03/05/95")), 3);
  EXPECT_EQ(dates(v), (std::vector<std::string>{"95/02/20=183", "95/03/09=178"}));
}

TEST(DailyRecords, HandEditedFileIsReadWholeAndWrittenSortedKeepingADoubledDate) {
  MemoryDisk disk;
  const std::string a = record_line(day("95/03/05", "179"));
  const std::string b = record_line(day("95/03/01", " 180 "));  // blanks inside a value
  const std::string c = record_line(day("95/03/05", "178"));
  // The header has blanks that must survive, one line holds nothing but blanks, and one record
  // ends in a bare LF. After the save the blank line is gone and every line ends in CR LF.
  const std::string before = " Z3.0,M,C,185,95/01/01,M,70, 158, 2370\r\n" + a + "\r\n  \r\n" + b + "\n" + c + "\r\n";
  disk.put("ANNE.ZMR", before);

  DailyFile f;
  ASSERT_TRUE(UserStore(disk, "ANNE").read_records(f));
  EXPECT_EQ(f.header, " Z3.0,M,C,185,95/01/01,M,70, 158, 2370");
  EXPECT_EQ(dates(f.records), (std::vector<std::string>{"95/03/01=180", "95/03/05=179", "95/03/05=178"}));

  UserStore(disk, "ANNE").write_records(f);
  // The literals are broken after an escape such as \x01 because a hex escape takes in all hex
  // digits that follow: "\x0195" would be read as one character.
  EXPECT_EQ(disk.contents("ANNE.ZMR"),
            " Z3.0,M,C,185,95/01/01,M,70, 158, 2370\r\n"
            "\x01" "95/03/01\x03" "180\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n"
            "\x01" "95/03/05\x03" "179\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n"
            "\x01" "95/03/05\x03" "178\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n");
  EXPECT_EQ(disk.contents("temp.dat"), before);  // the previous version, whole
}

// Records far out of order and a date with blanks in it: the file reader and the reader of lines
// give the same table, one date's records in their file order.
TEST(DailyRecords, RecordsOutOfOrderAreSortedByTheirCleanedDates) {
  MemoryDisk disk;
  // The second record's date has a blank inside. Once cleaned it is 95/03/03, the same day as the
  // last record, and it must come first of the two because it stands first in the file.
  const std::vector<std::string> lines = {
      "Z3.0,,,,,,,,",
      record_line(day("95/03/09", "1")), record_line(day("95/03/ 03", "2")), record_line(day("95/03/01", "3")),
      record_line(day("95/03/09", "5")), record_line(day("94/12/31", "6")), record_line(day("95/03/03", "7"))};
  const std::vector<std::string> sorted = {"94/12/31=6", "95/03/01=3", "95/03/03=2",
                                           "95/03/03=7", "95/03/09=1", "95/03/09=5"};
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  disk.put("ANNE.ZMR", bytes);
  DailyFile f;
  ASSERT_TRUE(UserStore(disk, "ANNE").read_records(f));
  EXPECT_EQ(dates(f.records), sorted);
  // read_records sorts the lines before splitting them, daily_file_from_lines sorts finished
  // records by moving them in cycles; both must keep the file order within a date.
  EXPECT_EQ(dates(daily_file_from_lines(lines).records), dates(f.records));
}

// A line that is no record (no date that reads as a day) is written back byte for byte after the
// record it followed, whatever happens to the records around it.
TEST(DailyRecords, LinesThatAreNoRecordStayAfterTheRecordTheyFollowed) {
  const std::string d1 = record_line(day("95/03/01", "180")), d3 = record_line(day("95/03/03", "179")),
                    d5 = record_line(day("95/03/05", "178"));
  // The bad date sits in an otherwise well-formed record whose weight has blanks round it: a kept
  // line must not lose them as a record's values do.
  const std::string note = "weighed at the gym, not at home", bad_date = record_line(day("95/13/45", " 177 "));
  using Edit = std::function<void(DailyFile&)>;
  const Edit none = [](DailyFile&) {};
  // Each case gives the lines, a change made between reading and saving, and the lines expected.
  // With d3 deleted, for example, its two notes end up after d1, the record now before that place.
  // In the 99/00 case sorting by text would put 00/02/29 first; sorting by day number puts it
  // last.
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // after the header
    Edit edit;
    std::vector<std::string> want;
  } cases[] = {
      {"before every record: stays first", {note, d3, d1}, none, {note, d1, d3}},
      {"a record sorted away takes it along", {d5, note, d1, d3}, none, {d1, d3, d5, note}},
      {"a record with an impossible date is such a line", {d1, bad_date, d3}, none, {d1, bad_date, d3}},
      {"so is one of a day its year lacks", {d1, record_line(day("01/02/29", "1")), record_line(day("96/02/29", "2"))},
       none, {d1, record_line(day("01/02/29", "1")), record_line(day("96/02/29", "2"))}},
      {"a file that crosses 99/00 is written in day order",
       {d1, record_line(day("00/02/29", "1")), record_line(day("99/12/31", "2"))}, none,
       {d1, record_line(day("99/12/31", "2")), record_line(day("00/02/29", "1"))}},
      {"its record changed", {d1, note, d3},
       [](DailyFile& f) { put_day(f.records, day("95/03/01", "181")); },
       {record_line(day("95/03/01", "181")), note, d3}},
      {"its record deleted: where it stood", {d1, d3, note, note + "!", d5},
       [](DailyFile& f) { remove_days(f.records, record_day(day("95/03/03")), record_day(day("95/03/03"))); },
       {d1, note, note + "!", d5}},
      {"a day added after its record", {d1, note, d5},
       [](DailyFile& f) { put_day(f.records, day("95/03/03", "179")); }, {d1, note, d3, d5}},
  };
  for (const Case& c : cases) {
    MemoryDisk disk;
    std::vector<std::string> lines{"Z3.0,,,,,,,,"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    std::vector<std::string> want{"Z3.0,,,,,,,,"};
    want.insert(want.end(), c.want.begin(), c.want.end());
    // The reader of the file and the reader of lines, each through a save.
    disk.put_lines("ANNE.ZMR", lines);
    DailyFile f;
    ASSERT_TRUE(UserStore(disk, "ANNE").read_records(f));
    c.edit(f);
    UserStore(disk, "ANNE").write_records(f);
    EXPECT_EQ(disk.lines("ANNE.ZMR"), want) << c.name;
    // The same edit through the pure functions, which build their lines apart from the file writer
    // when nothing is kept.
    DailyFile g = daily_file_from_lines(lines);
    c.edit(g);
    EXPECT_EQ(daily_file_lines(g), want) << c.name;
  }
}

// write_records keeps a previous version when the data file exists; here there is none, so
// temp.dat must not appear.
TEST(DailyRecords, MissingFileGetsTheEmptyHeaderAndNoTempDat) {
  MemoryDisk disk;
  DailyFile f;
  EXPECT_FALSE(UserStore(disk, "NEW").read_records(f));
  EXPECT_EQ(f.header, "Z3.0,,,,,,,,");
  put_day(f.records, day("95/03/01", "150", "2000"));
  UserStore(disk, "NEW").write_records(f);
  EXPECT_EQ(disk.contents("NEW.ZMR"),
            "Z3.0,,,,,,,,\r\n\x01" "95/03/01\x03" "150\x04\x14\xfe\x7f" "2000\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n");
  EXPECT_EQ(disk.contents("temp.dat"), std::nullopt);
}

TEST(DailyRecords, AFailedWriteLeavesTheOldFileWhole) {
  testing_rig::ScratchDir dir;
  const std::string before = "Z3.0,,,,,,,,\r\n" + record_line(day("95/03/01", "150")) + "\r\n";
  DailyFile f;
  // The table holds another day than the file, so a write that got through would show as a
  // difference from the old bytes.
  f.records = {day("95/03/02", "149")};
  // For a file that exists, write_records first keeps the old version and then writes the new one;
  // the fault is set at write 0 and then at write 1, with the old file put back before each round.
  for (int at = 0; at < 2; ++at) {
    testing_rig::write_bytes("BOB.ZMR", before);
    platform::WriteFaults faults;
    faults.fail_at_write = at;
    EXPECT_THROW(write_daily_file("BOB", f, &faults), platform::FileError);
    EXPECT_EQ(testing_rig::read_bytes("BOB.ZMR"), before) << "write " << at;
  }
}

}  // namespace
}  // namespace datafiles
