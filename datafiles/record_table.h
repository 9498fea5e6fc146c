#pragma once
// The data file's records held compactly: the file's bytes and where each record's line lies, in
// date order; a record is split only when a screen shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/day.h"
#include "datafiles/kept_lines.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_trend.h"

namespace datafiles {

struct RecordTable {
  struct Line {
    int32_t day;  // the record's date as a day number
    uint32_t at;  // where its line starts in bytes
    uint32_t size;
  };
  std::string bytes;
  std::vector<Line> lines;  // sorted by day; records of one date keep their order in the file
  // Lines that are no record, each with the record it followed, as read_daily_file keeps them.
  KeptLines<int32_t> kept;
};

// The records as read_daily_file takes them (blank and unreadable lines are no records); false when
// the data file is missing, which leaves the table empty.
// weights, when given, gets the day and pounds of every record whose weight the weight rule takes,
// in file order, found in the same pass, and then the starting weight of the header (add_starting_weight).
bool read_record_table(const std::string& username, RecordTable& t, std::vector<DayWeight>* weights = nullptr);
// The header's starting weight on its start date is the weighing a new user has before any record
// holds a weight, no record being written for it: added to weights while they are empty, so a trend
// and a rate measured from records stay theirs alone.
void add_starting_weight(const std::string& header, std::vector<DayWeight>& weights);
// The same for the bytes already in t.bytes (its lines and kept lines are made afresh).
void index_records(RecordTable& t, std::vector<DayWeight>* weights = nullptr);
// Index of the first record of that date (yy/mm/dd), or -1.
int find_record(const RecordTable& t, const std::string& yymmdd);
// Record i split as read_daily_file splits it.
DailyRecord table_record(const RecordTable& t, std::size_t i);
// Record i as a day.
Day table_day(const RecordTable& t, std::size_t i);
// The file's first line, its header, as it stands ("" for an empty file).
std::string table_header(const RecordTable& t);

}  // namespace datafiles
