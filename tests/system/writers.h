#pragma once
// Every program's file writers in one table, each with the files it starts from, so the kill
// trials and the refused-write trials cover them all. A new writer is one entry in kWriters.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/date_library.h"
#include "core/number_text.h"
#include "datafiles/calorie_diary.h"
#include "datafiles/daily_records.h"
#include "datafiles/diary_csv.h"
#include "datafiles/edited_records.h"
#include "datafiles/food_table.h"
#include "datafiles/handoff_files.h"
#include "datafiles/nutrition_formats.h"
#include "datafiles/records_and_diary.h"
#include "datafiles/settings_files.h"
#include "datafiles/user_data_file.h"
#include "datafiles/weight_csv.h"
#include "foodlib/companion.h"
#include "platform/file_step.h"
#include "platform/files.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "toolkit/key_codes.h"
#include "zelmaro/file_check.h"
#include "zelmaro/main_state.h"
#include "zelplot/ascii_export.h"
#include "zelplot/backup_drive.h"
#include "zelplot/colour_screens.h"
#include "zelplot/plot_series.h"
#include "zelplot/plot_state.h"
#include "zelplot/settings_screens.h"
#include "zelplot/user_file_lists.h"
#include "zelplot/user_name_screen.h"
#include "zelplot/utility_state.h"
#include "zelplot/weekly_series.h"
#include "zmrecs/day_list.h"
#include "zmrecs/diary_csv_io.h"
#include "zmrecs/file_menu.h"
#include "zmrecs/food_sums_import.h"
#include "zmrecs/print_report.h"
#include "zmrecs/recs_state.h"
#include "zmrecs/weight_import.h"
#include "zmtally/tally.h"

namespace writer_trials {

// Everything a writer may need: the toolkit on the headless back end and both programs' state.
struct WriterRun {
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelmaro::Main m{rig.tk, starter};
  zelplot::PlotState ps{rig.tk, starter};
  zelplot::UtilityState us{ps};
  toolkit::Context& tk = rig.tk;
};

struct Writer {
  const char* name;
  void (*setup)(int records);  // the files before the write, in the current directory
  void (*write)(WriterRun&);   // runs the writer to its end on the keys it scripts
  // The writer reports a refused write in a window of its own holding this text, instead of
  // reaching the fatal error screen; nullptr for none.
  const char* own_error_text = nullptr;
};

inline void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

constexpr const char* kDrive = "DRIVEA";

inline void put(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string record(int n) {
  datafiles::DailyRecord r;
  r.field[datafiles::kDate] = "95/" + std::string(n % 12 < 9 ? "0" : "") + std::to_string(n % 12 + 1) + "/" +
                              std::string(n % 28 < 9 ? "0" : "") + std::to_string(n % 28 + 1);
  r.field[datafiles::kWeight] = std::to_string(180 - n % 40);
  r.field[datafiles::kSumCals] = std::to_string(1800 + n % 300);
  r.field[datafiles::kSumFat] = std::to_string(40 + n % 20);
  return datafiles::record_line(r);
}

// ANNE's data file of the given number of records, and files of others the writers must not touch.
inline void user_files(int records) {
  std::string zmr = "Z3.0,M,C,180,95/01/15,M,70,165,2200\r\n";
  for (int n = 0; n < records; ++n) zmr += record(n) + "\r\n";
  put("ANNE.ZMR", zmr);
  put("ANNE.CFG", platform::crlf_lines({" 3 ", "VGA Color", "NONE"}));
  put("ANNE.WDF", platform::crlf_lines({"95/01/07,181", "95/01/14,180"}));
  put("ANNE.BAK", "Z3.0,M,C,180,95/01/15,M,70,165,2000\r\n");
  put("ANNE.TDF", "an older export\r\n");
  put("ANNE.PRT", "an older report\r\n");
  put("0105.ANN", "ANNE's own notes\r\n");
  put("ANNE.NDX", "Bread; rye,1 slice,83,2.7,15.5,1.1,0,193,53,1.9\r\n");
  put("ANNE.CAL", "X,95/02/01,100\r\n");
  put("BOB.ZMR", "Z3.0,F,M,160,94/06/01,A,64,130,1900\r\n" + record(1) + "\r\n");
  put("BOB.CFG", platform::crlf_lines({" 1 ", "CGA Color", "NONE"}));
  put("zmraddl.dat", platform::crlf_lines({"ANNE.ZMR", "ANNE.CFG", "ANNE.WDF", "0105.ANN"}));
  put("userdat.dat", platform::crlf_lines({"0105.ANN"}));
  put("zmrdir.dat", platform::crlf_lines({"ANNE    ", "BOB     ", "CAROL   "}));  // CAROL has left
  put("temp1.dat", platform::crlf_lines({"ANNE", " 3 ", "VGA Color", "03/01/95", "NONE", "", "3.03c"}));
  std::filesystem::create_directory(kDrive);
  put(std::string(kDrive) + "/ANNE.ZMR", "Z3.0,M,C,180,95/01/15,M,70,165,1900\r\n");
  put(std::string(kDrive) + "/KEEP.TXT", "another person's file on the drive\r\n");
}

// A data file of the first revision, which the file check converts.
inline void old_revision_files(int records) {
  user_files(0);
  std::string zmr = "M, C, 180, 01/15/95, M, 70, 165, 2200, 12\r\n";
  for (int n = 0; n < std::max(records, 1); ++n)
    zmr += "01/" + std::string(n % 28 < 9 ? "0" : "") + std::to_string(n % 28 + 1) + "/95, " +
           std::to_string(180 - n % 30) + "\r\n";
  put("ANNE.ZMR", zmr);
}

inline void keys(WriterRun& w, const std::vector<int>& codes) { w.rig.backend.keys(codes); }

inline std::vector<int> typed_name(int action, const std::string& name) {
  constexpr int kCtrlEnd = platform::HeadlessBackend::kExt + toolkit::keys::kCtrlEnd;
  std::vector<int> k{action, kCtrlEnd};
  k.insert(k.end(), name.begin(), name.end());
  k.push_back(toolkit::keys::kEnter);
  return k;
}

// The recs program's state for ANNE, the day list read as the program reads it.
inline zmrecs::Recs& recs_of(WriterRun& w, std::optional<zmrecs::Recs>& slot) {
  slot.emplace(w.tk, w.starter);
  slot->handoff.username = "ANNE";
  slot->handoff.today = "03/01/95";
  slot->days.read("ANNE");
  return *slot;
}

// The keys that answer a refused save in the writers that keep their edit: leave without saving
// (Esc, Y), unless a test answers otherwise. Unused keys are left over when nothing is refused.
inline std::vector<int> refusal_answer{toolkit::keys::kEsc, 'y'};

// A writer's keys with the answer to a refusal between those before the save and those after it.
inline std::vector<int> answered(std::vector<int> before, const std::vector<int>& after = {}) {
  before.insert(before.end(), refusal_answer.begin(), refusal_answer.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// The text a writer that keeps its edit shows while it asks whether to leave.
constexpr const char* kKeptEdit = "Your changes are still here.";

// One of the utilities' screens for ANNE, its choice made on the keys given and then saved.
template <void (*Screen)(zelplot::UtilityState&), int... Keys>
void on_utility_screen(WriterRun& w) {
  w.ps.username = "ANNE";
  keys(w, answered({Keys...}));
  Screen(w.us);
}

inline const std::vector<Writer> kWriters = {
    {"PersonalDataSave", user_files,
     [](WriterRun&) {
       datafiles::UserData d;
       datafiles::read_header("ANNE", d);
       d.goalwt = "150";
       d.goalcal = "1900";
       datafiles::save_user_data("ANNE", d);
     }},
    {"FileCheckBackupCopy", user_files,
     [](WriterRun& w) {
       w.m.username = "ANNE";
       zelmaro::FILECHECK(w.m);
     }},
    {"OldFileConversion", old_revision_files,
     [](WriterRun& w) {
       w.m.username = "ANNE";
       keys(w, {platform::HeadlessBackend::kExt + toolkit::keys::kDown, toolkit::keys::kEnter});
       zelmaro::FILECHECK(w.m);
     }},
    {"SettingsFiles", user_files,
     [](WriterRun&) {
       datafiles::write_settings("ANNE", {5, "EGA Color", "EPSON"});
       datafiles::choose_kilograms("ANNE");
       datafiles::write_mouse_pause(0.5f);
     }},
    {"HandoffFile", user_files,
     [](WriterRun&) { datafiles::write_handoff({"ANNE", 5, "EGA Color", "03/02/95", "NONE", "3.03c", "0"}); }},
    {"HandoffChoice", user_files,
     [](WriterRun&) { datafiles::write_handoff_with_choice({"ANNE", 5, "EGA Color", "03/02/95", "NONE", "3.03c", "0"}, 3); }},
    {"NewUserFile", user_files, [](WriterRun&) { datafiles::write_new_user("BOB"); }},
    {"WeeklyFileRewrite", user_files,
     [](WriterRun& w) {
       zelplot::load_user_data("ANNE", w.ps.series);
       zelplot::build_weekly_series("ANNE", w.ps.series, -1);
     }},
    {"AsciiExport", user_files,
     [](WriterRun& w) {
       keys(w, answered({}, {' '}));
       zelplot::ascii_export(w.tk, "ANNE");
     },
     "ANNE.TDF was not written"},
    {"Backup", user_files,
     [](WriterRun& w) {
       zelplot::build_backup_list("ANNE");
       keys(w, {' '});
       zelplot::back_up_to_drive(w.tk, "ANNE", kDrive);
     },
     "A disk error has occurred"},
    {"UserRename", user_files,
     [](WriterRun& w) {
       w.ps.username = "ANNE";
       keys(w, answered(typed_name('e', "JANE")));
       zelplot::modify_user_name_screen(w.us);
     },
     kKeptEdit},
    {"UserAdd", user_files,
     [](WriterRun& w) {
       w.ps.username = "ANNE";
       keys(w, answered(typed_name('a', "LEE")));
       zelplot::modify_user_name_screen(w.us);
     },
     kKeptEdit},
    // The utilities' choices, each saved from its own screen.
    {"ColourChoice", user_files, on_utility_screen<zelplot::colours_screen, 'b'>, kKeptEdit},
    {"DisplayChoice", user_files, on_utility_screen<zelplot::display_type_screen, 'd'>, kKeptEdit},
    {"PrinterChoice", user_files, on_utility_screen<zelplot::printer_screen, 'p', ' '>, kKeptEdit},
    {"MouseSpeed", user_files,
     on_utility_screen<zelplot::mouse_speed_screen, platform::HeadlessBackend::kExt + toolkit::keys::kUp, ' '>,
     kKeptEdit},
    {"WeightInKilograms", user_files, on_utility_screen<zelplot::weight_units_screen, 'k'>, kKeptEdit},
    {"PrintReport", user_files,
     [](WriterRun& w) {
       std::optional<zmrecs::Recs> slot;
       zmrecs::Recs& r = recs_of(w, slot);
       keys(w, answered({}, {' '}));
       zmrecs::PRINTREPORT(r, "01/01/95", "12/31/95");
     },
     "was not written."},
    {"FileLists", user_files, [](WriterRun&) { zelplot::build_file_lists("ANNE"); }},
    // The daily log's writes: a day saved, days deleted, days copied to another user, weights imported.
    {"DailyLogSave", user_files,
     [](WriterRun&) {
       datafiles::DailyFile f;
       datafiles::read_daily_file("ANNE", f);
       datafiles::DailyRecord day;
       day.field[datafiles::kDate] = "95/03/01";
       day.field[datafiles::kWeight] = "171.5";
       datafiles::put_day(f.records, day);
       datafiles::write_daily_file("ANNE", f);
     }},
    {"DailyLogDelete", user_files,
     [](WriterRun&) {
       datafiles::DailyFile f;
       datafiles::read_daily_file("ANNE", f);
       datafiles::remove_days(f.records, core::DATESERIAL("01/01/95"), core::DATESERIAL("06/30/95"));
       datafiles::write_daily_file("ANNE", f);
     }},
    {"CopyToAnotherUser", user_files,
     [](WriterRun&) {
       datafiles::DailyFile from, to;
       datafiles::read_daily_file("ANNE", from);
       datafiles::read_daily_file("BOB", to);
       for (const datafiles::DailyRecord& r : from.records) datafiles::put_day(to.records, r);
       datafiles::write_daily_file("BOB", to);
     }},
    {"CsvImport", user_files,
     [](WriterRun&) {
       datafiles::DailyFile f;
       datafiles::read_daily_file("ANNE", f);
       const datafiles::WeightCsv csv = datafiles::parse_weight_csv("date,weight lbs\n1995-02-01,170\n1995-12-30,165\n");
       zmrecs::merge_weights(f.records, csv, csv.unit, true);
       datafiles::write_daily_file("ANNE", f);
     }},
    // The calorie counter's and the food-table editor's writes.
    {"FoodTableSave", user_files,
     [](WriterRun&) {
       std::vector<datafiles::Food> foods;
       datafiles::read_food_table("ANNE", foods);
       datafiles::Food apple;
       apple.name = "Apple";
       apple.serving = "1 medium";
       foods.push_back(apple);
       datafiles::write_food_table("ANNE", foods);
     }},
    {"CalorieDiarySave", user_files,
     [](WriterRun&) {
       datafiles::Diary d;
       datafiles::read_diary("ANNE", d);
       datafiles::take_diary_line("X,95/03/01,250", d);
       datafiles::write_diary("ANNE", d);
     }},
};

// ANNE's files as user_files makes them, with a diary of entries on every fifth day, each of those
// days' sums in the data file as the diary gives them and the other days weights alone: the two
// files agree.
inline void agreeing_files(int records) {
  user_files(0);
  datafiles::Diary d;
  datafiles::DailyFile f;
  datafiles::read_daily_file("ANNE", f);
  for (int n = 0; n < records; ++n) {
    datafiles::DailyRecord r;
    datafiles::split_record_into(record(n), r);
    const std::string& date = r.field[datafiles::kDate];
    if (n % 5 == 0) {
      datafiles::take_diary_line("Q," + date + ",B," + std::to_string(300 + n) + ",20,40,10,0,0,0,0,toast", d);
      datafiles::take_diary_line("F," + date + ",D,1.5,Apple,1 medium,95,.5,25,.3,0,2,195,4.4", d);
      if (n % 10 == 0) datafiles::take_diary_line("X," + date + "," + std::to_string(100 + n), d);
      datafiles::put_sums(r, datafiles::day_sums(d, date));
    } else {
      datafiles::clear_sums(r);
    }
    datafiles::put_day(f.records, r);
  }
  datafiles::write_daily_file("ANNE", f);
  platform::remove_file("temp.dat");
  datafiles::write_diary("ANNE", d);
}

// "" when every day with entries in ANNE's diary has a record whose food sums are the entries' sums,
// and no record has sums without entries.
inline std::string disagreement() {
  datafiles::Diary d;
  datafiles::read_diary("ANNE", d);
  datafiles::DailyFile f;
  datafiles::read_daily_file("ANNE", f);
  std::set<std::string> dates;
  for (const auto& e : d.foods) dates.insert(e.date);
  for (const auto& x : d.exercise) dates.insert(x.date);
  for (const datafiles::DailyRecord& r : f.records)
    if (datafiles::has_sums(r) && !datafiles::day_has_entries(d, r.field[datafiles::kDate]))
      return r.field[datafiles::kDate] + " has sums but no entries";
  for (const std::string& date : dates) {
    if (!datafiles::day_has_entries(d, date)) continue;
    const auto r = std::find_if(f.records.begin(), f.records.end(),
                                [&](const datafiles::DailyRecord& x) { return x.field[datafiles::kDate] == date; });
    if (r == f.records.end()) return date + " has entries but no record";
    datafiles::DailyRecord want = *r;
    datafiles::put_sums(want, datafiles::day_sums(d, date));
    // By value: an empty sum is 0, as every reader takes it.
    for (int k = datafiles::kSumExCals; k <= datafiles::kSumFib; ++k)
      if (std::abs(core::val(want.field[k]) - core::val(r->field[k])) > 0.05)
        return date + ": the record's sums are not its entries' sums";
  }
  return "";
}

// The saves that change ANNE's data file and diary together, each as its screen makes it. A refused
// save is left without saving (Esc, Y), and what the screen says then is the writer's own report.
inline const std::vector<Writer> kStepWriters = {
    {"CounterSave", agreeing_files,
     [](WriterRun& w) {
       foodlib::Companion c(w.tk, w.starter);
       c.username = "ANNE";
       c.today = "01/01/95";
       c.food_database.clear();
       // Exercise 250 and weight 160 on a day with entries, then leave: the record and the diary.
       keys(w, {'e', '2', '5', '0', toolkit::keys::kEnter, 'w', '1', '6', '0', toolkit::keys::kEnter, 'x',
                toolkit::keys::kEsc, 'y'});
       zmtally::TALLY(c);
     },
     "Your changes are still here."},
    {"DayEdit", agreeing_files,
     [](WriterRun& w) {
       // R's edit of the newest day's calories, then X: the list saves the day and its diary entry.
       std::optional<zmrecs::Recs> slot;
       zmrecs::Recs& r = recs_of(w, slot);
       constexpr int kX = platform::HeadlessBackend::kExt;
       keys(w, {'e', kX + toolkit::keys::kDown, toolkit::keys::kEnter, kX + toolkit::keys::kCtrlEnd, '2', '1', '0', '0',
                toolkit::keys::kEnter, 'x', 'x', toolkit::keys::kEsc, 'y'});
       zmrecs::DAYLIST(r);
     },
     "Your changes are still here."},
    {"DaysDelete", agreeing_files,
     [](WriterRun& w) {
       std::optional<zmrecs::Recs> slot;
       zmrecs::Recs& r = recs_of(w, slot);
       keys(w, {toolkit::keys::kEnter, toolkit::keys::kEnter, 'y', ' ', toolkit::keys::kEsc, 'y', ' '});
       zmrecs::delete_days(r);
     },
     "Nothing was deleted."},
    {"DiaryRestore", agreeing_files,
     [](WriterRun& w) {
       std::optional<zmrecs::Recs> slot;
       zmrecs::Recs& r = recs_of(w, slot);
       // Days of entries in 1996, which ANNE has not counted.
       datafiles::Diary from;
       for (int day = 1; day <= 9; ++day) {
         const std::string date = "96/02/0" + std::to_string(day);
         datafiles::take_diary_line("Q," + date + ",L," + std::to_string(500 + day) + ",1,2,3,0,0,0,0,soup", from);
       }
       const std::vector<std::string> lines = datafiles::diary_csv_lines(from, {});
       const std::vector<std::string_view> views(lines.begin(), lines.end());
       const std::optional<datafiles::DiaryCsv> csv = datafiles::read_diary_csv(views);
       keys(w, {'y', ' ', toolkit::keys::kEsc, 'y', ' '});
       zmrecs::import_diary_csv(r, "diary.csv", *csv);
     },
     "Nothing was imported."},
    {"NutritionImport", agreeing_files,
     [](WriterRun& w) {
       std::optional<zmrecs::Recs> slot;
       zmrecs::Recs& r = recs_of(w, slot);
       const std::optional<datafiles::NutritionCsv> csv = datafiles::parse_nutrition(
           "Date,Energy (kcal),Protein (g)\n1996-03-01,2000,50\n1996-03-02,1800,40\n");
       keys(w, {'y', ' ', toolkit::keys::kEsc, 'y', ' '});
       zmrecs::import_food_sums(r, "export.csv", *csv);
     },
     "Nothing was imported."},
};

// Every file under the current directory (drive directories included) with its bytes.
using Snapshot = std::map<std::string, std::string>;

// The safe writer's temporary files, which a later start recognises as orphans.
inline bool is_writer_temp(const std::string& path) {
  return std::filesystem::path(path).filename().string().rfind(".zelmaro-", 0) == 0;
}

inline Snapshot snapshot() {
  Snapshot s;
  for (const auto& e : std::filesystem::recursive_directory_iterator(".")) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    s[e.path().lexically_relative(".").string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return s;
}

// Runs a writer in a fresh run. Every writer ends on its own keys: one that waits past them fails the test.
inline void run_writer(const Writer& writer) {
  WriterRun w;
  writer.write(w);
}

// The folder as a writer's setup makes it and as the writer leaves it when nothing goes wrong.
struct Versions {
  Snapshot old_files, new_files;
};
inline Versions versions_of(const Writer& writer, int records) {
  Versions v;
  writer.setup(records);
  v.old_files = snapshot();
  run_writer(writer);
  v.new_files = snapshot();
  return v;
}

inline void restore(const Snapshot& s) {
  for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
  for (const auto& [path, bytes] : s) {
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    put(path, bytes);
  }
}

// What is wrong with the directory after an interrupted or refused write, "" when nothing:
// each file is whole in its old or its new version (or absent in one of them), nothing else
// appeared but the writer's temporary files, and every file the write keeps is still somewhere.
inline std::string damage(const Snapshot& old_files, const Snapshot& new_files, const Snapshot& now,
                          int* temps = nullptr) {
  auto at = [](const Snapshot& s, const std::string& p) -> std::optional<std::string> {
    const auto it = s.find(p);
    return it == s.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  auto holds = [](const Snapshot& s, const std::string& bytes) {
    return std::any_of(s.begin(), s.end(), [&](const auto& f) { return f.second == bytes; });
  };
  std::set<std::string> paths;
  for (const Snapshot* s : {&old_files, &new_files, &now})
    for (const auto& f : *s) paths.insert(f.first);
  int temp_count = 0;
  for (const std::string& p : paths) {
    const auto was = at(old_files, p), will = at(new_files, p), is = at(now, p);
    if (is && !was && !will) {
      if (is_writer_temp(p)) {
        ++temp_count;
        continue;
      }
      return p + " appeared";
    }
    if (is != was && is != will) return p + (is ? " holds neither the old nor the new version" : " is lost");
    if (!is && was && holds(new_files, *was) && !holds(now, *was)) return p + "'s contents are lost";
  }
  if (temps != nullptr) *temps = temp_count;
  return "";
}

}  // namespace writer_trials
