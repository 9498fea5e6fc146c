// Feeds arbitrary bytes, as a diary CSV file a person may have edited in a spreadsheet, to its reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datafiles/diary_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto r = datafiles::read_diary_csv(datafiles::text_lines(text));
  if (!r) return 0;
  // Every entry taken is one the diary can hold: a food has its name, a quick entry may have no note.
  for (const datafiles::DiaryEntry& e : r->diary.foods) {
    if (!(e.servings > 0 && e.servings <= datafiles::kMaxServings)) __builtin_trap();
    if (!e.quick && e.food.name.empty()) __builtin_trap();
    for (int k = 0; k < datafiles::kFoodValues; ++k) {
      const double v = e.food.value[static_cast<size_t>(k)];
      const bool held = e.quick ? v >= -datafiles::kMostQuickValue && v <= datafiles::kMostQuickValue
                                : v >= 0 && v <= datafiles::food_value_limit(k);
      if (!held) __builtin_trap();
    }
  }
  for (const datafiles::Diary::Exercise& x : r->diary.exercise)
    if (!(x.calories > 0 && x.calories <= datafiles::kMaxExercise)) __builtin_trap();
  return 0;
}
