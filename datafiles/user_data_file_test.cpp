/*
 * Tests the user data file at three levels: header text to fields and back, single record lines
 * with good and damaged delimiters, and whole files on disk. Records are built through rec, which
 * uses record_line, so a separate byte check pins down the delimiters themselves. The file tests
 * compare complete contents, including temp.dat, because saving promises both a clean new file and
 * an exact copy of the old one. The last ones cover random values, writes that fail at chosen
 * points and a long file.
 */
#include "datafiles/user_data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/fatal_error.h"
#include "core/text_services.h"
#include "platform/files.h"
#include "tests/support/scratch_dir.h"

namespace datafiles {
namespace {

const auto slurp = testing_rig::read_bytes;
const auto put = testing_rig::write_bytes;
const auto on_disk = testing_rig::exists;

// Record from the thirteen values in field order.
std::string rec(std::initializer_list<std::string> values) {
  // A short list leaves the remaining fields empty, yet their delimiters are written, so the line
  // is well-formed. At most thirteen values fit; one more would run past the array.
  DailyRecord r;
  int k = 1;
  for (const auto& v : values) r.field[k++] = v;
  return record_line(r);
}

// Covers the nine header items only; header, nrecs, lastdate and lastwt need checks of their own.
std::vector<std::string> header_fields(const UserData& d) {
  return {d.revision, d.framesize, d.activity, d.initwt, d.startdate,
          d.gender,   d.heighttext, d.goalwt,  d.goalcal};
}

// "old" marks a field that a reader left alone, as opposed to one it set to empty.
UserData all_old() {
  UserData d;
  d.revision = d.framesize = d.activity = d.initwt = d.startdate = "old";
  d.gender = d.heighttext = d.goalwt = d.goalcal = "old";
  return d;
}

// Blanks before an item are dropped and those after it are kept: ", M" gives "M" but "L ," gives
// "L ". In the line with eleven items the last two, "7" and "8", have no field and are ignored.
TEST(UserDataHeader, ReadsItemsAndKeepsMissingOnes) {
  using V = std::vector<std::string>;
  struct Case {
    std::string line;
    V fields;
  } cases[] = {
      {"Z3.0,,,,,,,,", V{"Z3.0", "", "", "", "", "", "", "", ""}},
      {" Z3.0, M", V{"Z3.0", "M", "old", "old", "old", "old", "old", "old", "old"}},
      {"Z3.0,M,C,150,95/01/15,F,70.1,140, 1950",
       V{"Z3.0", "M", "C", "150", "95/01/15", "F", "70.1", "140", "1950"}},
      {"Z3.0,S,A,1,2,3,4,5,6,7,8", V{"Z3.0", "S", "A", "1", "2", "3", "4", "5", "6"}},
      {"Z3.0,L ,ERROR", V{"Z3.0", "L ", "ERROR", "old", "old", "old", "old", "old", "old"}},
      // Under five characters counts as an empty file.
      {"Z3.0", V{"Z3.0", "", "", "", "", "", "", "", ""}},
      {"", V{"Z3.0", "", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    UserData d = all_old();
    apply_header_line(c.line, d);
    EXPECT_EQ(header_fields(d), c.fields) << c.line;
    // The raw line is stored even when its items are trimmed or the line is too short to be used.
    EXPECT_EQ(d.header, c.line);
  }
}

TEST(UserDataHeader, OlderRevisionIsLongerThanThreeWithoutTag) {
  struct Case {
    std::string header;
    bool older;
  } cases[] = {{"Z3.0,,,,,,,,", false}, {"Z3.0", false}, {"M,C,150", true},
               {"MC,1", true},           {"M,C", false},  {"", false}};
  // The boundary lies between three and four characters: "M,C" is not older, "MC,1" is.
  for (const auto& c : cases) EXPECT_EQ(older_revision(c.header), c.older) << c.header;
}

TEST(UserDataHeader, WrittenExactlyFromFieldsBlanksIncluded) {
  UserData d;
  d.framesize = "M";
  d.activity = "C";
  d.initwt = "149.6";
  d.startdate = "95/03/14";
  d.gender = "F";
  d.heighttext = "70";
  d.goalwt = " 130";
  d.goalcal = " 1950";
  EXPECT_EQ(header_line(d), "Z3.0,M,C,149.6,95/03/14,F,70, 130, 1950");
  // Eight empty fields must give exactly the line used for a new user, though revision is empty in
  // the struct.
  EXPECT_EQ(header_line(UserData{}), kEmptyHeader);
}

TEST(DailyRecord, WellFormedSplitsAtEachDelimiter) {
  std::string line = rec({"95/03/07", "150.5", "", "", "200", "1500", "60", "180", "45", "210",
                          "2400", "3000", "25"});
  EXPECT_EQ(line.front(), '\x01');
  EXPECT_EQ(line.back(), '\x02');
  DailyRecord r = split_record(line);
  // Slot 0 is unused, so the values start one place in.
  std::vector<std::string> got(r.field.begin() + 1, r.field.end());
  EXPECT_EQ(got, (std::vector<std::string>{"95/03/07", "150.5", "", "", "200", "1500", "60", "180",
                                           "45", "210", "2400", "3000", "25"}));
  // Delimiter bytes in their order, byte-exact.
  std::string delims;
  // The values here consist of digits, points and slashes, which lie between '-' and '9'. What
  // falls outside that range is therefore a delimiter.
  for (unsigned char c : line)
    if (c < '-' || c > '9') delims += static_cast<char>(c);
  EXPECT_EQ(delims, std::string("\x01\x03\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02"));
}

TEST(DailyRecord, DelimiterCharacterInsideALaterValueOfAWellFormedRecordStaysInIt) {
  // All first occurrences are in order, so each field runs to the next field's delimiter.
  std::string line = rec({"95/03/07", "15\x01" "0", "", "", "", "", "", "", "", "", "", "", "9"});
  // The first \x01 is at the start of the line, so the one inside the weight is not recorded as a
  // place. The weight then runs on to the \x04 after it. The literal is cut in two because "\x010"
  // would be read as one longer escape.
  EXPECT_EQ(split_record(line).field[kWeight], "15\x01" "0");
  EXPECT_EQ(split_record(line).field[kSumFib], "9");
}

TEST(DailyRecord, MalformedRecordsGiveFoundValuesAndEmptyRest) {
  const std::string good = rec({"95/03/07", "150", "", "", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  std::string no_code4 = good;
  // Without this code the record no longer counts as ordered, so the weight ends at the next
  // delimiter of any kind, \x14, and is still "150". The fields after it are found by their own
  // codes.
  no_code4.erase(no_code4.find('\x04'), 1);
  std::string swapped = "\x03" "182" "\x01" "95/03/14" "\x04";
  struct Case {
    std::string name, line, date, weight, fib;
  } cases[] = {
      {"empty line", "", "", "", ""},
      {"no delimiters", "95/03/14 182", "", "", ""},
      {"date and weight only", "\x01" "95/03/14" "\x03" "182", "95/03/14", "182", ""},
      {"missing code 4", no_code4, "95/03/07", "150", "9"},
      {"no end code", good.substr(0, good.size() - 1), "95/03/07", "150", "9"},
      {"weight before date", swapped, "95/03/14", "182", ""},
  };
  // With the end code gone, the last value runs to the end of the line and remains "9". A line
  // without delimiters gives nothing at all, even if it looks like a date and a weight.
  for (const auto& c : cases) {
    DailyRecord r = split_record(c.line);
    EXPECT_EQ(r.field[kDate], c.date) << c.name;
    EXPECT_EQ(r.field[kWeight], c.weight) << c.name;
    EXPECT_EQ(r.field[kSumFib], c.fib) << c.name;
  }
}

TEST(DailyRecord, LatestRecordAndCount) {
  const std::string hdr = kEmptyHeader;
  const std::string last = rec({"95/03/14", "182", "", "", "", "", "", "", "", "", "", "", ""});
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    int nrecs;
    std::string date, weight;
  } cases[] = {
      {"header only", {hdr}, 0, "kept", "kept"},
      {"one record", {hdr, last}, 1, "95/03/14", "182"},
      {"last line not a record", {hdr, last, "junk"}, 2, "kept", "kept"},
      {"empty lines count", {hdr, "", last, ""}, 3, "kept", "kept"},
      {"only a date", {hdr, "\x01" "95/03/15"}, 1, "95/03/15", ""},
  };
  for (const auto& c : cases) {
    UserData d;
    d.lastdate = d.lastwt = "kept";
    // 99 is no case's answer, so it shows that the count is set in every case, even where the date
    // and weight must stay "kept". Three lines below the header give 3 although two of them are
    // empty.
    d.nrecs = 99;
    take_latest(c.lines, d);
    EXPECT_EQ(d.nrecs, c.nrecs) << c.name;
    EXPECT_EQ(d.lastdate, c.date) << c.name;
    EXPECT_EQ(d.lastwt, c.weight) << c.name;
  }
}

// These tests read and write files by bare name, and one of them empties the current folder, so
// they must run inside the scratch directory.
class UserDataFileTest : public ::testing::Test {
 protected:
  testing_rig::ScratchDir dir;
};

TEST_F(UserDataFileTest, MissingAndEmptyFilesLeaveFieldsAlone) {
  UserData d = all_old();
  std::vector<DailyRecord> records;
  EXPECT_FALSE(read_header("MARY", d));
  EXPECT_FALSE(count_records("MARY", d));
  put("MARY.ZMR", "");
  // An empty file is treated like a missing one and is also removed by the read, which the next
  // check confirms.
  EXPECT_FALSE(read_all_records("MARY", d, records));
  EXPECT_FALSE(on_disk("MARY.ZMR"));
  EXPECT_EQ(header_fields(d), header_fields(all_old()));
}

TEST_F(UserDataFileTest, CreatedEmptyFileReadsAsNineItems) {
  create_empty_user_data("MARY");
  EXPECT_EQ(slurp("MARY.ZMR"), "Z3.0,,,,,,,,\r\n");
  // Starting from "old" proves that the eight commas really set the fields to empty instead of
  // leaving them alone.
  UserData d = all_old();
  ASSERT_TRUE(read_header("mary", d));
  EXPECT_EQ(header_fields(d), (std::vector<std::string>{"Z3.0", "", "", "", "", "", "", "", ""}));
  // The changing case of the name checks that the file is found whichever way the user typed it.
  ASSERT_TRUE(count_records("Mary", d));
  EXPECT_EQ(d.nrecs, 0);
  // Adding a name that already has data leaves its file untouched.
  const std::string kept = "Z3.0,M,,,,,,,\r\n" + rec({"95/01/15", "150"}) + "\r\n";
  put("MARY.ZMR", kept);
  create_empty_user_data("MARY");
  EXPECT_EQ(slurp("MARY.ZMR"), kept);
}

TEST_F(UserDataFileTest, ShortHeaderKeepsLaterFieldsWithRecordsBelowIt) {
  // The header has two items and a record follows directly. If items were read on across the line
  // end, the record's text would land in activity.
  put("MARY.ZMR", "Z3.0,M\r\n" + rec({"95/01/15", "150"}) + "\r\n");
  UserData d = all_old();
  ASSERT_TRUE(read_header("MARY", d));
  EXPECT_EQ(header_fields(d),
            (std::vector<std::string>{"Z3.0", "M", "old", "old", "old", "old", "old", "old", "old"}));
}

TEST_F(UserDataFileTest, ReadsAnyCaseAndLfOnlyLines) {
  put("anne.zmr", "Z3.0,M,C,150,95/01/15,F,70,140, 1950\n" +
                      rec({"95/01/15", "150", "", "", "", "1200", "", "", "", "", "", "", ""}) +
                      "\n");
  UserData d;
  std::vector<DailyRecord> records;
  ASSERT_TRUE(read_all_records("ANNE", d, records));
  // The blank before 1950 is in the file but not in the field, since reading drops leading blanks.
  EXPECT_EQ(d.goalcal, "1950");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].field[kSumCals], "1200");
  EXPECT_EQ(d.nrecs, 1);
  EXPECT_EQ(d.lastwt, "150");
}

TEST_F(UserDataFileTest, SaveStripsBlanksFromRecordsAndKeepsPreviousVersion) {
  const std::string old_header = "Z3.0,M,C,150,95/01/15,F,70,,";
  // The first two delimiters are written by hand to put blanks around the values, so substr(2)
  // removes them from the empty record that supplies the rest.
  const std::string r1 = "\x01 95/01/15\x03 150 " + rec({}).substr(2);
  const std::string r2 = rec({"95/01/16", "149", "", "", " 20", "1\t500"});
  // The empty line between the records is deliberate: it must come through the save as an empty
  // line.
  const std::string before = old_header + "\r\n" + r1 + "\r\n\r\n" + r2 + "\r\n";
  put("MARY.ZMR", before);
  UserData d;
  ASSERT_TRUE(read_header("MARY", d));
  // The header is read first because a save writes it wholly from d; fields not loaded would come
  // out empty. These two values carry a blank on purpose, to show that cleaning stops at the
  // records.
  d.goalwt = " 130";
  d.goalcal = " 1950";
  save_user_data("MARY", d);
  EXPECT_EQ(slurp("TEMP.DAT"), before);
  // The literals are split after each code because the digits that follow would otherwise belong
  // to the hex escape.
  std::string r1_clean = "\x01" "95/01/15\x03" "150" + rec({}).substr(2);
  EXPECT_EQ(slurp("MARY.ZMR"), "Z3.0,M,C,150,95/01/15,F,70, 130, 1950\r\n" + r1_clean + "\r\n\r\n" +
                                   rec({"95/01/16", "149", "", "", "20", "1500"}) + "\r\n");
}

TEST_F(UserDataFileTest, SavingTwiceLeavesTheFirstSaveInTempDat) {
  create_empty_user_data("MARY");
  UserData d;
  d.gender = "F";
  save_user_data("MARY", d);
  const std::string first = slurp("MARY.ZMR");
  d.gender = "M";
  save_user_data("MARY", d);
  // temp.dat holds one generation only: the second save overwrites the copy of the new user's file
  // with the result of the first save.
  EXPECT_EQ(slurp("TEMP.DAT"), first);
  EXPECT_EQ(slurp("MARY.ZMR"), "Z3.0,,,,,M,,,\r\n");
}

TEST_F(UserDataFileTest, SavingWithoutAFileWritesOnlyTheHeaderAndNoTempDat) {
  // This file belongs to somebody else. It has to be gone after the save, since BOB has no
  // previous version.
  put("TEMP.DAT", "another user's previous version\r\n");
  UserData d;
  d.framesize = "L";
  save_user_data("BOB", d);
  EXPECT_EQ(slurp("BOB.ZMR"), "Z3.0,L,,,,,,,\r\n");
  EXPECT_FALSE(on_disk("TEMP.DAT"));
}

TEST_F(UserDataFileTest, RandomRecordsSurviveASaveWithBlanksRemoved) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(20260105);
  const std::string alphabet = "0123456789. \t";
  auto value = [&] {
    // Blanks and tabs are included to give the cleaning work to do. Delimiter bytes are left out,
    // so each record splits back into the values it was built from.
    std::string v;
    int n = static_cast<int>(rng() % 7);  // empty values are frequent
    for (int i = 0; i < n; ++i) v += alphabet[rng() % alphabet.size()];
    return v;
  };
  for (int round = 0; round < 20; ++round) {
    // From 0 to 39 records, so a file with only a header may turn up as well.
    std::vector<DailyRecord> written(rng() % 40);
    std::string bytes = "Z3.0,,,,,,,,\r\n";
    for (auto& r : written) {
      for (int k = 1; k <= kRecordFields; ++k) r.field[k] = value();
      bytes += record_line(r) + "\r\n";
    }
    put("MARY.ZMR", bytes);
    save_user_data("MARY", UserData{});
    UserData d;
    std::vector<DailyRecord> read;
    ASSERT_TRUE(read_all_records("MARY", d, read));
    ASSERT_EQ(read.size(), written.size());
    // The save cleans whole lines, while the expected value is cleaned field by field. Equality
    // shows that cleaning a line leaves its delimiters in place and moves nothing between fields.
    for (std::size_t i = 0; i < read.size(); ++i)
      for (int k = 1; k <= kRecordFields; ++k)
        ASSERT_EQ(read[i].field[k], core::CLEANSTR(written[i].field[k], 2))
            << "round " << round << " record " << i << " field " << k;
    EXPECT_EQ(d.nrecs, static_cast<int>(written.size()));
  }
}

TEST_F(UserDataFileTest, SaveInterruptedAtAnyWriteLeavesWholeFiles) {
  const std::string old_version =
      "Z3.0,M,C,150,95/01/15,F,70,,\r\n" + rec({"95/01/15", " 150 ", "", "", "", "1200"}) + "\r\n";
  const std::string older_temp = "Z3.0,,,,,,,,\r\n";
  UserData d;
  d.framesize = "S";
  // Only framesize is set in d, so the new header loses the other values, and " 150 " becomes
  // "150". Each of these differences tells the two versions apart below.
  const std::string new_version =
      "Z3.0,S,,,,,,,\r\n" + rec({"95/01/15", "150", "", "", "", "1200"}) + "\r\n";
  using Stage = platform::WriteFaults::Stage;
  for (Stage stage : {Stage::kCreate, Stage::kWrite, Stage::kSync, Stage::kRename}) {
    // A save makes two writes: number 0 is the copy to temp.dat and number 1 the data file. Number
    // 2 is not reached, so that round must succeed.
    for (int at = 0; at <= 2; ++at) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " write " + std::to_string(at));
      // Leftovers from the previous round would upset the file count at the end.
      for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
      put("MARY.ZMR", old_version);
      put("TEMP.DAT", older_temp);
      platform::WriteFaults faults;
      faults.fail_at_write = at;
      faults.fail_stage = stage;
      bool failed = false;
      try {
        save_user_data("MARY", d, &faults);
      } catch (const platform::FileError& e) {
        failed = true;
        EXPECT_EQ(e.number, 61);  // disk full
      }
      // Without this check, a fault that did not fire would go unnoticed.
      EXPECT_EQ(failed, at < 2);
      const std::string data = slurp("MARY.ZMR");
      const std::string temp = slurp("TEMP.DAT");
      // The data file changes only if both writes succeed.
      EXPECT_EQ(data, at < 2 ? old_version : new_version);
      // If write 0 fails, the older temp.dat must still be whole. If write 1 fails, the copy is
      // already complete, so temp.dat and the data file both hold the old version.
      EXPECT_EQ(temp, at == 0 ? older_temp : old_version);
      int files = 0;
      for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(".")) ++files;
      EXPECT_EQ(files, 2);  // no half-written file left behind
    }
  }
}

TEST_F(UserDataFileTest, TenYearsOfRecordsReadInOnePass) {
  std::string bytes = "Z3.0,M,C,200,90/01/01,M,70,170, 2200\r\n";
  // The dates are plain labels, "d0" to "d3649", which makes a lost or misplaced record easy to
  // spot. Neither splitting nor counting looks at their form.
  for (int i = 0; i < 3650; ++i)
    bytes += rec({"d" + std::to_string(i), std::to_string(200 - i % 30), "", "", "", "1800"}) + "\r\n";
  put("LONG.ZMR", bytes);
  UserData d;
  std::vector<DailyRecord> records;
  ASSERT_TRUE(read_all_records("LONG", d, records));
  ASSERT_EQ(records.size(), 3650u);
  EXPECT_EQ(records.front().field[kDate], "d0");
  EXPECT_EQ(records.back().field[kDate], "d3649");
  EXPECT_EQ(d.nrecs, 3650);
  EXPECT_EQ(d.lastdate, "d3649");
  // 3649 % 30 is 19, so the last weight is "181".
  EXPECT_EQ(d.lastwt, std::to_string(200 - 3649 % 30));
}

}  // namespace
}  // namespace datafiles
