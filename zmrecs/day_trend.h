#pragma once
// The weight trend of the user's days as this program shows it: beside each weight in the list,
// and over a range of dates in the sum window.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "datafiles/weight_trend.h"

namespace zmrecs {

// The trend of every weighed day with a readable date.
std::vector<datafiles::TrendDay> records_trend(const std::vector<datafiles::DailyRecord>& records);

// The weight goal of the header line in pounds; 0 when none is set (empty, "ERROR", not a number).
double header_goal_pounds(const std::string& header);

// The trend on that day's own weight, in the unit shown with one decimal; "" when the day has none.
std::string trend_text(const std::vector<datafiles::TrendDay>& trend, const datafiles::DailyRecord& day,
                       int16_t kgflag);

// The three lines the sum window gives the trend of the days from first to last (day numbers):
// the trend at the range's first and last weighed days, the weekly rate with its daily calorie
// balance, and the goal date or why there is none.
std::vector<std::string> range_trend_lines(const std::vector<datafiles::TrendDay>& trend, int32_t first,
                                           int32_t last, double goal_pounds, int16_t kgflag);

// "Maintenance: 2,480 calories a day (28 days, 24 logged)" over the last 28 days of the range
// first .. last (all of it when shorter), or what the estimate still needs.
std::string range_maintenance_line(const std::vector<datafiles::DailyRecord>& records,
                                   const std::vector<datafiles::TrendDay>& trend, int32_t first, int32_t last);

}  // namespace zmrecs
