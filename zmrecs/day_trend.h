#pragma once
// The weight trend of the user's days as this program shows it: beside each weight in the list,
// and over a range of dates in the sum window.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/edited_records.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_trend.h"
#include "platform/clock.h"

namespace zmrecs {

// The trend of every weighed day with a readable date.
std::vector<datafiles::TrendDay> records_trend(const std::vector<datafiles::DailyRecord>& records);
// The same from the days as held, only each day's date and weight split.
std::vector<datafiles::TrendDay> records_trend(const datafiles::EditedRecords& days);

// The weight goal of the header line in pounds; 0 when none is set (empty, "ERROR", not a number).
double header_goal_pounds(const std::string& header);

// The trend on that day's own weight, in the unit shown with one decimal; "" when the day has none.
std::string trend_text(const std::vector<datafiles::TrendDay>& trend, const datafiles::DailyRecord& day,
                       int16_t kgflag);

// The lines the sum window gives the trend of the days from first to last (day numbers): the trend
// at the range's first and last weighed days, the rate now and the rate over the range, each naming
// its basis, the daily calorie balance of the rate now, and the goal date it gives or why there is none.
std::vector<std::string> range_trend_lines(const std::vector<datafiles::TrendDay>& trend, int32_t first,
                                           int32_t last, double goal_pounds, int16_t kgflag, int32_t today);

// The one line under R's list of days: the latest trend and the rate now, with a blank stretch at its
// end kept for other figures.
std::string summary_line(const std::vector<datafiles::TrendDay>& trend, int16_t kgflag, int32_t today);

// Today's serial day number from the clock.
int32_t clock_day(platform::Clock& clock);
// The day the person confirmed at sign-in (mm/dd/yy, as handed over), else the clock's.
int32_t handed_day(const std::string& today, platform::Clock& clock);

// "Maintenance: 2,480 ± 90 calories a day (42 days, 36 logged)": the estimate for a day, resting on
// the days before it, shortened to fit width. Only the estimate's days are split.
std::string day_maintenance_line(const datafiles::EditedRecords& days, const std::vector<datafiles::TrendDay>& trend,
                                 int32_t day, size_t width);

}  // namespace zmrecs
