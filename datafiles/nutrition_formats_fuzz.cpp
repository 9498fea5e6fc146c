// Feeds arbitrary bytes, as a food diary's daily totals, to the import's nutrition readers.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "datafiles/nutrition_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto r = datafiles::parse_nutrition(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!r) return 0;
  // One line of sums a day, none negative.
  std::set<int32_t> days;
  for (const datafiles::DayNutrition& d : r->days) {
    if (!days.insert(d.day).second || d.day < 0) __builtin_trap();
    for (double v : d.sum)
      if (!(v >= 0)) __builtin_trap();
  }
  return 0;
}
