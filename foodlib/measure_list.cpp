/*
 * Asks how much of a food was eaten, in one window: first a list of its measures, narrowed as
 * words are typed, then an amount on the line below it. choose_amount puts the measure used last
 * at the top, filters with measures_found and hands the one picked to type_amount, whose amount
 * and measure go through resolve into the result. That result is written only when true is
 * returned. The meal letter is changed in place by meal_key at either step, so a change stays even
 * when the person then leaves with Esc.
 */
#include "foodlib/measure_list.h"

#include <algorithm>

#include "datafiles/calorie_diary.h"
#include "foodlib/food_search.h"
#include "foodlib/food_text.h"
#include "foodlib/narrowing_list.h"
#include "foodlib/screens.h"
#include "platform/screen.h"
#include "platform/utf8_text.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

using namespace toolkit;

namespace {

// Eight lines from row 3 fill rows 3 to 10; row 11 is the typing line, row 12 the keys and row 13
// the meal, so a longer list would run into them.
constexpr int kFirstLine = 3;
constexpr int kLines = 8;
constexpr size_t kCells = 58;
constexpr int kAmountLength = 10;

constexpr const char* kMeasureKeys = "Enter take the measure  Bksp widen  Esc back";

// The meal line under the amount, when the amount is counted into a meal.
void show_meal(Context& tk, const char* meal, bool letters) {
  if (meal != nullptr) WPRINT(tk, 13, 2, pad(meal_hint(*meal, letters), kCells));
}

// Whether a measure is the one the diary kept: the same, or cut to the twenty characters older
// diaries kept of a measure.
bool same_measure(const std::string& label, const std::string& kept) {
  // A shorter kept text must be equal, so "1 cup" is not taken for "1 cup, sliced".
  return label == kept || (platform::utf8_length(kept) == datafiles::kServingLength && label.starts_with(kept));
}

// The grams of a measure "150 g" as the diary keeps grams typed; 0 for any other measure.
double typed_grams(const std::string& measure) {
  // "100 g" is left out because it is a measure of its own, with an amount counted in hundreds of
  // grams.
  if (!measure.ends_with(" g") || measure == "100 g") return 0;
  double g = 0;
  return datafiles::parse_value(measure.substr(0, measure.size() - 2), g) ? g : 0;
}

// The amount, typed on the line under the measures: digits, a point, a slash and a blank as in
// "1 1/2"; the first key typed replaces the 1 it starts at. False on Esc.
bool type_amount(Context& tk, const DatabaseFood& f, const MeasureChoice& choice, const std::optional<LastUse>& last,
                 Resolved& out, char* meal) {
  std::string amount = choice.grams_typed ? "100" : "1";
  // The last amount is carried over only to its own measure; 2 of "1 cup" says nothing about
  // slices. With "150 g" kept and an amount of 2, the grams line starts at 300.
  if (last && same_measure(choice.label, last->measure)) amount = datafiles::value_text(last->amount);
  // Grams typed come back as the grams they were, not as so many of "100 g".
  if (last && choice.grams_typed && typed_grams(last->measure) > 0)
    amount = datafiles::value_text(typed_grams(last->measure) * last->amount);
  const std::string prompt = choice.grams_typed ? "Grams: " : "Amount of " + shown(choice.label) + ": ";
  // 44 cells of prompt and 10 of amount stay within the 58 of the line, however long the measure's
  // name is.
  const std::string shown_prompt = prompt.substr(0, 44);
  WPRINT(tk, 12, 2, pad("Enter count it  Esc back  (1.5, 1/2, 1 1/2 are amounts)", kCells));
  const double most = choice.grams_typed ? 100000 : datafiles::kMaxServings;
  // The field is placed in screen cells, WPRINT in window cells; both must mean row 11, right
  // after the prompt.
  Field field = amount_field(tk.win.top().row + 11, tk.win.top().col + 2 + static_cast<int>(shown_prompt.size()),
                             kAmountLength, most);
  field.redraw = [&](const std::string& text) { WPRINT(tk, 11, 2, pad(shown_prompt + text, kCells)); };
  show_meal(tk, meal, true);
  // An amount holds no letters, so here the meal's letters are free to change the meal.
  field.other_key = [&](char keychar, char extchar) {
    if (meal != nullptr && meal_key(keychar, extchar, true, *meal)) show_meal(tk, meal, true);
  };
  const bool ok = run_field(tk, field, amount) == FieldEnd::kEnter;
  cursor_off(tk);
  if (!ok) return false;
  double a = 0;
  // Enter ends the field only with a text its accept has parsed, so the result is not tested
  // again.
  parse_amount(amount, a);
  out = resolve(f, choice, a);
  return true;
}

// Runs of blanks give no empty words, and a blank text gives no words at all.
std::vector<std::string> words_of(const std::string& folded) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < folded.size()) {
    while (i < folded.size() && folded[i] == ' ') ++i;
    const size_t b = i;
    while (i < folded.size() && folded[i] != ' ') ++i;
    if (i > b) w.push_back(folded.substr(b, i - b));
  }
  return w;
}

}  // namespace

// True when the key was one for the meal, even if it names the meal already set; otherwise the
// meal is untouched.
bool meal_key(char keychar, char extchar, bool letters, char& meal) {
  int by = 0;
  if (keychar == keys::kTab) by = 1;
  else if (keychar == 0 && extchar == keys::kShiftTab) by = 3;
  if (by != 0) {
    // Three steps on among four meals is one step back. A meal ranked below 1 counts as the first,
    // so Tab moves it to the second.
    const int at = std::max(0, datafiles::meal_rank(meal) - 1);
    meal = datafiles::kMeals[static_cast<size_t>(at + by) % 4];
    return true;
  }
  const char m = letters && keychar != 0 ? datafiles::meal_of_key(static_cast<unsigned char>(keychar)) : datafiles::kNoMeal;
  if (m == datafiles::kNoMeal) return false;
  meal = m;
  return true;
}

// Callers pass the same `letters` here as to meal_key, so the hint names only keys that work.
std::string meal_hint(char meal, bool letters) {
  return "Meal: " + datafiles::meal_name(meal) + (letters ? "   B L D S or Tab change it" : "   Tab changes it");
}

Field amount_field(int row, int col, int width, double most) {
  Field field = counted_number_field(row, col, width, most);
  // The range is an amount's, fractions included, so it is checked on Enter, not at each digit.
  field.most.reset();
  field.also_takes = "./ ";
  field.stray_tone = false;
  field.cursor_past_full = true;
  // `most` is captured by value because the returned field outlives this call.
  field.accept = [most](const std::string& text, const FieldRun&) {
    double a = 0;
    return parse_amount(text, a) && a <= most;
  };
  return field;
}

// A usual measure of 40 grams becomes 0.4 of "100 g"; another label becomes 1 of itself.
std::optional<LastUse> usual_use(const EverydayFood& e, const DatabaseFood& f) {
  const std::string label = usual_measure_label(e, f);
  if (label.empty()) return std::nullopt;
  // Grams are so much of 100 g, a measure every food has.
  const double grams = measure_grams(label);
  return grams > 0 ? LastUse{"100 g", grams / 100} : LastUse{label, 1};
}

std::vector<MeasureChoice> measures_in_order(const DatabaseFood& f, const std::optional<LastUse>& last) {
  std::vector<MeasureChoice> m = measure_choices(f);
  if (last) {
    const auto it = std::find_if(m.begin(), m.end(), [&](const MeasureChoice& c) {
      return same_measure(c.label, last->measure) || (c.grams_typed && typed_grams(last->measure) > 0);
    });
    // Only the matching measure moves to the front; the others keep their order.
    if (it != m.end()) std::rotate(m.begin(), it, it + 1);
  }
  return m;
}

// Each typed word must begin some word of the label, in whatever order: "sl cu" finds "1 cup,
// sliced". Nothing typed finds every measure. The results are positions in `m`, which must not be
// reordered while they are in use.
std::vector<size_t> measures_found(const std::vector<MeasureChoice>& m, const std::string& typed) {
  const std::vector<std::string> want = words_of(fold_for_search(typed));
  std::vector<size_t> out;
  for (size_t i = 0; i < m.size(); ++i) {
    const std::vector<std::string> have = words_of(fold_for_search(m[i].label));
    const bool all = std::all_of(want.begin(), want.end(), [&](const std::string& w) {
      return std::any_of(have.begin(), have.end(), [&](const std::string& h) { return h.starts_with(w); });
    });
    if (all) out.push_back(i);
  }
  return out;
}

bool choose_amount(Context& tk, const DatabaseFood& f, const std::optional<LastUse>& last, Resolved& out, char* meal) {
  const std::vector<MeasureChoice> m = measures_in_order(f, last);
  std::string typed;
  std::vector<size_t> found = measures_found(m, typed);
  // Counted from 0 within `found`, while the light bar counts its lines from 1.
  int sel = 0;
  open_screen(tk, screens::kHowMuch);
  WPRINT(tk, 1, 2, shown(f.name, kCells));
  WPRINT(tk, 12, 2, pad(kMeasureKeys, kCells));
  show_meal(tk, meal, false);
  // The list reads `found` and `typed` by reference, so a new search shows without building it
  // again.
  LightBar list = narrowing_list(
      tk, {kFirstLine, kLines, kCells}, [&] { return found.size(); },
      [&](size_t i) { return shown(measure_line(f, m[found[i]])); },
      [&] { return shown("No measure matches \"" + typed + "\""); });
  // The 6 is the width of "Find: ".
  Field find = text_field(tk.win.top().row + 11, tk.win.top().col + 2 + 6, 30);
  find.redraw = [&](const std::string& text) { WPRINT(tk, 11, 2, pad("Find: " + text, kCells)); };
  FieldRun find_run;
  find_run.insert = true;  // every key adds at the end
  const auto status = [&] { show_field(tk, find, typed); };
  list.moved = [&](int line) { sel = line - 1; };
  BarRun run;
  bool taken = false;
  for (;;) {
    list.count = static_cast<int>(found.size());
    status();
    list.itemsel = found.empty() ? 0 : sel + 1;
    const Choice picked = run_light_bar(tk, list, run);
    const BarEnd end = picked.end;
    if (end == BarEnd::kEsc) break;
    if (!found.empty()) sel = picked.itemsel - 1;
    if (end == BarEnd::kEnter) {
      if (found.empty()) {
        BEEP(tk);
        continue;
      }
      taken = true;
      break;
    }
    // Letters here search the measures; the meal goes by Tab.
    if (meal != nullptr && meal_key(run.keychar, run.extchar, false, *meal)) {
      show_meal(tk, meal, false);
      continue;
    }
    if (run.keychar == 0) continue;
    // A key that leaves the text as it was must not send the bar back to the top.
    const std::string before = typed;
    field_key(tk, find, typed, find_run, run.keychar, run.extchar);
    if (typed == before) continue;
    found = measures_found(m, typed);
    // The old place could lie past the end of a shorter list, so bar and scrolling start over.
    sel = 0;
    run.first = 1;
  }
  bool ok = false;
  while (taken && !ok) {
    const MeasureChoice& choice = m[found[static_cast<size_t>(sel)]];
    ok = type_amount(tk, f, choice, last, out, meal);
    if (ok) break;
    // Esc on the amount goes back to the measures.
    list.itemsel = sel + 1;
    list.count = static_cast<int>(found.size());
    status();
    // type_amount has written over the lines under the list, so they are drawn again.
    WPRINT(tk, 12, 2, pad(kMeasureKeys, kCells));
    show_meal(tk, meal, false);
    const Choice again = run_light_bar(tk, list, run);
    if (again.end != BarEnd::kEnter || found.empty()) break;
    sel = again.itemsel - 1;
  }
  WCLOSE(tk);
  return ok;
}

}  // namespace foodlib
