#include "zmrecs/diary_csv_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "toolkit/key_codes.h"
#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using namespace datafiles;
using zmrecs_testing::record;
using zmrecs_testing::RecsRig;
using Lines = std::vector<std::string>;

const char* const kHeader = "Z3.0,F,C,190,95/01/15,F,64, 150, 1800";

// A counted day (two foods, exercise), a day of sums typed on the day screen, a day with a weight
// alone, a food whose name held a comma and a quote (in the older layout, which wrote the comma as
// ";"), one whose name holds a semicolon, a comma and quotes, and a quick add with a comma in its note.
Lines anne_file() {
  return {kHeader,
          record("95/03/01", "182", {"-300", "850", "18", "90", "25", "30", "900", "1100", "10"}),
          record("95/03/02", "181.5", {"-150", "2100", "80", "250", "70", "200", "2300", "3000", "25"}),
          record("95/03/03", "180.5")};
}
Lines anne_diary() {
  // Breakfast, an entry from before meals, and a snack.
  return {"X,95/03/01,300", "F,95/03/01,B,2,Apple; \"Gala\",1 medium,95,.5,25,.3,0,2,195,4.4",
          "F,95/03/01,1,\"Bread; rye, \"\"dark\"\"\",1 slice,510,19.5,40,24.4,30,896,710,1.2",
          "Q,95/03/01,S,150,-2.5,0,0,0,0,0,0,Quick add, a snack"};
}
// The same diary as a save writes it: every name as it was written, quoted where it must be.
Lines anne_diary_written() {
  return {"X,95/03/01,300", "F,95/03/01,B,2,\"Apple, \"\"Gala\"\"\",1 medium,95,.5,25,.3,0,2,195,4.4",
          "F,95/03/01,1,\"Bread; rye, \"\"dark\"\"\",1 slice,510,19.5,40,24.4,30,896,710,1.2",
          "Q,95/03/01,S,150,-2.5,0,0,0,0,0,0,\"Quick add, a snack\""};
}

TEST(DiaryCsv, WrittenOutAndRestoredIntoAnEmptyUserLosesNothing) {
  Diary diary;
  for (const std::string& l : anne_diary()) ASSERT_TRUE(take_diary_line(l, diary)) << l;
  const DailyFile file = daily_file_from_lines(anne_file());

  const std::vector<std::string> lines = diary_csv_lines(diary, file.records);
  EXPECT_EQ(lines[0], kDiaryCsvHeader);
  std::vector<std::string_view> views(lines.begin(), lines.end());
  const std::optional<DiaryCsv> csv = read_diary_csv(views);
  ASSERT_TRUE(csv.has_value());
  EXPECT_TRUE(csv->skipped.empty());

  Diary restored;
  std::vector<DailyRecord> records;
  const DiaryRestore result = restore_diary(restored, records, *csv);
  EXPECT_EQ(result.weights, 3);
  EXPECT_EQ(result.days, 2);
  ASSERT_EQ(restored.foods.size(), diary.foods.size());
  for (size_t i = 0; i < diary.foods.size(); ++i) {
    EXPECT_EQ(entry_line(restored.foods[i]), anne_diary_written()[i + 1]);
    EXPECT_EQ(restored.foods[i].meal, diary.foods[i].meal) << i;
  }
  EXPECT_EQ(restored.foods[0].food.name, "Apple, \"Gala\"");
  EXPECT_EQ(restored.foods[1].food.name, "Bread; rye, \"dark\"");
  EXPECT_EQ(restored.foods[0].meal, 'B');
  EXPECT_EQ(day_exercise(restored, "95/03/01"), 300);
  EXPECT_EQ(daily_file_lines({kHeader, records, {}}), anne_file());
}

TEST(DiaryCsv, DaysThatHaveTheirOwnKeepThem) {
  Diary diary;
  for (const std::string& l : anne_diary()) take_diary_line(l, diary);
  const DailyFile file = daily_file_from_lines(anne_file());
  const std::vector<std::string> lines = diary_csv_lines(diary, file.records);
  const std::optional<DiaryCsv> csv = read_diary_csv(std::vector<std::string_view>(lines.begin(), lines.end()));
  ASSERT_TRUE(csv.has_value());
  // Into the same user: nothing is doubled.
  Diary again = diary;
  std::vector<DailyRecord> records = file.records;
  const DiaryRestore result = restore_diary(again, records, *csv);
  // The weights in the file equal those already there and the days have their own food, so nothing
  // counts as restored.
  EXPECT_EQ(result.days + result.weights, 0);
  EXPECT_EQ(again.foods.size(), diary.foods.size());
  EXPECT_EQ(daily_file_lines({kHeader, records, {}}), anne_file());
}

TEST(DiaryCsv, DamagedLinesAreSkippedWithTheirReason) {
  const std::vector<std::string> text = {
      kDiaryCsvHeader,
      "food,1995-03-01,,Apple,1 medium,x,95,,,,,,,",
      "food,1995-02-30,,Apple,1 medium,1,95,,,,,,,",
      "weight,1995-03-01,,,lb,9000,,,,,,,,",
      "snack,1995-03-01,,,,,,,,,,,,",
      "food,1995-03-01,,Apple",
      "food,1995-03-01,,,1 medium,1,95,,,,,,,",
      "food,1995-03-01,,Apple,1 medium,1,9999999,,,,,,,",
      "weight,1899-12-31,,,lb,180,,,,,,,,",
      "weight,2024-03-08,,,furlongs,80,,,,,,,,",
  };
  const std::optional<DiaryCsv> csv = read_diary_csv(std::vector<std::string_view>(text.begin(), text.end()));
  ASSERT_TRUE(csv.has_value());
  std::vector<std::string> got;
  for (const CsvSkip& s : csv->skipped) got.push_back("line " + std::to_string(s.line) + ": " + s.reason);
  EXPECT_EQ(got, (Lines{"line 2: an unreadable number", "line 3: unreadable date \"1995-02-30\"",
                        "line 4: weight out of range", "line 5: unknown kind \"snack\"",
                        "line 6: not the diary's fourteen columns", "line 7: a food entry without a name or amount",
                        "line 8: a value out of range", "line 9: a date outside 1969-2068",
                        "line 10: a weight in \"furlongs\", not lb, kg or st"}));
  EXPECT_TRUE(csv->diary.foods.empty());
  EXPECT_TRUE(csv->days.empty());
  EXPECT_FALSE(read_diary_csv({"Date,Weight"}).has_value());
}

// The spreadsheet's four-digit years are the days' own, in day order across 1999/2000.
TEST(DiaryCsv, FourDigitYearsAreTheRightCentury) {
  std::vector<DailyRecord> days;
  for (const char* d : {"27/01/05", "99/12/31", "00/02/29", "69/01/01"}) days.push_back(split_record(record(d, "180")));
  const std::vector<std::string> lines = diary_csv_lines(Diary{}, days);
  EXPECT_EQ(lines, (Lines{kDiaryCsvHeader, "weight,1969-01-01,,,lb,180,,,,,,,,", "weight,1999-12-31,,,lb,180,,,,,,,,",
                          "weight,2000-02-29,,,lb,180,,,,,,,,", "weight,2027-01-05,,,lb,180,,,,,,,,"}));
}

// A weight row restores in its own unit: the data file holds pounds.
TEST(DiaryCsv, ARestoredWeightKeepsItsUnit) {
  const Lines text = {kDiaryCsvHeader, "weight,2024-03-07,,,kg,80,,,,,,,,", "weight,2024-03-08,,,st,12,,,,,,,,",
                      "weight,2024-03-09,,,lb,180.4,,,,,,,,", "weight,2000-02-29,,,,181,,,,,,,,"};
  const std::optional<DiaryCsv> csv = read_diary_csv(std::vector<std::string_view>(text.begin(), text.end()));
  ASSERT_TRUE(csv.has_value());
  EXPECT_TRUE(csv->skipped.empty());
  ASSERT_EQ(csv->days.size(), 4u);
  const Lines want[] = {{"24/03/07", "176"}, {"24/03/08", "168"}, {"24/03/09", "180.4"}, {"00/02/29", "181"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(csv->days[i].field[kDate], want[i][0]);
    EXPECT_EQ(csv->days[i].field[kWeight], want[i][1]);
  }
}

TEST(DiaryCsv, TheFileMenuWritesItAndTheImportKnowsItAgain) {
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", anne_file());
  testing_rig::write_lines("ANNE.CAL", anne_diary());
  t.keys().type("w").type("out.csv").key(toolkit::keys::kEnter);
  EXPECT_EQ(t.run(), "waiting");
  EXPECT_TRUE(t.shows("The diary is written to"));
  EXPECT_TRUE(t.shows((std::filesystem::current_path() / "out.csv").string()));
  EXPECT_TRUE(t.shows("9 lines: 3 weight, 2 exercise, 2 food, 1 quick, 1 day sums"));
  // The name as typed, not in the capitals of a file the program makes for itself.
  EXPECT_TRUE(std::filesystem::exists("out.csv"));
  EXPECT_FALSE(std::filesystem::exists("OUT.CSV"));
  const Lines written = t.at_wait().lines("out.csv");
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written[0], kDiaryCsvHeader);
  EXPECT_EQ(t.at_wait().lines("ANNE.CAL"), anne_diary());  // read, never rewritten
  EXPECT_NE(std::find(written.begin(), written.end(),
                      "food,1995-03-01,Breakfast,\"Apple, \"\"Gala\"\"\",1 medium,2,95,.5,25,.3,0,2,195,4.4"),
            written.end());

  // Into a user with nothing, in a folder of its own: everything comes back once the report is confirmed.
  RecsRig bob;
  bob.handoff(6, "BOB");
  testing_rig::write_lines("BOB.ZMR", {kHeader});
  testing_rig::write_lines("out.csv", written);
  bob.keys().type("i").type("out.csv").key(toolkit::keys::kEnter).type("y");
  EXPECT_EQ(bob.run(), "waiting");
  EXPECT_TRUE(bob.shows("Found: this program's diary CSV"));
  EXPECT_EQ(bob.at_wait().lines("BOB.ZMR"), anne_file());
  EXPECT_EQ(bob.at_wait().lines("BOB.CAL"), anne_diary_written());
}

// An empty name says so; a relative name lands in the folder zelmaro was started in, and the path is
// offered again the next time.
TEST(DiaryCsv, TheExportSaysWhereItWentOrWhyNothingWas) {
  {
    RecsRig t;
    t.handoff(6);
    testing_rig::write_lines("ANNE.ZMR", anne_file());
    t.keys().type("w").key(toolkit::keys::kEnter);
    EXPECT_EQ(t.run(), "waiting");
    EXPECT_TRUE(t.shows("No file name: nothing written"));
  }
  RecsRig t;
  t.handoff(6);
  testing_rig::write_lines("ANNE.ZMR", anne_file());
  std::filesystem::create_directory("started-here");
  const std::string start = (std::filesystem::current_path() / "started-here").string();
  setenv("ZELMARO_START_DIR", start.c_str(), 1);
  // Quoted, as a drag and drop gives it; then F, W again offers the path just used.
  t.keys().type("w").type("\"Round.csv\"").key(toolkit::keys::kEnter).key(toolkit::keys::kEnter).type("w");
  EXPECT_EQ(t.run(), "waiting");
  unsetenv("ZELMARO_START_DIR");
  EXPECT_TRUE(std::filesystem::exists("started-here/Round.csv"));
  EXPECT_TRUE(t.shows(start + "/Round.csv"));
  EXPECT_TRUE(t.shows("Write the diary to which CSV file?"));
}

}  // namespace
}  // namespace zmrecs
