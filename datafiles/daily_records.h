#pragma once
// The daily records of the user data file as the record-keeping programs rewrite them: read all,
// replace one day's record, write them back in date order with the previous version in temp.dat.
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/files.h"
#include "toolkit/context.h"

namespace datafiles {

struct DailyRecords {
  std::string header = kEmptyHeader;  // line 1, kept exactly as read
  std::vector<DailyRecord> records;   // every non-empty line after it, in file order
};

// False when the data file is missing (or empty): the header is then the empty one, no records.
bool read_daily_records(toolkit::Context& tk, const std::string& username, DailyRecords& d);
// Index of the record of that date (yy/mm/dd), -1 when none.
int find_day(const DailyRecords& d, const std::string& date);
// Replaces the record of r's date, or adds it where its date belongs.
void set_day(DailyRecords& d, const DailyRecord& r);
// Header, then the records sorted by date (a stable sort; a record whose date cannot be read keeps
// its place before the dated ones). The previous file is first copied whole to temp.dat.
void write_daily_records(toolkit::Context& tk, const std::string& username, const DailyRecords& d,
                         platform::WriteFaults* faults = nullptr);

}  // namespace datafiles
