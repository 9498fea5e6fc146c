#include "datafiles/daily_records.h"

#include <algorithm>
#include <array>

#include "core/date_library.h"
#include "core/file_existence.h"
#include "core/text_services.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/files.h"
#include "platform/lines.h"

namespace datafiles {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The same as CLEANSTR(value, 2), in place: no new string for each of the thirteen values.
void drop_blanks(DailyRecord& r) {
  for (int k = 1; k <= kRecordFields; ++k) std::erase_if(r.field[k], is_blank);
}

// The order that sorts the records by date, each record's day worked out once; empty when they
// already stand in that order, as a file this system wrote always does.
std::vector<std::size_t> date_order(const std::vector<DailyRecord>& records) {
  std::vector<int32_t> day(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) day[i] = record_day(records[i]);
  if (std::is_sorted(day.begin(), day.end())) return {};
  std::vector<std::size_t> order(records.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return day[a] < day[b]; });
  return order;
}

// Whether yy/mm/dd names a calendar day in the century window every two-digit year is read
// through (95/02/30 would be read as a day in March). Worked from the digits: it runs for every record.
bool calendar_day(std::string_view d) {
  if (d.size() != 8 || d[2] != '/' || d[5] != '/') return false;
  const auto two = [&](std::size_t at) {
    const bool digits = d[at] >= '0' && d[at] <= '9' && d[at + 1] >= '0' && d[at + 1] <= '9';
    return digits ? (d[at] - '0') * 10 + (d[at + 1] - '0') : -1;
  };
  const int year = two(0), month = two(3), day = two(6);
  if (year < 0 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int y = core::full_year(year);
  const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The day of a line's date with its blanks removed; -1 when the line is no record: its date names
// no calendar day.
int32_t line_day(std::string_view line, DailyRecord& date_only) {
  split_record_into(line, date_only, kDate);
  std::erase_if(date_only.field[kDate], is_blank);
  return calendar_day(date_only.field[kDate]) ? record_day(date_only) : -1;
}

// A record's line as one record with its blanks removed.
void take_record_line(std::string_view line, DailyFile& f) {
  DailyRecord& r = f.records.emplace_back();
  split_record_into(line, r);
  if (line.find_first_of(" \t") != std::string_view::npos) drop_blanks(r);
}

}  // namespace

bool plain_record_line(std::string_view line, std::string_view* date, std::string_view* weight) {
  static const std::array<int8_t, 256> slot_of = [] {
    std::array<int8_t, 256> t{};
    for (int k = 1; k <= kRecordFields + 1; ++k) t[kRecordDelimiter[k]] = static_cast<int8_t>(k);
    t[static_cast<unsigned char>(' ')] = t[static_cast<unsigned char>('\t')] = -1;
    return t;
  }();
  if (line.size() < kRecordFields + 1 || static_cast<unsigned char>(line.front()) != kRecordDelimiter[kDate] ||
      static_cast<unsigned char>(line.back()) != kRecordDelimiter[kRecordFields + 1])
    return false;
  std::size_t at[kRecordFields + 2] = {};
  int next = 1;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int k = slot_of[static_cast<unsigned char>(line[i])];
    if (k == 0) continue;
    if (k != next) return false;  // a blank, or a delimiter out of its place
    at[next++] = i;
  }
  if (next != kRecordFields + 2) return false;
  if (date != nullptr) *date = line.substr(1, at[kWeight] - 1);
  if (weight != nullptr) *weight = line.substr(at[kWeight] + 1, at[kReserved3] - at[kWeight] - 1);
  return true;
}

int32_t file_date_day(std::string_view yymmdd) {
  if (!calendar_day(yymmdd)) return -1;
  // yy/mm/dd to mm/dd/yy by position, in one short string.
  const std::string_view d = yymmdd;
  return core::DATESERIAL(std::string{d[3], d[4], '/', d[6], d[7], '/', d[0], d[1]});
}

int32_t record_line_day(std::string_view line) {
  if (blank_line(line)) return -1;
  DailyRecord date_only;
  return line_day(line, date_only);
}

int32_t record_line_day(std::string_view line, DailyRecord& r, int fields) {
  if (blank_line(line)) return -1;
  split_record_into(line, r, fields);
  for (int k = 1; k <= fields && k <= kRecordFields; ++k) std::erase_if(r.field[k], is_blank);
  return calendar_day(r.field[kDate]) ? record_day(r) : -1;
}

DailyRecord record_from_line(std::string_view line) {
  DailyFile f;
  take_record_line(line, f);
  return std::move(f.records.back());
}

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
  // yy/mm/dd to mm/dd/yy by position, in one short string (it is worked out for every record).
  const std::string mdy{d[3], d[4], '/', d[6], d[7], '/', d[0], d[1]};
  return core::DATESERIAL(mdy);
}

void sort_by_date(std::vector<DailyRecord>& records) {
  const std::vector<std::size_t> order = date_order(records);
  if (order.empty()) return;
  // Place k takes record order[k], moved round each cycle of the order in place: no second table.
  std::vector<bool> placed(records.size());
  for (std::size_t start = 0; start < records.size(); ++start) {
    if (placed[start]) continue;
    DailyRecord first = std::move(records[start]);
    std::size_t k = start;
    for (;;) {
      placed[k] = true;
      const std::size_t from = order[k];
      if (from == start) break;
      records[k] = std::move(records[from]);
      k = from;
    }
    records[k] = std::move(first);
  }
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
  KeptLineReader<int32_t> kept(f.kept);
  DailyRecord date_only;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (blank_line(lines[i])) continue;
    const int32_t day = line_day(lines[i], date_only);
    if (day < 0) {
      kept.unreadable(lines[i]);
      continue;
    }
    kept.readable(lines[i], day);
    take_record_line(lines[i], f);
  }
  kept.finish();
  sort_by_date(f.records);
  return f;
}

std::vector<std::string> daily_file_lines(const DailyFile& f) {
  // Sorted through an order of indices: the records themselves are not copied.
  const std::vector<std::size_t> order = date_order(f.records);
  std::vector<std::string> records;
  std::vector<int32_t> days;
  records.reserve(f.records.size());
  if (!f.kept.empty()) days.reserve(f.records.size());
  DailyRecord r;
  for (std::size_t i = 0; i < f.records.size(); ++i) {
    r = f.records[order.empty() ? i : order[i]];
    drop_blanks(r);
    records.push_back(record_line(r));
    if (!f.kept.empty()) days.push_back(record_day(r));
  }
  std::vector<std::string> lines{f.header};
  lines.reserve(f.records.size() + f.kept.size() + 1);
  for (std::string& line : with_kept_lines(std::move(records), days, f.kept)) lines.push_back(std::move(line));
  return lines;
}

namespace {

// The bytes of daily_file_lines with CR LF after each line, written straight into one string when no
// kept line needs a place among the records.
std::string daily_file_bytes(const DailyFile& f) {
  if (!f.kept.empty()) return platform::crlf_lines(daily_file_lines(f));
  const std::vector<std::size_t> order = date_order(f.records);
  std::string out;
  out.reserve(f.header.size() + 2 + f.records.size() * 64);
  out += f.header;
  out += "\r\n";
  for (std::size_t i = 0; i < f.records.size(); ++i) {
    const DailyRecord& r = f.records[order.empty() ? i : order[i]];
    for (int k = 1; k <= kRecordFields; ++k) {
      out += static_cast<char>(kRecordDelimiter[k]);
      for (const char c : r.field[k])
        if (!is_blank(c)) out += c;
    }
    out += static_cast<char>(kRecordDelimiter[kRecordFields + 1]);
    out += "\r\n";
  }
  return out;
}

}  // namespace

bool read_daily_file(const std::string& username, DailyFile& f) {
  RealDisk disk;
  return UserStore(disk, username).read_records(f);
}

bool UserStore::read_records(DailyFile& f) {
  f = DailyFile{};
  std::string bytes;
  if (!disk_.read(data_file_name(username_), bytes, loc::kReadDaily)) return false;
  // First each record's line and day, then the records split straight into date order: no copy
  // of the lines, and no record moved to sort them.
  const auto most = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  std::vector<std::string_view> lines;
  std::vector<int32_t> day;
  lines.reserve(most);
  day.reserve(most);
  DailyRecord date_only;
  KeptLineReader<int32_t> kept(f.kept);
  bool header = true;
  platform::for_each_line(bytes, [&](std::string_view line) {
    if (header) {
      f.header = std::string(line);
      header = false;
      return;
    }
    if (blank_line(line)) return;
    const int32_t n = line_day(line, date_only);
    if (n < 0) return kept.unreadable(line);
    kept.readable(line, n);
    lines.push_back(line);
    day.push_back(n);
  });
  kept.finish();
  std::vector<std::size_t> order;
  if (!std::is_sorted(day.begin(), day.end())) {
    order.resize(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return day[a] < day[b]; });
  }
  f.records.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) take_record_line(lines[order.empty() ? i : order[i]], f);
  return true;
}

void write_daily_file(const std::string& username, const DailyFile& f,
                      platform::WriteFaults* faults) {
  RealDisk disk("", faults);
  UserStore(disk, username).write_records(f);
}

void UserStore::write_records(const DailyFile& f) {
  const std::string name = data_file_name(username_);
  // A data file that may not be written is refused before temp.dat changes.
  disk_.check_writable(name, loc::kWriteDaily);
  if (disk_.exists(name)) disk_.keep_previous(name, kPreviousVersion, loc::kWriteDailyOld);
  disk_.write(name, daily_file_bytes(f), loc::kWriteDaily);
}

}  // namespace datafiles
