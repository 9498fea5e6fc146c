#pragma once
// The calorie counter's diary, username + ".CAL": what was eaten on each day and the exercise
// calories burned, so that a counted day can be opened again and revised.
//
// One entry a line, CR LF, its meal (B breakfast, L lunch, D dinner, S snacks) after the date:
//   F,yy/mm/dd,meal,servings,name,measure,calories,protein,carbohydrate,fat,cholesterol,sodium,potassium,fibre[,usda]
//   Q,yy/mm/dd,meal,calories,protein,carbohydrate,fat,cholesterol,sodium,potassium,fibre,note
//   X,yy/mm/dd,exercise calories burned (a positive number)
// A name, measure or note that holds a comma, a quote or a semicolon is quoted as CSV quotes it.
// Older lines wrote a comma of a name as ";" and let a note run to the line's end: such lines are
// read as they were meant, and every line is written back byte for byte until its entry changes.
// A line without the meal (the layout before meals) is an earlier entry of no meal.
// A food entry carries the food's values as they were when it was eaten, so a later change to the
// food table does not rewrite past days. A Q entry is values without a food (sums typed in the
// daily log, a quick add): each may be empty (0) or negative, and the note runs to the line's end.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "datafiles/food_table.h"
#include "datafiles/kept_lines.h"

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

// The meals of a day, in the order a day shows them; kNoMeal is an entry from before meals.
constexpr char kNoMeal = 0;
constexpr char kMeals[] = {'B', 'L', 'D', 'S'};
// "Breakfast", "Lunch", "Dinner", "Snacks", and "Earlier entries" for kNoMeal.
std::string meal_name(char meal);
// B, L, D or S, upper or lower case, as its meal; kNoMeal for anything else.
char meal_of_key(int key);
// The meal of an hour of the day (minutes since midnight): breakfast from 4:00, lunch from 10:30,
// dinner from 17:00, snacks from 21:30 through the night.
char meal_at_minute(int minute);
// The place of a meal in the day: earlier entries first, then breakfast .. snacks.
int meal_rank(char meal);

struct DiaryEntry {
  std::string date;  // yy/mm/dd
  double servings = 1;
  Food food;           // of a Q entry: the note as its name, no serving, its values
  bool quick = false;  // a Q entry, always one serving
  char meal = kNoMeal;
  std::string usda{};  // the SR28 number (five digits) of a database or everyday food, empty for none
  // An entry read from a line its values would not write again (an older layout): the line as it
  // stood and the line its values made, so an unchanged entry is written back as it stood.
  std::string line_read{}, line_made{};
};

struct Diary {
  std::vector<DiaryEntry> foods;  // in the order they were entered
  struct Exercise {
    std::string date;
    double calories = 0;  // burned, positive
  };
  std::vector<Exercise> exercise;  // at most one per date
  // Lines that are not entries (a damaged date or number, a cut-off line), each written back as it
  // stands after the entry it followed: a save must not lose what a person could still mend by hand.
  KeptLines<int32_t> kept;
};

constexpr double kMaxServings = 99;
constexpr size_t kMeasureLength = 60;  // characters of a food entry's measure
constexpr size_t kQuickNoteLength = 40;  // characters of a quick entry's note
constexpr double kMaxExercise = 99999;  // burned in a day: the most a daily sum may hold
constexpr double kMostQuickValue = 99999;  // either way, as a daily sum may be typed
// The note of the entry that holds a day's sums as typed in the daily log.
constexpr const char* kTypedNote = "Typed in the daily log";

// The sums of one day: exercise burned (positive) and the eight food values.
struct DaySums {
  double exercise = 0;
  std::array<double, kFoodValues> food{};
};

std::string diary_name(const std::string& username);  // username + ".CAL"

// A name, measure or note as an entry keeps it: control characters dropped, outer blanks trimmed,
// cut to `length` characters of UTF-8; commas, quotes and semicolons stay.
std::string entry_text(const std::string& text, size_t length);
// A name of the food table, whose layout stores a comma as ";", as it was written.
std::string table_name_as_written(const std::string& name);

std::string entry_line(const DiaryEntry& e);
std::string exercise_line(const Diary::Exercise& x);
// Adds the entry of one line; false (d unchanged) for a line that is not an entry, a second
// exercise line of a day among them.
bool take_diary_line(const std::string& line, Diary& d);
// False when the file is missing; lines that are not entries go to d.kept, blank ones are dropped.
bool read_diary(const std::string& username, Diary& d);
// Every entry, oldest day first, entries of one day in their order (the exercise first), and each
// kept line after the entry it followed; empty when nothing is left.
std::string diary_bytes(const Diary& d);
void write_diary(const std::string& username, const Diary& d, platform::WriteFaults* faults = nullptr);

// Whether the day has any food entry or a non-zero exercise entry.
bool day_has_entries(const Diary& d, const std::string& date);
// Indexes into d.foods of the day's entries, in order.
std::vector<size_t> day_entries(const Diary& d, const std::string& date);
// The same, grouped by meal in meal_rank order, each meal's entries in their order.
std::vector<size_t> day_entries_by_meal(const Diary& d, const std::string& date);
// Copies the entries of the day from (a yy/mm/dd date), or only those of one meal, onto the day to
// (the exercise stays); returns how many were copied.
size_t copy_entries(Diary& d, const std::string& from, const std::string& to, std::optional<char> meal);
double day_exercise(const Diary& d, const std::string& date);
// Drops the entries of the days first .. last (day numbers); true when any went.
bool remove_diary_days(Diary& d, int32_t first, int32_t last);
// 0 removes the day's exercise entry.
void set_exercise(Diary& d, const std::string& date, double calories);
DaySums day_sums(const Diary& d, const std::string& date);

// The one rule for a day's sums: a day with entries has their sums. Keeps a record revised in the
// daily log (before, as it was; after, as typed) true to it: a day without entries whose sums were
// typed gets one Q entry of kTypedNote with them (exercise as its X line); on a day with entries
// each sum the person changed moves that entry by the difference (made when missing, dropped when
// it comes to nothing), so the day's sums are what was typed and its foods stay. True when the
// diary changed.
bool keep_typed_sums(Diary& d, const Day& before, const Day& after);
bool keep_typed_sums(Diary& d, const DailyRecord& before, const DailyRecord& after);

// Every food value of the day from the sums: exercise stored negative.
void put_sums(Day& day, const DaySums& s);
void put_sums(DailyRecord& r, const DaySums& s);
// Clears every food value.
void clear_sums(Day& day);
void clear_sums(DailyRecord& r);
// Whether any food value holds something.
bool has_sums(const Day& day);
bool has_sums(const DailyRecord& r);

}  // namespace datafiles
