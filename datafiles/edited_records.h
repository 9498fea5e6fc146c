#pragma once
// The daily records as the record-keeping program revises them: the compact table as read and,
// beside it, the records changed or added since; a save writes the untouched lines as they were
// read and the rest from their values, in date order, in one pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/record_table.h"
#include "datafiles/user_data_file.h"

namespace platform {
struct WriteFaults;  // the writers' test hook (platform/files.h)
}  // namespace platform

namespace datafiles {

class EditedRecords {
 public:
  // The user's file, as read_daily_file reads it; false when it is missing (the empty header, no
  // records).
  // weights, when given, gets what read_record_table gives it.
  bool read(const std::string& username, std::vector<DayWeight>* weights = nullptr);
  // The days of a file's bytes, as read finds them.
  void take(std::string bytes, std::vector<DayWeight>* weights = nullptr);

  std::size_t size() const { return table_.lines.size(); }
  bool empty() const { return table_.lines.empty(); }
  const std::string& header() const { return header_; }
  // The day number of record i (records are in date order), -1 for a date that is no day.
  int32_t day(std::size_t i) const { return table_.lines[i].day; }
  // Record i, split as the reader splits it.
  DailyRecord record(std::size_t i) const;
  // Only fields 1 .. fields of record i into r, which keeps its strings' room between calls.
  void split_into(std::size_t i, DailyRecord& r, int fields) const;
  // The weight field of record i, as split_into gives it, into weight.
  void weight_into(std::size_t i, std::string& weight) const;
  // Index of the first record of that date (yy/mm/dd), or -1.
  int find(const std::string& yymmdd) const;
  // The records whose day lies from first to last (day numbers, inclusive): [begin, end).
  std::pair<std::size_t, std::size_t> between(int32_t first, int32_t last) const;
  // Those records split.
  std::vector<DailyRecord> records_between(int32_t first, int32_t last) const;
  // Every record split, in date order.
  std::vector<DailyRecord> records() const;

  // Record i takes these values (its date stays the same).
  void set(std::size_t i, const DailyRecord& r);
  // The day replaces the first record of its date, or goes in date order after the records of its
  // day; returns the index it now has.
  std::size_t put(const DailyRecord& r);
  void erase(std::size_t i);
  // Removes every record whose day lies from first to last; the count removed.
  int remove_days(int32_t first, int32_t last);
  // Every record replaced by these, which are in date order.
  void assign(const std::vector<DailyRecord>& records);
  // The same for the records of a merge that changes and adds days but drops none, each held record
  // among them in its place: only the records that differ are then held beside the table.
  void merge_from(const std::vector<DailyRecord>& merged);

  // The file as write_daily_file would write these records: header, records in date order with
  // all fourteen delimiters and no blanks, each kept line after the record it followed.
  std::string file_bytes() const;
  // That file written safely, its previous version kept in temp.dat, as write_daily_file does.
  void write(const std::string& username, platform::WriteFaults* faults = nullptr) const;

 private:
  bool in_overlay(std::size_t i) const { return table_.lines[i].size == kOverlay; }
  std::size_t place(const DailyRecord& r);
  void take_header();

  // A line whose size is kOverlay is a record of overlay_, numbered by its place.
  static constexpr uint32_t kOverlay = UINT32_MAX;
  RecordTable table_;
  std::string header_ = kEmptyHeader;
  std::vector<DailyRecord> overlay_;
};

}  // namespace datafiles
