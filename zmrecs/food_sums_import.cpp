/*
 * Brings daily food sums from a parsed nutrition CSV into the user's records. The merge works on a
 * plain vector of records and reports what it added, filled, replaced, kept or skipped, so it can
 * be run on a copy. The import runs it first without replacing, asks about days that differ, and
 * runs it again if the user agrees. Until the final yes only local copies change; then the diary
 * entries, the records in memory and the files follow, in that order.
 */
#include "zmrecs/food_sums_import.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "datafiles/records_and_diary.h"
#include "toolkit/refused_save.h"
#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "core/date_library.h"
#include "core/number_text.h"
#include "core/typed_path.h"
#include "zmrecs/day_values.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/weight_import.h"

namespace zmrecs {

using namespace datafiles;

namespace {

constexpr std::size_t kSkipsShown = 5;

// Entries that are foods or quick adds, not the day's typed sums themselves.
bool has_other_entries(const Diary& d, const std::string& date) {
  // One food, or one quick add under another name than kTypedNote, is enough to answer true.
  for (std::size_t i : day_entries(d, date))
    if (!(d.foods[i].quick && d.foods[i].food.name == kTypedNote)) return true;
  return false;
}

// Looks at the stored text, not the value: a stored "0" counts as a sum, while blanks do not.
bool no_food_sums(const Day& day) {
  for (int v = 0; v < kFoodValues; ++v)
    if (day.stored(static_cast<FoodValue>(v)).find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

}  // namespace

// Without replace, a day holding different sums is left alone and listed in differing; with it,
// the file's sums win. Days with their own diary entries are skipped either way.
FoodImportResult merge_food_sums(std::vector<DailyRecord>& records, const Diary& diary, const NutritionCsv& csv,
                                 bool replace) {
  FoodImportResult out;
  out.skipped = csv.skipped;
  out.summed = csv.lines_summed;
  std::unordered_map<std::string, std::size_t> at;
  // Positions stay valid through the loop because new days are only appended; that is why sorting
  // waits until the end. For a repeated date emplace keeps the first record.
  for (std::size_t i = 0; i < records.size(); ++i) at.emplace(records[i].field[kDate], i);
  for (const DayNutrition& d : csv.days) {
    // Must come before the date is turned into text, since a two-digit year cannot tell one
    // century from another.
    if (!core::in_century_window_day(d.day)) {
      out.skipped.push_back({d.line, core::kOutsideWindowReason});
      continue;
    }
    const std::string mmddyy = core::DATETEXT(d.day, 0);
    const std::string date = file_date(mmddyy);
    if (has_other_entries(diary, date)) {
      out.skipped.push_back({d.line, "the day has entries in the daily log"});
      continue;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. One
    // bad sum skips the whole day.
    if (std::any_of(d.sum.begin(), d.sum.end(), [](double v) { return !(v >= 0 && v <= kMostDailySum); })) {
      out.skipped.push_back({d.line, "a sum out of range"});
      continue;
    }
    // The file's sums are the food values in the table's order.
    static_assert(kNutritionSums == kFoodValues);
    Day sums;
    for (int k = 0; k < kNutritionSums; ++k)
      sums.set_stored(kFoodValueTable[static_cast<std::size_t>(k)].field, one_decimal(d.sum[static_cast<std::size_t>(k)]));
    const auto found = at.find(date);
    if (found == at.end()) {
      sums.set_stored(kDate, date);
      // The size before push_back is the new record's position. A second entry for this date would
      // then be found and compared, not added twice.
      at.emplace(date, records.size());
      records.push_back(day_record(sums));
      ++out.added;
      continue;
    }
    Day day = day_of_record(records[found->second]);
    // Compares with the sums as stored, not the raw doubles from the file, and a blank counts as
    // zero.
    bool same = true;
    for (int v = 0; v < kFoodValues; ++v)
      same = same && day.value_or_zero(static_cast<FoodValue>(v)) == sums.value_or_zero(static_cast<FoodValue>(v));
    // Tested before same: a blank day reads as all zeros, so a file day of zeros would otherwise
    // be skipped as already there.
    if (no_food_sums(day)) {
      ++out.filled;
    } else if (same) {
      out.skipped.push_back({d.line, "the day has those sums already"});
      continue;
    } else if (replace) {
      ++out.replaced;
    } else {
      ++out.kept;
      out.skipped.push_back({d.line, "the day has other sums already"});
      const std::string here = day.stored(kCalories);
      out.differing.push_back(mmddyy + "  " + (here.empty() ? "0" : here) + " calories here, " + sums.stored(kCalories) +
                              " in the file");
      continue;
    }
    // Only the food fields are set, on a Day built from the held record.
    for (int v = 0; v < kFoodValues; ++v)
      day.set_stored(kFoodValueTable[static_cast<std::size_t>(v)].field, sums.stored(static_cast<FoodValue>(v)));
    records[found->second] = day_record(day);
  }
  // The reader's skips were put in first and the merge's appended; sorting by line mixes them, and
  // stability keeps that order within a line.
  std::stable_sort(out.skipped.begin(), out.skipped.end(),
                   [](const CsvSkip& a, const CsvSkip& b) { return a.line < b.line; });
  sort_by_date(records);
  return out;
}

std::vector<std::string> food_import_report(const FoodImportResult& result) {
  std::vector<std::string> lines = {"Days added: " + std::to_string(result.added)};
  if (result.filled > 0) lines.push_back("Days given food sums: " + std::to_string(result.filled));
  lines.push_back("Days replaced: " + std::to_string(result.replaced));
  if (result.summed > 0) lines.push_back("Lines summed into their day: " + std::to_string(result.summed));
  lines.push_back("Lines skipped: " + std::to_string(result.skipped.size()));
  for (std::size_t i = 0; i < result.skipped.size() && i < kSkipsShown; ++i)
    lines.push_back("line " + std::to_string(result.skipped[i].line) + ": " + result.skipped[i].reason);
  // With 7 skipped lines, five are listed and this adds "and 2 more".
  if (result.skipped.size() > kSkipsShown)
    lines.push_back("and " + std::to_string(result.skipped.size() - kSkipsShown) + " more");
  if (result.added + result.filled + result.replaced == 0) lines.push_back("Your file is unchanged.");
  return lines;
}

void import_food_sums(Recs& r, const std::string& name, const NutritionCsv& csv) {
  toolkit::Context& tk = r.tk;
  const std::string shown = core::shown_path(name, 50);
  if (!csv.error.empty()) return message(tk, {csv.error + ": " + shown, "No food sums were imported."});
  Diary diary;
  read_diary(r.handoff.username, diary);
  const std::vector<DailyRecord> held = r.days.records();
  std::vector<DailyRecord> merged = held;
  FoodImportResult result = merge_food_sums(merged, diary, csv, false);
  // A no here still lets the added and filled days of the first merge go on to the final question.
  if (result.kept > 0) {
    if (ask_replace(tk, result.kept, result.differing, "other food sums")) {
      // The second merge must start from the untouched records. Run on the first result, it would
      // find the days just added, skip them as having those sums already, and report 0 added.
      merged = held;
      result = merge_food_sums(merged, diary, csv, true);
    }
  }
  std::vector<std::string> lines = food_import_report(result);
  lines.insert(lines.begin(), {"Food sums from " + shown, "Found: " + csv.format + (csv.day_first ? ", dates day-first" : "")});
  // Position 2 is just after the two heading lines inserted above, ahead of the counts.
  if (csv.kilojoules) lines.insert(lines.begin() + 2, "Energy in kilojoules: divided by 4.184 to calories");
  if (result.added + result.filled + result.replaced == 0) return message(tk, lines);
  if (!yes_no_lines(tk, lines, "Write these to your file? (Y/N)"))
    return message(tk, {"Nothing was imported.", "Your file is unchanged."});
  // Each day's sums become its "typed in the daily log" entry, so a food added later keeps them.
  bool diary_changed = false;
  // Must run before merge_from, while r.days still holds the old records; afterwards before and
  // after would match and no diary entry would be updated.
  for (const DailyRecord& after : merged) {
    const int at = r.days.find(after.field[kDate]);
    const DailyRecord before = at >= 0 ? r.days.record(static_cast<std::size_t>(at)) : DailyRecord{};
    if (before.field != after.field && keep_typed_sums(diary, before, after)) diary_changed = true;
  }
  r.days.merge_from(merged);
  const std::string records = r.days.file_bytes();
  if (!toolkit::save_keeping_edit(
          tk, [&] { save_records_and_diary(r.handoff.username, &records, diary_changed ? &diary : nullptr); })) {
    // merge_from has already changed r.days, so after a refused save the file is read again to
    // drop the imported sums from memory.
    r.days.read(r.handoff.username);
    return message(tk, {"Nothing was imported.", "Your file is unchanged."});
  }
  lines.push_back("Written to your file.");
  message(tk, lines);
}

}  // namespace zmrecs
