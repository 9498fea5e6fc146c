#include "datafiles/record_table.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "datafiles/daily_records.h"
#include "datafiles/day_order.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "datafiles/weight_rule.h"
#include "platform/large_pages.h"
#include "platform/lines.h"

namespace datafiles {

namespace {

std::string_view line_of(const RecordTable& t, std::size_t i) {
  return std::string_view(t.bytes).substr(t.lines[i].at, t.lines[i].size);
}

}  // namespace

namespace {

// A line that is no record, with the record before it (none when it came first).
struct Unreadable {
  std::string_view line;
  bool first;
  RecordTable::Line after;
};

// Each record's day and place, in file order, and the lines that are no record (blank lines aside).
void take_lines(RecordTable& t, std::vector<Unreadable>& unreadable, std::vector<DayWeight>* weights) {
  const char* base = t.bytes.data();
  bool header = true;
  DailyRecord split;
  const int fields = weights != nullptr ? kWeight : kDate;
  std::string_view date, weight;
  platform::for_each_line(t.bytes, [&](std::string_view line) {
    if (header) {
      header = false;
      return;
    }
    // A line as this system writes it gives its date and weight without being split.
    const bool plain = plain_record_line(line, &date, &weight);
    const int32_t day = plain ? file_date_day(date) : record_line_day(line, split, fields);
    if (day >= 0) {
      t.lines.push_back({day, static_cast<uint32_t>(line.data() - base), static_cast<uint32_t>(line.size())});
      if (weights == nullptr) return;
      if (plain) split.field[kWeight].assign(weight);
      if (const auto pounds = weight_of_field(split.field[kWeight])) weights->push_back({day, *pounds});
    } else if (line.find_first_not_of(" \t") != std::string_view::npos)
      unreadable.push_back({line, t.lines.empty(), t.lines.empty() ? RecordTable::Line{} : t.lines.back()});
  });
}

// The kept lines once the records are in date order: each names the record it followed and which
// of the records equal to that one it was. Equal records share their date, so only that day's are
// compared, those before it in the file by their place.
void keep_lines(RecordTable& t, const std::vector<Unreadable>& unreadable) {
  for (const Unreadable& u : unreadable) {
    KeptLine<int32_t> k{std::string(u.line), u.first, u.first ? 0 : u.after.day, std::string(), 1};
    if (!u.first) {
      const std::string_view after = std::string_view(t.bytes).substr(u.after.at, u.after.size);
      k.after = std::string(after);
      const auto same_day = std::equal_range(t.lines.begin(), t.lines.end(), u.after,
                                             [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; });
      int n = 0;
      for (auto l = same_day.first; l != same_day.second; ++l)
        if (l->at <= u.after.at && std::string_view(t.bytes).substr(l->at, l->size) == after) ++n;
      k.occurrence = n;
    }
    t.kept.push_back(std::move(k));
  }
}

}  // namespace

bool read_record_table(const std::string& username, RecordTable& t, std::vector<DayWeight>* weights) {
  RealDisk disk;
  return UserStore(disk, username).read_record_table(t, weights);
}

bool UserStore::read_record_table(RecordTable& t, std::vector<DayWeight>* weights) {
  t = RecordTable{};
  if (!disk_.read(data_file_name(username_), t.bytes, loc::kReadDaily)) return false;
  index_records(t, weights);
  if (weights != nullptr) add_starting_weight(table_header(t), *weights);
  return true;
}

void add_starting_weight(const std::string& header, std::vector<DayWeight>& weights) {
  UserData u;
  apply_header_line(header, u);
  const int32_t day = file_date_day(u.startdate);
  const std::optional<double> pounds = weight_of_field(u.initwt);
  if (day < 0 || !pounds || !weights.empty()) return;
  weights.push_back({day, *pounds});
}

void index_records(RecordTable& t, std::vector<DayWeight>* weights) {
  t.lines.clear();
  t.kept.clear();
  // Room for every record at once, no copy of a growing table: a record's line is at least a
  // delimiter and a date, and room never written is never made resident.
  const std::size_t most = t.bytes.size() / 10 + 1;
  t.lines.reserve(most);
  platform::prefer_large_pages(t.lines.data(), t.lines.capacity() * sizeof(RecordTable::Line));
  if (weights != nullptr) {
    weights->reserve(weights->size() + most);
    platform::prefer_large_pages(weights->data(), weights->capacity() * sizeof(DayWeight));
  }
  std::vector<Unreadable> unreadable;
  take_lines(t, unreadable, weights);
  sort_by_day(t.lines);
  keep_lines(t, unreadable);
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

Day table_day(const RecordTable& t, std::size_t i) { return day_of_record(table_record(t, i)); }

std::string table_header(const RecordTable& t) {
  std::string first;
  platform::for_each_line(t.bytes, [&, done = false](std::string_view line) mutable {
    if (!done) first = std::string(line), done = true;
  });
  return first;
}

}  // namespace datafiles
