#include "datafiles/day.h"

#include <gtest/gtest.h>

#include <set>

#include "core/date_library.h"
#include "datafiles/daily_records.h"
#include "datafiles/limits_file.h"

namespace datafiles {
namespace {

// A record's line from its thirteen fields, as the file holds it.
std::string line_of(const std::array<const char*, kRecordFields>& fields) {
  DailyRecord r;
  for (int k = 1; k <= kRecordFields; ++k) r.field[static_cast<std::size_t>(k)] = fields[static_cast<std::size_t>(k - 1)];
  return record_line(r);
}

TEST(Day, EveryRecordTheReadersKeepWritesBackByteForByte) {
  const std::vector<std::string> lines = {
      line_of({"26/01/05", "180.5", "", "", "-200", "1800", "60", "220", "55", "300", "2400", "3500", "25"}),
      line_of({"26/01/06", "", "", "", "", "", "", "", "", "", "", "", ""}),
      // written by hand or by another program: a leading 0, blanks, a plus sign, letters, an exponent
      line_of({"26/01/07", "0180", "", "", "+200", "0.5", " 60", "12abc", "1e3", "abc", ".50", "-0", "3."}),
      // weights the rule refuses, still kept as stored
      line_of({"26/01/08", "0", "", "", "", "", "", "", "", "", "", "", ""}),
      line_of({"26/01/09", "2000", "", "", "", "", "", "", "", "", "", "", ""}),
      line_of({"26/01/10", "heavy", "x", "y", "", "", "", "", "", "", "", "", ""}),
      // dates that name no calendar day, or not in the file's form
      line_of({"26/02/30", "150", "", "", "", "", "", "", "", "", "", "", ""}),
      line_of({" 26/01/05", "150", "", "", "", "", "", "", "", "", "", "", ""}),
      line_of({"01/05/26", "150", "", "", "", "", "", "", "", "", "", "", ""}),
      // missing and misplaced delimiters, split as far as they go
      "\x01" "26/01/05\x03" "150",
      "26/01/05,150",
      "\x01" "26/01/05\x03" "150\x14-5\x04" "9\x02",
  };
  for (const std::string& line : lines) {
    const DailyRecord r = split_record(line);
    EXPECT_EQ(record_line(day_record(day_of_record(r))), record_line(r)) << line;
    EXPECT_EQ(day_line(day_of_line(line)), record_line(r)) << line;
  }
}

// Figures as this system writes them come back from their numbers alone; any other form is kept.
TEST(Day, FiguresOfEveryFormWriteBackAsStored) {
  for (const char* text : {"0", "-0", "7", "-200", "1800", ".5", "8.8", "180.3", "-.25", "0.5", "00", "5.", "5.0", "1234567", "12345678",
                           "123.4567", "1.234568", "9999999", ".0000001", "1800.300048828125", "1e3", "+5", "- 5"}) {
    Day d;
    d.set_stored(kSumCals, text);
    d.set_stored(kWeight, text);
    EXPECT_EQ(d.stored(kSumCals), text);
    EXPECT_EQ(d.stored(kWeight), text);
  }
}

TEST(Day, FieldsBecomeNumbersAndOnlyOddTextsAreKept) {
  const Day d = day_of_line(line_of({"26/01/05", "180.5", "", "", "-200", "1800", "0.5", "", " ", "12abc", "", "", "25"}));
  EXPECT_EQ(d.day, core::DATESERIAL("01/05/26"));
  EXPECT_EQ(d.weight, 180.5);
  EXPECT_EQ(d.value(kExercise), -200);
  EXPECT_EQ(d.value(kCalories), 1800);
  EXPECT_EQ(d.value(kProtein), 0.5);
  EXPECT_EQ(d.value(kCarbohydrate), std::nullopt);
  EXPECT_EQ(d.value(kFat), std::nullopt);  // only blanks: no value
  EXPECT_EQ(d.value(kCholesterol), 12);
  EXPECT_EQ(d.value(kFibre), 25);
  // The print form comes back from the number; anything else is kept as it stood.
  for (int k : {kDate, kWeight, kSumExCals, kSumCals, kSumCrb, kSumFib}) EXPECT_EQ(d.kept[k], "") << k;
  EXPECT_EQ(d.kept[kSumPro], "0.5");
  EXPECT_EQ(d.kept[kSumFat], " ");
  EXPECT_EQ(d.stored(kCholesterol), "12abc");

  const Day refused = day_of_line(line_of({"garbage!", "0", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(refused.day, -1);
  EXPECT_EQ(refused.weight, std::nullopt);
  EXPECT_EQ(refused.stored(kWeight), "0");
  EXPECT_EQ(refused.stored(kDate), "garbage!");
}

TEST(Day, SettingAValueReplacesItsKeptText) {
  Day d = day_of_line(line_of({"26/01/05", "", "", "", "", "0.5", "", "", "", "", "", "", ""}));
  d.set_stored(kSumCals, "1750");
  EXPECT_EQ(d.value(kCalories), 1750);
  EXPECT_EQ(d.kept[kSumCals], "");
  EXPECT_EQ(d.stored(kCalories), "1750");
}

// A value's row names a field of its own among the record's food fields, and a limit item of its own.
TEST(Day, TheTableNamesEachFoodFieldOnce) {
  std::set<int> fields, limits, charts;
  for (std::size_t i = 0; i < kDayValues; ++i) {
    const FoodValueRow& v = kFoodValueTable[i];
    EXPECT_EQ(static_cast<std::size_t>(v.id), i);
    EXPECT_TRUE(fields.insert(v.field).second);
    if (v.limit_item != 0) {
      EXPECT_TRUE(limits.insert(v.limit_item).second);
    }
    // The least amount sits where the limits file keeps the least of that limit.
    EXPECT_EQ(v.target_item, v.limit_item >= kFirstLeast ? least_item(v.limit_item) : 0) << v.name;
    EXPECT_TRUE(charts.insert(v.chart_kind).second);
  }
  EXPECT_EQ(*fields.begin(), kSumExCals);
  EXPECT_EQ(*fields.rbegin(), kRecordFields);
  EXPECT_EQ(fields.size(), static_cast<std::size_t>(kRecordFields - kReserved4));
}

}  // namespace
}  // namespace datafiles
