#pragma once
// The 100-week grid of Sundays and the weekly weights, from the weekly data file and the records.
#include <string>
#include <vector>

#include "zelplot/plot_series.h"

namespace zelplot {

// wkend and wkdate for weeks 1 .. 100. Records spanning more than 686 days anchor the grid at the
// last record's end, otherwise at the first record's week. Without records the grid ends with
// the week of anchor_day.
void anchor_week_grid(PlotSeries& s, int32_t anchor_day);

// The weight of the last weighed day of each week replaces what the week held.
void weeks_from_records(PlotSeries& s);

// The weekly range over weeks 1 .. nweeks, in kilograms (wkwtkg filled) when kgflag is 1.
void build_weekly_range(PlotSeries& s, int16_t kgflag);

// The whole weekly series: grid, merge of the weekly data file, records, and the file rewritten.
void build_weekly_series(const std::string& username, PlotSeries& s, int32_t anchor_day);
// The same series without the rewriting: returns the file's new bytes for save_weekly_file.
std::string prepare_weekly_series(const std::string& username, PlotSeries& s, int32_t anchor_day);
// The same over the weekly file's lines read before (read_weekly_lines).
std::string prepare_weekly_series(const std::string& username, const std::vector<std::string>& weekly_lines,
                                  PlotSeries& s, int32_t anchor_day);

}  // namespace zelplot
