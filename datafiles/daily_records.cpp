#include "datafiles/daily_records.h"

#include <algorithm>

#include "datafiles/optional_file.h"
#include "toolkit/date_library.h"
#include "toolkit/text_services.h"

namespace datafiles {

namespace {

constexpr int kLocReadRecords = 2431;
constexpr int kLocKeepPrevious = 2432;
constexpr int kLocWriteRecords = 2433;

// Day number of a yy/mm/dd date, -1 when unreadable.
int32_t day_of(const std::string& date) {
  const std::string ymd = toolkit::CLEANSTR(date, 2);
  if (ymd.size() != 8 || ymd[2] != '/' || ymd[5] != '/') return -1;
  return toolkit::DATESERIAL(ymd.substr(3, 2) + "/" + ymd.substr(6, 2) + "/" + ymd.substr(0, 2));
}

}  // namespace

bool read_daily_records(toolkit::Context& tk, const std::string& username, DailyRecords& d) {
  d = DailyRecords{};
  std::vector<std::string> lines;
  if (!read_optional_lines(tk, data_file_name(username), lines, kLocReadRecords)) return false;
  if (!lines.empty()) d.header = lines[0];
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty()) d.records.push_back(split_record(lines[i]));
  return true;
}

int find_day(const DailyRecords& d, const std::string& date) {
  for (size_t i = 0; i < d.records.size(); ++i)
    if (toolkit::CLEANSTR(d.records[i].field[kDate], 2) == toolkit::CLEANSTR(date, 2)) return static_cast<int>(i);
  return -1;
}

void set_day(DailyRecords& d, const DailyRecord& r) {
  const int at = find_day(d, r.field[kDate]);
  if (at >= 0) {
    d.records[static_cast<size_t>(at)] = r;
    return;
  }
  const int32_t day = day_of(r.field[kDate]);
  auto pos = std::find_if(d.records.begin(), d.records.end(),
                          [&](const DailyRecord& x) { return day_of(x.field[kDate]) > day; });
  d.records.insert(pos, r);
}

void write_daily_records(toolkit::Context& tk, const std::string& username, const DailyRecords& d,
                         platform::WriteFaults* faults) {
  std::vector<DailyRecord> sorted = d.records;
  std::stable_sort(sorted.begin(), sorted.end(), [](const DailyRecord& a, const DailyRecord& b) {
    return day_of(a.field[kDate]) < day_of(b.field[kDate]);
  });
  std::vector<std::string> lines{d.header};
  for (const DailyRecord& r : sorted) lines.push_back(record_line(r));

  const std::string name = data_file_name(username);
  std::string previous;
  if (read_optional_bytes(tk, name, previous, kLocReadRecords))
    platform::write_file_safely(platform::name_on_disk(kPreviousVersion), previous, kLocKeepPrevious, faults);
  platform::write_file_safely(platform::name_on_disk(name), platform::crlf_lines(lines), kLocWriteRecords, faults);
}

}  // namespace datafiles
