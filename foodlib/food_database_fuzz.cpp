// Feeds arbitrary bytes to the food database's reader and the everyday table's, and as a name to
// the search's folding, its words and the screen's code-page form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foodlib/everyday_foods.h"
#include "foodlib/food_database.h"
#include "foodlib/food_search.h"
#include "platform/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  foodlib::FoodDatabase db, back;
  std::string error;
  // A database read and written again reads back as the same database.
  if (foodlib::parse_database(bytes, db, error)) {
    if (!foodlib::parse_database(foodlib::database_text(db, {}), back, error) || !(back == db)) __builtin_trap();
  }
  // One cell and one search letter for each character, whatever the bytes.
  const size_t n = platform::utf8_length(bytes);
  if (foodlib::fold_for_search(bytes).size() != n || platform::utf8_to_cp437(bytes).size() != n) __builtin_trap();
  if (platform::utf8_length(platform::utf8_prefix(bytes, n / 2)) != n / 2) __builtin_trap();
  std::vector<foodlib::EverydayFood> everyday;
  if (foodlib::parse_everyday(bytes, everyday, error))
    for (const foodlib::EverydayFood& e : everyday)
      if (e.name.empty() || e.number.size() != 5 || e.measure.empty()) __builtin_trap();
  for (const std::string& w : foodlib::search_words(bytes))
    if (w.empty() || foodlib::word_stem(w).empty()) __builtin_trap();
  return 0;
}
