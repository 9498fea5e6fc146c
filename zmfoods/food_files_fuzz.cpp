// Feeds arbitrary bytes, as the lines of a food table, a calorie diary and a CSV file, to their readers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/food_table.h"
#include "tests/support/fuzz_input.h"
#include "zmfoods/csv_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = testing_rig::fuzz_lines(data, size);
  datafiles::Diary diary;
  for (const std::string& line : lines) {
    // A food read and written again must read back as the same food and the same line.
    datafiles::Food f, again;
    if (datafiles::parse_food_line(line, f)) {
      const std::string written = datafiles::food_line(f);
      if (!datafiles::parse_food_line(written, again) || datafiles::food_line(again) != written) __builtin_trap();
    }
    datafiles::Diary one;
    if (datafiles::take_diary_line(line, one) && !one.foods.empty()) {
      datafiles::Diary back;
      const std::string written = datafiles::entry_line(one.foods[0]);
      if (!datafiles::take_diary_line(written, back) || datafiles::entry_line(back.foods.at(0)) != written)
        __builtin_trap();
      // The line an entry's values make (an older line once its entry changes) reads back as itself.
      datafiles::DiaryEntry changed = one.foods[0];
      changed.line_read.clear();
      const std::string made = datafiles::entry_line(changed);
      datafiles::Diary again;
      if (!datafiles::take_diary_line(made, again) || datafiles::entry_line(again.foods.at(0)) != made ||
          again.foods[0].food.name != changed.food.name || again.foods[0].usda != changed.usda)
        __builtin_trap();
    }
    datafiles::take_diary_line(line, diary);
  }
  for (const auto& e : diary.foods) (void)datafiles::day_sums(diary, e.date);
  const zmfoods::CsvFoods csv = zmfoods::parse_csv_foods(lines);
  std::vector<datafiles::Food> table;
  zmfoods::merge_foods(table, csv, [](const datafiles::Food&, const datafiles::Food&) { return zmfoods::Replace::kYes; });
  return 0;
}
