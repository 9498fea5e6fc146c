/*
 * Runs whole texts through parse_nutrition, from sample exports on disk and from short strings
 * held here, and checks the days, sums, skipped lines and kilojoule flag that come back. The
 * samples take its three readers through a full file each; the strings cover unit factors and
 * texts that no reader may claim. Expected sums are matched by position, in the order of the eight
 * sums.
 */
#include "datafiles/nutrition_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/date_library.h"

namespace datafiles {
namespace {

// A sample that cannot be opened comes back as empty text, for which parse_nutrition gives no
// value, so the case stops at its has_value check. Binary mode keeps the line ends as stored.
std::string sample(const std::string& name) {
  std::ifstream in(std::string(ZEL_NUTRITION_SAMPLES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using Sums = std::array<double, kNutritionSums>;

TEST(NutritionFormats, EachDiaryExportGivesTheSumsOfItsDays) {
  struct Case {
    const char* file;
    const char* format;
    std::vector<std::pair<const char*, Sums>> days;  // calories, protein, carbs, fat, chol, Na, K, fibre
    int summed;
    std::vector<std::string> skipped;
  };
  const Case cases[] = {
      {"cronometer", "Cronometer daily summary",
       {{"03/19/2017", {2104.5, 98.7, 250.1, 70.4, 210, 2100, 3400, 31.2}},
        {"03/20/2017", {1850, 90, 0, 60, 0, 1800, 0, 25}}},
       0, {"line 4: an unreadable number"}},
      // Its meals summed into their day, wherever in the file they stand; "1,000.0" is a thousand.
      {"myfitnesspal", "MyFitnessPal nutrition export",
       {{"03/19/2017", {1600, 67, 192, 60.5, 260, 1800.5, 1600, 20}},
        {"03/20/2017", {650, 40, 70, 20, 80, 700, 800, 6}}},
       2, {}},
      // A day's foods summed; no cholesterol or potassium in it.
      {"fitbit_food", "Fitbit food log JSON",
       {{"03/19/2017", {605, 20, 65.1, 24.7, 0, 898, 0, 5.6}}, {"03/20/2017", {300, 6, 66, 0.6, 0, 5, 0, 1}}},
       1, {"line 22: unreadable date \"yesterday\""}},
  };
  for (const Case& c : cases) {
    const std::optional<NutritionCsv> r = parse_nutrition(sample(c.file));
    ASSERT_TRUE(r.has_value()) << c.file;
    EXPECT_EQ(r->error, "") << c.file;
    EXPECT_EQ(r->format, c.format) << c.file;
    EXPECT_EQ(r->lines_summed, c.summed) << c.file;
    // Ends the test when the counts differ, since the loop below indexes r->days by the expected
    // days.
    ASSERT_EQ(r->days.size(), c.days.size()) << c.file;
    for (size_t i = 0; i < c.days.size(); ++i) {
      EXPECT_EQ(r->days[i].day, core::DATESERIAL(c.days[i].first)) << c.file;
      for (int k = 0; k < kNutritionSums; ++k) EXPECT_NEAR(r->days[i].sum[k], c.days[i].second[k], 1e-9) << c.file << " " << k;
    }
    std::vector<std::string> skipped;
    for (const CsvSkip& s : r->skipped) skipped.push_back("line " + std::to_string(s.line) + ": " + s.reason);
    EXPECT_EQ(skipped, c.skipped) << c.file;
  }
}

TEST(NutritionFormats, UnitsInTheHeadersAreTheSumsUnits) {
  // Grams of sodium, micrograms of cholesterol; kilojoules turned into calories.
  const auto r = parse_nutrition("Date,Energy (kcal),Sodium (g),Cholesterol (\xC2\xB5g),Protein (mg)\n2017-03-19,2000,2.5,300000,5000\n");
  ASSERT_TRUE(r.has_value());
  ASSERT_EQ(r->days.size(), 1u);
  EXPECT_DOUBLE_EQ(r->days[0].sum[0], 2000);
  // Factors go through grams: 2.5 g of sodium times 1 times 1000 is 2500 mg, and 300000 micrograms
  // of cholesterol times 1e-6 times 1000 is 300 mg.
  EXPECT_DOUBLE_EQ(r->days[0].sum[5], 2500);
  EXPECT_DOUBLE_EQ(r->days[0].sum[4], 300);
  EXPECT_DOUBLE_EQ(r->days[0].sum[1], 5);
  EXPECT_FALSE(r->kilojoules);
  // 8368 kJ divided by 4.184 is 2000 calories. The Meal column sends the first text to the
  // MyFitnessPal reader; the second lacks it and falls through to Cronometer's.
  for (const char* text : {"Date,Meal,Calories (kJ)\n2017-03-19,Lunch,8368\n",
                           "Date,Energy (kJ),Protein (g)\n2017-03-19,8368,90\n"}) {
    const auto kj = parse_nutrition(text);
    ASSERT_TRUE(kj.has_value()) << text;
    ASSERT_EQ(kj->days.size(), 1u) << text;
    EXPECT_DOUBLE_EQ(kj->days[0].sum[0], 2000) << text;
    EXPECT_TRUE(kj->kilojoules) << text;
  }
}

// Texts opening with a square bracket go to the Fitbit reader alone; the others have to be refused
// by both CSV readers.
TEST(NutritionFormats, OtherFilesAreNotTakenForDiaries) {
  // A Fitbit weight file is not its food log.
  for (const char* text : {"Date,Weight (kg)\n2017-03-19,80\n", "Date,Energy,Protein\n2017-03-19,1,2\n", "", "[]",
                           "[{\"logId\":1,\"weight\":80,\"date\":\"03/04/95\"}]"})
    EXPECT_FALSE(parse_nutrition(text).has_value()) << text;
}

}  // namespace
}  // namespace datafiles
