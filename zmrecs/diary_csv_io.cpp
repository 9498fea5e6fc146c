/*
 * Writes the user's diary and daily records to a CSV file and merges such a file back in. On the
 * way out the diary is read from disk, the records are split one at a time, and the finished lines
 * are written in one go. On the way in restore_diary works on copies, the person sees a report of
 * what it did, and only a yes brings the result into r.days and the user's files. Records and
 * diary are saved together, since the sums of a day rest on its entries.
 */
#include "zmrecs/diary_csv_io.h"

#include <algorithm>
#include <optional>
#include <set>

#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "datafiles/records_and_diary.h"
#include "toolkit/refused_save.h"
#include "platform/files.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "core/typed_path.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/error_locations.h"
#include "zmrecs/screens.h"
#include "zmrecs/weight_import.h"

namespace zmrecs {

using namespace datafiles;
using core::shown_path;

namespace {

// Limits the reasons listed so the report stays short; its "Lines skipped" figure still counts
// them all.
constexpr std::size_t kSkipsShown = 5;

// "12 lines: 3 weight, 2 day sums, 1 exercise, 6 food", the kinds in the order the file first has them.
std::string lines_by_kind(const std::vector<std::string>& lines) {
  std::vector<std::pair<std::string, int>> kinds;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string kind = lines[i].substr(0, lines[i].find(','));
    auto at = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; });
    if (at == kinds.end()) kinds.emplace_back(kind, 1);
    else ++at->second;
  }
  std::string out = std::to_string(lines.size() - 1) + (lines.size() == 2 ? " line" : " lines");
  for (std::size_t i = 0; i < kinds.size(); ++i)
    out += (i == 0 ? ": " : ", ") + std::to_string(kinds[i].second) + " " + kinds[i].first;
  return out;
}

}  // namespace

DiaryRestore restore_diary(Diary& diary, std::vector<DailyRecord>& records, const DiaryCsv& csv) {
  DiaryRestore out;
  out.skipped = csv.skipped;
  // A date may appear among the foods, the exercise and the days; the set makes sure it is handled
  // once.
  std::set<std::string> dates;
  for (const DiaryEntry& e : csv.diary.foods) dates.insert(e.date);
  for (const Diary::Exercise& x : csv.diary.exercise) dates.insert(x.date);
  for (const DailyRecord& d : csv.days) dates.insert(d.field[kDate]);
  for (const std::string& date : dates) {
    const int at = find_day(records, date);
    Day day = at >= 0 ? day_of_record(records[static_cast<std::size_t>(at)]) : Day{};
    // Needed for a day the user does not have yet, which starts out blank and without a date.
    day.set_stored(kDate, date);
    const int in_file = find_day(csv.days, date);
    const std::optional<Day> given =
        in_file >= 0 ? std::optional<Day>(day_of_record(csv.days[static_cast<std::size_t>(in_file)])) : std::nullopt;
    // Set only when the day gains something, so an untouched day is not written back and no blank
    // record is made for it.
    bool changed = false;
    if (given && !given->stored(kWeight).empty()) {
      if (day.stored(kWeight).empty()) {
        day.set_stored(kWeight, given->stored(kWeight));
        ++out.weights;
        changed = true;
      } else if (core::val(day.stored(kWeight)) != core::val(given->stored(kWeight))) {
        ++out.kept;
      }
    }
    // Entries, exercise or typed sums each make this true; a day with a weight alone leaves it
    // false and is finished above.
    const bool has_food = !day_entries(csv.diary, date).empty() || day_exercise(csv.diary, date) > 0 ||
                          (given && has_sums(*given));
    if (has_food) {
      // A day the person has entries or sums for keeps them whole: two diaries are not mixed.
      if (day_has_entries(diary, date) || has_sums(day)) {
        ++out.kept;
      } else {
        const double burned = day_exercise(csv.diary, date);
        if (!day_entries(csv.diary, date).empty()) {
          for (std::size_t i : day_entries(csv.diary, date)) diary.foods.push_back(csv.diary.foods[i]);
          if (burned > 0) set_exercise(diary, date, burned);
          // The sums are worked out from the user's diary, so the entries and the exercise must
          // already be in it.
          put_sums(day, day_sums(diary, date));
        } else {
          // A day without food entries comes back as its typed sums, as the day screen keeps them.
          if (given)
            for (int v = 0; v < kFoodValues; ++v)
              day.set_stored(kFoodValueTable[static_cast<std::size_t>(v)].field, given->stored(static_cast<FoodValue>(v)));
          // Exercise is stored negative, so 300 burned becomes "-300", and none at all is stored
          // as an empty field instead of a zero.
          day.set_stored(kSumExCals, burned > 0 ? core::CLEANSTR(core::decimal_text(-burned, 1), 2) : "");
        }
        ++out.days;
        changed = true;
      }
    }
    if (changed) put_day(records, day_record(day));
  }
  return out;
}

void write_diary_csv(Recs& r) {
  toolkit::Context& tk = r.tk;
  open_screen(tk, screens::kDiaryCsvName);
  const std::optional<TypedPath> typed = typed_path_line(tk, r.handoff.username, "diary");
  WCLOSE(tk);
  if (!typed) return;
  if (typed->path.empty()) return message(tk, {"No file name: nothing written"});
  const std::string& path = typed->path;
  Diary diary;
  read_diary(r.handoff.username, diary);
  // One record serves for every day: the function below refills it and returns a reference to it,
  // so what it gave for one day is overwritten by the next call.
  DailyRecord split;
  const std::vector<std::string> lines = diary_csv_lines(diary, r.days.size(), [&](std::size_t i) -> const DailyRecord& {
    r.days.split_into(i, split, kRecordFields);
    return split;
  });
  std::string bytes;
  // CSV lines conventionally end in a carriage return and a line feed, the last one included.
  for (const std::string& l : lines) bytes += l + "\r\n";
  if (!platform::write_named_file(path, bytes, loc::kWriteDiaryCsv))
    return message(tk, {"That file cannot be written:", shown_path(path), "The diary was not written."});
  message(tk, {"The diary is written to", shown_path(path), lines_by_kind(lines)});
}

void import_diary_csv(Recs& r, const std::string& name, const DiaryCsv& csv) {
  toolkit::Context& tk = r.tk;
  Diary diary;
  read_diary(r.handoff.username, diary);
  // This copy and the freshly read diary take the changes, so a no at the question needs nothing
  // undone.
  std::vector<DailyRecord> records = r.days.records();
  const DiaryRestore result = restore_diary(diary, records, csv);
  // The end of a long name is kept because the file's own name is there: 60 characters become
  // "..." and the last 47, which is 50 in all.
  const std::string shown = name.size() <= 50 ? name : "..." + name.substr(name.size() - 47);
  std::vector<std::string> lines = {"Diary from " + shown, "Found: this program's diary CSV",
                                    "Days with entries restored: " + std::to_string(result.days),
                                    "Weights restored: " + std::to_string(result.weights),
                                    "Days that kept their own: " + std::to_string(result.kept),
                                    "Lines skipped: " + std::to_string(result.skipped.size())};
  for (std::size_t i = 0; i < result.skipped.size() && i < kSkipsShown; ++i)
    lines.push_back("line " + std::to_string(result.skipped[i].line) + ": " + result.skipped[i].reason);
  // With nothing gained there is nothing to confirm, so the report is shown without the question
  // and no save is made.
  if (result.days + result.weights == 0) {
    lines.push_back("Your file is unchanged.");
    return message(tk, lines);
  }
  if (!yes_no_lines(tk, lines, "Write these to your file? (Y/N)"))
    return message(tk, {"Nothing was imported.", "Your file is unchanged."});
  // The merge has to come before file_bytes, which supplies the text to be saved.
  r.days.merge_from(records);
  const std::string bytes = r.days.file_bytes();
  if (!toolkit::save_keeping_edit(tk, [&] { save_records_and_diary(r.handoff.username, &bytes, &diary); })) {
    // r.days already holds the merged days when the save fails, so it is read again from the
    // user's file; the changed diary is local and simply dropped.
    r.days.read(r.handoff.username);
    return message(tk, {"Nothing was imported.", "Your file is unchanged."});
  }
  lines.push_back("Written to your file.");
  message(tk, lines);
}

}  // namespace zmrecs
