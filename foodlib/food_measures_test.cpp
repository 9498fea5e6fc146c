/*
 * Checks measures, scaled values and typed amounts against one apple record of the shared test
 * database. Tests that need other measures or a missing value change a copy, so the shared record
 * stays as it is for the others. Expected figures are the record's values per 100 g scaled by the
 * grams of the measure.
 */
#include "foodlib/food_measures.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foodlib/food_search.h"
#include "foodlib/shipped_foods_for_tests.h"

namespace foodlib {
namespace {

// Returns a reference into the shared database. An unlisted number throws, which fails the test
// instead of handing it an empty food.
const DatabaseFood& food(const std::string& number) {
  for (const DatabaseFood& f : testing_foods::database().foods)
    if (f.number == number) return f;
  throw std::runtime_error("no food " + number);
}

TEST(FoodMeasures, OneMediumAppleIs182GramsAnd94Point6Calories) {
  const DatabaseFood& apple = food("09003");
  const std::vector<MeasureChoice> m = measure_choices(apple);
  const auto medium = std::find_if(m.begin(), m.end(), [](const MeasureChoice& c) { return c.label == "1 medium (3\" dia)"; });
  ASSERT_NE(medium, m.end());
  EXPECT_EQ(medium->grams, 182);
  EXPECT_EQ(measure_line(apple, *medium), "1 medium (3\" dia)  182 g  95 cal");
  const Resolved r = resolve(apple, *medium, 1);
  // The record has 52 cal per 100 g, and 52 x 182 / 100 = 94.64, which measure_line rounds to 95.
  EXPECT_NEAR(r.food.value[datafiles::kCalories], 94.64, 1e-9);
  EXPECT_NEAR(r.food.value[datafiles::kFibre], 2.4 * 1.82, 1e-9);
  EXPECT_EQ(r.food.name, "Apples, raw, with skin");
  EXPECT_EQ(r.food.serving, "1 medium (3\" dia)");
  EXPECT_EQ(r.servings, 1);
  // The amount goes to servings alone, so the total is 1.5 x 94.64 = 141.96.
  EXPECT_NEAR(resolve(apple, *medium, 1.5).servings * r.food.value[datafiles::kCalories], 141.96, 1e-9);

  // The fixed measures follow the household ones.
  ASSERT_EQ(m.size(), apple.measures.size() + 3);
  EXPECT_EQ(measure_line(apple, m[m.size() - 3]), "100 g  52 cal");
  // 52 x 28.35 / 100 = 14.742, shown as 15.
  EXPECT_EQ(measure_line(apple, m[m.size() - 2]), "1 oz  28.35 g  15 cal");
  EXPECT_EQ(measure_line(apple, m.back()), "grams");
  const Resolved grams = resolve(apple, m.back(), 250);
  EXPECT_EQ(grams.food.serving, "250 g");
  EXPECT_EQ(grams.servings, 1);
  EXPECT_NEAR(grams.food.value[datafiles::kCalories], 130, 1e-9);
}

// A food whose household measures hold "1 oz" lists it once; a long measure is kept whole.
TEST(FoodMeasures, AnOunceIsListedOnceAndALongMeasureKeptWhole) {
  DatabaseFood bread = food("09003");
  bread.measures = {{1, "oz", 28.35}, {1, "slice, large (7\" to 7-7/8\" dia x 1/2\" thick)", 45}};
  std::vector<std::string> labels;
  for (const MeasureChoice& m : measure_choices(bread)) labels.push_back(m.label);
  // The household "1 oz" keeps its place at the front; the fixed one is dropped, so only "100 g"
  // and "grams" follow.
  EXPECT_EQ(labels, (std::vector<std::string>{"1 oz", "1 slice, large (7\" to 7-7/8\" dia x 1/2\" thick)", "100 g", "grams"}));
  const Resolved r = resolve(bread, measure_choices(bread)[1], 2);
  EXPECT_EQ(r.food.serving, "1 slice, large (7\" to 7-7/8\" dia x 1/2\" thick)");
  EXPECT_EQ(r.usda, "09003");
}

TEST(FoodMeasures, AnUnknownValueStaysUnknownAndCountsAsZero) {
  const DatabaseFood& apple = food("09003");
  DatabaseFood f = apple;
  f.per_100g[datafiles::kCholesterol].reset();
  EXPECT_FALSE(values_of(f, 182)[datafiles::kCholesterol].has_value());
  EXPECT_NEAR(*values_of(f, 182)[datafiles::kProtein], 0.26 * 1.82, 1e-9);
  const Resolved r = resolve(f, measure_choices(f)[0], 2);
  EXPECT_EQ(r.food.value[datafiles::kCholesterol], 0);
  EXPECT_EQ(r.food.unknown, 1u << datafiles::kCholesterol);
  // The diary's line keeps it as an empty field.
  EXPECT_EQ(datafiles::food_line(r.food), "Apples; raw; with skin,1 cup; quartered or,65,.325,17.262,.212,,1.25,133.75,3");
}

TEST(FoodMeasures, AmountsTakeDecimalsAndFractions) {
  const struct {
    const char* text;
    double amount;  // 0: refused
  } cases[] = {
      {"1", 1},     {" 2 ", 2},   {"1.5", 1.5}, {".5", 0.5}, {"1/2", 0.5},  {"3/4", 0.75}, {"1 1/2", 1.5},
      {"2  1/4", 2.25}, {"3/2", 1.5}, {"0", 0},   {"", 0},     {"1/0", 0},    {"1 3/2", 0},  {"1.5.", 0},
      {"-1", 0},    {"one", 0},   {"1 1", 0},   {"1/2/3", 0}, {"0/4", 0},   {"1 0.5", 0},
  };
  for (const auto& c : cases) {
    double got = -1;
    const bool ok = parse_amount(c.text, got);
    // An expected 0 can stand for refusal because parse_amount never accepts 0.
    EXPECT_EQ(ok, c.amount > 0) << "'" << c.text << "'";
    if (ok) {
      EXPECT_DOUBLE_EQ(got, c.amount) << c.text;
    }
  }
}

}  // namespace
}  // namespace foodlib
