/*
 * Reads, edits and writes a diary held as text lines: F for a food with servings, Q for quick
 * values, X for a day's exercise. take_diary_line turns a line into an entry of the Diary, and
 * entry_line and exercise_line turn entries back into lines for diary_bytes. Lines that cannot be
 * read are collected in the diary's kept lines and handed on again at writing. Between reading and
 * writing the other functions work on the Diary in memory: put_sums carries its totals to the
 * day's record, and keep_typed_sums carries totals typed there back into the diary.
 */
#include "datafiles/calorie_diary.h"

#include <algorithm>
#include <cmath>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/files.h"
#include "platform/utf8_text.h"

namespace datafiles {

namespace {

// A real calendar day as yy/mm/dd: the day number must give the same date back.
bool is_date(const std::string& t) {
  // The length and slashes are checked first, so the slices below are in range. DATESERIAL is
  // given the month first: "95/03/05" goes in as "03/05/95".
  if (t.size() != 8 || t[2] != '/' || t[5] != '/') return false;
  const int32_t n = core::DATESERIAL(t.substr(3, 2) + "/" + t.substr(6, 2) + "/" + t.substr(0, 2));
  return n >= 0 && core::DATETEXT(n, 6) == t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 2);
}

// Makes no test of its own, so the text must already be a yy/mm/dd date.
int32_t day_of(const std::string& ymd) {
  return core::DATESERIAL(ymd.substr(3, 2) + "/" + ymd.substr(6, 2) + "/" + ymd.substr(0, 2));
}

// A note as a line can end with it: no control characters, outer blanks trimmed, cut to its length.
std::string note_text(const std::string& text) { return entry_text(text, kQuickNoteLength); }

// A value of a Q entry: a plain decimal, a minus before it allowed, within kMostQuickValue.
bool quick_value(const std::string& text, double& v) {
  // The minus is taken off before parsing and put back after the limit is checked, so
  // kMostQuickValue bounds the size of the number in both directions.
  const size_t at = text.find_first_not_of(' ');
  const bool minus = at != std::string::npos && text[at] == '-';
  if (!parse_value(minus ? text.substr(at + 1) : text, v) || v > kMostQuickValue) return false;
  if (minus) v = -v;
  return true;
}

// The meal of a line's third item, when it holds one.
char meal_item(const std::string& item) { return item.size() == 1 ? meal_of_key(item[0]) : kNoMeal; }

// The layout is Q, date, an optional meal letter, the food values, then the note. The entry is
// added only after every value has been read, so a false return leaves the diary as it was.
bool take_quick_line(const std::string& line, const std::vector<std::string>& items, Diary& d) {
  DiaryEntry e;
  e.meal = meal_item(items[2]);
  const size_t first = e.meal == kNoMeal ? 2 : 3;
  // The count includes the note: with eight values that is 11 items without a meal letter and 12
  // with one.
  if (items.size() < first + 1 + kFoodValues) return false;
  e.date = items[1];
  e.quick = true;
  for (int k = 0; k < kFoodValues; ++k)
    if (!quick_value(items[first + static_cast<size_t>(k)], e.food.value[static_cast<size_t>(k)])) return false;
  size_t at = 0;
  // Steps over one comma for each item before the note. Counting bare commas works because those
  // items are a letter, a date and numbers, none of which holds a comma.
  for (size_t commas = 0; commas < first + kFoodValues; ++commas) at = line.find(',', at) + 1;
  // A quoted note is one field; an older note runs to the line's end, commas and all.
  size_t end = at;
  bool quoted = false;
  const std::string field = next_field(line, end, &quoted);
  // A quoted field counts as the note only when it reaches the line's end; otherwise everything
  // from the last counted comma is taken as written, quotes included.
  e.food.name = note_text(quoted && end >= line.size() ? field : line.substr(at));
  d.foods.push_back(e);
  return true;
}

// A name or measure of a line: quoted as written, or in the older layout that stored a comma as ";".
std::string entry_field(const std::string& line, size_t& at, size_t length) {
  bool quoted = false;
  const std::string text = next_field(line, at, &quoted);
  // An unquoted "rice; boiled" becomes "rice, boiled", while a quoted semicolon is a real one and
  // stays.
  return entry_text(quoted ? text : table_name_as_written(text), length);
}

bool is_usda_number(const std::string& t) {
  return t.size() == 5 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// name,measure,the eight values[,usda] from `at`; false when they are not a food's.
bool take_food_fields(const std::string& line, size_t at, DiaryEntry& e) {
  e.food.name = entry_field(line, at, kFoodNameLength);
  // A position beyond the line's size means no field is left; one equal to the size still leaves
  // an empty last field.
  if (at > line.size()) return false;
  e.food.serving = entry_field(line, at, kMeasureLength);
  if (e.food.name.empty()) return false;
  for (int k = 0; k < kFoodValues; ++k) {
    if (at > line.size()) return false;
    const std::string field = next_field(line, at);
    double v = 0;
    if (!parse_value(field, v) || v > food_value_limit(k)) return false;
    e.food.value[static_cast<size_t>(k)] = v;
    // A blank value is remembered as unknown rather than 0, one bit for each value, so made_line
    // writes it blank again. A blank third value, k = 2, sets bit 4.
    if (field.find_first_not_of(" \t") == std::string::npos) e.food.unknown |= 1u << k;
  }
  if (at <= line.size()) {
    const std::string more = next_field(line, at);
    // Any other text here does not spoil the food. It is not stored in the entry, but
    // remember_line then keeps the whole original line.
    if (is_usda_number(more)) e.usda = more;
  }
  return true;
}

// The line of an entry from its values alone.
std::string made_line(const DiaryEntry& e) {
  // Without a meal the item is left out altogether, not written empty, so an entry from before
  // meals keeps its layout.
  const std::string meal = e.meal == kNoMeal ? "" : std::string(1, e.meal) + ",";
  if (!e.quick) {
    std::string line = "F," + e.date + "," + meal + value_text(e.servings) + "," +
                       quoted_field(entry_text(e.food.name, kFoodNameLength)) + "," +
                       quoted_field(entry_text(e.food.serving, kMeasureLength));
    for (int k = 0; k < kFoodValues; ++k)
      line += "," + (e.food.unknown >> k & 1 ? std::string() : value_text(e.food.value[static_cast<size_t>(k)]));
    return is_usda_number(e.usda) ? line + "," + e.usda : line;
  }
  std::string line = "Q," + e.date + "," + meal;
  // A value that rounds to nothing is 0, never "-0".
  for (double v : e.food.value) line += value_text(std::fabs(v) < 0.0005 ? 0.0 : v) + ",";
  // Each value above left a comma behind it, so the note follows directly.
  return line + quoted_field(note_text(e.food.name));
}

// The tolerance absorbs binary noise: 0.1 + 0.2 and 0.3 differ by far less than 1e-9 and count as
// equal.
bool same_value(double a, double b) { return std::fabs(a - b) < 1e-9; }

// An entry whose line its values would not write again keeps that line, for as long as its values
// make the same line.
void remember_line(const std::string& line, DiaryEntry& e) {
  // Must run after all the entry's fields are set. Both texts are stored so that entry_line can
  // compare line_made with a fresh made_line: an edited entry gets a new line without anyone
  // having to clear the old one.
  const std::string made = made_line(e);
  if (made == line) return;
  e.line_read = line;
  e.line_made = made;
}

}  // namespace

std::string diary_name(const std::string& username) { return username + ".CAL"; }

std::string meal_name(char meal) {
  switch (meal) {
    case 'B': return "Breakfast";
    case 'L': return "Lunch";
    case 'D': return "Dinner";
    case 'S': return "Snacks";
    default: return "Earlier entries";
  }
}

char meal_of_key(int key) {
  const char c = static_cast<char>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
  for (char m : kMeals)
    if (c == m) return m;
  return kNoMeal;
}

// Each range includes its first minute after midnight and excludes its last: 629 is breakfast and
// 630 lunch. Snacks take the rest, from 21:30 through the night to 3:59.
char meal_at_minute(int minute) {
  if (minute >= 4 * 60 && minute < 10 * 60 + 30) return 'B';
  if (minute >= 10 * 60 + 30 && minute < 17 * 60) return 'L';
  if (minute >= 17 * 60 && minute < 21 * 60 + 30) return 'D';
  return 'S';
}

// The place in kMeals counted from 1, with 0 for entries without a meal, which therefore sort
// before breakfast.
int meal_rank(char meal) {
  for (int i = 0; i < 4; ++i)
    if (kMeals[i] == meal) return i + 1;
  return 0;
}

std::string entry_text(const std::string& text, size_t length) {
  std::string t;
  // The cast keeps letters beyond ASCII: their UTF-8 bytes are 128 and up, which a signed char
  // would make negative and the test would drop.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) t += c;
  const size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  t = t.substr(b, t.find_last_not_of(' ') - b + 1);
  // Characters, not bytes: a cut never splits a letter.
  if (platform::utf8_length(t) > length) t = platform::utf8_prefix(t, length);
  // The cut may have left a blank at the end, so the end is trimmed a second time.
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

std::string table_name_as_written(const std::string& name) {
  std::string t = name;
  std::replace(t.begin(), t.end(), ';', ',');
  return t;
}

std::string entry_line(const DiaryEntry& e) {
  const std::string made = made_line(e);
  if (!e.line_read.empty() && made == e.line_made) return e.line_read;
  return made;
}

std::string exercise_line(const Diary::Exercise& x) { return "X," + x.date + "," + value_text(x.calories); }

// Adds one line to the diary. On false the diary is unchanged, and read_diary keeps the line as
// text.
bool take_diary_line(const std::string& line, Diary& d) {
  const std::vector<std::string> items = comma_fields(line);
  if (items.size() < 3 || !is_date(items[1])) return false;
  if (items[0] == "Q") {
    if (!take_quick_line(line, items, d)) return false;
    remember_line(line, d.foods.back());
    return true;
  }
  double v = 0;
  const char meal = meal_item(items[2]);
  // The number is item 2, or item 3 after a meal letter. The min keeps the index in range for a
  // line that ends with the letter, which has no item 3.
  if (!parse_value(items[meal == kNoMeal ? 2 : std::min<size_t>(3, items.size() - 1)], v)) return false;
  if (items[0] == "X") {
    if (meal != kNoMeal) return false;
    // A second exercise line for the same day is refused, so it cannot silently replace the first.
    if (v <= 0 || v > kMaxExercise || day_exercise(d, items[1]) > 0) return false;
    set_exercise(d, items[1], v);
    return true;
  }
  if (items[0] != "F") return false;
  DiaryEntry e;
  e.meal = meal;
  if (meal != kNoMeal && items.size() < 4) return false;
  if (v <= 0 || v > kMaxServings) return false;
  e.date = items[1];
  e.servings = v;
  // The food's fields start after the servings' comma.
  size_t food_at = line.find(',', line.find(',', 2) + 1) + 1;
  if (e.meal != kNoMeal) food_at = line.find(',', food_at) + 1;
  if (!take_food_fields(line, food_at, e)) return false;
  remember_line(line, e);
  d.foods.push_back(e);
  return true;
}

bool read_diary(const std::string& username, Diary& d) {
  RealDisk disk;
  return UserStore(disk, username).read_diary(d);
}

bool UserStore::read_diary(Diary& d) {
  // Emptied before the file is read, so a false return leaves an empty diary and not the previous
  // contents.
  d = Diary{};
  std::vector<std::string> lines;
  if (!disk_.read_lines(diary_name(username_), lines, loc::kReadDiary)) return false;
  KeptLineReader<int32_t> kept(d.kept);
  for (const std::string& line : lines) {
    // Blank lines are neither entries nor kept lines, so they disappear at the next write.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Both kinds of line are reported in file order, a readable one with its day number, and
    // finish is called after the last.
    if (take_diary_line(line, d)) kept.readable(line, day_of(comma_fields(line)[1]));
    else kept.unreadable(line);
  }
  kept.finish();
  return true;
}

std::string diary_bytes(const Diary& d) {
  // Days in date order; within a day the exercise line first, then the foods as entered.
  std::vector<std::string> dates;
  for (const auto& e : d.foods) dates.push_back(e.date);
  for (const auto& x : d.exercise) dates.push_back(x.date);
  // Sorting puts equal dates side by side, which unique below needs to drop the repeats.
  std::stable_sort(dates.begin(), dates.end(),
                   [](const std::string& a, const std::string& b) { return day_of(a) < day_of(b); });
  dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
  std::vector<std::string> entries;
  // Runs parallel to entries: days[i] is the day of entries[i], so every push to one needs a push
  // to the other.
  std::vector<int32_t> days;
  for (const std::string& date : dates) {
    const int32_t day = day_of(date);
    for (const auto& x : d.exercise)
      if (x.date == date && x.calories > 0) entries.push_back(exercise_line(x)), days.push_back(day);
    for (const auto& e : d.foods)
      if (e.date == date) entries.push_back(entry_line(e)), days.push_back(day);
  }
  return platform::crlf_lines(with_kept_lines(std::move(entries), days, d.kept));
}

void write_diary(const std::string& username, const Diary& d, platform::WriteFaults* faults) {
  RealDisk disk("", faults);
  UserStore(disk, username).write_diary(d);
}

void UserStore::write_diary(const Diary& d) {
  const std::string name = diary_name(username_);
  // A read-only diary is neither rewritten nor removed.
  disk_.check_writable(name, loc::kWriteDiary);
  // The whole text is made before the file is removed or written.
  const std::string bytes = diary_bytes(d);
  // No entries left: no file, as the existence test would count an empty one.
  if (bytes.empty()) {
    disk_.remove(name);
    return;
  }
  disk_.write(disk_.name_on_disk(name), bytes, loc::kWriteDiary);
}

bool day_has_entries(const Diary& d, const std::string& date) {
  return !day_entries(d, date).empty() || day_exercise(d, date) > 0;
}

// Gives places in d.foods, not copies. They survive an append, but erasing or reordering foods
// makes them wrong.
std::vector<size_t> day_entries(const Diary& d, const std::string& date) {
  std::vector<size_t> out;
  for (size_t i = 0; i < d.foods.size(); ++i)
    if (d.foods[i].date == date) out.push_back(i);
  return out;
}

std::vector<size_t> day_entries_by_meal(const Diary& d, const std::string& date) {
  std::vector<size_t> out = day_entries(d, date);
  // The stable sort keeps the order of entry within each meal.
  std::stable_sort(out.begin(), out.end(),
                   [&](size_t a, size_t b) { return meal_rank(d.foods[a].meal) < meal_rank(d.foods[b].meal); });
  return out;
}

size_t copy_entries(Diary& d, const std::string& from, const std::string& to, std::optional<char> meal) {
  size_t copied = 0;
  // The list of places is complete before the loop starts, so the copies appended are not copied
  // in turn, even when both dates are the same.
  for (size_t i : day_entries_by_meal(d, from)) {
    if (meal && d.foods[i].meal != *meal) continue;
    // A copy rather than a reference, since push_back may move the whole vector. The date is part
    // of the line, so for another day entry_line sees a mismatch with line_made and writes a new
    // line.
    DiaryEntry e = d.foods[i];
    e.date = to;
    d.foods.push_back(e);
    ++copied;
  }
  return copied;
}

double day_exercise(const Diary& d, const std::string& date) {
  for (const auto& x : d.exercise)
    if (x.date == date) return x.calories;
  return 0;
}

// Both ends of the range are included. Kept lines are not touched, and true means that at least
// one entry went.
bool remove_diary_days(Diary& d, int32_t first, int32_t last) {
  const auto in_range = [&](const std::string& ymd) {
    const int32_t n = day_of(ymd);
    return n >= first && n <= last;
  };
  const std::size_t before = d.foods.size() + d.exercise.size();
  std::erase_if(d.foods, [&](const DiaryEntry& e) { return in_range(e.date); });
  std::erase_if(d.exercise, [&](const Diary::Exercise& x) { return in_range(x.date); });
  return d.foods.size() + d.exercise.size() != before;
}

// Holds a day to one exercise item: a later figure replaces the earlier one, and 0 or less removes
// it.
void set_exercise(Diary& d, const std::string& date, double calories) {
  auto it = std::find_if(d.exercise.begin(), d.exercise.end(), [&](const auto& x) { return x.date == date; });
  if (calories <= 0) {
    if (it != d.exercise.end()) d.exercise.erase(it);
  } else if (it != d.exercise.end()) {
    it->calories = calories;
  } else {
    d.exercise.push_back({date, calories});
  }
}

// Food values count once per serving: 2 servings of 120.5 add 241.
DaySums day_sums(const Diary& d, const std::string& date) {
  DaySums s;
  s.exercise = day_exercise(d, date);
  for (size_t i : day_entries(d, date))
    for (int k = 0; k < kFoodValues; ++k)
      s.food[static_cast<size_t>(k)] += d.foods[i].servings * d.foods[i].food.value[static_cast<size_t>(k)];
  return s;
}

// Makes the diary's totals follow figures typed on the day. The foods stay as entered; the
// difference goes into a single quick entry named kTypedNote. Returns whether the diary changed.
bool keep_typed_sums(Diary& d, const Day& before, const Day& after) {
  const std::string date = after.stored(kDate);
  // Taken before the exercise is set, because that may give the day its first entry and would
  // change how the food values are judged below.
  const bool entries = day_has_entries(d, date);
  bool changed = false;
  // Compared without blanks, so a figure that was only spaced differently does not count as typed.
  const auto typed = [](const Day& day, FoodValue v) { return core::CLEANSTR(day.stored(v), 2); };
  // Exercise is the day's X line, positive.
  if (!entries ? has_sums(after) : typed(before, kExercise) != typed(after, kExercise)) {
    // The record holds exercise as a negative figure and the diary as a positive one: "-300"
    // becomes 300. A cleared field gives 0, which removes the item.
    const double burned = std::fabs(after.value_or_zero(kExercise));
    if (!same_value(burned, day_exercise(d, date))) {
      set_exercise(d, date, burned);
      changed = true;
    }
  }
  const DaySums now = day_sums(d, date);
  std::array<double, kFoodValues> move{};
  bool any = false;
  for (int k = 0; k < kFoodValues; ++k) {
    const auto v = static_cast<FoodValue>(k);
    // On a day with entries only a changed figure counts. The record keeps one decimal, so a sum
    // of 100.04 shown as "100" would otherwise look like a correction of -0.04.
    if (entries && typed(before, v) == typed(after, v)) continue;
    move[static_cast<size_t>(k)] = after.value_or_zero(v) - now.food[static_cast<size_t>(k)];
    any = any || !same_value(move[static_cast<size_t>(k)], 0);
  }
  if (!any) return changed;
  // An earlier correction is reused. Foods of 1850 typed as 2000 give 150; typing 1900 later moves
  // that by -100 to 50 instead of adding a second entry.
  auto it = std::find_if(d.foods.begin(), d.foods.end(),
                         [&](const DiaryEntry& e) { return e.date == date && e.quick && e.food.name == kTypedNote; });
  if (it == d.foods.end()) {
    DiaryEntry e;
    e.date = date;
    e.quick = true;
    e.food.name = kTypedNote;
    d.foods.push_back(e);
    // Found anew, as push_back may have invalidated the old iterator.
    it = d.foods.end() - 1;
  }
  bool nothing = true;
  for (int k = 0; k < kFoodValues; ++k) {
    double& v = it->food.value[static_cast<size_t>(k)];
    // Clamped to the limit that quick_value accepts, so the written line can be read again.
    v = std::clamp(v + move[static_cast<size_t>(k)], -kMostQuickValue, kMostQuickValue);
    nothing = nothing && same_value(v, 0);
  }
  // A correction that has come down to nothing in every value is removed, as when the typed
  // figures match the foods again.
  if (nothing) d.foods.erase(it);
  return true;
}

bool keep_typed_sums(Diary& d, const DailyRecord& before, const DailyRecord& after) {
  return keep_typed_sums(d, day_of_record(before), day_of_record(after));
}

void put_sums(Day& day, const DaySums& s) {
  // Sums keep one decimal: enough for grams, and calories of half servings stay honest.
  auto one_decimal = [](double v) { return core::CLEANSTR(core::decimal_text(v, 1), 2); };
  // Exercise is stored with a minus, 300 burned as "-300", and as "0" when there was none.
  // CLEANSTR removes the sign's blank that decimal_text puts before a positive figure.
  for (const FoodValueRow& v : kFoodValueTable)
    day.set_stored(v.field, v.id == kExercise ? (s.exercise > 0 ? one_decimal(-s.exercise) : "0")
                                              : one_decimal(s.food[static_cast<size_t>(v.id)]));
}

// Empty is not the same as "0": has_sums takes a "0" for a filled field, and only empty or blank
// fields for a day without sums.
void clear_sums(Day& day) {
  for (const FoodValueRow& v : kFoodValueTable) day.set_stored(v.field, "");
}

bool has_sums(const Day& day) {
  for (const FoodValueRow& v : kFoodValueTable)
    if (!core::CLEANSTR(day.stored(v.id), 2).empty()) return true;
  return false;
}

// The record's other fields stay exactly as they stood.
void put_sums(DailyRecord& r, const DaySums& s) {
  Day day = day_of_record(r);
  put_sums(day, s);
  r = day_record(day);
}

void clear_sums(DailyRecord& r) {
  Day day = day_of_record(r);
  clear_sums(day);
  r = day_record(day);
}

bool has_sums(const DailyRecord& r) { return has_sums(day_of_record(r)); }

}  // namespace datafiles
