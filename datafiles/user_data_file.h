#pragma once
// The per-user data file, username + ".ZMR": the personal-data header line and one line per day.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/record_layout.h"

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

struct UserData {
  std::string header;    // line 1 as last read, the way the file check looks at it
  std::string revision;  // header item 1, "Z3.0" for the current layout
  std::string framesize;
  std::string activity;
  std::string initwt;
  std::string startdate;
  std::string gender;
  std::string heighttext;
  std::string goalwt;
  std::string goalcal;
  int32_t nrecs = 0;
  std::string lastdate;
  std::string lastwt;
};

struct DailyRecord {
  std::array<std::string, kRecordFields + 1> field{};  // slot 0 unused
};

constexpr const char* kEmptyHeader = "Z3.0,,,,,,,,";
constexpr const char* kPreviousVersion = "temp.dat";

std::string data_file_name(const std::string& username);  // username + ".ZMR"

// The header line written from the fields: "Z3.0," and the eight fields joined by commas.
std::string header_line(const UserData& d);
// Takes line 1 into header, revision and the eight fields. Items not present keep their values;
// a line under 5 characters counts as an empty file: revision "Z3.0", the eight fields empty.
// Items are never taken from line 2 on, so a short header cannot pull a daily record into a field.
void apply_header_line(const std::string& line, UserData& d);
// True for a header of revision 1 or 2, which the file check converts.
bool older_revision(const std::string& header);

// Splits one daily record. Well-formed records split exactly at their delimiters; a record with
// missing or misplaced delimiters gives the values it can find and leaves the rest empty.
DailyRecord split_record(const std::string& line);
// The same into r, whose strings keep their room from the record before; only fields 1 .. fields
// are filled (the rest are left as they were), split exactly as the whole record would be.
void split_record_into(std::string_view line, DailyRecord& r, int fields = kRecordFields);
// The record as its line: all fourteen delimiters, values as given.
std::string record_line(const DailyRecord& r);

// nrecs, lastdate and lastwt from every line of the file (header included).
void take_latest(const std::vector<std::string>& lines, UserData& d);
// The same from the number of lines and the last of them, for readers that keep no copy of the lines.
void take_latest(std::size_t line_count, std::string_view last_line, UserData& d);

// Each reader returns false when the file is missing (or empty), leaving d as it was.
bool read_header(const std::string& username, UserData& d);
bool count_records(const std::string& username, UserData& d);
// Header and every record, in one pass over the file's bytes, each record handed to take as it is
// split and then reused: no copy of the file's lines or records is kept. Also sets nrecs, lastdate
// and lastwt. expect, when given, hears first how many records there are at most, to make room.
bool for_each_record(const std::string& username, UserData& d,
                     const std::function<void(const DailyRecord&)>& take,
                     const std::function<void(std::size_t)>& expect = nullptr);
// The same pass, each record handed to take as its line, unsplit: a view into the file's bytes,
// good only during the call.
bool for_each_record_line(const std::string& username, UserData& d,
                          const std::function<void(std::string_view)>& take,
                          const std::function<void(std::size_t)>& expect = nullptr);
// The data file's bytes as the readers above read them; false when it is missing (or empty).
bool read_user_bytes(const std::string& username, std::string& bytes);
// for_each_record_line over bytes read before, so a reader may take the file now and its records later.
void for_each_record_line_in(const std::string& bytes, UserData& d,
                             const std::function<void(std::string_view)>& take,
                             const std::function<void(std::size_t)>& expect = nullptr);
// The same, every record kept in records.
bool read_all_records(const std::string& username, UserData& d,
                      std::vector<DailyRecord>& records);

// A new user's file: the single line "Z3.0,,,,,,,,". A file already holding data is left as it is.
void create_empty_user_data(const std::string& username);
// Rewrites the header from the fields and keeps every record with blanks and tabs removed. The
// previous version is first copied whole to temp.dat; each file is replaced atomically, so at
// every moment the data file is either the old or the new one, complete. `faults` is the writers'
// test hook.
void save_user_data(const std::string& username, const UserData& d,
                    platform::WriteFaults* faults = nullptr);

}  // namespace datafiles
