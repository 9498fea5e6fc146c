#pragma once
// A person's files in one place: the folder's disk and the user's name, handing out the data file's
// records, the diary, the food table, the limits and the settings. Each file's name and layout is
// known here and in its module only, so a new file of the person's is one more pair of methods.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/disk.h"
#include "datafiles/kept_lines.h"

namespace datafiles {

struct DailyFile;
struct DayWeight;
struct Diary;
struct Food;
struct RecordTable;
struct Settings;
struct UserData;
using Limits = std::array<double, 9>;  // as limits_file.h declares it: slot 0 unused

class UserStore {
 public:
  UserStore(Disk& disk, std::string username) : disk_(disk), username_(std::move(username)) {}

  Disk& disk() const { return disk_; }
  const std::string& username() const { return username_; }

  // The data file: its bytes, its header, its records (see daily_records.h, record_table.h).
  bool read_user_bytes(std::string& bytes);
  bool read_header(UserData& d);
  bool read_records(DailyFile& f);
  void write_records(const DailyFile& f);
  bool read_record_table(RecordTable& t, std::vector<DayWeight>* weights = nullptr);

  // The calorie counter's diary (see calorie_diary.h).
  bool read_diary(Diary& d);
  void write_diary(const Diary& d);
  // The data file's new bytes and the diary saved as one step; nullptr for one left as it is.
  void save_records_and_diary(const std::string* records, const Diary* diary);

  // The food table (see food_table.h).
  bool read_foods(std::vector<Food>& foods, int* skipped = nullptr, KeptLines<std::string>* kept = nullptr);
  void write_foods(std::vector<Food> foods);
  void write_foods(std::vector<Food> foods, const KeptLines<std::string>& kept);

  // The limits and their least amounts (see limits_file.h).
  bool read_limits(Limits& lmt, double* weekly_goal = nullptr, Limits* least = nullptr);
  void write_limits(const Limits& lmt, double weekly_goal, const Limits& least);

  // The settings (see settings_files.h).
  bool read_settings_lines(Settings& s, int lines = 3);
  bool read_settings_fields(Settings& s);
  void write_settings(const Settings& s);

 private:
  Disk& disk_;
  std::string username_;
};

}  // namespace datafiles
