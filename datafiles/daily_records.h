#pragma once
// The daily records of the user data file as the record-keeping programs revise them: read every
// record, put or remove a day, and write the file back sorted by date with the header untouched.
#include <string>
#include <vector>

#include "datafiles/kept_lines.h"
#include "datafiles/user_data_file.h"

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

struct DailyFile {
  std::string header = kEmptyHeader;  // line 1 exactly as it stands; a missing file gets the empty one
  std::vector<DailyRecord> records;   // sorted by date once read (see sort_by_date)
  // Lines that are no record (no date naming a calendar day), each kept after the record it followed.
  KeptLines<int32_t> kept;
};

// The record's date (yy/mm/dd) as a day number, -1 when it is not a readable date.
int32_t record_day(const DailyRecord& r);
// yy/mm/dd <-> mm/dd/yy by position alone: a two-digit year of 31 or less would fool DATEFORM's guess.
std::string file_date(const std::string& mmddyy);
std::string screen_date(const std::string& yymmdd);

// Oldest first; records of one date keep their order, unreadable dates go first.
void sort_by_date(std::vector<DailyRecord>& records);
// Index of the first record of that date (yy/mm/dd), or -1.
int find_day(const std::vector<DailyRecord>& records, const std::string& yymmdd);
// The day's record replaces the first record of its date, or is inserted in date order.
// Returns the index it now has.
int put_day(std::vector<DailyRecord>& records, const DailyRecord& day);
// Removes every record whose day lies from first to last (day numbers, inclusive); the count removed.
int remove_days(std::vector<DailyRecord>& records, int32_t first, int32_t last);

// A line's day as the reader takes it: -1 for a blank line or one whose date names no calendar day.
int32_t record_line_day(std::string_view line);
// The same, with fields 1 .. fields of the line split into r as the reader splits them, in the one
// pass over the line that finds its day.
int32_t record_line_day(std::string_view line, DailyRecord& r, int fields);
// Whether the writer writes the line back byte for byte: its fourteen delimiters once each and in
// order, from its first byte to its last, and no blank. date and weight, when given, then get its
// first two values.
bool plain_record_line(std::string_view line, std::string_view* date = nullptr, std::string_view* weight = nullptr);
// The day of a date as the file holds it (yy/mm/dd, no blanks): -1 when it names no calendar day.
int32_t file_date_day(std::string_view yymmdd);
// A record's line split as the reader splits it, its blanks removed.
DailyRecord record_from_line(std::string_view line);

// The file's lines as read (header first) and back: the pure halves of the reader and the writer.
DailyFile daily_file_from_lines(const std::vector<std::string>& lines);
std::vector<std::string> daily_file_lines(const DailyFile& f);

// False when the data file is missing (f then holds the empty header and no records). Lines holding
// only blanks are passed over; a line whose date names a calendar day is one record, split as far as it
// can be, and any other line is kept as it stands, so a file written by hand loses nothing: records
// out of order are sorted, a doubled date keeps both.
bool read_daily_file(const std::string& username, DailyFile& f);
// The header as it stands, then every record sorted by date with all fourteen delimiters and no
// blanks, each kept line after the record it followed. The previous version is first kept whole in temp.dat, and the file is replaced
// atomically (the safe writer), so it is always either the old or the new one.
void write_daily_file(const std::string& username, const DailyFile& f,
                      platform::WriteFaults* faults = nullptr);

}  // namespace datafiles
