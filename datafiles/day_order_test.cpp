#include "datafiles/day_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace datafiles {
namespace {

struct Item {
  int32_t day;
  int place;  // where it stood, to see that equal days keep their order
  bool operator==(const Item&) const = default;
};

// Every shape of file order gives what a stable sort gives.
TEST(DayOrder, SortsAsAStableSortDoesWhateverTheRuns) {
  const auto items = [](std::vector<int32_t> days) {
    std::vector<Item> v;
    for (std::size_t i = 0; i < days.size(); ++i) v.push_back({days[i], static_cast<int>(i)});
    return v;
  };
  std::vector<int32_t> many;  // more runs than are merged
  for (int i = 0; i < 40; ++i) many.push_back((i * 7) % 11);
  const std::vector<std::vector<int32_t>> cases = {
      {},           {5},         {1, 2, 2, 3},         {3, 2, 1},
      {7, 8, 9, 1, 2, 3},        {5, 5, 1, 5, 1, 5},   {9, 1, 8, 2, 7, 3, 9, 9, 1},
      many,
  };
  for (const auto& days : cases) {
    std::vector<Item> got = items(days), want = items(days);
    std::stable_sort(want.begin(), want.end(), [](const Item& a, const Item& b) { return a.day < b.day; });
    sort_by_day(got);
    EXPECT_EQ(got, want) << days.size();
  }
}

}  // namespace
}  // namespace datafiles
