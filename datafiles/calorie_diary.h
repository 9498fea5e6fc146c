#pragma once
// The calorie counter's diary, username + ".CAL": what was eaten on each day and the exercise
// calories burned, so that a counted day can be opened again and revised.
//
// One entry a line, CR LF:
//   F,yy/mm/dd,servings,name,serving,calories,protein,carbohydrate,fat,cholesterol,sodium,potassium,fibre
//   X,yy/mm/dd,exercise calories burned (a positive number)
// A food entry carries the food's values as they were when it was eaten, so a later change to the
// food table does not rewrite past days.
#include <array>
#include <string>
#include <vector>

#include "datafiles/daily_records.h"
#include "datafiles/food_table.h"
#include "platform/files.h"

namespace datafiles {

struct DiaryEntry {
  std::string date;  // yy/mm/dd
  double servings = 1;
  Food food;
};

struct Diary {
  std::vector<DiaryEntry> foods;  // in the order they were entered
  struct Exercise {
    std::string date;
    double calories = 0;  // burned, positive
  };
  std::vector<Exercise> exercise;  // at most one per date
  // Lines that are not entries (a damaged date or number), written back first as they stand: a
  // save must not throw away what a person could still mend by hand.
  std::vector<std::string> unread;
};

constexpr double kMaxServings = 99;
constexpr double kMaxExercise = 9999;

// The sums of one day: exercise burned (positive) and the eight food values.
struct DaySums {
  double exercise = 0;
  std::array<double, kFoodValues> food{};
};

std::string diary_name(const std::string& username);  // username + ".CAL"

std::string entry_line(const DiaryEntry& e);
std::string exercise_line(const Diary::Exercise& x);
// Adds the entry of one line; false (d unchanged) for a line that is not an entry.
bool take_diary_line(const std::string& line, Diary& d);
// False when the file is missing; lines that are not entries go to d.unread, blank ones are dropped.
bool read_diary(const std::string& username, Diary& d);
// The unread lines, then every entry, oldest day first; entries of one day keep their order.
void write_diary(const std::string& username, const Diary& d, platform::WriteFaults* faults = nullptr);

// Whether the day has any food entry or a non-zero exercise entry.
bool day_has_entries(const Diary& d, const std::string& date);
// Indexes into d.foods of the day's entries, in order.
std::vector<size_t> day_entries(const Diary& d, const std::string& date);
double day_exercise(const Diary& d, const std::string& date);
// Drops the entries of the days first .. last (day numbers); true when any went.
bool remove_diary_days(Diary& d, int32_t first, int32_t last);
// 0 removes the day's exercise entry.
void set_exercise(Diary& d, const std::string& date, double calories);
DaySums day_sums(const Diary& d, const std::string& date);

// Fields 5-13 of the record from the sums: exercise stored negative, one value per field.
void put_sums(DailyRecord& r, const DaySums& s);
// Clears fields 5-13.
void clear_sums(DailyRecord& r);
// Whether any of fields 5-13 holds a value.
bool has_sums(const DailyRecord& r);

}  // namespace datafiles
