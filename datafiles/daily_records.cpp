#include "datafiles/daily_records.h"

#include <algorithm>

#include "datafiles/optional_file.h"
#include "toolkit/date_library.h"
#include "toolkit/file_services.h"
#include "toolkit/text_services.h"

namespace datafiles {

namespace {

constexpr int kLocReadDaily = 2108;
constexpr int kLocWriteDailyOld = 2109;
constexpr int kLocWriteDaily = 2110;

bool blank_line(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

std::string file_date(const std::string& mmddyy) {
  if (mmddyy.size() != 8) return mmddyy;
  return mmddyy.substr(6, 2) + "/" + mmddyy.substr(0, 5);
}

std::string screen_date(const std::string& yymmdd) {
  if (yymmdd.size() != 8) return yymmdd;
  return yymmdd.substr(3, 5) + "/" + yymmdd.substr(0, 2);
}

int32_t record_day(const DailyRecord& r) {
  const std::string& d = r.field[kDate];
  if (d.size() != 8 || d[2] != '/' || d[5] != '/') return -1;
  return toolkit::DATESERIAL(screen_date(d));
}

void sort_by_date(std::vector<DailyRecord>& records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const DailyRecord& a, const DailyRecord& b) { return record_day(a) < record_day(b); });
}

int find_day(const std::vector<DailyRecord>& records, const std::string& yymmdd) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].field[kDate] == yymmdd) return static_cast<int>(i);
  return -1;
}

int put_day(std::vector<DailyRecord>& records, const DailyRecord& day) {
  const int at = find_day(records, day.field[kDate]);
  if (at >= 0) {
    records[static_cast<std::size_t>(at)] = day;
    return at;
  }
  const int32_t n = record_day(day);
  auto pos = std::upper_bound(records.begin(), records.end(), n,
                              [](int32_t v, const DailyRecord& r) { return v < record_day(r); });
  const auto at_new = records.insert(pos, day);
  return static_cast<int>(at_new - records.begin());
}

int remove_days(std::vector<DailyRecord>& records, int32_t first, int32_t last) {
  const std::size_t before = records.size();
  std::erase_if(records, [&](const DailyRecord& r) {
    const int32_t n = record_day(r);
    return n >= 0 && n >= first && n <= last;
  });
  return static_cast<int>(before - records.size());
}

DailyFile daily_file_from_lines(const std::vector<std::string>& lines) {
  DailyFile f;
  if (!lines.empty()) f.header = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (blank_line(lines[i])) continue;
    DailyRecord r = split_record(lines[i]);
    for (int k = 1; k <= kRecordFields; ++k) r.field[k] = toolkit::CLEANSTR(r.field[k], 2);
    f.records.push_back(r);
  }
  sort_by_date(f.records);
  return f;
}

std::vector<std::string> daily_file_lines(const DailyFile& f) {
  std::vector<DailyRecord> sorted = f.records;
  sort_by_date(sorted);
  std::vector<std::string> lines{f.header};
  lines.reserve(sorted.size() + 1);
  for (DailyRecord r : sorted) {
    for (int k = 1; k <= kRecordFields; ++k) r.field[k] = toolkit::CLEANSTR(r.field[k], 2);
    lines.push_back(record_line(r));
  }
  return lines;
}

bool read_daily_file(toolkit::Context& tk, const std::string& username, DailyFile& f) {
  f = DailyFile{};
  std::vector<std::string> lines;
  if (!read_optional_lines(tk, data_file_name(username), lines, kLocReadDaily)) return false;
  f = daily_file_from_lines(lines);
  return true;
}

void write_daily_file(toolkit::Context& tk, const std::string& username, const DailyFile& f,
                      platform::WriteFaults* faults) {
  const std::string name = data_file_name(username);
  std::string old_bytes;
  if (read_optional_bytes(tk, name, old_bytes, kLocWriteDailyOld))
    platform::write_file_safely(kPreviousVersion, old_bytes, kLocWriteDailyOld, faults);
  platform::write_file_safely(name, platform::crlf_lines(daily_file_lines(f)), kLocWriteDaily, faults);
}

}  // namespace datafiles
