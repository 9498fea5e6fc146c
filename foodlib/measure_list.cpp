#include "foodlib/measure_list.h"

#include <algorithm>

#include "datafiles/calorie_diary.h"
#include "foodlib/food_search.h"
#include "foodlib/food_text.h"
#include "platform/screen.h"
#include "platform/utf8_text.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

using namespace toolkit;

namespace {

constexpr int kTop = 5, kLeft = 10, kHeight = 15, kWidth = 62;
constexpr int kFirstLine = 3;
constexpr int kLines = 8;
constexpr size_t kCells = 58;

std::string pad(const std::string& t, size_t n) { return (t + std::string(n, ' ')).substr(0, n); }

constexpr const char* kMeasureKeys = "Enter take the measure  Bksp widen  Esc back";

// The amount, typed on the line under the measures: digits, a point, a slash and a blank as in
// "1 1/2"; the first key typed replaces the 1 it starts at. False on Esc.
// The meal line under the amount, when the amount is counted into a meal.
void show_meal(Context& tk, const char* meal) {
  if (meal != nullptr) WPRINT(tk, 13, 2, pad("Meal: " + datafiles::meal_name(*meal) + "   B L D S change it", kCells));
}

bool type_amount(Context& tk, const DatabaseFood& f, const MeasureChoice& choice, const std::optional<LastUse>& last,
                 Resolved& out, char* meal) {
  std::string amount = choice.grams_typed ? "100" : "1";
  if (last && choice.label == last->measure) amount = datafiles::value_text(last->amount);
  const std::string prompt = choice.grams_typed ? "Grams: " : "Amount of " + shown(choice.label) + ": ";
  const std::string shown_prompt = prompt.substr(0, 44);
  WPRINT(tk, 12, 2, pad("Enter count it  Esc back  (1.5, 1/2 and 1 1/2 are amounts too)", kCells));
  bool fresh = true;
  std::string k, e;
  for (;;) {
    WPRINT(tk, 11, 2, pad(shown_prompt + amount, kCells));
    LOCATE(tk, tk.win.top().row + 11, tk.win.top().col + 2 + static_cast<int>(shown_prompt.size() + amount.size()));
    cursor_on(tk);
    GETKEY(tk, k, e);
    cursor_off(tk);
    const char c = k.empty() ? 0 : k[0];
    if (c == keys::kEsc) return false;
    if (c == keys::kEnter) {
      double a = 0;
      if (parse_amount(amount, a) && a <= (choice.grams_typed ? 100000 : datafiles::kMaxServings)) {
        out = resolve(f, choice, a);
        return true;
      }
      BEEP(tk);
      continue;
    }
    if (c == keys::kBackspace) {
      if (!amount.empty()) amount.pop_back();
      fresh = false;
      continue;
    }
    if (meal != nullptr && datafiles::meal_of_key(c) != datafiles::kNoMeal) {
      *meal = datafiles::meal_of_key(c);
      show_meal(tk, meal);
      continue;
    }
    if ((c >= '0' && c <= '9') || c == '.' || c == '/' || c == ' ') {
      if (fresh) amount.clear();
      fresh = false;
      if (amount.size() < 10) amount += c;
      else BEEP(tk);
    }
  }
}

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

std::vector<MeasureChoice> measures_in_order(const DatabaseFood& f, const std::optional<LastUse>& last) {
  std::vector<MeasureChoice> m = measure_choices(f);
  if (last) {
    const auto it = std::find_if(m.begin(), m.end(), [&](const MeasureChoice& c) {
      return c.label == last->measure || (c.grams_typed && last->measure.ends_with(" g") && last->measure != "100 g");
    });
    if (it != m.end()) std::rotate(m.begin(), it, it + 1);
  }
  return m;
}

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
  int sel = 0;
  WOPEN(tk, kTop, kLeft, kHeight, kWidth, ATTR(tk.fcolor[1], tk.bcolor[4]), 2, 2, 0);
  WTITLE(tk, 2, "[ HOW MUCH ]");
  WPRINT(tk, 1, 2, shown(f.name, kCells));
  WPRINT(tk, 12, 2, pad(kMeasureKeys, kCells));
  show_meal(tk, meal);
  LightBar list = light_bar_on_top_window(tk);
  list.top += kFirstLine - 1;
  list.rows = kLines;
  list.wraps = false;
  list.other_keys_end = true;
  list.hide_cursor = true;
  list.show = [&](int first) {
    for (int i = 0; i < kLines; ++i) {
      const size_t at = static_cast<size_t>(first - 1 + i);
      std::string line = at < found.size() ? shown(measure_line(f, m[found[at]])) : "";
      if (found.empty() && i == 0) line = shown("No measure matches \"" + typed + "\"");
      WPRINT(tk, kFirstLine + i, 2, pad(line, kCells));
    }
  };
  const auto status = [&] { WPRINT(tk, 11, 2, pad("Find: " + shown(typed), kCells)); };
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
    const char c = run.keychar;
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == keys::kBackspace) {
      if (typed.empty()) continue;
      typed.pop_back();
    } else if (c != 0 && u >= ' ' && u < 127 && typed.size() < 30) {
      typed += c;
    } else {
      continue;
    }
    found = measures_found(m, typed);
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
    WPRINT(tk, 12, 2, pad(kMeasureKeys, kCells));
    const Choice again = run_light_bar(tk, list, run);
    if (again.end != BarEnd::kEnter || found.empty()) break;
    sel = again.itemsel - 1;
  }
  WCLOSE(tk);
  return ok;
}

}  // namespace foodlib
