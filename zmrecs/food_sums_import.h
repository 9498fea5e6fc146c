#pragma once
// The food sums of days another food diary counted, from its daily totals, merged into the user's
// days as the sums typed on the day screen are kept.
#include <string>
#include <vector>

#include "datafiles/calorie_diary.h"
#include "datafiles/nutrition_formats.h"
#include "datafiles/user_data_file.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

struct FoodImportResult {
  int added = 0;     // new days
  int filled = 0;    // recorded days without food sums that got them
  int replaced = 0;  // days whose sums the file's replaced
  int kept = 0;      // days that had other sums and kept them
  int summed = 0;    // lines added into a day another line began
  std::vector<datafiles::CsvSkip> skipped;
  std::vector<std::string> differing;  // days the file would change: "date  calories here, the file's"
};

// Merges each day's eight sums into records, where the day has no entries in the counter's diary;
// a day that has other sums keeps them unless `replace`. Records end sorted by date.
FoodImportResult merge_food_sums(std::vector<datafiles::DailyRecord>& records, const datafiles::Diary& diary,
                                 const datafiles::NutritionCsv& csv, bool replace);

std::vector<std::string> food_import_report(const FoodImportResult& result);

// The choice for a food diary's export, once its file is read: the replace question, the report,
// and only on Y the safe write.
void import_food_sums(Recs& r, const std::string& name, const datafiles::NutritionCsv& csv);

}  // namespace zmrecs
