// zel_food_convert: writes the project's food database from the USDA release files.
#include <cstdio>
#include <fstream>
#include <string>

#include "foodlib/food_database.h"
#include "tools/usda_release.h"

// Exit codes: 2 for a wrong argument count, 1 when reading or writing fails, 0 once the database
// is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: zel_food_convert <release folder> <database file>\n");
    return 2;
  }
  foodlib::FoodDatabase db;
  std::string error;
  if (!tools::read_release(argv[1], db, error)) {
    std::fprintf(stderr, "zel_food_convert: %s\n", error.c_str());
    return 1;
  }
  const std::string text = foodlib::database_text(db, tools::database_notes());
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  // Closing first flushes the buffer, so the test below catches a failed open, a failed write and
  // a failed flush alike.
  out.close();
  if (!out) {
    std::fprintf(stderr, "zel_food_convert: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu foods, %zu groups\n", db.foods.size(), db.groups.size());
  return 0;
}
