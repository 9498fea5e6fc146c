#pragma once
// username + ".WDF": one line per week, "yy/mm/dd," and the week's weight in pounds, 100 lines.
#include <string>
#include <vector>

#include "zelplot/plot_series.h"

namespace zelplot {

std::string weekly_file_name(const std::string& username);

// Merges the first 100 lines into the grid's weeks by date, each search starting after the last
// match. True when a line beginning "OR" cut the reading short.
bool merge_weekly_lines(const std::vector<std::string>& lines, PlotSeries& s);

// Merges the file's weights into the grid's weeks by date. A line beginning "OR" ends the reading
// and the file is deleted.
void merge_weekly_file(const std::string& username, PlotSeries& s);
// The same in two steps, the file read before the grid is laid: its lines (none without it), then
// their merge.
std::vector<std::string> read_weekly_lines(const std::string& username);
void merge_weekly_file(const std::string& username, const std::vector<std::string>& lines, PlotSeries& s);

// The 100 lines of the file (leading blanks of each weight removed); sets nweeks and lastweek.
std::vector<std::string> weekly_file_lines(PlotSeries& s);

// Writes the 100 weeks anew (leading blanks of each weight removed) and sets nweeks and lastweek.
void write_weekly_file(const std::string& username, PlotSeries& s);
// The file's bytes for write_weekly_file, and their writing: a file that already holds exactly
// them is left as it is.
std::string weekly_file_bytes(PlotSeries& s);
void save_weekly_file(const std::string& username, const std::string& bytes);

}  // namespace zelplot
