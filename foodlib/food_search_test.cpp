#include "foodlib/food_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "foodlib/food_measures.h"
#include "foodlib/shipped_foods_for_tests.h"

namespace foodlib {
namespace {

using testing_foods::database;
using testing_foods::everyday;

struct Fixture {
  std::vector<datafiles::Food> own;
  FoodSearch search;
  explicit Fixture(std::vector<std::string> names, const std::map<std::string, int>& eaten = {}, bool with_everyday = true) {
    for (const std::string& n : names) own.push_back({n, "1 cup", {}});
    search.set_database(&database(), with_everyday ? &everyday() : nullptr);
    search.set_own(&own);
    search.set_recent(eaten);
  }
  std::string name(const SearchHit& h) const {
    if (h.everyday) return everyday()[static_cast<size_t>(h.index)].name;
    return h.own ? own[static_cast<size_t>(h.index)].name : database().foods[static_cast<size_t>(h.index)].name;
  }
  std::vector<std::string> names(const std::string& typed, size_t n = 3) const {
    std::vector<std::string> out;
    for (const SearchHit& h : search.find(typed))
      if (out.size() < n) out.push_back(name(h));
    return out;
  }
};

// Everyday words as people type them into a calorie app, each with the foods that are what they
// mean (any one of them will do), read from the database and from what people eat.
struct Meant {
  const char* typed;
  std::vector<const char*> foods;
};
const std::vector<Meant>& everyday_words() {
  static const std::vector<Meant> words = {
      {"eggs", {"Egg, large", "Egg, boiled", "Egg, fried", "Eggs, scrambled", "Egg, poached"}},
      {"egg", {"Egg, large", "Egg, boiled", "Egg, fried", "Eggs, scrambled", "Egg, poached"}},
      {"scrambled eggs", {"Eggs, scrambled"}},
      {"boiled egg", {"Egg, boiled"}},
      {"fried eggs", {"Egg, fried"}},
      {"toast", {"Toast, white", "Toast, whole wheat"}},
      {"whole wheat toast", {"Toast, whole wheat"}},
      {"milk", {"Milk, 2%", "Milk, whole", "Milk, 1%", "Milk, skim"}},
      {"2% milk", {"Milk, 2%"}},
      {"skim milk", {"Milk, skim"}},
      {"whole milk", {"Milk, whole"}},
      {"coffee", {"Coffee, black"}},
      {"black coffee", {"Coffee, black"}},
      {"tea", {"Tea, black"}},
      {"green tea", {"Tea, green"}},
      {"oatmeal", {"Oatmeal, cooked with water", "Oatmeal, instant"}},
      {"ketchup", {"Ketchup"}},
      {"catsup", {"Ketchup"}},
      {"hot dog", {"Hot dog, beef"}},
      {"hotdog", {"Hot dog, beef"}},
      {"rice", {"Rice, white, cooked"}},
      {"white rice", {"Rice, white, cooked"}},
      {"brown rice", {"Rice, brown, cooked"}},
      {"pasta", {"Pasta, cooked"}},
      {"spaghetti", {"Pasta, cooked"}},
      {"steak", {"Steak, sirloin, broiled", "Steak, T-bone, grilled"}},
      {"salmon", {"Salmon, baked"}},
      {"ground beef", {"Beef, ground, 85% lean, cooked", "Beef, ground, 90% lean, cooked", "Beef, ground, 80% lean, cooked"}},
      {"lentils", {"Lentils, cooked"}},
      {"chickpeas", {"Chickpeas, cooked", "Chickpeas, canned"}},
      {"black beans", {"Black beans, cooked"}},
      {"bacon", {"Bacon"}},
      {"banana", {"Banana"}},
      {"bananas", {"Banana"}},
      {"apple", {"Apple"}},
      {"orange", {"Orange"}},
      {"strawberries", {"Strawberries"}},
      {"blueberries", {"Blueberries"}},
      {"grapes", {"Grapes"}},
      {"avocado", {"Avocado"}},
      {"chicken breast", {"Chicken breast, roasted"}},
      {"grilled chicken", {"Chicken breast, roasted"}},
      {"chicken", {"Chicken breast, roasted", "Chicken thigh, roasted"}},
      {"turkey", {"Turkey, roasted", "Turkey breast, roasted"}},
      {"tuna", {"Tuna, canned in water"}},
      {"shrimp", {"Shrimp, cooked"}},
      {"ham", {"Ham"}},
      {"sausage", {"Sausage, pork"}},
      {"pork chop", {"Pork chop, broiled"}},
      {"cola", {"Cola"}},
      {"coke", {"Cola"}},
      {"diet coke", {"Diet cola"}},
      {"soda", {"Cola"}},
      {"beer", {"Beer"}},
      {"wine", {"Wine, red", "Wine, white"}},
      {"red wine", {"Wine, red"}},
      {"orange juice", {"Orange juice", "Orange juice, fresh"}},
      {"apple juice", {"Apple juice"}},
      {"cheese", {"Cheese, cheddar", "Cheese, American"}},
      {"cheddar cheese", {"Cheese, cheddar"}},
      {"cottage cheese", {"Cottage cheese"}},
      {"cream cheese", {"Cheese, cream"}},
      {"pizza", {"Pizza, cheese"}},
      {"bagel", {"Bagel, plain"}},
      {"yogurt", {"Yogurt, plain", "Yogurt, Greek, plain", "Yogurt, fruit"}},
      {"greek yogurt", {"Yogurt, Greek, plain"}},
      {"peanut butter", {"Peanut butter"}},
      {"butter", {"Butter"}},
      {"bread", {"Bread, white", "Bread, whole wheat"}},
      {"cornflakes", {"Corn flakes"}},
      {"corn flakes", {"Corn flakes"}},
      {"broccoli", {"Broccoli, cooked", "Broccoli, raw"}},
      {"carrots", {"Carrots, raw", "Carrots, cooked"}},
      {"potatoes", {"Potato, baked", "Potatoes, boiled", "Potatoes, mashed"}},
      {"baked potato", {"Potato, baked"}},
      {"mashed potatoes", {"Potatoes, mashed"}},
      {"french fries", {"French fries"}},
      {"fries", {"French fries"}},
      {"sweet potato", {"Sweet potato, baked"}},
      {"tomatoes", {"Tomato"}},
      {"salad", {"Lettuce, romaine", "Lettuce, iceberg"}},
      {"spinach", {"Spinach, raw", "Spinach, cooked"}},
      {"corn", {"Corn, sweet, cooked"}},
      {"peas", {"Peas, green, cooked"}},
      {"green beans", {"Green beans, cooked"}},
      {"almonds", {"Almonds"}},
      {"hamburger", {"Hamburger"}},
      {"cheeseburger", {"Cheeseburger"}},
      {"mayo", {"Mayonnaise"}},
      {"olive oil", {"Olive oil"}},
      {"honey", {"Honey"}},
      {"sugar", {"Sugar"}},
      {"ice cream", {"Ice cream, vanilla", "Ice cream, chocolate"}},
      {"potato chips", {"Potato chips"}},
      {"popcorn", {"Popcorn"}},
      {"cookies", {"Cookie, chocolate chip", "Cookie, oatmeal"}},
      {"pancakes", {"Pancakes"}},
      {"cereal", {"Cheerios", "Corn flakes", "Raisin bran", "Honey Nut Cheerios"}},
      {"porridge", {"Oatmeal, cooked with water"}},
      {"water", {"Water"}},
  };
  return words;
}

// The acceptance bar: the food meant first for 8 of 10 everyday words, among the first three for
// 19 of 20, and no everyday word finds nothing.
TEST(FoodSearch, EverydayWordsPutTheFoodMeantFirst) {
  const Fixture f({});
  size_t first = 0, top3 = 0, total = 0;
  std::string misses;
  for (const Meant& m : everyday_words()) {
    const std::vector<std::string> got = f.names(m.typed, 3);
    ++total;
    EXPECT_FALSE(got.empty()) << m.typed << " finds nothing";
    const auto meant = [&](const std::string& n) {
      return std::any_of(m.foods.begin(), m.foods.end(), [&](const char* w) { return n == w; });
    };
    if (!got.empty() && meant(got[0])) ++first;
    if (std::any_of(got.begin(), got.end(), meant)) ++top3;
    else misses += std::string(" \"") + m.typed + "\" (" + (got.empty() ? "" : got[0]) + ")";
  }
  RecordProperty("first", static_cast<int>(first));
  RecordProperty("top3", static_cast<int>(top3));
  std::printf("everyday words: %zu of %zu first, %zu among the first three\n", first, total, top3);
  EXPECT_GE(first * 10, total * 8) << misses;
  EXPECT_GE(top3 * 20, total * 19) << misses;
}

TEST(FoodSearch, FindsTheFoodAskedForFirstOrAmongTheFirstThree) {
  const Fixture f({});
  const struct {
    const char* typed;
    const char* food;
    size_t within;
  } cases[] = {
      {"apple raw", "Apples, raw, with skin", 1},
      {"apple raw skin", "Apples, raw, with skin", 1},
      {"APPLE  Raw,", "Apples, raw, with skin", 1},
      {"cheese ched", "Cheese, cheddar", 1},
      {"egg boiled", "Egg, boiled", 1},  // a whole word beats the start of "Eggplant"
      {"potato baked", "Potato, baked", 1},
      {"kiwifruit sungold", "Kiwifruit, ZESPRI SunGold, raw", 1},
      // plurals and simple stems on either side
      {"tomatoes", "Tomato", 1},
      {"raspberries", "Raspberries", 1},
      {"leaves grape", "Grape leaves, raw", 1},
      {"peach", "Peach", 1},
      // where the database says what people do not: cooked forms first
      {"rice brown", "Rice, brown, cooked", 1},
      {"lentil", "Lentils, cooked", 1},
      {"bacon", "Bacon", 1},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> got = f.names(c.typed, c.within);
    EXPECT_NE(std::find(got.begin(), got.end(), c.food), got.end()) << c.typed << ": " << (got.empty() ? "" : got[0]);
  }
  // Without the everyday table the database's cooked forms still come before raw and dry ones.
  const Fixture plain({}, {}, false);
  for (const char* typed : {"rice white", "rice brown", "lentils", "salmon atlantic", "pasta", "chickpeas", "beef ground",
                            "pork bacon", "beans black", "spaghetti"}) {
    const std::vector<std::string> got = plain.names(typed, 1);
    ASSERT_EQ(got.size(), 1u) << typed;
    std::string name = " " + fold_for_search(got[0]) + " ";
    for (size_t at; (at = name.find(" dry heat")) != std::string::npos;) name.erase(at, 4);  // a way of cooking
    for (const char* raw : {" raw ", " dry ", " uncooked ", " unprepared "})
      EXPECT_EQ(name.find(raw), std::string::npos) << typed << ": " << got[0];
  }
}

TEST(FoodSearch, StemsMatchSingularAndPlural) {
  const struct {
    const char* a;
    const char* b;
  } same[] = {{"eggs", "egg"},       {"berries", "berry"}, {"tomatoes", "tomato"}, {"potatoes", "potato"},
              {"leaves", "leaf"},    {"cookies", "cookie"}, {"peaches", "peach"},  {"fries", "fry"},
              {"sandwiches", "sandwich"}, {"loaves", "loaf"}, {"oats", "oat"}};
  for (const auto& c : same) EXPECT_EQ(word_stem(c.a), word_stem(c.b)) << c.a;
  for (const char* kept : {"swiss", "hummus", "asparagus", "2%", "3.25%"}) EXPECT_EQ(word_stem(kept), kept);
  EXPECT_NE(word_stem("pea"), word_stem("peach"));
  EXPECT_EQ(search_words("Milk, whole, 3.25% milkfat; McDonald's 2%"),
            (std::vector<std::string>{"milk", "whole", "3.25%", "milkfat", "mcdonalds", "2%"}));
}

TEST(FoodSearch, FindsNothingRatherThanANearFood) {
  const Fixture f({"Egg, boiled", "Salmon, baked"});
  for (const char* typed : {"zzq", "chees xylophone", "ggs", "lmon", "egg salmon baked"}) {
    const Found found = f.search.search(typed);
    EXPECT_TRUE(found.hits.empty()) << typed;
    EXPECT_EQ(found.note(), "") << typed;  // the list says "No food matches" itself
  }
}

// Only the word being typed is the start of a word: a finished word, a number and a percentage
// match whole words only.
TEST(FoodSearch, AFinishedWordMatchesWholeWordsOnly) {
  const Fixture f({}, {}, false);
  for (const char* typed : {"oat bran", "milk 2% ", "rice ", "ice cream"}) {
    std::vector<std::string> words = search_words(typed);
    const bool typing = std::string(typed).back() != ' ';
    const std::vector<SearchHit> hits = f.search.find(typed);
    EXPECT_FALSE(hits.empty()) << typed;
    for (const SearchHit& h : hits) {
      const std::vector<std::string> have = search_words(f.name(h));
      for (size_t w = 0; w < words.size(); ++w) {
        const bool last = typing && w + 1 == words.size();
        const bool found = std::any_of(have.begin(), have.end(), [&](const std::string& n) {
          return word_stem(n) == word_stem(words[w]) || (last && n.starts_with(words[w]));
        });
        ASSERT_TRUE(found) << typed << " in " << f.name(h);
      }
    }
  }
  // "2%" is one word: 3.25% milk holds no "2", and "rice " no longer finds "Ricotta".
  for (const SearchHit& h : f.search.find("2% milk")) EXPECT_EQ(f.name(h).find("3.25%"), std::string::npos) << f.name(h);
  for (const SearchHit& h : f.search.find("rice ")) EXPECT_NE(fold_for_search(f.name(h)).find("rice"), std::string::npos);
  const std::vector<std::string> two = f.names("2% milk", 3);
  EXPECT_NE(std::find(two.begin(), two.end(), "Milk, reduced fat, fluid, 2% milkfat, with added vitamin A and vitamin D"), two.end());
  // The words that join what people type are not looked for.
  EXPECT_EQ(f.names("mac and cheese", 1), f.names("mac cheese", 1));
  EXPECT_FALSE(f.search.find("coffee with milk").empty());
  // While typed, "2" is the start of 2% and of 25.
  EXPECT_GT(f.search.find("milk 2").size(), f.search.find("milk 2%").size());
}

TEST(FoodSearch, AWordNoFoodHoldsIsSetAsideWithANote) {
  const Fixture f({});
  const Found found = f.search.search("xylophone coffee");
  ASSERT_FALSE(found.hits.empty());
  EXPECT_EQ(f.name(found.hits[0]), "Coffee, black");
  EXPECT_EQ(found.note(), "no food has \"xylophone\": showing \"coffee\"");
  EXPECT_EQ(f.search.search("qqq coffee zzz").note(), "no food has \"qqq\" or \"zzz\": showing \"coffee\"");
  EXPECT_EQ(f.search.search("coffee").note(), "");
}

TEST(FoodSearch, CaseAndAccentsAsideOnBothSides) {
  const Fixture f({"Crème fraîche", "Entrée, chicken", "Jalapeño poppers"});
  const struct {
    const char* typed;
    const char* first;
  } cases[] = {
      {"creme fraiche", "Crème fraîche"}, {"CRÈME", "Crème fraîche"}, {"fraî", "Crème fraîche"},
      {"entree", "Entrée, chicken"},      {"ENTRÉE chick", "Entrée, chicken"}, {"jalapeno", "Jalapeño poppers"},
  };
  // "fraî" is folded like the names are, to frai, which begins fraiche; an accent may thus stand
  // on either side or on both.
  for (const auto& c : cases) {
    const std::vector<std::string> got = f.names(c.typed, 1);
    ASSERT_FALSE(got.empty()) << c.typed;
    EXPECT_EQ(got[0], c.first) << c.typed;
  }
}

// The person's own and recent foods come first among foods that match as well, most eaten first,
// never above a food that matches better.
TEST(FoodSearch, OwnAndRecentFoodsFirstAmongEqualMatchesOnly) {
  const Fixture f({"Apple pie, grandma's", "Apple crumble", "Apples, baked, mine"},
                  {{"Apples; raw; without skin", 3}, {"Apple crumble", 5}, {"Apples, dried, sulfured, uncooked", 1}});
  const std::vector<std::string> got = f.names("apple", 6);
  // "Apple..." as the first segment (a person's name without a comma is headed by its first word):
  // the recent ones and the person's own first, most eaten first, then the everyday apple; the own
  // "Apple pie, grandma's", whose first segment is two words, after all of them.
  EXPECT_EQ(got, (std::vector<std::string>{"Apple crumble", "Apples, raw, without skin", "Apples, dried, sulfured, uncooked",
                                            "Apples, baked, mine", "Apple", "Apples, raw, with skin"}));
  const std::vector<std::string> all = f.names("apple", 1000);
  const auto place = [&](const char* n) { return std::find(all.begin(), all.end(), n) - all.begin(); };
  EXPECT_LT(place("Apples, raw, red delicious, with skin"), place("Apple pie, grandma's"));
  EXPECT_EQ(f.search.find("").size(), f.search.total());
  // A blank search: the recent and own foods first, most eaten first.
  EXPECT_EQ(f.names("", 3), (std::vector<std::string>{"Apple crumble", "Apples, raw, without skin", "Apples, dried, sulfured, uncooked"}));

  // "bro": broccoli begins with it; brown rice eaten lately still comes after it.
  const Fixture g({}, {{"Rice, brown, cooked", 6}});
  const std::vector<std::string> bro = g.names("bro", 5);
  ASSERT_FALSE(bro.empty());
  EXPECT_EQ(bro[0].rfind("Broccoli", 0), 0u) << bro[0];
  const std::vector<std::string> all_bro = g.names("bro", 1000);
  const auto at = [&](const char* n) { return std::find(all_bro.begin(), all_bro.end(), n) - all_bro.begin(); };
  EXPECT_LT(at("Broccoli, cooked"), at("Rice, brown, cooked"));
  EXPECT_LT(at("Rice, brown, cooked"), at("Bread, whole wheat"));  // ahead of a food that matches as well ("brown bread")
}

// An everyday food counts as eaten when its database food was, under the database's name.
TEST(FoodSearch, AnEverydayFoodIsEatenWhenItsDatabaseFoodWas) {
  const Fixture f({}, {{"Beverages; coffee; brewed; prepared with tap water", 4}, {"Tea, black", 1}});
  EXPECT_EQ(f.names("", 2), (std::vector<std::string>{"Coffee, black", "Beverages, coffee, brewed, prepared with tap water"}));
  EXPECT_EQ(f.names("tea", 1), std::vector<std::string>{"Tea, black"});
}

// A food of the person's table that is a copy of a database food is listed once, as theirs; a
// database food with an everyday food of its name is listed once, as the everyday food.
TEST(FoodSearch, ACopyIsListedOnceAsThePersonsOwn) {
  const auto at = std::find_if(database().foods.begin(), database().foods.end(),
                               [](const DatabaseFood& d) { return d.name == "Bananas, raw"; });
  ASSERT_NE(at, database().foods.end());
  datafiles::Food copy = resolve(*at, copy_measure(*at), 1).food;
  copy.name = "Bananas; raw";
  datafiles::Food changed = copy;
  changed.value[datafiles::kCalories] += 20;
  for (const bool same : {true, false}) {
    Fixture f({});
    f.own = {same ? copy : changed};
    f.own[0].name = "Bananas; raw";
    f.search.set_own(&f.own);
    const std::vector<SearchHit> hits = f.search.find("bananas raw");
    const auto database_hits = std::count_if(hits.begin(), hits.end(), [&](const SearchHit& h) {
      return !h.own && !h.everyday && f.name(h) == "Bananas, raw";
    });
    EXPECT_EQ(database_hits, same ? 0 : 1);
    EXPECT_TRUE(f.search.marked_own(0));
    EXPECT_EQ(f.search.total(), f.search.find("").size());
  }
  const Fixture g({});
  const std::vector<std::string> honey = g.names("honey", 100);
  EXPECT_EQ(std::count(honey.begin(), honey.end(), "Honey"), 1);
}

TEST(FoodSearch, RecentCountsTheLastThirtyDays) {
  datafiles::Diary d;
  for (const char* date : {"26/12/26", "26/12/20", "26/11/27", "26/11/26", "26/12/27"})
    d.foods.push_back({date, 1, {"Toast", "1 slice", {}}});
  d.foods.push_back({"26/12/01", 2, {"Tea", "1 cup", {}}});
  // A comma and the ";" an older line keeps for it are the same name.
  d.foods.push_back({"26/12/02", 1, {"Toast, white", "1 slice", {}}});
  d.foods.push_back({"26/12/03", 1, {"Toast; white", "1 slice", {}}});
  const std::map<std::string, int> got = recent_counts(d, "26/12/26");
  // 11/27 is the thirtieth day back; 11/26 is before it, 12/27 after today.
  EXPECT_EQ(got, (std::map<std::string, int>{{"Toast", 3}, {"Tea", 1}, {"Toast, white", 2}}));
}

TEST(DatabaseShelf, ReadsAtTheFirstAskingAndSaysWhereItLookedWhenThereIsNone) {
  DatabaseShelf none({"/nonexistent/a.txt", "/nonexistent/b.txt"});
  EXPECT_FALSE(none.found());
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(none.missing_note(), "No food database in /nonexistent/a.txt or /nonexistent/b.txt");
  DatabaseShelf shelf(database_places(executable_directory()));
  EXPECT_FALSE(shelf.found());  // nothing read before the first search
  ASSERT_NE(shelf.get(), nullptr);
  EXPECT_EQ(shelf.get()->foods.size(), 8789u);
  EXPECT_GT(shelf.everyday().size(), 200u);  // the everyday table beside it
}

}  // namespace
}  // namespace foodlib
