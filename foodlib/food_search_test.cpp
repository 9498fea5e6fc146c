/*
 * Runs the search over the real database together with a few foods of each test's own, and checks
 * what is found and in which order. Fixture joins the two: it hands the search both tables and the
 * eaten counts, and turns hits back into names that the tests can compare. The counting of diary
 * days and the loading of the database are tested without it.
 */
#include "foodlib/food_search.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace foodlib {
namespace {

// The committed database, as the programs find it from the build tree.
const FoodDatabase& database() {
  // Static because the search in each Fixture keeps a pointer to this database, and so that the
  // file is read once for all the tests.
  static DatabaseShelf shelf(database_places(executable_directory()));
  const FoodDatabase* db = shelf.get();
  if (db == nullptr) throw std::runtime_error(shelf.missing_note());
  return *db;
}

struct Fixture {
  std::vector<datafiles::Food> own;
  FoodSearch search;
  explicit Fixture(std::vector<std::string> names, const std::map<std::string, int>& eaten = {}) {
    // The table is filled before set_own, which indexes the foods that are there at the time of
    // the call.
    for (const std::string& n : names) own.push_back({n, "1 cup", {}});
    search.set_database(&database());
    search.set_own(&own);
    search.set_recent(eaten);
  }
  std::string name(const SearchHit& h) const {
    return h.own ? own[static_cast<size_t>(h.index)].name : database().foods[static_cast<size_t>(h.index)].name;
  }
  std::vector<std::string> names(const std::string& typed, size_t n = 3) const {
    std::vector<std::string> out;
    // Keeps the first n names in rank order; when fewer foods match, the list is shorter.
    for (const SearchHit& h : search.find(typed))
      if (out.size() < n) out.push_back(name(h));
    return out;
  }
};

TEST(FoodSearch, FindsTheFoodAskedForFirstOrAmongTheFirstThree) {
  const Fixture f({});
  // within is how far down the list the food may stand: 1 demands the top place, 3 any of the
  // first three.
  const struct {
    const char* typed;
    const char* food;
    size_t within;
  } cases[] = {
      {"apple raw", "Apples, raw, with skin", 1},
      {"apple raw skin", "Apples, raw, with skin", 1},
      {"APPLE  Raw,", "Apples, raw, with skin", 1},
      {"ched", "Cheese, cheddar", 1},
      {"cheese ched", "Cheese, cheddar", 1},
      {"egg boiled", "Egg, whole, cooked, hard-boiled", 1},  // a whole word beats the start of "Eggplant"
      {"banana", "Bananas, raw", 1},
      {"potato baked", "Potatoes, baked, flesh, without salt", 3},
      {"butter", "Butter, salted", 1},
      {"kiwifruit sungold", "Kiwifruit, ZESPRI SunGold, raw", 1},
      {"turkey", "Turkey and gravy, frozen", 3},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> got = f.names(c.typed, c.within);
    EXPECT_NE(std::find(got.begin(), got.end(), c.food), got.end()) << c.typed << ": " << (got.empty() ? "" : got[0]);
  }
}

TEST(FoodSearch, FindsNothingRatherThanANearFood) {
  const Fixture f({"Egg, boiled", "Salmon, baked"});
  // "ggs" and "lmon" lie inside words and do not begin them. "egg salmon baked" is spread over the
  // two own foods, and one name has to hold all the typed words.
  for (const char* typed : {"zzq", "chees xylophone", "ggs", "lmon", "egg salmon baked"})
    EXPECT_TRUE(f.search.find(typed).empty()) << typed;
}

TEST(FoodSearch, EveryTypedWordBeginsAWordOfEachNameFound) {
  const Fixture f({});
  for (const char* typed : {"rice", "ice", "oat bran", "milk"}) {
    std::vector<std::string> words;
    for (size_t b = 0, e; b < std::string(typed).size(); b = e + 1) {
      e = std::string(typed).find(' ', b);
      if (e == std::string::npos) e = std::string(typed).size();
      words.push_back(std::string(typed).substr(b, e - b));
    }
    size_t by_hand = 0;
    for (const DatabaseFood& food : database().foods) {
      // The blank in front marks the first word like the others, so looking for a blank and then
      // the typed word finds it at word starts alone.
      const std::string n = " " + fold_for_search(food.name);
      bool all = true;
      for (const std::string& w : words) all = all && n.find(" " + w) != std::string::npos;
      by_hand += all ? 1 : 0;
    }
    const std::vector<SearchHit> hits = f.search.find(typed);
    // The equal count, together with the check of each hit below, shows that no food is missed and
    // none is listed wrongly.
    EXPECT_EQ(hits.size(), by_hand) << typed;
    for (const SearchHit& h : hits) {
      const std::string n = " " + fold_for_search(f.name(h));
      for (const std::string& w : words) ASSERT_NE(n.find(" " + w), std::string::npos) << typed << " in " << f.name(h);
    }
  }
  const std::vector<SearchHit> ice = f.search.find("ice");
  EXPECT_FALSE(ice.empty());
  // "ice" ends the word rice but does not begin it, so a match anywhere in the name would fail
  // here.
  EXPECT_TRUE(std::none_of(ice.begin(), ice.end(), [&](const SearchHit& h) { return f.name(h).rfind("Rice", 0) == 0; }));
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

TEST(FoodSearch, OwnFoodsAndRecentFoodsComeFirstMostEatenFirst) {
  // The counts are keyed by names as the diary keeps them, with ";" where the database name has a
  // comma, so the match also depends on the cleaning in Pool::count.
  const Fixture f({"Apple pie, grandma's", "Apple crumble"},
                  {{"Apples; raw; without skin", 3}, {"Apple crumble", 5}, {"Apples; dried; sulfured; uncooked", 1}});
  const std::vector<std::string> got = f.names("apple", 5);
  // The times eaten are 5, 3, 1 and 0. An own food never eaten comes after the database foods
  // eaten lately, yet before the rest of the database.
  const std::vector<std::string> want = {"Apple crumble", "Apples, raw, without skin", "Apples, dried, sulfured, uncooked",
                                         "Apple pie, grandma's"};
  ASSERT_GE(got.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4), want);
  EXPECT_EQ(std::count(got.begin(), got.end(), got[4]), 1);  // the rest of the database follows, each food once
  EXPECT_FALSE(f.search.find("apple")[4].own);
  EXPECT_EQ(f.search.find("").size(), f.search.total());
  // The 2 are the fixture's own foods.
  EXPECT_EQ(f.search.total(), database().foods.size() + 2);
}

TEST(FoodSearch, RecentCountsTheLastThirtyDays) {
  datafiles::Diary d;
  for (const char* date : {"26/12/26", "26/12/20", "26/11/27", "26/11/26", "26/12/27"})
    d.foods.push_back({date, 1, {"Toast", "1 slice", {}}});
  // The second field is 2 here and Tea is still counted once: it is diary entries that are
  // counted.
  d.foods.push_back({"26/12/01", 2, {"Tea", "1 cup", {}}});
  const std::map<std::string, int> got = recent_counts(d, "26/12/26");
  // 11/27 is the thirtieth day back; 11/26 is before it, 12/27 after today.
  EXPECT_EQ(got, (std::map<std::string, int>{{"Toast", 3}, {"Tea", 1}}));
}

TEST(DatabaseShelf, ReadsAtTheFirstAskingAndSaysWhereItLookedWhenThereIsNone) {
  DatabaseShelf none({"/nonexistent/a.txt", "/nonexistent/b.txt"});
  // found() does not read anything itself, so it is false before the first get() as well as after
  // one that failed.
  EXPECT_FALSE(none.found());
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(none.missing_note(), "No food database in /nonexistent/a.txt or /nonexistent/b.txt");
  DatabaseShelf shelf(database_places(executable_directory()));
  EXPECT_FALSE(shelf.found());  // nothing read before the first search
  ASSERT_NE(shelf.get(), nullptr);
  // The exact number of foods in the committed file, to be changed along with it. This second
  // get() returns the database already loaded.
  EXPECT_EQ(shelf.get()->foods.size(), 8789u);
}

}  // namespace
}  // namespace foodlib
