/*
 * Fills the last two weeks of a user's records with invented meals drawn from the food database.
 * Each demonstration food is looked up by number and measure, passed through the food table's line
 * format, and written to the table file. The days then take meals in rotation and snacks up to
 * their calorie sum, collected in one diary that is written at the end. Each day's sums are worked
 * out again from that diary, in the caller's own vector.
 */
#include "zelmaro/demo_foods.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "core/number_text.h"
#include "datafiles/calorie_diary.h"
#include "foodlib/food_measures.h"
#include "foodlib/food_search.h"
#include "platform/files.h"
#include "zelmaro/locations.h"

namespace zelmaro {

namespace {

constexpr size_t kDiaryDays = 14;

// A demonstration food: the key the meals below name it by, its number in the shipped database and
// the label of the measure it is counted in (one a food line holds whole).
struct DemoFood {
  const char* key;
  const char* number;
  const char* measure;
};

// Number and measure must both match the database letter for letter, or demo_food throws. The keys
// must cover every name used in the meal and snack lists below, since those are looked up with
// at().
const DemoFood kDemoFoods[] = {
    {"Almonds", "12061", "1 oz"},
    {"Apple", "09003", "1 medium (3\" dia)"},
    {"Banana", "09040", "1 cup, sliced"},
    {"Black beans", "16015", "1 cup"},
    {"Bread", "18075", "1 slice"},
    {"Broccoli", "11091", "0.5 cup, chopped"},
    {"Butter", "01145", "1 tbsp"},
    {"Carrot", "11124", "1 medium"},
    {"Cheddar", "01009", "1 slice (1 oz)"},
    {"Chicken breast", "05064", "100 g"},
    {"Cookie", "18159", "1 cookie"},
    {"Coffee", "14209", "1 cup (8 fl oz)"},
    {"Cola", "14147", "1 serving 12 fl oz"},
    {"Corn flakes", "08020", "1 oz"},
    {"Egg", "01129", "1 large"},
    {"Lettuce", "11251", "1 cup shredded"},
    {"Beef patty", "23569", "3 oz"},
    {"Hamburger", "21107", "1 sandwich"},
    {"Milk", "01079", "1 cup"},
    {"Oatmeal", "08121", "1 cup"},
    {"Orange", "09200", "1 fruit (2-5/8\" dia)"},
    {"Orange juice", "09206", "1 cup"},
    {"Peanut butter", "16098", "2 tbsp"},
    {"Pizza", "21272", "1 slice"},
    {"Potato", "11674", "1 potato medium"},
    {"Salmon", "15086", "3 oz"},
    {"Pasta", "20121", "1 cup penne"},
    {"Tomato", "11529", "1 Italian tomato"},
    {"Tuna", "15121", "3 oz"},
    {"Ice cream", "19095", "1 serving 1/2 cup"},
    {"Rice", "20045", "1 cup"},
    {"Yogurt", "01117", "1 container (8 oz)"},
};

// Meals by food name; each day takes one of every list in turn.
struct Portion {
  const char* key;
  double servings = 1;
};
// The three meal lists have four entries each and are picked by the same day index, so whole days
// repeat every fourth day; only the snacks and portions added to them can differ.
const std::vector<std::vector<Portion>> kBreakfasts = {
    {{"Oatmeal"}, {"Milk"}, {"Banana"}},
    {{"Corn flakes"}, {"Milk"}, {"Orange juice"}, {"Coffee"}},
    {{"Egg", 2}, {"Bread"}, {"Butter"}, {"Coffee"}},
    {{"Yogurt"}, {"Apple"}, {"Coffee"}}};
const std::vector<std::vector<Portion>> kLunches = {
    {{"Tuna"}, {"Bread", 2}, {"Lettuce"}, {"Apple"}},
    {{"Hamburger"}, {"Cola"}},
    {{"Pizza", 2}, {"Lettuce"}, {"Orange"}},
    {{"Black beans"}, {"Rice"}, {"Tomato"}}};
const std::vector<std::vector<Portion>> kDinners = {
    {{"Chicken breast"}, {"Potato"}, {"Broccoli"}, {"Butter"}},
    {{"Salmon"}, {"Rice"}, {"Carrot"}},
    {{"Pasta", 1.5}, {"Beef patty"}, {"Tomato"}, {"Lettuce"}},
    {{"Chicken breast"}, {"Pasta"}, {"Broccoli"}}};
const std::vector<const char*> kSnacks = {"Apple", "Almonds", "Cookie", "Ice cream",
                                          "Banana", "Peanut butter", "Cheddar", "Orange"};

// A food as the table's file holds it, so what is counted in memory is what a reader finds.
datafiles::Food as_filed(const datafiles::Food& f) {
  // Calories are later added up from this parsed copy, so any rounding the line format does is
  // already in the day's total.
  datafiles::Food back;
  if (!datafiles::parse_food_line(datafiles::food_line(f), back)) throw std::logic_error("demo food " + f.name);
  return back;
}

// The food in its household measure, one serving of it.
datafiles::Food demo_food(const foodlib::FoodDatabase& db, const DemoFood& d) {
  for (const foodlib::DatabaseFood& f : db.foods) {
    if (f.number != d.number) continue;
    // A label longer than the serving field is passed over even when it matches, because the table
    // line could not hold it whole.
    for (const foodlib::MeasureChoice& m : foodlib::measure_choices(f))
      if (m.label == d.measure && m.label.size() <= datafiles::kServingLength)
        return as_filed(foodlib::resolve(f, m, 1).food);
  }
  throw std::logic_error(std::string("no demo food ") + d.number + " in " + d.measure);
}

}  // namespace

std::vector<datafiles::Food> demo_food_table(const foodlib::FoodDatabase& db) {
  std::vector<datafiles::Food> t;
  for (const DemoFood& d : kDemoFoods) t.push_back(demo_food(db, d));
  datafiles::sort_foods(t);
  return t;
}

bool seed_demo_foods(std::vector<datafiles::DailyRecord>& days) {
  foodlib::DatabaseShelf shelf(foodlib::database_places(foodlib::executable_directory()));
  const foodlib::FoodDatabase* db = shelf.get();
  // Without a database nothing has been written and no day has been changed yet.
  if (!db) return false;
  std::map<std::string, datafiles::Food> by_key;
  std::map<std::string, std::string> number_of;  // by the food's name in the table
  for (const DemoFood& d : kDemoFoods) {
    by_key[d.key] = demo_food(*db, d);
    number_of[by_key[d.key].name] = d.number;
  }
  const std::vector<datafiles::Food> table = demo_food_table(*db);
  std::vector<std::string> lines;
  for (const datafiles::Food& f : table) lines.push_back(datafiles::food_line(f));
  platform::write_file_safely(platform::name_on_disk("ZELM.NDD"), platform::crlf_lines(lines), loc::kDemoFoods);

  datafiles::Diary diary;
  // With 20 days the first six are left alone; with 14 or fewer every day is filled.
  const size_t first = days.size() > kDiaryDays ? days.size() - kDiaryDays : 0;
  for (size_t i = first; i < days.size(); ++i) {
    datafiles::DailyRecord& r = days[i];
    const std::string date = r.field[datafiles::kDate];
    // A day without a calorie sum aims for 2000.
    const double wanted = r.field[datafiles::kSumCals].empty() ? 2000 : core::val(r.field[datafiles::kSumCals]);
    double have = 0;
    auto eat = [&](const datafiles::Food& f, double servings, char meal) {
      datafiles::DiaryEntry e{date, servings, f};
      e.meal = meal;
      // The diary keeps the database's name as it is written, and the food's number.
      e.food.name = datafiles::table_name_as_written(f.name);
      e.food.serving = datafiles::table_name_as_written(f.serving);
      // Looked up by the table's name f.name, since e.food.name has just been rewritten and might
      // no longer match the key.
      e.usda = number_of.at(f.name);
      diary.foods.push_back(e);
      have += servings * f.value[datafiles::kCalories];
    };
    const char* meal = "BLD";
    // The meal letter moves on with the lists: B for breakfast, L for lunch, D for dinner.
    for (const auto* meals : {&kBreakfasts, &kLunches, &kDinners}) {
      for (const Portion& p : (*meals)[i % meals->size()]) eat(by_key.at(p.key), p.servings, *meal);
      ++meal;
    }
    // Snacks in whole servings while they fit, then a half serving when that comes nearer.
    for (size_t s = i; have < wanted && s < i + 40; ++s) {
      const datafiles::Food& f = by_key.at(kSnacks[s % kSnacks.size()]);
      const double cal = f.value[datafiles::kCalories];
      // A snack may pass the goal by up to a quarter of its own calories. With 1900 of 2000 eaten,
      // a snack of 160 would reach 2060, over the limit of 2040, so half of it is taken for 1980.
      // One too large even by half is skipped, and the loop gives up after 40 tries, so a day may
      // end short.
      if (have + cal <= wanted + cal / 4) eat(f, 1, 'S');
      else if (have + cal / 2 <= wanted + cal / 4) eat(f, .5, 'S');
    }
    // Burned calories stand in the record as a negative sum: -250.4 becomes an exercise entry of
    // 250, and zero or a positive sum adds none.
    const double burned = -core::val(r.field[datafiles::kSumExCals]);
    if (burned > 0) datafiles::set_exercise(diary, date, std::round(burned));
    // Must follow the exercise entry, so that the record's sums include it and agree with the
    // diary.
    datafiles::put_sums(r, datafiles::day_sums(diary, date));
  }
  datafiles::write_diary("ZELM", diary);
  return true;
}

}  // namespace zelmaro
