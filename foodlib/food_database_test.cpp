/*
 * Writes a small database, compares the text with a spelled-out expectation and reads it back,
 * then feeds the reader faulty lines and checks the exact line number and reason. A second test
 * checks the paths and their order.
 */
#include "foodlib/food_database.h"

#include <gtest/gtest.h>

namespace foodlib {
namespace {

TEST(FoodDatabase, TextFormReadsBackAndRefusesWhatIsNotInIt) {
  FoodDatabase db;
  db.groups = {{"0900", "Fruits"}};
  DatabaseFood f{"09003", "0900", "Café ‘spécial’", {}, {{0.5, "cup, sliced", 54.5}, {1, "Entrée", 269}}};
  f.per_100g[datafiles::kCalories] = 52;
  f.per_100g[datafiles::kProtein] = 0.26;
  // A measured zero, beside values left unset: the text must show "0" for one and an empty field
  // for the others.
  f.per_100g[datafiles::kSodium] = 0;
  db.foods = {f, {"09004", "0900", "Plain", {}, {}}};
  // Small enough that a general number format would use an exponent, which the reader refuses.
  db.foods[1].per_100g[datafiles::kCalories] = 1e-4;
  const std::string text = database_text(db, {"a note", ""});
  EXPECT_EQ(text,
            "# a note\n#\nG\t0900\tFruits\n"
            "F\t09003\t0900\tCafé ‘spécial’\t52\t0.26\t\t\t\t0\t\t\n"
            "M\t0.5\tcup, sliced\t54.5\nM\t1\tEntrée\t269\n"
            "F\t09004\t0900\tPlain\t0.0001\t\t\t\t\t\t\t\n");
  FoodDatabase back;
  std::string error;
  ASSERT_TRUE(parse_database(text, back, error)) << error;
  EXPECT_EQ(back, db);
  // The same text with CRLF line ends must give an equal database.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(parse_database(crlf, back, error)) << error;
  EXPECT_EQ(back, db);
  EXPECT_EQ(back.group_name("0900"), "Fruits");
  EXPECT_EQ(back.group_name("1100"), "");

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"M\t1\tcup\t100\n", "line 1: a measure before any food"},
      {"F\t1\t2\tx\t1\t2\t3\t4\t5\t6\t7\n", "line 1: not a line of the database"},  // seven values
      {"#\nF\t1\t2\tx\t1\t-2\t3\t4\t5\t6\t7\t8\n", "line 2: a value that is not a number"},
      {"F\t1\t2\tx\t1\t2e3\t3\t4\t5\t6\t7\t8\n", "line 1: a value that is not a number"},
      {"F\t1\t2\t\t1\t2\t3\t4\t5\t6\t7\t8\n", "line 1: not a food"},
      {"F\t1\t2\tx\t\t\t\t\t\t\t\t\nM\t0\tcup\t1\n", "line 2: not a measure"},
      {"X\tsomething\n", "line 1: not a line of the database"},
  };
  // back still holds the good database when the first case runs, so the check for no foods also
  // proves that a failure clears it.
  for (const auto& b : bad) {
    EXPECT_FALSE(parse_database(b.text, back, error)) << b.text;
    EXPECT_EQ(error, b.error) << b.text;
    EXPECT_TRUE(back.foods.empty());
  }
}

TEST(FoodDatabase, LooksBesideTheExecutableThenInTheSourceTree) {
  const std::vector<std::string> places = database_places("/opt/z/bin");
  // Two places are expected only in a build that defines ZEL_SOURCE_DIR.
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], "/opt/z/bin/../share/zelmaro/usda_sr28.txt");
  EXPECT_NE(places[1].find("/foods/usda_sr28.txt"), std::string::npos);
}

}  // namespace
}  // namespace foodlib
