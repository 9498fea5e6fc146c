/*
 * Imports weights from a file written by another program into the user's daily records.
 * import_weights drives the whole path: the typed name is tried as a diary CSV, then as food sums,
 * then as weights, and the date order and unit are asked only where the reading left them open.
 * merge_weights works on a copy of the records and tallies an ImportResult, which import_report
 * turns into text. The user's own records are touched only after the report has been confirmed.
 * The question windows share letter_lines, where Esc gives 0 and so never counts as a yes.
 */
#include "zmrecs/weight_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/typed_path.h"
#include "datafiles/daily_records.h"
#include "datafiles/day.h"
#include "datafiles/nutrition_formats.h"
#include "datafiles/weight_formats.h"
#include "datafiles/weight_rule.h"
#include "datafiles/weight_trend.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/progress_window.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/day_values.h"
#include "zmrecs/dialogs.h"
#include "zmrecs/diary_csv_io.h"
#include "zmrecs/food_sums_import.h"
#include "zmrecs/screens.h"

namespace zmrecs {

using namespace datafiles;
using namespace toolkit;
using namespace core;

namespace {

// Limits only the reasons listed in the report; the total above them still counts every skipped
// line.
constexpr std::size_t kSkipsShown = 5;
// Days shown in the replace question, each with both weights.
constexpr std::size_t kDifferingShown = 3;
// No one's weight, though a scale or a typing slip can write it.
constexpr double kLightestPounds = 20;

// Keeps the singular right wherever a count starts a phrase: 1 gives "1 day", 0 and 4 give "0
// days" and "4 days".
std::string days(int n) { return std::to_string(n) + (n == 1 ? " day" : " days"); }

// Cuts spaces, not tabs, from both ends. An all-space string has to return early, since substr
// throws when its start is npos. "  w.csv " has its first other character at 2 and its last at 6,
// so 5 characters are kept.
std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}


// The window is closed before the value is returned, so the caller's next window does not open
// over it. The caller checks for both a missing value and an empty path.
std::optional<TypedPath> typed_file_name(Recs& r) {
  open_screen(r.tk, screens::kImportFileName);
  std::optional<TypedPath> typed = typed_path_line(r.tk, r.handoff.username, "import");
  WCLOSE(r.tk);
  return typed;
}

// Pounds or kilograms, when the file's header does not say; kUnknown for Esc.
WeightUnit chosen_unit(Recs& r) {
  Context& tk = r.tk;
  const std::vector<MenuLine> lines = {{'L', "L  pounds (lb)"}, {'K', "K  kilograms (kg)"}};
  open_screen(tk, screens::kWeightUnit);
  // Lines count from 1, as does the result below: the bar starts on kilograms when kgflag is 1,
  // otherwise on pounds.
  int bar = r.kgflag == 1 ? 2 : 1;
  const int chosen = letter_menu(tk, lines, 3, bar);
  WCLOSE(tk);
  if (chosen == 0) return WeightUnit::kUnknown;
  return chosen == 1 ? WeightUnit::kPounds : WeightUnit::kKilos;
}

}  // namespace

// Sizes the window to its text, then reads keys until one of `letters` or Esc arrives. `letters`
// must be upper case, because the typed key is raised before it is looked up. Space cannot serve
// as an answer.
char letter_lines(Context& tk, const std::vector<std::string>& lines, const std::string& question,
                  const std::string& title, const std::string& letters) {
  int longest = static_cast<int>(question.size());
  for (const std::string& l : lines) longest = std::max(longest, static_cast<int>(l.size()));
  // Six columns are added to the longest text and the width is held to 34-78. Three lines with a
  // longest of 50 give width 56 and height 8, so the window opens at row 8, column 13, centred on
  // row 12 and column 41.
  const int width = std::clamp(longest + 6, 34, 78);
  const int height = static_cast<int>(lines.size()) + 5;
  WOPEN(tk, 12 - height / 2, 41 - width / 2, height, width, ATTR(tk.fcolor[1], tk.bcolor[4]), 2, 1, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) WCENTER(tk, static_cast<int>(i) + 2, lines[i]);
  WCENTER(tk, static_cast<int>(lines.size()) + 3, question);
  WTITLE(tk, 5, title);
  char answer = 0;
  for (;;) {
    std::string k, e;
    GETKEY(tk, k, e);
    // An empty key counts as a space, which the test below ignores, so the loop goes on waiting.
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(k.empty() ? ' ' : k[0])));
    if (c == keys::kEsc) break;
    if (c != ' ' && letters.find(c) != std::string::npos) {
      answer = c;
      break;
    }
  }
  WCLOSE(tk);
  return answer;
}

// Comparing with 'Y' folds N and the 0 of Esc into the same false.
bool yes_no_lines(Context& tk, const std::vector<std::string>& lines, const std::string& question) {
  return letter_lines(tk, lines, question, "[ Y or N ]", "YN") == 'Y';
}

// The 0 of Esc must be caught before the comparison with 'D', or giving up would be taken as
// month-first.
std::optional<DateOrder> asked_date_order(Context& tk, const std::string& question) {
  const char c = letter_lines(tk, {"No date in the file tells its day from its month."}, question, "[ D or M ]", "DM");
  if (c == 0) return std::nullopt;
  return c == 'D' ? DateOrder::kDayFirst : DateOrder::kMonthFirst;
}

// `kept` heads the window while the rows come from `differing`; merge_weights raises both
// together. With four differing days, three are listed and the last line reads "and 1 day more".
bool ask_replace(Context& tk, int kept, const std::vector<std::string>& differing, const std::string& what) {
  std::vector<std::string> lines = {days(kept) + (kept == 1 ? " already has " : " already have ") + what + ":"};
  for (std::size_t i = 0; i < differing.size() && i < kDifferingShown; ++i) lines.push_back(differing[i]);
  if (differing.size() > kDifferingShown)
    lines.push_back("and " + days(static_cast<int>(differing.size() - kDifferingShown)) + " more");
  return yes_no_lines(tk, lines, "Replace them with the file's? (Y/N)");
}

// Each weight passes the date window, the range, the 20 lb floor and the one-per-day test in that
// order, and the first that fails gives the skip its reason. The records are changed in place, so
// a caller that may back out has to pass a copy.
ImportResult merge_weights(std::vector<DailyRecord>& records, const WeightCsv& csv, WeightUnit unit, bool replace) {
  ImportResult out;
  out.skipped = csv.skipped;
  out.skipped_unlisted = csv.skipped_unlisted;
  out.merged = csv.merged;
  // emplace leaves an existing key alone, so with duplicate dates the earliest index wins. The
  // indexes hold through the loop because records are only appended to until the sort at the end.
  std::unordered_map<std::string, std::size_t> at;  // a date's first record
  for (std::size_t i = 0; i < records.size(); ++i) at.emplace(records[i].field[kDate], i);
  std::set<std::string> taken;  // dates this import has given a weight
  for (const CsvWeight& w : csv.weights) {
    // The data file keeps two-digit years: a day they cannot name is refused, never moved a century.
    if (!in_century_window_day(w.day)) {
      out.skipped.push_back({w.line, kOutsideWindowReason});
      continue;
    }
    const std::string mmddyy = DATETEXT(w.day, 0);
    const WeightUnit its = w.unit == WeightUnit::kUnknown ? unit : w.unit;
    // A weight's own unit goes before the file's. Rounding comes before the range checks, so they
    // judge the value that would be stored: 19.96 lb becomes 20.0 and passes the floor.
    const double pounds = std::round((its == WeightUnit::kKilos ? w.weight * datafiles::kPoundsPerKilo : w.weight) * 10) / 10;
    if (!usable_weight(pounds)) {
      out.skipped.push_back({w.line, "weight out of range"});
      continue;
    }
    if (pounds < kLightestPounds) {
      out.skipped.push_back({w.line, "below 20 lb"});
      continue;
    }
    const std::string stored = one_decimal(pounds);
    const std::string date = file_date(mmddyy);
    // The date is claimed only after the weight has passed its checks, so a refused weight does
    // not block a usable one later in the file. It also stops a second new record for a date added
    // in this run, which `at` does not know.
    if (!taken.insert(date).second) {
      out.skipped.push_back({w.line, "a second weight for that day"});
      continue;
    }
    const auto found = at.find(date);
    if (found == at.end()) {
      Day day;
      day.set_stored(kDate, date);
      day.set_stored(kWeight, stored);
      records.push_back(day_record(day));
      ++out.added;
      continue;
    }
    // The existing record is taken apart and put back with only its weight set, so the day's other
    // values stay with it.
    Day day = day_of_record(records[found->second]);
    const std::string weight = day.stored(kWeight);
    // An impossible weight counts as none: the file's weight takes its place without a question.
    if (!day.weight) {
      day.set_stored(kWeight, stored);
      ++out.weighed;
    } else if (val(weight) == val(stored)) {
      out.skipped.push_back({w.line, "the day has that weight already"});
    } else if (replace) {
      day.set_stored(kWeight, stored);
      ++out.replaced;
    } else {
      // A kept day is counted, skipped with a reason and listed with both weights: the count
      // triggers the caller's replace question and the list fills it.
      ++out.kept;
      out.skipped.push_back({w.line, "the day has a weight already"});
      out.differing.push_back(mmddyy + "  " + core::one_decimal(val(weight)) + " lb here, " +
                              core::one_decimal(pounds) + " lb in the file");
    }
    records[found->second] = day_record(day);
  }
  // The reader's skips come first and the merge's were appended, so line order has to be restored.
  // Being stable, the sort leaves the reader's reason first when both name the same line.
  std::stable_sort(out.skipped.begin(), out.skipped.end(),
                   [](const CsvSkip& a, const CsvSkip& b) { return a.line < b.line; });
  sort_by_date(records);
  return out;
}

std::vector<std::string> import_report(const ImportResult& result) {
  std::vector<std::string> lines = {"Days added: " + std::to_string(result.added)};
  if (result.weighed > 0) lines.push_back("Days given a weight: " + std::to_string(result.weighed));
  lines.push_back("Days replaced: " + std::to_string(result.replaced));
  if (result.merged > 0)
    lines.push_back("Weighings merged: " + std::to_string(result.merged) + " (the earliest of each day kept)");
  // Unlisted skips have no reason to show but belong in the total. Six listed skips and none
  // unlisted print five reasons and "and 1 more".
  const std::size_t skipped = result.skipped.size() + static_cast<std::size_t>(result.skipped_unlisted);
  lines.push_back("Lines skipped: " + std::to_string(skipped));
  for (std::size_t i = 0; i < result.skipped.size() && i < kSkipsShown; ++i)
    lines.push_back("line " + std::to_string(result.skipped[i].line) + ": " + result.skipped[i].reason);
  if (skipped > kSkipsShown) lines.push_back("and " + std::to_string(skipped - kSkipsShown) + " more");
  if (result.added + result.weighed + result.replaced == 0) lines.push_back("Your file is unchanged.");
  return lines;
}

// Every return before merge_from leaves the user's records as they were. A cancelled name, date
// order or unit ends without a message.
void import_weights(Recs& r) {
  Context& tk = r.tk;
  const std::optional<TypedPath> typed = typed_file_name(r);
  if (!typed || typed->path.empty()) return;
  const std::string name = trimmed(typed->typed);
  const std::string& path = typed->path;
  if (std::optional<DiaryCsv> diary = read_diary_csv_file(path)) return import_diary_csv(r, name, *diary);
  std::optional<NutritionCsv> food;
  WeightCsv csv;
  // Fills `food` or `csv` by reference, so a second call replaces the first reading. Weights are
  // read only when the file holds no food sums.
  const auto read = [&](DateOrder order) {
    // A long read shows its bar, closed here before any window that follows the reading.
    std::error_code ec;
    // The error_code form does not throw for a missing file; the size then counts as 0 and the
    // reader gets to report the problem.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    const double bytes = ec ? 0 : static_cast<double>(size);
    ProgressWindow progress(tk, "Reading", bytes, ProgressUnit::kBytes);
    const ReadProgress report = [&](double done, double) { progress.done(done); };
    food = read_nutrition(path, report, order);
    if (!food) csv = read_weights(path, report, order);
  };
  read(DateOrder::kUndecided);
  // Keys typed while the file was read are not answers to the questions that follow.
  toolkit::drop_typed_keys(tk);
  // No line told the day from the month: the person says which, and day-first is read again.
  if (const std::string question = food ? food->date_question : csv.date_question; !question.empty()) {
    const std::optional<DateOrder> order = asked_date_order(tk, question);
    if (!order) return;
    // Month-first needs no second reading, because the undecided one already took the dates that
    // way.
    if (*order == DateOrder::kDayFirst) {
      read(*order);
      toolkit::drop_typed_keys(tk);
    }
  }
  if (food) return import_food_sums(r, name, *food);
  if (!csv.error.empty()) return message(tk, {csv.error + ": " + core::shown_path(name, 50), "No weights were imported."});

  WeightUnit unit = csv.unit;
  // A file may name no unit overall while each weight carries its own. With no weights at all this
  // is false, so no pointless question is asked.
  const bool unit_needed = std::any_of(csv.weights.begin(), csv.weights.end(),
                                       [](const CsvWeight& w) { return w.unit == WeightUnit::kUnknown; });
  if (unit == WeightUnit::kUnknown && unit_needed) {
    unit = chosen_unit(r);
    if (unit == WeightUnit::kUnknown) return;
  }
  // `held` stays untouched for a second merge. The trial merge has already put new days into
  // `merged`; running again on that would report them as having that weight already instead of as
  // added.
  const std::vector<DailyRecord> held = r.days.records();
  std::vector<DailyRecord> merged = held;
  ImportResult result = merge_weights(merged, csv, unit, false);
  // One answer for the whole file: asked only when a day would lose a weight of its own.
  if (result.kept > 0) {
    if (ask_replace(tk, result.kept, result.differing, "another weight")) {
      merged = held;
      result = merge_weights(merged, csv, unit, true);
    }
  }
  std::vector<std::string> lines = import_report(result);
  lines.insert(lines.begin(), "Weights from " + core::shown_path(name, 58));
  lines.insert(lines.begin() + 1, "Found: " + csv.format + (csv.day_first ? ", dates day-first" : ""));
  // With nothing to write the report is shown alone, without a question.
  if (result.added + result.weighed + result.replaced == 0) return message(tk, lines);
  // Nothing is written until the person has seen what would change and said so.
  if (!yes_no_lines(tk, lines, "Write these to your file? (Y/N)"))
    return message(tk, {"Nothing was imported.", "Your file is unchanged."});
  r.days.merge_from(merged);
  r.days.write(r.handoff.username);
  lines.push_back("Written to your file.");
  message(tk, lines);
}

}  // namespace zmrecs
