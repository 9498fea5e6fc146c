#pragma once
// The calorie counter: a day's weight, what was eaten and the exercise burned, counted into the
// day's record of the user data file; and the daily limits the charts draw.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/daily_records.h"
#include "datafiles/food_table.h"
#include "datafiles/limits_file.h"
#include "datafiles/maintenance.h"
#include "datafiles/record_table.h"
#include "foodlib/companion.h"
#include "foodlib/food_search.h"

namespace zmtally {

struct Tally {
  explicit Tally(foodlib::Companion& c_) : c(c_) {}
  foodlib::Companion& c;
  datafiles::RecordTable table;  // the days as read; a record is split only where it is shown or counted
  std::vector<datafiles::DayWeight> weights;  // every record's weight, found as the table was read
  datafiles::Diary diary;
  std::vector<datafiles::Food> foods;
  std::string day;    // mm/dd/yy of the day on screen
  std::optional<foodlib::SearchHit> last_pick;  // the food list opens where the last food was picked
  // Read at the first search, not at start-up.
  foodlib::DatabaseShelf shelf{c.food_database};
  foodlib::FoodSearch search;
  bool database_looked_for = false;
  std::map<std::string, std::pair<int, int>> places;  // each day shown: its bar and first entry shown
};

// The day's record as it stands after the day was worked on: sums from the diary when the day has
// entries (sums typed in the daily log among them) or had them when it was opened; a day without
// entries keeps the sums it has.
// False when there is nothing to keep (no record before and no weight and no entries now).
bool day_record(const Tally& t, const std::string& ymd, bool had_entries, const std::string& weight,
                datafiles::DailyRecord& r);

// The budget the counter shows for a day: its maintenance from the days before it, less the goal.
datafiles::Budget counted_budget(const Tally& t, int32_t day, double weekly_goal);
// Every record's weight with the one on screen for its day (yy/mm/dd) in place of the stored one.
std::vector<datafiles::DayWeight> weights_shown(const Tally& t, const std::string& ymd, const std::string& weight);

// Runs the counter from the hand-off's today until X or Esc.
void TALLY(foodlib::Companion& c);
// The limits screen: the eight daily limits, written to the limits file when the person saves.
void LIMITSSCREEN(foodlib::Companion& c);

}  // namespace zmtally
