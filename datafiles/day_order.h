#pragma once
// Stable sorting by day for tables a file gives nearly in order: nothing for a file in date order,
// a merge of its runs for one in a few ordered stretches (years that wrap past 99), else a sort.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace datafiles {

template <typename T>
void sort_by_day(std::vector<T>& v) {
  const auto by_day = [](const T& a, const T& b) { return a.day < b.day; };
  constexpr std::size_t kFewRuns = 16;
  std::vector<std::size_t> ends;  // where each ordered run ends
  for (std::size_t i = 1; i < v.size() && ends.size() <= kFewRuns; ++i)
    if (v[i].day < v[i - 1].day) ends.push_back(i);
  if (ends.empty()) return;
  if (ends.size() > kFewRuns) return std::stable_sort(v.begin(), v.end(), by_day);
  ends.push_back(v.size());
  // The first run grows by each next one, merged in place: stable, as the sort would be.
  for (std::size_t r = 0; r + 1 < ends.size(); ++r)
    std::inplace_merge(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(ends[r]),
                       v.begin() + static_cast<std::ptrdiff_t>(ends[r + 1]), by_day);
}

}  // namespace datafiles
