/*
 * Checks the release reader from both ends. One test converts the full release and compares the
 * text with the committed database byte for byte, then parses it back; the other writes a tiny
 * release by hand, where each odd case can be seen, and follows it through reading, writing and
 * two failures. Together they cover read_release, database_notes and the text form that
 * database_text writes.
 */
#include "tools/usda_release.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace tools {
namespace {

// A file that cannot be opened gives an empty text, so a missing database shows up as a failed
// comparison.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

const std::string kRelease = std::string(ZEL_SOURCE_DIR) + "/../shared/data/usda-sr28";
const std::string kCommitted = std::string(ZEL_SOURCE_DIR) + "/foods/" + foodlib::kDatabaseFile;

TEST(UsdaRelease, TheSharedReleaseGivesTheCommittedDatabaseExactly) {
  // The release files may be absent, and the comparison with the committed database is then
  // skipped, not failed.
  if (!std::filesystem::exists(kRelease + "/FOOD_DES.txt")) GTEST_SKIP() << "no release files in " << kRelease;
  foodlib::FoodDatabase db;
  std::string error;
  ASSERT_TRUE(read_release(kRelease, db, error)) << error;
  EXPECT_EQ(db.foods.size(), 8789u);
  EXPECT_EQ(db.groups.size(), 25u);
  const std::string text = foodlib::database_text(db, database_notes());
  // Compared inside EXPECT_TRUE so that a mismatch prints the command that rewrites the file
  // instead of two whole databases.
  EXPECT_TRUE(text == file_text(kCommitted)) << "run zel_food_convert " << kRelease << " " << kCommitted;
  // And the database reads back as the release gave it.
  foodlib::FoodDatabase back;
  ASSERT_TRUE(foodlib::parse_database(text, back, error)) << error;
  EXPECT_TRUE(back == db);
}

// A release of two foods written by hand in the release's own form.
TEST(UsdaRelease, ReadsFieldsEncodingUnknownValuesAndMeasuresInOrder) {
  testing_rig::ScratchDir dir;
  // The eight kept nutrients, and 318 in IU as one the food table does not keep; its row in
  // NUT_DATA below must be passed over without an error.
  std::string nutr;
  for (const char* n : {"~203~^~g~", "~204~^~g~", "~205~^~g~", "~208~^~kcal~", "~291~^~g~", "~306~^~mg~",
                        "~307~^~mg~", "~601~^~mg~", "~318~^~IU~"})
    nutr += std::string(n) + "^~X~^~d~^0^1\r\n";
  write_file("NUTR_DEF.txt", nutr);
  write_file("FD_GROUP.txt", "~0900~^~Fruits and Fruit Juices~\r\n~2200~^~Meals, Entrees, and Side Dishes~\r\n");
  write_file("FOOD_DES.txt",
             "~09003~^~0900~^~Apples, raw, with skin~^~APPLES,RAW~^^^~Y~^^10^^^^^\r\n"
             "~22996~^~2200~^~Caf\xE9 \x91special\x92~^~X~^^^^^0^^^^^");  // no line end after the last line
  write_file("NUT_DATA.txt",
             "~09003~^~208~^52^0^^~4~\r\n~09003~^~203~^0.26^1^^~1~\r\n~09003~^~291~^2.4^1^^~1~\r\n"
             "~09003~^~318~^54^1^^~1~\r\n~22996~^~208~^100.0^1^^~1~\r\n~22996~^~601~^0.0^1^^~1~\r\n");
  // The apple's measures stand in reverse order to test the sorting. "\xE9" and "e" are separate
  // literals because a hex escape takes in each hex digit that follows, and would swallow the e.
  write_file("WEIGHT.txt",
             "~09003~^2^1^~cup, sliced~^109^^\r\n~09003~^1^1^~medium (3\" dia)~^182^^\r\n"
             "~22996~^1^0.5^~Entr\xE9" "e~^269^1^\r\n");
  foodlib::FoodDatabase db;
  std::string error;
  ASSERT_TRUE(read_release(".", db, error)) << error;
  ASSERT_EQ(db.foods.size(), 2u);
  const foodlib::DatabaseFood& apple = db.foods[0];
  EXPECT_EQ(apple.number, "09003");
  EXPECT_EQ(db.group_name(apple.group), "Fruits and Fruit Juices");
  EXPECT_EQ(apple.per_100g[datafiles::kCalories], 52);
  EXPECT_EQ(apple.per_100g[datafiles::kProtein], 0.26);
  EXPECT_EQ(apple.per_100g[datafiles::kFibre], 2.4);
  EXPECT_FALSE(apple.per_100g[datafiles::kFat].has_value());  // no row: unknown, not zero
  ASSERT_EQ(apple.measures.size(), 2u);
  EXPECT_EQ(apple.measures[0], (foodlib::Measure{1, "medium (3\" dia)", 182}));  // in Seq order
  const foodlib::DatabaseFood& cafe = db.foods[1];
  EXPECT_EQ(cafe.name, "Café ‘special’");
  EXPECT_EQ(cafe.per_100g[datafiles::kCholesterol], 0);  // a measured zero stays a zero
  EXPECT_EQ(cafe.measures[0], (foodlib::Measure{0.5, "Entrée", 269}));

  const std::string text = foodlib::database_text(db, {"note"});
  // Six tabs between 0.26 and 2.4 make five empty fields: carbohydrate, fat, cholesterol, sodium
  // and potassium have no row for the apple.
  EXPECT_NE(text.find("F\t09003\t0900\tApples, raw, with skin\t52\t0.26\t\t\t\t\t\t2.4\n"
                      "M\t1\tmedium (3\" dia)\t182\nM\t1\tcup, sliced\t109\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("M\t0.5\tEntrée\t269\n"), std::string::npos);

  // Right number, wrong units: the units test fires before the count of nutrients, so the reason
  // names 208.
  write_file("NUTR_DEF.txt", "~208~^~kJ~^~ENERC_KJ~^~Energy~^0^1\r\n");
  EXPECT_FALSE(read_release(".", db, error));
  EXPECT_NE(error.find("208"), std::string::npos) << error;
  // WEIGHT.txt is read last, so with the definitions restored the four other files load before
  // this failure.
  std::filesystem::remove("WEIGHT.txt");
  write_file("NUTR_DEF.txt", nutr);
  EXPECT_FALSE(read_release(".", db, error));
  EXPECT_NE(error.find("WEIGHT.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace tools
