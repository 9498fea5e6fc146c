/*
 * Holds one user's dated records as an index sorted by day number, so an edit touches single
 * entries and a save can repeat untouched text. read and take fill the table, whose lines point at
 * bytes of the file; set, put, assign and merge_from turn lines into references to records in
 * overlay_. The binary searches rest on the day order, which the edits keep. file_bytes walks the
 * index to rebuild the file, putting back the lines that were no record, and write stores that
 * result after setting the previous file aside.
 */
#include "datafiles/edited_records.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/file_existence.h"
#include "datafiles/daily_records.h"
#include "datafiles/error_locations.h"
#include "platform/files.h"

namespace datafiles {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Only for a line outside the overlay: there, at is a byte offset, while in an overlay line it is
// a record number. The view is good while table_.bytes is unchanged.
std::string_view line_at(const RecordTable& t, std::size_t i) {
  return std::string_view(t.bytes).substr(t.lines[i].at, t.lines[i].size);
}

// A record's line as the writer writes it: every delimiter, the values without their blanks.
void append_record(std::string& out, const DailyRecord& r) {
  for (int k = 1; k <= kRecordFields; ++k) {
    out += static_cast<char>(kRecordDelimiter[k]);
    for (const char c : r.field[k])
      if (!is_blank(c)) out += c;
  }
  // One delimiter more than there are fields: each value has its own in front, and this one closes
  // the last.
  out += static_cast<char>(kRecordDelimiter[kRecordFields + 1]);
}

// The day a record sorts by, as the writer sorts it.
int32_t sort_day(const DailyRecord& r) {
  // append_record drops blanks from the date, so the sort day must come from the date without them
  // too, or the saved file could be out of order.
  if (r.field[kDate].find_first_of(" \t") == std::string::npos) return record_day(r);
  DailyRecord date_only;
  date_only.field[kDate] = r.field[kDate];
  std::erase_if(date_only.field[kDate], is_blank);
  return record_day(date_only);
}

}  // namespace

bool EditedRecords::read(const std::string& username, std::vector<DayWeight>* weights) {
  // Overlay records belong to the table about to be replaced; its new lines refer to none of them.
  overlay_.clear();
  const bool found = read_record_table(username, table_, weights);
  take_header();
  return found;
}

void EditedRecords::take(std::string bytes, std::vector<DayWeight>* weights) {
  overlay_.clear();
  // A fresh table, so that no line or kept text of an earlier file is left among the new ones.
  table_ = RecordTable{};
  table_.bytes = std::move(bytes);
  index_records(table_, weights);
  take_header();
}

void EditedRecords::take_header() {
  // Stays so only when there are no bytes at all; a file that opens with a line end gets an empty
  // header.
  header_ = kEmptyHeader;
  if (!table_.bytes.empty()) {
    // The first line alone, ended as for_each_line ends every line.
    std::string_view first = std::string_view(table_.bytes).substr(0, table_.bytes.find('\n'));
    if (first.ends_with('\r')) first.remove_suffix(1);
    header_ = std::string(first);
  }
}

DailyRecord EditedRecords::record(std::size_t i) const {
  if (in_overlay(i)) return overlay_[table_.lines[i].at];
  return record_from_line(line_at(table_, i));
}

void EditedRecords::split_into(std::size_t i, DailyRecord& r, int fields) const {
  if (in_overlay(i)) {
    const DailyRecord& o = overlay_[table_.lines[i].at];
    // Copied field by field, so fields above the count asked for keep what r held before.
    for (int k = 1; k <= fields && k <= kRecordFields; ++k) r.field[k] = o.field[k];
    return;
  }
  split_record_into(line_at(table_, i), r, fields);
  // Blanks go from each value the reader gives, whatever else the line holds.
  for (int k = 1; k <= fields && k <= kRecordFields; ++k) std::erase_if(r.field[k], is_blank);
}

void EditedRecords::weight_into(std::size_t i, std::string& weight) const {
  std::string_view plain;
  // A plain line gives its weight as a view into the bytes, which saves splitting it; other lines
  // take the longer way below.
  if (!in_overlay(i) && plain_record_line(line_at(table_, i), nullptr, &plain)) return weight.assign(plain), void();
  DailyRecord r;
  split_into(i, r, kWeight);
  weight = std::move(r.field[kWeight]);
}

// Binary search to the day, then a comparison of the date text among the records sharing it. Table
// dates are compared with their blanks removed, so yymmdd must have none to match one.
int EditedRecords::find(const std::string& yymmdd) const {
  DailyRecord wanted;
  wanted.field[kDate] = yymmdd;
  const int32_t day = record_day(wanted);
  auto at = std::lower_bound(table_.lines.begin(), table_.lines.end(), day,
                             [](const RecordTable::Line& l, int32_t d) { return l.day < d; });
  // A day number names one date, but a date that is no calendar day may still give a number.
  DailyRecord date_only;
  for (; at != table_.lines.end() && at->day == day; ++at) {
    const auto i = static_cast<std::size_t>(at - table_.lines.begin());
    split_into(i, date_only, kDate);
    if (date_only.field[kDate] == yymmdd) return static_cast<int>(i);
  }
  return -1;
}

// Both ends come from binary searches, the second starting where the first stopped. With days 10,
// 12, 12, 15, between(11, 12) gives {1, 3}.
std::pair<std::size_t, std::size_t> EditedRecords::between(int32_t first, int32_t last) const {
  // A record whose date is no day is in no range.
  const int32_t from = std::max<int32_t>(first, 0);
  if (last < from) return {0, 0};
  const auto& lines = table_.lines;
  const auto a = std::lower_bound(lines.begin(), lines.end(), from,
                                  [](const RecordTable::Line& l, int32_t d) { return l.day < d; });
  const auto b = std::upper_bound(a, lines.end(), last, [](int32_t d, const RecordTable::Line& l) { return d < l.day; });
  return {static_cast<std::size_t>(a - lines.begin()), static_cast<std::size_t>(b - lines.begin())};
}

std::vector<DailyRecord> EditedRecords::records_between(int32_t first, int32_t last) const {
  const auto [a, b] = between(first, last);
  std::vector<DailyRecord> out;
  out.reserve(b - a);
  for (std::size_t i = a; i < b; ++i) out.push_back(record(i));
  return out;
}

std::vector<DailyRecord> EditedRecords::records() const {
  std::vector<DailyRecord> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.push_back(record(i));
  return out;
}

// overlay_ is only added to here, and erase and remove_days leave their records in it, so the
// numbers held by other lines stay good.
std::size_t EditedRecords::place(const DailyRecord& r) {
  overlay_.push_back(r);
  return overlay_.size() - 1;
}

// The line's day is not worked out again: another date in r would leave the index out of order and
// mislead the searches.
void EditedRecords::set(std::size_t i, const DailyRecord& r) {
  RecordTable::Line& line = table_.lines[i];
  if (line.size == kOverlay) {
    overlay_[line.at] = r;
    return;
  }
  line.at = static_cast<uint32_t>(place(r));
  line.size = kOverlay;
}

std::size_t EditedRecords::put(const DailyRecord& r) {
  const int at = find(r.field[kDate]);
  if (at >= 0) {
    set(static_cast<std::size_t>(at), r);
    return static_cast<std::size_t>(at);
  }
  // No record has this date text, but some may share its day; the new one goes after them. With
  // days 10, 12, 12, 15, a new day 12 gets index 3.
  const int32_t day = sort_day(r);
  auto& lines = table_.lines;
  const auto pos = std::upper_bound(lines.begin(), lines.end(), day,
                                    [](int32_t d, const RecordTable::Line& l) { return d < l.day; });
  // place grows overlay_, not lines, so pos is still good when the insert uses it.
  const auto placed = lines.insert(pos, {day, static_cast<uint32_t>(place(r)), kOverlay});
  return static_cast<std::size_t>(placed - lines.begin());
}

// Later records move down one index. A kept line that followed this record is placed afresh by
// file_bytes.
void EditedRecords::erase(std::size_t i) { table_.lines.erase(table_.lines.begin() + static_cast<std::ptrdiff_t>(i)); }

int EditedRecords::remove_days(int32_t first, int32_t last) {
  const auto [a, b] = between(first, last);
  table_.lines.erase(table_.lines.begin() + static_cast<std::ptrdiff_t>(a),
                     table_.lines.begin() + static_cast<std::ptrdiff_t>(b));
  return static_cast<int>(b - a);
}

// Only the records change: the header and the kept lines stay. Sorting moves index lines alone,
// each still carrying its record's number, and being stable it leaves records of one day in the
// order given.
void EditedRecords::assign(const std::vector<DailyRecord>& records) {
  overlay_ = records;
  table_.lines.clear();
  table_.lines.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    table_.lines.push_back({sort_day(records[i]), static_cast<uint32_t>(i), kOverlay});
  const auto by_day = [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; };
  if (!std::is_sorted(table_.lines.begin(), table_.lines.end(), by_day))
    std::stable_sort(table_.lines.begin(), table_.lines.end(), by_day);
}

// Walks merged beside the held records, i being the next one not yet met. Held days 10 and 12
// merged with 10 changed, 11 and 12 give an overlay line, an overlay line and the old line of 12,
// with i ending at 2.
void EditedRecords::merge_from(const std::vector<DailyRecord>& merged) {
  std::vector<RecordTable::Line> lines;
  lines.reserve(merged.size());
  std::size_t i = 0;
  for (const DailyRecord& r : merged) {
    const int32_t day = sort_day(r);
    if (i < size() && table_.lines[i].day == day) {
      const DailyRecord held = record(i);
      if (held.field[kDate] == r.field[kDate]) {
        // An equal record keeps its old line, so a save can still write its text as read.
        lines.push_back(held.field == r.field ? table_.lines[i] : RecordTable::Line{day, static_cast<uint32_t>(place(r)), kOverlay});
        ++i;
        continue;
      }
    }
    lines.push_back({day, static_cast<uint32_t>(place(r)), kOverlay});
  }
  // Records in another order than the held ones, or fewer of them: taken whole.
  const auto by_day = [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; };
  // i short of size() means a held record was not met in its place. assign replaces overlay_
  // whole, so the records placed above are dropped with it.
  if (i != size() || !std::is_sorted(lines.begin(), lines.end(), by_day)) return assign(merged);
  table_.lines = std::move(lines);
}

std::string EditedRecords::file_bytes() const {
  std::string out;
  DailyRecord split;
  // Record i as written: its line as read when the writer would write just that, else its values.
  const auto append = [&](std::string& to, std::size_t i) {
    if (in_overlay(i)) return append_record(to, overlay_[table_.lines[i].at]);
    const std::string_view line = line_at(table_, i);
    if (plain_record_line(line)) return to.append(line), void();
    split_into(i, split, kRecordFields);
    append_record(to, split);
  };
  // Where each kept line goes: after the written record equal to the one it followed (the same one
  // of several, or the last of them), else after the last record of a day not above its own, else
  // first. Equal records share their day, so only that day's records are compared.
  std::vector<std::pair<std::size_t, const std::string*>> slot;  // 0: before every record; i + 1: after record i
  std::string written;
  for (const KeptLine<int32_t>& k : table_.kept) {
    std::size_t at = 0;
    if (!k.first) {
      const auto& lines = table_.lines;
      const auto by_day = [](const RecordTable::Line& a, const RecordTable::Line& b) { return a.day < b.day; };
      const auto [a, b] = std::equal_range(lines.begin(), lines.end(), RecordTable::Line{k.key, 0, 0}, by_day);
      // The fallback place: b counts the records of a day not above the key, and slot b is just
      // after the last of them, or 0 when there are none.
      at = static_cast<std::size_t>(b - lines.begin());
      std::vector<std::size_t> equal;
      for (auto l = a; l != b; ++l) {
        const auto i = static_cast<std::size_t>(l - lines.begin());
        written.clear();
        append(written, i);
        if (written == k.after) equal.push_back(i);
      }
      // Occurrences count from 1, and a number past the end takes the last equal record. For
      // occurrence 2 with equal records at 3 and 4, the slot is 5; if only the one at 3 is left,
      // it is 4.
      if (!equal.empty())
        at = equal[std::min<std::size_t>(static_cast<std::size_t>(std::max(k.occurrence, 1)), equal.size()) - 1] + 1;
    }
    slot.emplace_back(at, &k.line);
  }
  // The single pass below needs rising slots; stable, so kept lines sharing a slot stay in their
  // order in table_.kept.
  std::stable_sort(slot.begin(), slot.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

  // An estimate that spares regrowth, not a limit: two bytes for each line end and a rough size
  // for each overlay record.
  out.reserve(header_.size() + 2 + table_.bytes.size() + size() * 2 + overlay_.size() * 64);
  out += header_;
  out += "\r\n";
  auto next = slot.begin();
  // Must be called with rising places, since next never goes back. No slot is above size(), so the
  // last call of the loop writes what remains.
  const auto kept_until = [&](std::size_t place) {
    for (; next != slot.end() && next->first == place; ++next) {
      out += *next->second;
      out += "\r\n";
    }
  };
  kept_until(0);
  for (std::size_t i = 0; i < size(); ++i) {
    append(out, i);
    out += "\r\n";
    kept_until(i + 1);
  }
  return out;
}

void EditedRecords::write(const std::string& username, platform::WriteFaults* faults) const {
  const std::string name = data_file_name(username);
  // A data file that may not be written is refused before temp.dat changes.
  platform::check_writable(name, loc::kWriteDaily);
  // Must come before the write, which replaces the file this copy is taken from. A user's first
  // save has no earlier file to keep.
  if (core::file_found(name)) platform::keep_previous_version(name, kPreviousVersion, loc::kWriteDailyOld, faults);
  platform::write_file_safely(name, file_bytes(), loc::kWriteDaily, faults);
}

}  // namespace datafiles
