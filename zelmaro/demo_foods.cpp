#include "zelmaro/demo_foods.h"

#include <cmath>
#include <string>

#include "core/number_text.h"
#include "datafiles/calorie_diary.h"
#include "platform/files.h"
#include "zelmaro/locations.h"

namespace zelmaro {

namespace {

constexpr size_t kDiaryDays = 14;

datafiles::Food food(const char* name, const char* serving, std::array<double, datafiles::kFoodValues> v) {
  return datafiles::Food{name, serving, v};
}

// Meals by food name; each day takes one of every list in turn.
const std::vector<std::vector<const char*>> kBreakfasts = {
    {"Oatmeal; cooked", "Milk; 2%", "Banana"},
    {"Corn flakes", "Milk; 2%", "Orange juice", "Coffee; black"},
    {"Egg; large; boiled", "Bread; whole wheat", "Butter", "Coffee; black"},
    {"Yogurt; plain low fat", "Apple", "Coffee; black"}};
const std::vector<std::vector<const char*>> kLunches = {
    {"Tuna; canned in water", "Bread; whole wheat", "Green salad", "Apple"},
    {"Hamburger on a bun", "Cola"},
    {"Pizza; cheese", "Green salad", "Orange"},
    {"Black beans; cooked", "White rice; cooked", "Tomato"}};
const std::vector<std::vector<const char*>> kDinners = {
    {"Chicken breast; roasted", "Potato; baked", "Broccoli; cooked", "Butter"},
    {"Salmon; baked", "White rice; cooked", "Carrots; raw"},
    {"Spaghetti; cooked", "Ground beef; 85% lean", "Tomato", "Green salad"},
    {"Chicken breast; roasted", "Spaghetti; cooked", "Broccoli; cooked"}};
const std::vector<const char*> kSnacks = {"Apple", "Almonds", "Chocolate chip cookie", "Vanilla ice cream",
                                          "Banana", "Peanut butter", "Cheddar cheese", "Orange"};

}  // namespace

std::vector<datafiles::Food> demo_food_table() {
  // calories, protein g, carbohydrate g, fat g, cholesterol mg, sodium mg, potassium mg, fibre g
  std::vector<datafiles::Food> t = {
      food("Almonds", "1 oz", {164, 6, 6, 14, 0, 0, 208, 3.5}),
      food("Apple", "1 medium", {95, .5, 25, .3, 0, 2, 195, 4.4}),
      food("Banana", "1 medium", {105, 1.3, 27, .4, 0, 1, 422, 3.1}),
      food("Black beans; cooked", "1 cup", {227, 15, 41, .9, 0, 2, 611, 15}),
      food("Bread; whole wheat", "1 slice", {80, 4, 14, 1, 0, 140, 70, 2}),
      food("Broccoli; cooked", "1 cup", {55, 3.7, 11, .6, 0, 64, 457, 5.1}),
      food("Butter", "1 tbsp", {102, .1, 0, 11.5, 31, 91, 3, 0}),
      food("Carrots; raw", "1 medium", {25, .6, 6, .1, 0, 42, 195, 1.7}),
      food("Cheddar cheese", "1 oz", {114, 7, .4, 9.4, 30, 176, 28, 0}),
      food("Chicken breast; roasted", "3 oz", {140, 26, 0, 3, 73, 63, 218, 0}),
      food("Chocolate chip cookie", "1 cookie", {78, .9, 9.3, 4.5, 5, 58, 28, .4}),
      food("Coffee; black", "1 cup", {2, .3, 0, 0, 0, 5, 116, 0}),
      food("Cola", "12 fl oz", {140, 0, 39, 0, 0, 45, 0, 0}),
      food("Corn flakes", "1 cup", {100, 2, 24, 0, 0, 200, 25, 1}),
      food("Egg; large; boiled", "1 egg", {78, 6.3, .6, 5.3, 186, 62, 63, 0}),
      food("Green salad", "2 cups", {15, 1, 3, .2, 0, 20, 220, 1.5}),
      food("Ground beef; 85% lean", "3 oz", {215, 22, 0, 13, 77, 72, 309, 0}),
      food("Hamburger on a bun", "1 sandwich", {250, 12, 31, 9, 30, 500, 230, 2}),
      food("Milk; 2%", "1 cup", {122, 8, 12, 5, 20, 115, 342, 0}),
      food("Oatmeal; cooked", "1 cup", {166, 6, 28, 3.6, 0, 9, 164, 4}),
      food("Orange", "1 medium", {62, 1.2, 15.4, .2, 0, 0, 237, 3.1}),
      food("Orange juice", "1 cup", {112, 1.7, 26, .5, 0, 2, 496, .5}),
      food("Peanut butter", "2 tbsp", {190, 7, 7, 16, 0, 140, 180, 2}),
      food("Pizza; cheese", "1 slice", {285, 12, 36, 10, 18, 640, 184, 2.5}),
      food("Potato; baked", "1 medium", {161, 4.3, 37, .2, 0, 17, 926, 3.8}),
      food("Salmon; baked", "3 oz", {175, 19, 0, 10.5, 54, 52, 326, 0}),
      food("Spaghetti; cooked", "1 cup", {220, 8, 43, 1.3, 0, 1, 63, 2.5}),
      food("Tomato", "1 medium", {22, 1.1, 4.8, .2, 0, 6, 292, 1.5}),
      food("Tuna; canned in water", "3 oz", {99, 22, 0, .7, 26, 287, 201, 0}),
      food("Vanilla ice cream", "1/2 cup", {137, 2.3, 16, 7.3, 29, 53, 131, .5}),
      food("White rice; cooked", "1 cup", {205, 4.3, 45, .4, 0, 2, 55, .6}),
      food("Yogurt; plain low fat", "1 cup", {154, 13, 17, 3.8, 15, 172, 573, 0}),
  };
  return t;
}

void seed_demo_foods(std::vector<datafiles::DailyRecord>& days) {
  const std::vector<datafiles::Food> table = demo_food_table();
  std::vector<std::string> lines;
  for (const datafiles::Food& f : table) lines.push_back(datafiles::food_line(f));
  platform::write_file_safely(platform::name_on_disk("ZELM.NDD"), platform::crlf_lines(lines), loc::kDemoFoods);

  auto by_name = [&](const char* name) {
    return table[static_cast<size_t>(datafiles::find_food(table, name))];
  };
  datafiles::Diary diary;
  const size_t first = days.size() > kDiaryDays ? days.size() - kDiaryDays : 0;
  for (size_t i = first; i < days.size(); ++i) {
    datafiles::DailyRecord& r = days[i];
    const std::string date = r.field[datafiles::kDate];
    const double wanted = r.field[datafiles::kSumCals].empty() ? 2000 : core::val(r.field[datafiles::kSumCals]);
    double have = 0;
    auto eat = [&](const datafiles::Food& f, double servings) {
      diary.foods.push_back({date, servings, f});
      have += servings * f.value[datafiles::kCalories];
    };
    for (const auto* meals : {&kBreakfasts, &kLunches, &kDinners})
      for (const char* name : (*meals)[i % meals->size()]) eat(by_name(name), 1);
    // Snacks in whole servings while they fit, then a half serving when that comes nearer.
    for (size_t s = i; have < wanted && s < i + 40; ++s) {
      const datafiles::Food& f = by_name(kSnacks[s % kSnacks.size()]);
      const double cal = f.value[datafiles::kCalories];
      if (have + cal <= wanted + cal / 4) eat(f, 1);
      else if (have + cal / 2 <= wanted + cal / 4) eat(f, .5);
    }
    const double burned = -core::val(r.field[datafiles::kSumExCals]);
    if (burned > 0) datafiles::set_exercise(diary, date, std::round(burned));
    datafiles::put_sums(r, datafiles::day_sums(diary, date));
  }
  datafiles::write_diary("ZELM", diary);
}

}  // namespace zelmaro
