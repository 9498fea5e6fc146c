#include "datafiles/edited_records.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/date_library.h"
#include "datafiles/daily_records.h"
#include "datafiles/maintenance.h"
#include "datafiles/record_table.h"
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

std::string line(const std::string& date, const std::string& weight, const std::string& cals = "") {
  return record_line(day(date, weight, cals));
}

const std::string kHeader = "Z3.0,M,C,185,95/01/01,M,70, 158, 2370";

// Files as people and other programs leave them.
struct Fixture {
  const char* name;
  std::string bytes;
};

std::vector<Fixture> fixtures() {
  const std::string d = line("95/03/05", "179", "1800");
  return {
      {"clean", kHeader + "\r\n" + line("95/03/01", "180", "2100") + "\r\n" + line("95/03/02", "179.5") + "\r\n" +
                    line("95/03/04", "", "1900") + "\r\n" + d + "\r\n"},
      // Out of order, blanks in values and in a date, LF ends, a doubled date, a blank line, a record
      // short of delimiters and one with a delimiter twice, no end after the last line.
      {"by hand", " " + kHeader + "\n" + d + "\n  \r\n" + line("95/03/01", " 18 0 ", " 2 100") + "\n" +
                      line("95/03/05", "178") + "\r\n" + line("9 5/02/2 8", "176") + "\r\n" +
                      "\x01" "95/03/03\x03" "177\x02" "\r\n" + line("95/03/04", "17\x01" "5") + "\r\n" +
                      line("95/03/02", "181")},
      // Lines that are no record: first, after each of two equal records, after a record of a date
      // that is no day, and last.
      {"kept lines", kHeader + "\r\na note typed first\r\n" + d + "\r\n" + line("95/02/30", "177") + "\r\n" +
                         line("95/03/01", "180") + "\r\n" + d + "\r\n\tsecond note  \r\n" + d + "\r\n" +
                         "third note\r\n" + line("95/03/09", "175") + "\r\nthe end\r\n"},
      {"header only", kHeader + "\r\n"},
      {"empty", ""},
  };
}

using Edit = std::function<void(EditedRecords&, std::vector<DailyRecord>&)>;

struct Edits {
  const char* name;
  Edit edit;
};

// Each edit made on the held days and, the old way, on every record split into a vector.
std::vector<Edits> edits() {
  const auto at = [](std::size_t size, int i) { return static_cast<std::size_t>(i < 0 ? int(size) + i : i); };
  return {
      {"none", [](EditedRecords&, std::vector<DailyRecord>&) {}},
      {"edit the newest and the oldest",
       [at](EditedRecords& e, std::vector<DailyRecord>& v) {
         if (v.empty()) return;
         for (int i : {-1, 0}) {
           DailyRecord r = v[at(v.size(), i)];
           r.field[kWeight] = "170.5";
           r.field[kSumPro] = " 6 0 ";  // blanks typed in a value are not written
           v[at(v.size(), i)] = r;
           e.set(at(e.size(), i), r);
         }
       }},
      {"edit one twice",
       [](EditedRecords& e, std::vector<DailyRecord>& v) {
         if (v.size() < 2) return;
         for (const char* w : {"150", "151"}) {
           DailyRecord r = v[1];
           r.field[kWeight] = w;
           v[1] = r;
           e.set(1, r);
         }
       }},
      {"add before, between, after and on a day held",
       [](EditedRecords& e, std::vector<DailyRecord>& v) {
         for (const DailyRecord& r : {day("95/01/15", "190"), day("95/03/03", "177.7", "1500"),
                                      day("95/04/01", "174"), day("95/03/05", "160")}) {
           EXPECT_EQ(e.put(r), static_cast<std::size_t>(put_day(v, r))) << r.field[kDate];
         }
       }},
      {"delete the oldest, the newest and the first of a doubled date",
       [at](EditedRecords& e, std::vector<DailyRecord>& v) {
         for (int i : {0, -1}) {
           if (v.empty()) return;
           const std::size_t k = at(v.size(), i);
           v.erase(v.begin() + static_cast<std::ptrdiff_t>(k));
           e.erase(at(e.size(), i));
         }
         const int d = find_day(v, "95/03/05");
         EXPECT_EQ(e.find("95/03/05"), d);
         if (d < 0) return;
         v.erase(v.begin() + d);
         e.erase(static_cast<std::size_t>(d));
       }},
      {"a merge that changes the oldest day and adds two",
       [](EditedRecords& e, std::vector<DailyRecord>& v) {
         std::vector<DailyRecord> merged = e.records();
         EXPECT_EQ(merged.size(), v.size());
         if (!merged.empty()) merged[0].field[kSumFat] = "55";
         put_day(merged, day("95/03/06", "178"));
         put_day(merged, day("95/01/02", "190"));
         e.merge_from(merged);
         v = merged;
       }},
      {"a merge that drops a day, taken whole",
       [](EditedRecords& e, std::vector<DailyRecord>& v) {
         std::vector<DailyRecord> merged = e.records();
         if (!merged.empty()) merged.pop_back();
         put_day(merged, day("95/03/06", "178"));
         e.merge_from(merged);
         v = merged;
       }},
      {"add, edit the added day, delete it, remove a range",
       [](EditedRecords& e, std::vector<DailyRecord>& v) {
         const std::size_t i = e.put(day("95/03/06", "178"));
         EXPECT_EQ(static_cast<int>(i), put_day(v, day("95/03/06", "178")));
         e.set(i, day("95/03/06", "177"));
         v[i] = day("95/03/06", "177");
         e.put(day("95/03/10", "176"));
         put_day(v, day("95/03/10", "176"));
         const int gone = find_day(v, "95/03/10");
         v.erase(v.begin() + gone);
         e.erase(static_cast<std::size_t>(gone));
         const int32_t first = core::DATESERIAL("03/02/95"), last = core::DATESERIAL("03/04/95");
         EXPECT_EQ(e.remove_days(first, last), remove_days(v, first, last));
       }},
  };
}

// Every edit on every file: the days hold what the old records hold, and the save writes the very
// bytes the old writer wrote for them.
TEST(EditedRecords, EditsAddsAndDeletesSaveTheBytesTheWholeRecordWriterSaves) {
  for (const Fixture& f : fixtures()) {
    for (const Edits& e : edits()) {
      SCOPED_TRACE(std::string(f.name) + ", " + e.name);
      testing_rig::ScratchDir dir;
      testing_rig::write_bytes("ANNE.ZMR", f.bytes);
      // The held days first: an empty file counts as none and goes at the first read.
      EditedRecords held;
      const bool found = held.read("ANNE");
      DailyFile old;
      EXPECT_EQ(read_daily_file("ANNE", old), found);
      EXPECT_EQ(held.header(), old.header);
      e.edit(held, old.records);
      ASSERT_EQ(held.size(), old.records.size());
      for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(held.record(i).field, old.records[i].field) << i;
        EXPECT_EQ(held.day(i), record_day(old.records[i])) << i;
      }
      write_daily_file("OLD", old);
      held.write("ANNE");
      EXPECT_EQ(testing_rig::read_bytes("ANNE.ZMR"), testing_rig::read_bytes("OLD.ZMR"));
      // The previous version is the file as it was.
      if (found) EXPECT_EQ(testing_rig::read_bytes("TEMP.DAT"), f.bytes);
      else EXPECT_FALSE(testing_rig::exists("TEMP.DAT"));
    }
  }
}

// The weights found in the one pass of the read give the trend the whole records give.
TEST(EditedRecords, TheWeightsOfTheReadGiveTheTrendOfTheWholeRecords) {
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    testing_rig::ScratchDir dir;
    // An impossible weight and one that is no number as well.
    testing_rig::write_bytes("ANNE.ZMR", f.bytes + line("95/03/07", "1600") + "\r\n" + line("95/03/08", "x"));
    std::vector<DayWeight> weights;
    EditedRecords held;
    held.read("ANNE", &weights);
    DailyFile old;
    read_daily_file("ANNE", old);
    std::vector<TrendDay> want = records_weight_trend(old.records);
    // Before any record holds a weight, the read gives the header's starting weight as the one weighing.
    if (want.empty()) {
      std::vector<DayWeight> start;
      add_starting_weight(old.header, start);
      want = weight_trend(start);
    }
    const std::vector<TrendDay> got = weight_trend(weights);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].day, want[i].day);
      EXPECT_EQ(got[i].pounds, want[i].pounds);
      EXPECT_EQ(got[i].trend, want[i].trend);
    }
  }
}

TEST(EditedRecords, LinesThatAreNoRecordStayByteForByteWhereTheyStood) {
  testing_rig::ScratchDir dir;
  const std::string a = line("95/03/01", "180"), b = line("95/03/05", "179");
  testing_rig::write_bytes("ANNE.ZMR", kHeader + "\r\n \tfirst, blanks kept \r\n" + b + "\r\n" + a +
                                           "\r\n\x01" "95/02/30\x03" "177\x02\r\n" + b + "\r\nafter the second\r\n");
  EditedRecords held;
  ASSERT_TRUE(held.read("ANNE"));
  ASSERT_EQ(held.size(), 3u);
  // The edited day's note follows it still; the note after the second of two equal days stays
  // after the second, though the first changed; the day that is no day stays as typed.
  held.set(1, day("95/03/05", "178"));
  held.put(day("95/03/03", "181"));
  EXPECT_EQ(held.file_bytes(), kHeader + "\r\n \tfirst, blanks kept \r\n" + a + "\r\n\x01" "95/02/30\x03" "177\x02\r\n" +
                                   line("95/03/03", "181") + "\r\n" + line("95/03/05", "178") + "\r\n" + b +
                                   "\r\nafter the second\r\n");
  // Deleting the day a note followed leaves the note where that day stood.
  held.erase(3);
  EXPECT_EQ(held.file_bytes(), kHeader + "\r\n \tfirst, blanks kept \r\n" + a + "\r\n\x01" "95/02/30\x03" "177\x02\r\n" +
                                   line("95/03/03", "181") + "\r\n" + line("95/03/05", "178") +
                                   "\r\nafter the second\r\n");
}

TEST(EditedRecords, AMissingFileIsNoDaysUnderTheEmptyHeader) {
  testing_rig::ScratchDir dir;
  EditedRecords held;
  EXPECT_FALSE(held.read("NOBODY"));
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(held.header(), kEmptyHeader);
  EXPECT_EQ(held.find("95/03/01"), -1);
  EXPECT_EQ(held.put(day("95/03/01", "180")), 0u);
  held.write("NOBODY");
  EXPECT_EQ(testing_rig::read_bytes("NOBODY.ZMR"), std::string(kEmptyHeader) + "\r\n" + line("95/03/01", "180") + "\r\n");
  EXPECT_FALSE(testing_rig::exists("TEMP.DAT"));
}

}  // namespace
}  // namespace datafiles
