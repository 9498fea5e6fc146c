/*
 * Drives the CSV reader from text in memory to the weights, units, skipped lines and errors it
 * returns. Most tests hand a short file to parse_weight_csv and compare the result by index, so
 * they also fix that weights and skips come back in file order. One test goes through
 * read_weight_csv with real files in a scratch directory, for the failures that concern the file
 * as a whole. The last two call the field splitter, the separator choice and the single-date
 * reader directly, without a file around them.
 */
#include "datafiles/weight_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/date_library.h"
#include "tests/support/scratch_dir.h"

namespace datafiles {
namespace {

// Expected days are written month-first whatever order the CSV text uses: 10/03/2024 in a
// day-first column is day("03/10/2024").
int32_t day(const char* mmddyyyy) { return core::DATESERIAL(mmddyyyy); }

struct Expected {
  int32_t day;
  double weight;
};

TEST(WeightCsv, ReadsTheFormsOtherProgramsWrite) {
  struct Case {
    const char* name;
    const char* text;
    WeightUnit unit;
    std::vector<Expected> weights;
    size_t skipped;
  };
  // The semicolon row has two date-like headers: "Datum" holds x;y, so the date has to come from
  // "Date", and the quoted semicolon must not split the field. In the unreadable row, seven of the
  // eight data lines fail on a date or a weight (missing, negative and 9000 among them) and only
  // the last is kept.
  const Case cases[] = {
      {"header with kg", "Date,Weight (kg)\n2024-03-01,80.5\n2024-03-02,80.1\n", WeightUnit::kKilos,
       {{day("03/01/2024"), 80.5}, {day("03/02/2024"), 80.1}}, 0},
      {"header with lbs, other columns", "id,weight_lbs,note,date\r\n1,181.2,x,03/01/2024\r\n",
       WeightUnit::kPounds, {{day("03/01/2024"), 181.2}}, 0},
      {"no header", "03/01/24,180\n03/02/24,179.5\n", WeightUnit::kUnknown,
       {{day("03/01/2024"), 180}, {day("03/02/2024"), 179.5}}, 0},
      {"semicolons, quotes, BOM, decimal comma", "\xEF\xBB\xBF\"Datum\";\"Date\";\"Body Weight\"\n"
       "\"x;y\";\"2024-03-01\";\"80,5\"\n", WeightUnit::kUnknown, {{day("03/01/2024"), 80.5}}, 0},
      {"ISO dates with times", "timestamp,weight\n2024-03-01T07:30:00Z,180\n2024-03-02 06:00,179\n",
       WeightUnit::kUnknown, {{day("03/01/2024"), 180}, {day("03/02/2024"), 179}}, 0},
      {"a day twice keeps the earliest", "date,weight\n2024-03-01 19:00,182\n2024-03-01 07:00,180\n",
       WeightUnit::kUnknown, {{day("03/01/2024"), 180}}, 0},
      {"day-first dates, decided by the column", "date,weight\n10/03/2024,80\n13/03/2024,81\n14/03/2024,82\n",
       WeightUnit::kUnknown, {{day("03/10/2024"), 80}, {day("03/13/2024"), 81}, {day("03/14/2024"), 82}}, 0},
      {"European dates and decimal commas", "Datum;Gewicht (kg)\n01.03.2024;80,5\n02.03.2024;\"80,1 kg\"\n", WeightUnit::kKilos,
       {{day("03/01/2024"), 80.5}, {day("03/02/2024"), 80.1}}, 0},
      {"unreadable lines", "date,weight\n2024-02-30,180\nyesterday,180\n2024-03-01,heavy\n2024-03-02,\n"
       "2024-03-03\n2024-03-04,-5\n2024-03-05,9000\n2024-03-06,170\n", WeightUnit::kUnknown,
       {{day("03/06/2024"), 170}}, 7},
  };
  for (const Case& c : cases) {
    const WeightCsv r = parse_weight_csv(c.text);
    EXPECT_EQ(r.error, "") << c.name;
    EXPECT_EQ(r.unit, c.unit) << c.name;
    // A wrong count has to stop here, since the loop below indexes r.weights by the expected size.
    // ASSERT leaves the whole test, so the cases after a failing one do not run.
    ASSERT_EQ(r.weights.size(), c.weights.size()) << c.name;
    for (size_t i = 0; i < c.weights.size(); ++i) {
      EXPECT_EQ(r.weights[i].day, c.weights[i].day) << c.name << " " << i;
      EXPECT_DOUBLE_EQ(r.weights[i].weight, c.weights[i].weight) << c.name << " " << i;
    }
    EXPECT_EQ(r.skipped.size(), c.skipped) << c.name;
  }
}

// Weights written with their unit in the cell keep it whatever the header says; stones become pounds.
TEST(WeightCsv, AUnitInTheCellIsTheWeightsOwn) {
  // A stone is 14 lb, so 13 st 2 lb is 13 * 14 + 2 = 184 and 13st is 182, both reported as pounds.
  // An unknown unit, or a unit ahead of the number, makes the line a skip instead of a weight in
  // the file's unit.
  const WeightCsv r = parse_weight_csv(
      "date,weight\n2024-03-01,\"82.5 kg\"\n2024-03-02,182lb\n2024-03-03,13 st 2 lb\n2024-03-04,13st\n"
      "2024-03-05,80 furlongs\n2024-03-06,kg 80\n");
  ASSERT_EQ(r.weights.size(), 4u);
  const struct {
    double weight;
    WeightUnit unit;
  } want[] = {{82.5, WeightUnit::kKilos}, {182, WeightUnit::kPounds}, {184, WeightUnit::kPounds}, {182, WeightUnit::kPounds}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(r.weights[i].weight, want[i].weight) << i;
    EXPECT_EQ(r.weights[i].unit, want[i].unit) << i;
  }
  ASSERT_EQ(r.skipped.size(), 2u);
  EXPECT_EQ(r.skipped[0].reason, "unreadable weight \"80 furlongs\"");
}

TEST(WeightCsv, DatesThatTellNoOrderAreAskedAndMixedOnesRefused) {
  const WeightCsv asked = parse_weight_csv("date,weight\n03/04/2024,80\n05/06/2024,81\n");
  EXPECT_EQ(asked.date_question, "03/04/2024: 3 April (D) or 4 March (M)?");
  const WeightCsv answered = parse_weight_csv("date,weight\n03/04/2024,80\n05/06/2024,81\n", DateOrder::kDayFirst);
  EXPECT_EQ(answered.date_question, "");
  ASSERT_EQ(answered.weights.size(), 2u);
  EXPECT_EQ(answered.weights[0].day, day("04/03/2024"));
  EXPECT_TRUE(answered.day_first);
  const WeightCsv mixed = parse_weight_csv("date,weight\n13/03/2024,80\n03/14/2024,81\n");
  EXPECT_EQ(mixed.error, "Line 3 \"03/14/2024\" is month-first, line 2 day-first");
  EXPECT_TRUE(mixed.weights.empty());
}

TEST(WeightCsv, SkippedLinesSayWhereAndWhy) {
  const WeightCsv r = parse_weight_csv("date,weight\n2024-03-01,180\n\n13/45/2024,180\n2024-03-02,x\n");
  ASSERT_EQ(r.skipped.size(), 2u);
  EXPECT_EQ(r.skipped[0].line, 4);
  EXPECT_EQ(r.skipped[0].reason, "unreadable date \"13/45/2024\"");
  EXPECT_EQ(r.skipped[1].line, 5);
  EXPECT_EQ(r.skipped[1].reason, "unreadable weight \"x\"");
}

// A file of nothing but blanks gets the same message as one of zero bytes, while a readable header
// without a weight column gets its own.
TEST(WeightCsv, FilesThatCannotBeUsed) {
  testing_rig::ScratchDir dir;
  std::ofstream(dir.path().string() + "/empty.csv").close();
  std::ofstream(dir.path().string() + "/blank.csv") << "\n  \n";
  std::ofstream(dir.path().string() + "/noweight.csv") << "date,steps\n2024-03-01,9000\n";
  EXPECT_EQ(read_weight_csv(dir.path().string() + "/missing.csv").error, "File not found");
  EXPECT_EQ(read_weight_csv(dir.path().string()).error, "That is a directory, not a file");
  EXPECT_EQ(read_weight_csv(dir.path().string() + "/empty.csv").error, "The file is empty");
  EXPECT_EQ(read_weight_csv(dir.path().string() + "/blank.csv").error, "The file is empty");
  EXPECT_EQ(read_weight_csv(dir.path().string() + "/noweight.csv").error, "The header names no weight column");
  // The temporary stream closes at the end of this statement, so the header is on disk before
  // resize_file extends the file.
  std::ofstream(dir.path().string() + "/huge.csv") << "date,weight\n";
  std::filesystem::resize_file(dir.path() / "huge.csv", 65 * 1024 * 1024);  // sparse: no disk used
  EXPECT_EQ(read_weight_csv(dir.path().string() + "/huge.csv").error, "The file is too large for a weight history");
}

// A separator at the end of the line yields a last, empty field. Semicolons inside quotes do not
// count towards the separator: "a;b",c has none outside them against one comma, while a;b;c,d has
// two against one.
TEST(WeightCsv, FieldsWithQuotesAndSeparators) {
  EXPECT_EQ(split_csv_line("a,\"b, c\",\"say \"\"hi\"\"\",", ','),
            (std::vector<std::string>{"a", "b, c", "say \"hi\"", ""}));
  EXPECT_EQ(split_csv_line("a;b", ';'), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(csv_separator("\"a;b\",c"), ',');
  EXPECT_EQ(csv_separator("a;b;c,d"), ';');
}

// Two-digit years fall in both centuries, 99 as 1999 and 00 as 2000; 1900 had no 29 February, so
// 02/29/00 is a real day only in 2000. Trailing characters and three-digit years give -1.
TEST(WeightCsv, Dates) {
  EXPECT_EQ(csv_date("2024-02-29"), day("02/29/2024"));
  EXPECT_EQ(csv_date("3/1/2024"), day("03/01/2024"));
  EXPECT_EQ(csv_date("12/31/99"), day("12/31/1999"));
  EXPECT_EQ(csv_date("02/29/00"), day("02/29/2000"));
  EXPECT_EQ(csv_date("1899-12-31"), day("12/31/1899"));  // the day itself: refused where it is kept
  EXPECT_EQ(csv_date("2023-02-29"), -1);
  EXPECT_EQ(csv_date("2024-03-01X"), -1);
  EXPECT_EQ(csv_date("03/01/202"), -1);
  EXPECT_EQ(csv_date(""), -1);
}

}  // namespace
}  // namespace datafiles
