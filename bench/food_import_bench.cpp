// A long food CSV imported into the person's table and saved, beside opening and saving a table of
// as many foods: the import must grow with the lines, not with their square.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "datafiles/food_table.h"
#include "zmfoods/csv_import.h"

namespace {

constexpr const char* kUser = "FOODBNCH";

// A header line, then one line per food. Multiplying by the prime 7919 scatters the names without
// repeats as long as foods is not a multiple of it: with 20000, the first are 0, 7919, 15838,
// 3757. The product fits an int up to about 271,000 foods.
std::vector<std::string> csv_lines(int foods) {
  std::vector<std::string> lines{"name,serving,calories,protein,fat"};
  for (int i = 0; i < foods; ++i)
    lines.push_back("Food number " + std::to_string(i * 7919 % foods) + ",1 cup," + std::to_string(50 + i % 400) +
                    "," + std::to_string(i % 30) + "," + std::to_string(i % 20));
  return lines;
}

// The lines are made beforehand; parsing, merging into an empty table and writing it are timed.
void BM_FoodCsvImportAndSave(benchmark::State& state) {
  const std::vector<std::string> lines = csv_lines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<datafiles::Food> table;
    const zmfoods::ImportReport r = zmfoods::merge_foods(
        table, zmfoods::parse_csv_foods(lines), [](const datafiles::Food&, const datafiles::Food&) { return zmfoods::Replace::kYes; });
    datafiles::write_food_table(kUser, table);
    benchmark::DoNotOptimize(r.added);
  }
}
// The sizes differ fivefold, so linear work takes about five times as long and quadratic work
// about twenty-five.
BENCHMARK(BM_FoodCsvImportAndSave)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The table is merged and written once, untimed, so that each pass has a file to read and write
// back.
void BM_FoodTableOpenAndSave(benchmark::State& state) {
  std::vector<datafiles::Food> table;
  zmfoods::merge_foods(table, zmfoods::parse_csv_foods(csv_lines(static_cast<int>(state.range(0)))),
                       [](const datafiles::Food&, const datafiles::Food&) { return zmfoods::Replace::kYes; });
  datafiles::write_food_table(kUser, table);
  for (auto _ : state) {
    std::vector<datafiles::Food> foods;
    datafiles::read_food_table(kUser, foods);
    datafiles::write_food_table(kUser, foods);
    benchmark::DoNotOptimize(foods.size());
  }
}
BENCHMARK(BM_FoodTableOpenAndSave)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
