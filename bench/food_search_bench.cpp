// The food search as a person types: each keystroke's update of the list over the whole shipped
// database, its everyday foods and 1,000 foods of the person's own, and the database read at the
// first search.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "foodlib/food_search.h"

namespace {

foodlib::DatabaseShelf& shelf() {
  static foodlib::DatabaseShelf shelf(foodlib::database_places(foodlib::executable_directory()));
  return shelf;
}
const foodlib::FoodDatabase& database() { return *shelf().get(); }

// Every prefix of what a person types, letter by letter, and the single letters that match most.
std::vector<std::string> keystrokes() {
  std::vector<std::string> out;
  for (const std::string typed : {"apple raw skin", "chicken breast roasted", "2% milk", "black coffee"})
    for (size_t n = 1; n <= typed.size(); ++n)
      if (typed[n - 1] != ' ') out.push_back(typed.substr(0, n));
  for (const char* letter : {"s", "b", "p", "m"}) out.push_back(letter);
  return out;
}

struct Lists {
  std::vector<datafiles::Food> own;
  foodlib::FoodSearch search;
  Lists() {
    const foodlib::FoodDatabase& db = database();
    for (size_t i = 0; own.size() < 1000; i += 7)
      own.push_back({"Homemade " + db.foods[i % db.foods.size()].name.substr(0, 80), "1 serving", {}});
    std::map<std::string, int> eaten;
    for (size_t i = 0; i < 100; ++i) eaten[i % 2 ? own[i * 9].name : db.foods[i * 83].name] = 1 + static_cast<int>(i % 5);
    search.set_database(&db, &shelf().everyday());
    search.set_own(&own);
    search.set_recent(eaten);
  }
};

void BM_FoodSearchKeystroke(benchmark::State& state) {
  static Lists lists;
  const std::string typed = keystrokes()[static_cast<size_t>(state.range(0))];
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<foodlib::SearchHit> hits = lists.search.find(typed);
    found = hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.SetLabel("\"" + typed + "\": " + std::to_string(found) + " of " + std::to_string(lists.search.total()));
}
BENCHMARK(BM_FoodSearchKeystroke)->DenseRange(0, static_cast<int>(keystrokes().size()) - 1)->MinTime(0.05);

// What the first search costs: reading the file and building the search's index; `bytes` is
// the memory the two hold afterwards.
void BM_FoodDatabaseFirstSearch(benchmark::State& state) {
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks;
    auto shelf = std::make_unique<foodlib::DatabaseShelf>(foodlib::database_places(foodlib::executable_directory()));
    auto search = std::make_unique<foodlib::FoodSearch>();
    search->set_database(shelf->get(), &shelf->everyday());
    benchmark::DoNotOptimize(search->find("a").size());
    held = mallinfo2().uordblks - before;
    state.PauseTiming();
    search.reset();
    shelf.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(held);
}
BENCHMARK(BM_FoodDatabaseFirstSearch)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
