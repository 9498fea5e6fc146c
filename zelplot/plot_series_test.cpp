/*
 * Checks how daily records, goals and limits become the texts and ranges the charts draw. The file
 * tests use the SeriesFiles fixture, which writes small user files and loads them; the window
 * tests hand records straight to the series through add. Either way the records must be in the
 * series before build_plot_window, which fills the slots and ranges that are then compared. Where
 * weeks matter, build_weekly_series runs after loading and rewrites the weekly file, so its bytes
 * are checked as well.
 */
#include "zelplot/plot_series.h"

#include <gtest/gtest.h>

#include "core/date_library.h"
#include "core/fatal_error.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/error_locations.h"
#include "zelplot/plot_test_support.h"
#include "zelplot/weekly_series.h"

namespace zelplot {
namespace {

using zelplot_testing::put;
using zelplot_testing::put_lines;
using zelplot_testing::rec;

// The ".0" tells a rounded value from a whole one: 182.5 / 2.2 is 82.954.., which rounds to
// "83.0", while 154 / 2.2 comes out as 70 and gives " 70". An empty text counts as 0.
TEST(KilogramValue, OneDecimalOrAWholeNumberWithItsBlank) {
  struct Case {
    const char* pounds;
    const char* kg;
  } cases[] = {
      {"150", "68.2"},
      {"219.9", "100.0"},   // 99.954..: the carry reaches the whole number
      {"219.891", "100.0"},  // 99.9504..
      {"219.88", "99.9"},    // 99.945..: second decimal 4
      {"220", "100.0"},      // 99.99999999999999 in double precision
      {"154", " 70"},        // a whole number of kilograms keeps its leading blank
      {"182.5", "83.0"},
      {"", " 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(kilogram_value(c.pounds), c.kg) << c.pounds;
}

// The eight limits as their texts.
std::vector<std::string> limit_texts(const PlotSeries& s) {
  // Slot 0 of lmt is unused, so out[0] holds limit 1.
  std::vector<std::string> out;
  for (int n = 1; n <= 8; ++n) out.push_back(s.lmt[n].text);
  return out;
}

// gtest builds a new fixture for each test, so s starts empty there, but within one test it
// carries over from case to case.
class SeriesFiles : public ::testing::Test {
 protected:
  testing_rig::ScratchDir dir;
  PlotSeries s;
};

// s is reused, so each read must also overwrite what the case before left: "0,40" expects "0" in
// slot 3, which held "300". An item left empty between commas stays empty, a missing one becomes
// "0", and a ninth is ignored.
TEST_F(SeriesFiles, LimitsFillEightSlotsAndTheExerciseLimitIsNegative) {
  using V = std::vector<std::string>;
  struct Case {
    const char* file;  // nullptr: no limits file
    V lmt;
  } cases[] = {
      {nullptr, V{"0", "0", "0", "0", "0", "0", "0", "0"}},
      {"250,50,300,65,300,2400,3500,25,99\r\n", V{"-250", "50", "300", "65", "300", "2400", "3500", "25"}},
      {"0,40\r\n", V{"0", "40", "0", "0", "0", "0", "0", "0"}},
      {" 300\r\n 60, 310\r\n", V{"-300", "60", "310", "0", "0", "0", "0", "0"}},
      {"-100,,7\r\n", V{"-100", "", "7", "0", "0", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    if (c.file) put("ANNE.LMT", c.file);
    read_limits("ANNE", s);
    EXPECT_EQ(limit_texts(s), c.lmt) << (c.file ? c.file : "no file");
    // Removed so that a case without a file finds none wherever it stands in the table; for such a
    // case the call fails and the result is ignored.
    std::remove("ANNE.LMT");
  }
}

TEST_F(SeriesFiles, NoPersonalDataWithoutAFileOrWithAShortFirstLine) {
  EXPECT_FALSE(load_user_data("ANNE", s));
  // "Z3.0" is four characters, one short of a valid first line, so the good record below it does
  // not count. The commas added further down make the line long enough, and a user with no records
  // yet still loads.
  put_lines("ANNE.ZMR", {"Z3.0", rec("95/03/05", "180")});
  EXPECT_FALSE(load_user_data("ANNE", s));
  put_lines("ANNE.ZMR", {"Z3.0,,,,,,,,"});
  EXPECT_TRUE(load_user_data("ANNE", s));
  EXPECT_EQ(s.nrecs, 0);
}

TEST_F(SeriesFiles, LoadsGoalsAndEveryRecordWithItsDayNumber) {
  std::vector<std::string> lines{"Z3.0,M,C,190,95/01/15,F,70,150, 1950"};
  for (int i = 0; i < 450; ++i) lines.push_back(rec("95/03/05", "180"));
  lines.push_back(rec("95/03/06", " 179.5", {"-200", "1800", "60", "220", "55", "300", "2400", "3100", "22"}));
  put_lines("ANNE.ZMR", lines);
  ASSERT_TRUE(load_user_data("ANNE", s));
  EXPECT_EQ(s.initwt, "190");
  EXPECT_EQ(s.goalwt, "150");
  // The header stores " 1950" and the goal loses its leading blank, whereas the weight " 179.5"
  // below keeps its own.
  EXPECT_EQ(s.goalcal, "1950");
  ASSERT_EQ(s.nrecs, 451);  // no cap on the number of records
  // One more than the 451 records, because days[0] is a placeholder; rec likewise has 100 records
  // and a placeholder.
  ASSERT_EQ(s.days.size(), 452u);
  EXPECT_EQ(s.days[1].rday, 2449782);
  EXPECT_EQ(s.days[451].rday, 2449783);
  EXPECT_EQ(s.days[451].wt, " 179.5");
  // Only the last 100, the ones a chart plots, are held in full.
  ASSERT_EQ(s.rec.size(), 101u);
  // With 451 records, rec[99] is record 451 - 100 + 99 = 450, the last of the equal ones. Its date
  // has been turned from yy/mm/dd to mm/dd/yy.
  EXPECT_EQ(s.rec[99].rdate, "03/05/95");
  const PlotRecord& last = s.rec[100];
  EXPECT_EQ(last.rdate, "03/06/95");
  EXPECT_EQ(last.rday, 2449783);
  EXPECT_EQ(last.wt, " 179.5");
  EXPECT_EQ(last.sum[datafiles::kExercise], "-200");
  EXPECT_EQ(last.sum[datafiles::kCalories], "1800");
  EXPECT_EQ(last.sum[datafiles::kSodium], "2400");
  EXPECT_EQ(last.sum[datafiles::kFibre], "22");
}

// Records in plot order: weight and the nine sums.
void add(PlotSeries& s, const std::string& wt, std::vector<std::string> sums = {}) {
  // Pads a short list with empty texts, so that the nine reads below stay in bounds and a record
  // given only a weight has no food values.
  sums.resize(9);
  PlotRecord r;
  r.wt = wt;
  r.sum[datafiles::kExercise] = sums[0];
  // The list has exercise first, as the file does, while sum is indexed by food value, so value n
  // takes text n + 1.
  for (int n = datafiles::kCalories; n <= datafiles::kFibre; ++n) r.sum[static_cast<std::size_t>(n)] = sums[static_cast<std::size_t>(n) + 1];
  // Numbered before add_record counts the record, hence the + 1. The text is only a label for
  // checking which records reach the window; rday keeps its default of -1.
  r.rdate = "rec" + std::to_string(s.nrecs + 1);
  add_record(s, r);
}

// The weights run from 101 to 250. Slot 1 holds record 51 with weight 151, and the lighter first
// 50 records must not pull the range down.
TEST(PlotWindow, HoldsTheLast100RecordsAndTheirRangeOnly) {
  PlotSeries s;
  for (int i = 1; i <= 150; ++i) add(s, std::to_string(100 + i));
  build_plot_window(s, 0);
  EXPECT_EQ(s.nplot, 100);
  EXPECT_EQ(s.pdate[1], "rec51");
  EXPECT_EQ(s.pdate[100], "rec150");
  EXPECT_EQ(s.pwt[1], "151");
  EXPECT_EQ(s.wt, (Range{151, 250}));
}

TEST(PlotWindow, FewerThan100RecordsFillTheFirstSlots) {
  PlotSeries s;
  for (int i = 1; i <= 3; ++i) add(s, std::to_string(180 - i));
  build_plot_window(s, 0);
  EXPECT_EQ(s.nplot, 3);
  EXPECT_EQ(s.pwt[1], "179");
  EXPECT_EQ(s.pwt[3], "177");
  EXPECT_EQ(s.pwt[4], "");
  EXPECT_EQ(s.wt, (Range{177, 179}));
}

TEST(PlotWindow, RangesRoundHalvesToEvenAndLeaveEmptySlotsOut) {
  PlotSeries s;
  //        wt        ExCals   Cals    Pro    Crb    Fat   Chl    Na       Pot      Fib
  add(s, "180.5", {"-200", "1800", "2.5", "",    "10", "300", "40000", "32767", "3.5"});
  add(s, "181.5", {"-300", "2000", "3.5", "220", "",   "250", "2400",  "32768", "4.5"});
  build_plot_window(s, 0);
  EXPECT_EQ(s.wt, (Range{180, 182}));
  EXPECT_EQ(s.sum_range[datafiles::kExercise], (Range{-300, 0}));  // hi never drops below 0
  EXPECT_EQ(s.sum_range[datafiles::kCalories], (Range{1800, 2000}));
  EXPECT_EQ(s.sum_range[datafiles::kProtein], (Range{2, 4}));
  EXPECT_EQ(s.sum_range[datafiles::kCarbohydrate], (Range{220, 220}));  // the first value met sets the lowest
  EXPECT_EQ(s.sum_range[datafiles::kFat], (Range{10, 10}));
  EXPECT_EQ(s.sum_range[datafiles::kCholesterol], (Range{250, 300}));
  EXPECT_EQ(s.psum[datafiles::kSodium][1], "32000");
  EXPECT_EQ(s.psum[datafiles::kSodium][2], "2400");
  EXPECT_EQ(s.sum_range[datafiles::kSodium], (Range{2400, 32000}));
  EXPECT_EQ(s.psum[datafiles::kPotassium][1], "32767");
  // 32767 still fits 16 bits and stays, but 32768 is held at 32000. The larger input therefore
  // ends up as the lower end of the range.
  EXPECT_EQ(s.psum[datafiles::kPotassium][2], "32000");
  EXPECT_EQ(s.sum_range[datafiles::kPotassium], (Range{32000, 32767}));
  EXPECT_EQ(s.sum_range[datafiles::kFibre], (Range{4, 4}));
}

TEST(PlotWindow, KilogramsForTheWeightsTheGoalsAndTheWeightRange) {
  PlotSeries s;
  s.goalwt = " 150";
  s.initwt = "219.9";
  add(s, "150");
  add(s, "219.9");
  add(s, "");
  build_plot_window(s, 1);
  EXPECT_EQ(s.pwtkg[1], "68.2");
  EXPECT_EQ(s.pwtkg[2], "100.0");
  // kilogram_value turns an empty text into " 0", so an empty weight must be left empty instead of
  // being converted; otherwise the lowest weight would become 0.
  EXPECT_EQ(s.pwtkg[3], "");
  EXPECT_EQ(s.pwt[1], "150");  // the pound texts stay
  EXPECT_EQ(s.goalwtkg, "68.2");
  EXPECT_EQ(s.initwtkg, "100.0");
  EXPECT_EQ(s.wt, (Range{68, 100}));  // the day without a weight is no part of it
}

// Sums and weights part ways here: a sum that is too large is kept at 32000 with its sign, while a
// weight of 40000 is dropped as unusable. The fibre value 32767.6 already lies past 32767, so it
// is held too.
TEST(PlotWindow, ASumBeyond16BitsIsHeldAt32000AndAWeightBeyondIsNoWeight) {
  PlotSeries s;
  //        wt     ExCals     Cals     Pro      Crb      Fat       Chl      Na   Pot  Fib
  add(s, "180", {"-40000", "40000", "32768", "99999", "-32769", "1e6", "", "", "32767.6"});
  build_plot_window(s, 0);
  EXPECT_EQ(s.psum[datafiles::kExercise][1], "-32000");
  EXPECT_EQ(s.sum_range[datafiles::kExercise], (Range{-32000, 0}));
  EXPECT_EQ(s.sum_range[datafiles::kCalories], (Range{32000, 32000}));
  EXPECT_EQ(s.sum_range[datafiles::kProtein], (Range{32000, 32000}));
  EXPECT_EQ(s.sum_range[datafiles::kCarbohydrate], (Range{32000, 32000}));
  EXPECT_EQ(s.sum_range[datafiles::kFat], (Range{-32000, 0}));
  EXPECT_EQ(s.psum[datafiles::kCholesterol][1], "32000");
  EXPECT_EQ(s.sum_range[datafiles::kFibre], (Range{32000, 32000}));

  PlotSeries heavy;
  add(heavy, "40000");
  // Rounding 40000 to 16 bits would be the Overflow error, so the weight has to be emptied before
  // the range is taken.
  EXPECT_NO_THROW(build_plot_window(heavy, 0));
  EXPECT_EQ(heavy.pwt[1], "");
  EXPECT_EQ(heavy.wt, (Range{0, 0}));
}

// Weights no one has, beside the ones a person can have: each must be read as the empty field is.
constexpr const char* kImpossibleWeights[] = {"1e308", "99999999", "1500.1", "1e999", "-5", "0"};

TEST_F(SeriesFiles, AnImpossibleWeightIsAnEmptyFieldInTheSeriesTheWeeksAndTheWeeklyFile) {
  // Weeks from Sunday 95/03/05. The odd weight is the last weighing of week 2 and the only one of
  // week 3, and the weekly file gives it to week 5: read as empty, week 2 keeps its earlier day,
  // week 3 the file's value, and week 5 none.
  auto run = [&](const std::string& weight, int16_t kgflag) {
    // Both files are written anew on each run, because build_weekly_series changes the weekly one
    // and the next run must not start from that result.
    put_lines("ANNE.WDF", {"95/03/19,177", "95/04/02," + weight});
    put_lines("ANNE.ZMR", {"Z3.0,M,C,190,95/01/15,F,70,150,1950", rec("95/03/05", "182"), rec("95/03/07", "181"),
                           rec("95/03/09", weight, {"-100", "1500"}), rec("95/03/13", weight),
                           rec("95/03/26", "179")});
    PlotSeries t;
    EXPECT_TRUE(load_user_data("ANNE", t));
    build_weekly_series("ANNE", t, -1);
    build_plot_window(t, kgflag);
    build_weekly_range(t, kgflag);
    return std::make_pair(t, zelplot_testing::slurp("ANNE.WDF"));
  };
  for (int16_t kgflag : {0, 1}) {
    const auto [empty, empty_file] = run("", kgflag);
    // The usable weights are 182, 181 and 179 pounds; in kilograms 179 / 2.2 = 81.4 and 182 / 2.2
    // = 82.7, which round to 81 and 83. ASSERT stops the test if this baseline is off, since the
    // comparisons below would then prove nothing.
    ASSERT_EQ(empty.wt, kgflag == 1 ? (Range{81, 83}) : (Range{179, 182}));
    ASSERT_EQ(empty.wkwt[3], "177");
    for (const char* weight : kImpossibleWeights) {
      SCOPED_TRACE(std::string(weight) + (kgflag == 1 ? " kg" : " lb"));
      const auto [odd, file] = run(weight, kgflag);
      EXPECT_EQ(file, empty_file);
      EXPECT_EQ(odd.wt, empty.wt);
      EXPECT_EQ(odd.wk, empty.wk);
      EXPECT_EQ(odd.wkwt, empty.wkwt);
      EXPECT_EQ(odd.wkwtkg, empty.wkwtkg);
      EXPECT_EQ(odd.nweeks, empty.nweeks);
      EXPECT_EQ(odd.pwt, empty.pwt);
      EXPECT_EQ(odd.pwtkg, empty.pwtkg);
      EXPECT_EQ(odd.psum[datafiles::kCalories], empty.psum[datafiles::kCalories]);  // the day itself stays, with its food values
    }
  }
  // The heaviest a person can be is still a weight.
  const auto [heavy, file] = run("1500", 0);
  EXPECT_EQ(heavy.wt, (Range{179, 1500}));
  // Week 3 takes the weighing of 95/03/13 over the file's 177. Week 5 has no record, so its weight
  // comes from the weekly file.
  EXPECT_EQ(heavy.wkwt[3], "1500");
  EXPECT_EQ(heavy.wkwt[5], "1500");
}

// "1e999" is too large even for a double, yet it must be held like any other large value. A
// positive exercise sum keeps its sign, unlike a positive exercise limit, which becomes -32000.
TEST(PlotWindow, FoodValuesBeyondAnyScaleAreHeldAndTheLimitsToo) {
  PlotSeries s;
  add(s, "150", {"1e308", "1e999", "-1e308", "99999999", "1e308", "-1e999", "1e308", "1e308", "1e308"});
  build_plot_window(s, 0);
  EXPECT_EQ(s.sum_range[datafiles::kExercise], (Range{32000, 32000}));
  EXPECT_EQ(s.sum_range[datafiles::kCalories], (Range{32000, 32000}));
  EXPECT_EQ(s.psum[datafiles::kCalories][1], "32000");
  EXPECT_EQ(s.sum_range[datafiles::kProtein], (Range{-32000, 0}));
  EXPECT_EQ(s.psum[datafiles::kCholesterol][1], "-32000");
  EXPECT_EQ(s.sum_range[datafiles::kFibre], (Range{32000, 32000}));
  // Gives slots 7 and 8 the "0" expected of them, as the line below has only six items.
  for (int n = 1; n <= 8; ++n) s.lmt[n] = "0";
  limits_from_lines({"1e308,99999999,-1e308,1e999,40,-40000"}, s);
  EXPECT_EQ(limit_texts(s),
            (std::vector<std::string>{"-32000", "32000", "-32000", "32000", "40", "-32000", "0", "0"}));
}

// The lines with a bad or missing date carry a weight of 150, so counting one would show in the
// range as well as in nrecs. The file ends with the Ctrl-Z end mark of DOS text files, which is no
// record either.
TEST_F(SeriesFiles, BlanksAroundADateAreReadAndLinesWithoutADateAreNoDays) {
  put("ANNE.ZMR", "Z3.0,M,C,190,95/01/15,F,70,150,1950\r\n" + rec(" 95/03/01", "182") + "\r\n" +
                      rec("95/03/08 ", "181") + "\r\n\r\n   \r\n" + rec("95/13/45", "150") + "\r\n" +
                      rec("", "150") + "\r\n" + rec("95/03/15", "180") + "\r\n\x1a");
  ASSERT_TRUE(load_user_data("ANNE", s));
  ASSERT_EQ(s.nrecs, 3);
  EXPECT_EQ(s.rec[1].rdate, "03/01/95");
  EXPECT_EQ(s.rec[1].rday, core::DATESERIAL("03/01/95"));
  EXPECT_EQ(s.rec[2].rdate, "03/08/95");
  EXPECT_EQ(s.rec[3].wt, "180");
  build_plot_window(s, 0);
  EXPECT_EQ(s.wt, (Range{180, 182}));  // no empty day pulls the lowest weight to 0
}

TEST_F(SeriesFiles, ATrailingEmptyLineNeverMakesTheWeeklyFileDropItsWeeks) {
  // Records over more than 686 days: the grid ends with the newest record's week, 95/03/05.
  std::vector<std::string> weeks;
  for (int j = 0; j < 100; ++j)
    weeks.push_back(zelplot_testing::ymd(zelplot_testing::day_of(1993, 4, 11) + std::chrono::days{7 * j}) + ",190");
  // The 100 Sundays from 93/04/11 end 99 * 7 = 693 days later on 95/03/05, the newest record's
  // week, so the file already fills the whole grid.
  put_lines("ANNE.WDF", weeks);
  put("ANNE.ZMR", "Z3.0,M,C,190,93/01/01,F,70,150,1950\r\n" + rec("93/01/03", "191") + "\r\n" +
                      rec("95/03/05", "185") + "\r\n\r\n");
  ASSERT_TRUE(load_user_data("ANNE", s));
  build_weekly_series("ANNE", s, -1);
  const std::string file = zelplot_testing::slurp("ANNE.WDF");
  EXPECT_EQ(file.substr(0, 14), "93/04/11,190\r\n");
  // Each line is 14 bytes with its CR LF, so 28 bytes are the last two weeks. The newest has
  // changed from 190 to the daily record's 185; the record of 93/01/03 lies before the grid and
  // adds no week.
  EXPECT_EQ(file.substr(file.size() - 28), "95/02/26,190\r\n95/03/05,185\r\n");
  EXPECT_EQ(s.nweeks, 100);
}

}  // namespace
}  // namespace zelplot
