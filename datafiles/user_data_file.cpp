/*
 * Turns the data file's text into a header and records and back again. Line one is a
 * comma-separated header held in UserData; each later line is handed on as a record, its fields
 * set off by the single-byte codes of kRecordDelimiter. Most readers load the whole file and walk
 * it with each_record_line, which fills the header first, passes on the record lines and sets the
 * count and latest values last. Saving goes the other way: a new header is put before the record
 * lines already on disk, after the previous version has been kept.
 */
#include "datafiles/user_data_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/fatal_error.h"
#include "core/file_existence.h"
#include "core/text_services.h"
#include "datafiles/comma_items.h"
#include "datafiles/error_locations.h"
#include "datafiles/optional_file.h"
#include "datafiles/real_disk.h"
#include "datafiles/user_store.h"
#include "platform/files.h"
#include "platform/lines.h"

namespace datafiles {

namespace {

constexpr std::size_t kNone = std::string::npos;

// There is one delimiter more than there are fields, because a closing one follows the last value.
bool is_delimiter(unsigned char c) {
  for (int k = 1; k <= kRecordFields + 1; ++k)
    if (kRecordDelimiter[k] == c) return true;
  return false;
}

}  // namespace

std::string data_file_name(const std::string& username) { return username + ".ZMR"; }

// Writes Z3.0 whatever d.revision holds. The order must match the slots in apply_header_line, and
// values are not quoted, so none may hold a comma.
std::string header_line(const UserData& d) {
  return "Z3.0," + d.framesize + "," + d.activity + "," + d.initwt + "," + d.startdate + "," +
         d.gender + "," + d.heighttext + "," + d.goalwt + "," + d.goalcal;
}

// A line under five characters has no room for fields, so everything is blanked and the revision
// set to Z3.0. A longer line with fewer than nine items sets only those it has; the other fields
// keep what d held before.
void apply_header_line(const std::string& line, UserData& d) {
  d.header = line;
  if (line.size() < 5) {
    d.revision = "Z3.0";
    d.framesize = d.activity = d.initwt = d.startdate = "";
    d.gender = d.heighttext = d.goalwt = d.goalcal = "";
    return;
  }
  std::string* slot[9] = {&d.revision, &d.framesize, &d.activity,   &d.initwt, &d.startdate,
                          &d.gender,   &d.heighttext, &d.goalwt,    &d.goalcal};
  auto items = line_items(line);
  for (std::size_t i = 0; i < items.size() && i < 9; ++i) *slot[i] = items[i];
}

// A header shorter than four characters is not called older, in line with apply_header_line, which
// gives it the current revision.
bool older_revision(const std::string& header) {
  return header.size() > 3 && header.compare(0, 4, "Z3.0") != 0;
}

// Notes where each delimiter first appears, then cuts the values out between them. Only slots 1 to
// fields are rewritten, so with a smaller limit the later slots of a reused r keep their former
// text.
void split_record_into(std::string_view line, DailyRecord& r, int fields) {
  // Slot of each delimiter code, so one pass finds the first place of all fourteen.
  static const std::array<int8_t, 256> slot_of = [] {
    // Entries start at 0, meaning no delimiter, which is why slots count from 1.
    std::array<int8_t, 256> t{};
    for (int k = 1; k <= kRecordFields + 1; ++k) t[kRecordDelimiter[k]] = static_cast<int8_t>(k);
    return t;
  }();
  // Slot 0 goes unused and the closing delimiter needs one past the last field, hence the two
  // extra places.
  std::array<std::size_t, kRecordFields + 2> pos;
  pos.fill(kNone);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const int8_t k = slot_of[static_cast<unsigned char>(line[i])];
    // Only the first place counts. In a well-ordered line a repeated delimiter therefore stays
    // inside the value it falls in.
    if (k != 0 && pos[k] == kNone) pos[k] = i;
  }
  // Ordered means that every delimiter is present and each lies after the one before it; only then
  // does pos[k + 1] mark the end of value k.
  bool ordered = true;
  for (int k = 1; k <= kRecordFields + 1; ++k)
    if (pos[k] == kNone || (k > 1 && (pos[k - 1] == kNone || pos[k] <= pos[k - 1]))) ordered = false;
  for (int k = 1; k <= kRecordFields && k <= fields; ++k) {
    // Cleared before the test for a missing delimiter, so a reused record never shows the previous
    // line's value.
    r.field[k].clear();
    if (pos[k] == kNone) continue;
    std::size_t end = pos[k + 1];
    if (!ordered) {
      // Out of order or incomplete: a value runs to the next delimiter of any kind.
      end = pos[k] + 1;
      while (end < line.size() && !is_delimiter(static_cast<unsigned char>(line[end]))) ++end;
    }
    // Leaves out both delimiters: with one at 3 and the end at 6, this takes the two characters at
    // 4 and 5.
    r.field[k].assign(line.substr(pos[k] + 1, end - pos[k] - 1));
  }
}

namespace {

// nrecs, lastdate and lastwt from the number of lines (header included) and the last of them.
void take_latest_of(std::size_t count, std::string_view last, UserData& d) {
  if (count == 0) return;
  // The header is the one line not counted, and blank lines or notes do count: five lines give 4.
  d.nrecs = static_cast<int32_t>(count - 1);
  // When the last line doesn't open with the date delimiter, lastdate and lastwt keep what d
  // already held, though nrecs is new.
  if (last.empty() || last[0] != static_cast<char>(kRecordDelimiter[kDate])) return;
  std::size_t p3 = last.find(static_cast<char>(kRecordDelimiter[kWeight]));
  std::size_t p4 = last.find(static_cast<char>(kRecordDelimiter[kReserved3]));
  // The usual line needs no full split. With the weight delimiter at 9 and the next at 13, the
  // date is the 8 characters from 1 and the weight the 3 from 10.
  if (p3 != kNone && p4 != kNone && p3 < p4) {
    d.lastdate = last.substr(1, p3 - 1);
    d.lastwt = last.substr(p3 + 1, p4 - p3 - 1);
    return;
  }
  DailyRecord r;
  split_record_into(last, r);
  d.lastdate = r.field[kDate];
  d.lastwt = r.field[kWeight];
}

}  // namespace

DailyRecord split_record(const std::string& line) {
  DailyRecord r;
  split_record_into(line, r);
  return r;
}

// The inverse of split_record. Empty fields still get their delimiter, and the closing one is
// needed for the line to count as ordered when it is read back.
std::string record_line(const DailyRecord& r) {
  std::string line;
  for (int k = 1; k <= kRecordFields; ++k) {
    line += static_cast<char>(kRecordDelimiter[k]);
    line += r.field[k];
  }
  line += static_cast<char>(kRecordDelimiter[kRecordFields + 1]);
  return line;
}

void take_latest(std::size_t line_count, std::string_view last_line, UserData& d) {
  take_latest_of(line_count, last_line, d);
}

// The empty test comes first because back() on an empty vector is undefined.
void take_latest(const std::vector<std::string>& lines, UserData& d) {
  take_latest_of(lines.size(), lines.empty() ? std::string_view() : std::string_view(lines.back()), d);
}

bool read_header(const std::string& username, UserData& d) {
  RealDisk disk;
  return UserStore(disk, username).read_header(d);
}

// A file that exists but is empty returns true with the blank header; only a missing file returns
// false, and d is then untouched.
bool UserStore::read_header(UserData& d) {
  std::vector<std::string> lines;
  if (!disk_.read_lines(data_file_name(username_), lines, loc::kReadHeader)) return false;
  apply_header_line(lines.empty() ? std::string() : lines.front(), d);
  return true;
}

// Sets only the count and the latest date and weight; the header fields in d are not filled.
bool count_records(const std::string& username, UserData& d) {
  std::vector<std::string> lines;
  if (!read_optional_lines(data_file_name(username), lines, loc::kCountRecords)) return false;
  take_latest(lines, d);
  return true;
}

namespace {

// The header into d, every record line to take, then nrecs, lastdate and lastwt.
template <typename TakeLine>
void each_record_line(const std::string& bytes, UserData& d, TakeLine&& take) {
  std::size_t count = 0;
  std::string_view last;
  platform::for_each_line(bytes, [&](std::string_view line) {
    if (count == 0)
      apply_header_line(std::string(line), d);
    else
      take(line);
    // Used after the walk ends, so the view has to point into bytes, which outlives it.
    last = line;
    ++count;
  });
  // With no lines at all the header still has to be reset, or d would keep another file's fields.
  if (count == 0) apply_header_line(std::string(), d);
  // Comes after every call to take, so a callback can use the header in d but not yet nrecs,
  // lastdate or lastwt.
  take_latest_of(count, last, d);
}

// No more records than line ends: the header has a line of its own, and only the last line may lack its end.
std::size_t records_at_most(const std::string& bytes) {
  // A header and two records with no final line end hold two \n, giving 2; with a final line end
  // the answer is 3, one too many, which is harmless for reserving room.
  return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

}  // namespace

// One DailyRecord is refilled for every line, so take must copy whatever it wants to keep. Blank
// lines and notes reach it too, as nothing here filters them. expect, when given, is called once
// before the first record.
bool for_each_record(const std::string& username, UserData& d,
                     const std::function<void(const DailyRecord&)>& take,
                     const std::function<void(std::size_t)>& expect) {
  std::string bytes;
  if (!read_optional_bytes(data_file_name(username), bytes, loc::kReadAll)) return false;
  if (expect) expect(records_at_most(bytes));
  DailyRecord r;
  each_record_line(bytes, d, [&](std::string_view line) {
    split_record_into(line, r);
    take(r);
  });
  return true;
}

// The bytes are local and gone on return, so take must copy any text it keeps.
bool for_each_record_line(const std::string& username, UserData& d,
                          const std::function<void(std::string_view)>& take,
                          const std::function<void(std::size_t)>& expect) {
  std::string bytes;
  if (!read_user_bytes(username, bytes)) return false;
  for_each_record_line_in(bytes, d, take, expect);
  return true;
}

bool read_user_bytes(const std::string& username, std::string& bytes) {
  RealDisk disk;
  return UserStore(disk, username).read_user_bytes(bytes);
}

bool UserStore::read_user_bytes(std::string& bytes) {
  return disk_.read(data_file_name(username_), bytes, loc::kReadAll);
}

// Works on bytes the caller already holds, so no file is read here.
void for_each_record_line_in(const std::string& bytes, UserData& d,
                             const std::function<void(std::string_view)>& take,
                             const std::function<void(std::size_t)>& expect) {
  if (expect) expect(records_at_most(bytes));
  each_record_line(bytes, d, take);
}

bool read_all_records(const std::string& username, UserData& d,
                      std::vector<DailyRecord>& records) {
  std::string bytes;
  if (!read_optional_bytes(data_file_name(username), bytes, loc::kReadAll)) return false;
  // Cleared only once the read has succeeded: a missing file leaves the caller's records as they
  // were.
  records.clear();
  records.reserve(records_at_most(bytes));
  each_record_line(bytes, d, [&](std::string_view line) { split_record_into(line, records.emplace_back()); });
  return true;
}

void create_empty_user_data(const std::string& username) {
  // Adding a name that already has a file only makes that user current: the file stays.
  const platform::Presence found = platform::presence(data_file_name(username));
  // A file of no length gets the header just as a missing one does; on any other answer nothing is
  // written.
  if (found != platform::Presence::kMissing && found != platform::Presence::kEmpty) return;
  platform::write_file_safely(data_file_name(username), platform::crlf_lines({kEmptyHeader}),
                              loc::kCreateEmpty);
}

// Only the header comes from d. The records are taken from the file on disk, so changes to them
// must have been saved before this call.
void save_user_data(const std::string& username, const UserData& d,
                    platform::WriteFaults* faults) {
  std::string name = data_file_name(username);
  // A data file that may not be written is refused before temp.dat changes.
  platform::check_writable(name, loc::kSaveNew);
  std::vector<std::string> lines{header_line(d)};
  if (core::file_found(name)) {
    // The previous version is complete in temp.dat before the data file is touched.
    platform::keep_previous_version(name, kPreviousVersion, loc::kSaveOld, faults);
    // Read from the data file itself, unchanged yet: temp.dat may be another user's in a shared folder.
    std::vector<std::string> old_lines;
    // The file was found just above, so failing to read it now stops the save; going on would
    // write a header with no records.
    if (!read_optional_lines(name, old_lines, loc::kSaveCopy))
      throw core::FatalError(53, loc::kSaveCopy);
    // Starts at 1 to drop the old header, whose place the new one has taken.
    for (std::size_t i = 1; i < old_lines.size(); ++i)
      lines.push_back(core::CLEANSTR(old_lines[i], 2));
  } else {
    // A new file has no previous version, so temp.dat must not go on holding some earlier one.
    core::KILLFILE(kPreviousVersion);
  }
  platform::write_file_safely(name, platform::crlf_lines(lines), loc::kSaveNew, faults);
}

}  // namespace datafiles
