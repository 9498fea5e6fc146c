#include "datafiles/record_table.h"

#include <algorithm>
#include <string_view>

#include "datafiles/daily_records.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "platform/lines.h"

namespace datafiles {

namespace {

std::string_view line_of(const RecordTable& t, std::size_t i) {
  return std::string_view(t.bytes).substr(t.lines[i].at, t.lines[i].size);
}

}  // namespace

namespace {

// Each record's day and place; true when some line was no record (blank lines aside).
bool take_lines(RecordTable& t) {
  const char* base = t.bytes.data();
  bool header = true, unreadable = false;
  platform::for_each_line(t.bytes, [&](std::string_view line) {
    if (header) {
      header = false;
      return;
    }
    const int32_t day = record_line_day(line);
    if (day >= 0)
      t.lines.push_back({day, static_cast<uint32_t>(line.data() - base), static_cast<uint32_t>(line.size())});
    else if (line.find_first_not_of(" \t") != std::string_view::npos)
      unreadable = true;
  });
  return unreadable;
}

// The lines that are no record, each with the record it followed: a second pass, which only a file
// written by hand pays for.
void take_kept_lines(RecordTable& t) {
  KeptLineReader<int32_t> kept(t.kept);
  std::size_t next = 0;  // the lines are still in file order here
  bool header = true;
  platform::for_each_line(t.bytes, [&](std::string_view line) {
    if (header) {
      header = false;
      return;
    }
    if (next < t.lines.size() && line.data() == t.bytes.data() + t.lines[next].at) {
      kept.readable(line, t.lines[next++].day);
    } else if (line.find_first_not_of(" \t") != std::string_view::npos) {
      kept.unreadable(line);
    }
  });
  kept.finish();
}

}  // namespace

bool read_record_table(const std::string& username, RecordTable& t) {
  t = RecordTable{};
  if (!read_optional_bytes(data_file_name(username), t.bytes, loc::kReadDaily)) return false;
  // Room for every line at once: no copy of a growing table while the file is read.
  t.lines.reserve(static_cast<std::size_t>(std::count(t.bytes.begin(), t.bytes.end(), '\n')) + 1);
  if (take_lines(t)) take_kept_lines(t);
  const auto by_day = [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; };
  if (!std::is_sorted(t.lines.begin(), t.lines.end(), by_day)) std::stable_sort(t.lines.begin(), t.lines.end(), by_day);
  return true;
}

int find_record(const RecordTable& t, const std::string& yymmdd) {
  DailyRecord wanted;
  wanted.field[kDate] = yymmdd;
  const int32_t day = record_day(wanted);
  if (day < 0) return -1;
  auto at = std::lower_bound(t.lines.begin(), t.lines.end(), day,
                             [](const RecordTable::Line& l, int32_t d) { return l.day < d; });
  // A day number names one date, but a date that is no calendar day may still give a number.
  for (; at != t.lines.end() && at->day == day; ++at) {
    const auto i = static_cast<std::size_t>(at - t.lines.begin());
    if (table_record(t, i).field[kDate] == yymmdd) return static_cast<int>(i);
  }
  return -1;
}

DailyRecord table_record(const RecordTable& t, std::size_t i) { return record_from_line(line_of(t, i)); }

std::string table_header(const RecordTable& t) {
  std::string first;
  platform::for_each_line(t.bytes, [&, done = false](std::string_view line) mutable {
    if (!done) first = std::string(line), done = true;
  });
  return first;
}

}  // namespace datafiles
