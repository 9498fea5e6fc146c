/*
 * Turns a food table's comma-separated lines into Food records and back, and finds foods in the
 * list by name. A read parses each line, notes the key of every food it accepts and hands the
 * lines it cannot parse to a kept-line reader; a write sorts, formats and merges those lines back
 * in by the same keys. So the kept lines of a read must be passed to the write that follows for
 * them to survive it. The free functions run the UserStore methods on a real disk.
 */
#include "datafiles/food_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/files.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "platform/utf8_text.h"

namespace datafiles {

namespace {

std::string trim(const std::string& t) {
  const size_t b = t.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  const size_t e = t.find_last_not_of(" \t");
  return t.substr(b, e - b + 1);
}

std::string upper(const std::string& t) { return core::UCASE(t); }

}  // namespace

std::string food_table_name(const std::string& username) { return username + ".NDX"; }

double food_value_limit(int value) {
  // Indexed in FoodValue order: 5000 calories, 500 g of protein and so on. An index outside the
  // serving's values, kExercise included, gives 0.
  static constexpr std::array<double, kFoodValues> kLimit = {5000, 500, 1000, 500, 5000, 50000, 50000, 500};
  return value >= 0 && value < kFoodValues ? kLimit[static_cast<size_t>(value)] : 0;
}

std::string value_text(double v) {
  // Three decimals say more than any label does, and keep the binary noise of sums out of the files.
  return core::CLEANSTR(core::decimal_text(v, 3), 2);
}

std::string clean_food_text(const std::string& text, size_t length) {
  std::string t;
  for (char c : text) {
    // As a signed char, the bytes of a UTF-8 letter such as "è" can be negative; they would fail
    // the test for 32 and be dropped with the control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ',') t += ';';
    else if (u >= 32 && u != 127) t += c;
  }
  // Trimmed before the length is counted, so outer blanks use up none of it, and again after a
  // cut, which may end on a blank: "abcdef  ghi" cut to 7 is "abcdef " and then "abcdef".
  t = trim(t);
  // Names are UTF-8: the length counts characters, and a cut never splits one.
  if (platform::utf8_length(t) > length) t = trim(platform::utf8_prefix(t, length));
  return t;
}

// The shift binds before the &, so each value tests its own bit: unknown = 144 (bits 4 and 7)
// leaves cholesterol and fibre empty, while a known zero is written as "0".
std::string food_line(const Food& f) {
  std::string line = clean_food_text(f.name, kFoodNameLength) + "," + clean_food_text(f.serving, kServingLength);
  for (int k = 0; k < kFoodValues; ++k)
    line += "," + (f.unknown >> k & 1 ? std::string() : value_text(f.value[static_cast<size_t>(k)]));
  return line;
}

// A plain decimal: optional blanks, digits with at most one point, nothing after but blanks.
bool parse_value(const std::string& text, double& v) {
  const std::string t = trim(text);
  if (t.empty()) {
    v = 0;
    return true;
  }
  int points = 0, digits = 0;
  // Signs and exponents are refused here, so "-5" and "1e3" are no values and a caller need only
  // check the upper limit.
  for (char c : t) {
    if (c == '.') ++points;
    else if (c >= '0' && c <= '9') ++digits;
    else return false;
  }
  // A lone "." has no digits and "1.2.3" has two points; both are refused.
  if (points > 1 || digits == 0) return false;
  v = std::strtod(t.c_str(), nullptr);
  // A string of digits too long for a double comes back as infinity.
  return std::isfinite(v);
}

bool parse_food_line(const std::string& line, Food& f) {
  const std::vector<std::string> items = comma_fields(line);
  // Two texts and eight values make ten fields; fields beyond the tenth are ignored.
  if (items.size() < 2 + kFoodValues) return false;
  // Built aside and copied only once every field has passed, so f keeps its old contents when the
  // line is refused.
  Food g;
  g.name = clean_food_text(items[0], kFoodNameLength);
  g.serving = clean_food_text(items[1], kServingLength);
  if (g.name.empty()) return false;
  for (int k = 0; k < kFoodValues; ++k) {
    double v = 0;
    const std::string& field = items[2 + static_cast<size_t>(k)];
    if (!parse_value(field, v) || v > food_value_limit(k)) return false;
    g.value[static_cast<size_t>(k)] = v;
    // parse_value gives 0 for an empty field as for "0"; only this bit tells not known from none.
    if (trim(field).empty()) g.unknown |= 1u << k;
  }
  f = g;
  return true;
}

std::string food_key(const Food& f) { return upper(f.name); }

void sort_foods(std::vector<Food>& foods) {
  // Stable, so foods whose names differ only in case stay in the order they came and a save does
  // not swap them.
  std::stable_sort(foods.begin(), foods.end(),
                   [](const Food& a, const Food& b) { return food_key(a) < food_key(b); });
}

int find_food(const std::vector<Food>& foods, const std::string& name) {
  // Only the name looked for is trimmed; the first of several equal names wins.
  const std::string key = upper(trim(name));
  for (size_t i = 0; i < foods.size(); ++i)
    if (upper(foods[i].name) == key) return static_cast<int>(i);
  return -1;
}

int find_prefix(const std::vector<Food>& foods, const std::string& prefix) {
  // The prefix is not trimmed, and an empty one matches the first food. A name shorter than the
  // prefix never matches.
  const std::string key = upper(prefix);
  for (size_t i = 0; i < foods.size(); ++i)
    if (upper(foods[i].name).compare(0, key.size(), key) == 0) return static_cast<int>(i);
  return -1;
}

bool read_food_table(const std::string& username, std::vector<Food>& foods,
                     int* skipped, KeptLines<std::string>* kept) {
  RealDisk disk;
  return UserStore(disk, username).read_foods(foods, skipped, kept);
}

bool UserStore::read_foods(std::vector<Food>& foods, int* skipped, KeptLines<std::string>* kept) {
  std::vector<std::string> lines;
  foods.clear();
  if (skipped != nullptr) *skipped = 0;
  KeptLines<std::string> unread;
  // The reader needs somewhere to put its lines even when the caller wants none, hence the
  // throwaway list.
  KeptLineReader<std::string> reader(kept != nullptr ? *kept : unread);
  if (kept != nullptr) kept->clear();
  // The outputs are already emptied, so a missing file leaves no foods or counts from an earlier
  // read.
  if (!disk_.read_lines(food_table_name(username_), lines, loc::kReadFoods)) return false;
  for (const std::string& line : lines) {
    Food f;
    if (parse_food_line(line, f)) {
      foods.push_back(f);
      // Noted in file order, before the sort below, so an unreadable line is tied to the food
      // above it in the file and not to its neighbour in the sorted list.
      reader.readable(line, food_key(f));
    } else if (!trim(line).empty()) {
      if (skipped != nullptr) ++*skipped;
      reader.unreadable(line);
    }
  }
  reader.finish();
  sort_foods(foods);
  return true;
}

void write_food_table(const std::string& username, std::vector<Food> foods, platform::WriteFaults* faults,
                      const KeptLines<std::string>& kept) {
  RealDisk disk("", faults);
  UserStore(disk, username).write_foods(std::move(foods), kept);
}

// With no kept lines the new table holds the given foods alone.
void UserStore::write_foods(std::vector<Food> foods) { write_foods(std::move(foods), {}); }

void UserStore::write_foods(std::vector<Food> foods, const KeptLines<std::string>& kept) {
  sort_foods(foods);
  std::vector<std::string> lines, keys;
  // One key per line in the same sorted order, so that a kept line can be placed by the key of the
  // food it followed.
  for (const Food& f : foods) lines.push_back(food_line(f)), keys.push_back(food_key(f));
  disk_.write(disk_.name_on_disk(food_table_name(username_)),
              platform::crlf_lines(with_kept_lines(std::move(lines), keys, kept)), loc::kWriteFoods);
}

}  // namespace datafiles
