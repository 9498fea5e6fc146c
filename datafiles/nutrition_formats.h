#pragma once
// Daily nutrition totals kept by other food diaries (Cronometer's daily summary, MyFitnessPal's
// nutrition export), one reader each, read as the eight sums of a day.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/read_progress.h"
#include "datafiles/weight_csv.h"

namespace datafiles {

// The day's sums in the data file's order and units: calories, protein, carbohydrate and fat (g),
// cholesterol, sodium and potassium (mg), fibre (g).
constexpr int kNutritionSums = 8;

struct DayNutrition {
  int line = 0;  // the first line of the day
  int32_t day = 0;
  std::array<double, kNutritionSums> sum{};
};

struct NutritionCsv {
  std::string error;
  std::string format;
  std::string date_question;       // set when no line told day from month
  bool day_first = false;          // the dates were read day-first
  bool kilojoules = false;         // the file's energy was in kJ, turned into calories
  std::vector<DayNutrition> days;  // one per day, in file order
  std::vector<CsvSkip> skipped;
  int lines_summed = 0;            // lines added to a day another line began (a day's meals)
};

// Each gives no value when the lines are not of its kind.
std::optional<NutritionCsv> read_cronometer_csv(const std::vector<std::string_view>& lines, DateOrder order);
std::optional<NutritionCsv> read_myfitnesspal_csv(const std::vector<std::string_view>& lines, DateOrder order);

// Adds a line's values to its day's sums: a new day where `at` (a day's place in out.days) has none,
// else one more line summed into it.
void add_to_day(NutritionCsv& out, std::map<int32_t, size_t>& at, int line, int32_t day,
                const std::array<double, kNutritionSums>& values);

// Fitbit's food log export, a JSON array of logged foods, as the sums of their days; no value when
// the text is no such array.
std::optional<NutritionCsv> parse_fitbit_food_json(std::string_view text);

// A file's text when it is one of these exports; no value when it is not.
std::optional<NutritionCsv> parse_nutrition(std::string_view text, DateOrder order = DateOrder::kUndecided);
// The named file, when it is one of these exports (a folder or an unreadable file is not); `progress`
// hears its bytes as they are read.
std::optional<NutritionCsv> read_nutrition(const std::string& path, const ReadProgress& progress = {},
                                           DateOrder order = DateOrder::kUndecided);

// The columns of a header that hold the sums: a column index per sum (-1 for none) and the factor
// from the column's unit to the sum's.
struct NutritionColumns {
  std::array<int, kNutritionSums> column;
  std::array<double, kNutritionSums> factor;
  bool kilojoules = false;  // the energy column is in kJ
};
constexpr double kJoulesPerCalorie = 4.184;
NutritionColumns nutrition_columns(const std::vector<std::string>& head);
// The lines from `first` on, a day's lines summed into one; date in column 0.
NutritionCsv nutrition_from_lines(const std::vector<std::string_view>& lines, size_t first,
                                  const NutritionColumns& columns, DateOrder order);

}  // namespace datafiles
