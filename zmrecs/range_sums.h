#pragma once
// Sums of the daily values over a range of dates, and the screen that shows them.
#include <array>
#include <string>
#include <vector>

#include "datafiles/day.h"
#include "datafiles/user_data_file.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

struct RangeSums {
  int days = 0;                                             // records in the range
  std::array<double, datafiles::kDayValues> total{};  // by food value
  std::array<int, datafiles::kDayValues> held{};      // by food value: the days that hold it
  int weighed = 0;                                          // days with a weight
  std::string first_weight, first_date;                     // the first and last weighed days
  std::string last_weight, last_date;
};

// The nine sums in the order the screens list them, with their labels.
struct SumLine {
  datafiles::FoodValue value;
  const char* label;
};
extern const std::array<SumLine, 9> kSumLines;

// The sums of a range's days.
RangeSums sum_days(const std::vector<datafiles::Day>& days);
RangeSums sum_days(const std::vector<datafiles::DailyRecord>& records);

// Choice S: the range's days, totals, daily averages over the days that hold each value, weight
// change and trend; waits for a key.
void SUMSCREEN(Recs& r, const std::string& from, const std::string& to);

}  // namespace zmrecs
