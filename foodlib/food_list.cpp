/*
 * Runs a food list that narrows as the person types, and returns the action, the food under the
 * bar and the text typed. pick_food keeps the hits, the selected index and the search text as
 * locals shared by its lambdas. Each turn of its loop draws the details and runs the light bar
 * until a key ends it; that key either finishes the call or goes to the find field, and changed
 * text brings a new search. A hit's own flag tells whether its index counts in the person's own
 * foods or in the database.
 */
#include "foodlib/food_list.h"

#include <algorithm>

#include "foodlib/food_measures.h"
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
#include "core/number_text.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

using namespace toolkit;

namespace {

constexpr int kFirstLine = 2;  // window row of the first food
constexpr int kLines = 9;
constexpr int kNameRow = 12;   // the highlighted food's whole name, on up to four rows
constexpr int kNameRows = 4;
constexpr int kInfoRow = 16;   // its group and calories
constexpr int kFindRow = 17;
constexpr int kKeysRow = 18;
constexpr size_t kCells = 62;


// Pads on the left only: a text longer than n comes back whole.
std::string right(const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), ' ') + t; }

std::string calories(double v) { return datafiles::value_text(v); }

// A text cut into rows of n cells at blanks where it can be.
std::vector<std::string> wrapped(const std::string& cells, size_t n) {
  std::vector<std::string> rows;
  size_t at = 0;
  while (at < cells.size()) {
    size_t len = std::min(n, cells.size() - at);
    if (at + len < cells.size()) {
      const size_t blank = cells.rfind(' ', at + len);
      // The blank stays at the end of its row. With n = 5, "red apples raw" gives "red ", then
      // "apple", cut hard since the only blank found lies before the row, then "s raw". Asking
      // blank > at also keeps the length from wrapping below zero. A blank just past the row
      // counts too, so a row can be n + 1 long.
      if (blank != std::string::npos && blank > at) len = blank - at + 1;
    }
    rows.push_back(cells.substr(at, len));
    at += len;
  }
  return rows;
}

}  // namespace

std::string food_list_line(const datafiles::Food& f) {
  // A set bit means the value is unknown, and the column is then left blank rather than showing a
  // 0 nobody measured.
  const bool known = (f.unknown & 1u << datafiles::kCalories) == 0;
  return shown(f.name, 30) + " " + shown(f.serving, 20) + " " + right(known ? calories(f.value[datafiles::kCalories]) : "", 8);
}

// The widths 30, 20 and 8 are also those of the other line forms, including the one in pick_food;
// change them together.
std::string food_list_line(const DatabaseFood& f) {
  const std::optional<double> cal = f.per_100g[datafiles::kCalories];
  return shown(f.name, 30) + " " + pad("100 g", 20) + " " + right(cal ? calories(*cal) : "", 8);
}

// Later entries overwrite earlier ones of the same cleaned name, so the one standing last in the
// diary wins. Quick entries are passed over. The key must be cleaned exactly as pick_food cleans
// the name it looks up.
std::map<std::string, datafiles::DiaryEntry> last_eaten(const datafiles::Diary& diary) {
  std::map<std::string, datafiles::DiaryEntry> out;
  for (const datafiles::DiaryEntry& e : diary.foods)
    if (!e.quick) out[datafiles::clean_food_text(e.food.name, datafiles::kFoodNameLength)] = e;
  return out;
}

ListResult pick_food(Context& tk, const FoodSource& src, const std::string& title, bool edit_keys,
                     std::optional<SearchHit> start, const std::string& typed_before) {
  ListResult result;
  // A reference into the result, so the current text is returned however the loop ends.
  std::string& typed = result.typed;
  typed = typed_before;
  std::vector<SearchHit> hits = src.search->find(typed);
  int sel = 0;
  if (start) {
    // A start food that the search no longer finds leaves the bar on the first line.
    const auto at = std::find(hits.begin(), hits.end(), *start);
    if (at != hits.end()) sel = static_cast<int>(at - hits.begin());
  }
  const auto line_of = [&](const SearchHit& h) {
    // A food eaten before shows its last portion instead of the usual serving: 1.5 servings of a
    // food with 80 calories show 120. Database names are first cut to the diary's name length,
    // since a longer one could not match a key.
    if (src.last_eaten != nullptr) {
      const std::string name = h.own ? (*src.own)[static_cast<size_t>(h.index)].name
                                     : platform::utf8_prefix(src.db->foods[static_cast<size_t>(h.index)].name,
                                                             datafiles::kFoodNameLength);
      const auto it = src.last_eaten->find(datafiles::clean_food_text(name, datafiles::kFoodNameLength));
      if (it != src.last_eaten->end()) {
        const datafiles::DiaryEntry& e = it->second;
        return shown(name, 30) + " " + shown(datafiles::value_text(e.servings) + " x " + e.food.serving, 20) + " " +
               right(calories(e.servings * e.food.value[datafiles::kCalories]), 8);
      }
    }
    return h.own ? food_list_line((*src.own)[static_cast<size_t>(h.index)])
                 : food_list_line(src.db->foods[static_cast<size_t>(h.index)]);
  };

  open_screen(tk, screens::kFoodList);
  WTITLE(tk, 2, "[ " + title + " ]");
  WPRINT(tk, kKeysRow, 2,
         pad(edit_keys ? "Enter edit  Ins add/copy  Del delete  F2 write CSV  Esc menu"
                       : "Enter choose  Ins new food  Bksp widen  Esc back",
             kCells));
  // The search line is typed in the code page, one cell a character, and kept as UTF-8.
  std::string find_text = platform::utf8_to_cp437(typed);
  // The typed text starts six cells after window column 2, behind "Find: "; redraw prints that
  // label and the text together.
  Field find = text_field(tk.win.top().row + kFindRow, tk.win.top().col + 2 + 6, datafiles::kFoodNameLength);
  find.highest = static_cast<char>(0xFF);  // any character of the code page's upper half as well
  find.redraw = [&](const std::string& text) { WPRINT(tk, kFindRow, 2, pad("Find: " + text, 44)); };
  FieldRun find_run;
  find_run.insert = true;  // every key adds at the end
  // The cursor position counts from 1, so after "ab" it is 3 and typing goes on behind the text
  // carried over.
  find_run.p = static_cast<int>(find_text.size()) + 1;
  const int count_all = static_cast<int>(src.search->total());
  // Needs sel to be a valid index whenever there are hits, so both must be brought up to date
  // before it is called.
  const auto details = [&] {
    std::vector<std::string> name_rows;
    std::string info;
    if (!hits.empty()) {
      const SearchHit& h = hits[static_cast<size_t>(sel)];
      if (h.own) {
        const datafiles::Food& f = (*src.own)[static_cast<size_t>(h.index)];
        name_rows = wrapped(shown(f.name), kCells);
        info = "Your own food   " + calories(f.value[datafiles::kCalories]) + " cal per " + shown(f.serving);
      } else {
        const DatabaseFood& f = src.db->foods[static_cast<size_t>(h.index)];
        name_rows = wrapped(shown(f.name), kCells);
        info = shown(src.db->group_name(f.group));
        const std::optional<double> cal = f.per_100g[datafiles::kCalories];
        if (cal) info += "   " + calories(*cal) + " cal per 100 g";
        if (!f.measures.empty()) {
          // The first measure's calories are worked out from its grams; if they are unknown, that
          // part of the line is left out.
          const MeasureChoice m = measure_choices(f)[0];
          const std::optional<double> c = values_of(f, m.grams)[datafiles::kCalories];
          if (c) info += ", " + core::decimal_figure(*c, 0) + " per " + shown(m.label);
        }
      }
    }
    // All four rows are written even for a short name, which wipes what a longer one left behind.
    for (int i = 0; i < kNameRows; ++i)
      WPRINT(tk, kNameRow + i, 2, pad(static_cast<size_t>(i) < name_rows.size() ? name_rows[static_cast<size_t>(i)] : "", kCells));
    WPRINT(tk, kInfoRow, 2, pad(info, kCells));
    show_field(tk, find, find_text);
    WPRINT(tk, kFindRow, 46, right(std::to_string(hits.size()) + " of " + std::to_string(count_all), 18));
  };
  // The callbacks read hits and typed by reference, so a new search needs no new list, only a
  // fresh count.
  LightBar list = narrowing_list(
      tk, {kFirstLine, kLines, kCells}, [&] { return hits.size(); }, [&](size_t i) { return line_of(hits[i]); },
      [&] {
        return typed.empty() ? std::string("(the food table is empty)")
                             : shown("No food matches \"" + typed + "\" — Ins adds it");
      });
  // The bar counts lines from 1, sel from 0.
  list.moved = [&](int line) {
    sel = line - 1;
    details();
  };
  BarRun run;
  bool searched = true;
  for (;;) {
    list.count = static_cast<int>(hits.size());
    if (searched) {
      run.first = std::max(1, sel + 1 - kLines + 1);
      searched = false;
    }
    details();
    list.itemsel = hits.empty() ? 0 : sel + 1;
    const Choice picked = run_light_bar(tk, list, run);
    const BarEnd end = picked.end;
    if (end == BarEnd::kEsc) break;
    // Without hits there is no line to take over, and sel stays as it was.
    if (!hits.empty()) sel = picked.itemsel - 1;
    if (end == BarEnd::kEnter) {
      // With nothing found there is nothing to choose: never a food the person did not ask for.
      if (!hits.empty()) {
        result.action = ListAction::kChosen;
        break;
      }
      BEEP(tk);
      continue;
    }
    const char c = run.keychar;
    // A zero keychar means a special key whose code is in extchar. Ins works even with no hits,
    // while Del needs a food under the bar; Del and F2 count only with edit_keys.
    if (c == 0) {
      if (run.extchar == keys::kIns) {
        result.action = ListAction::kAdd;
        break;
      }
      if (edit_keys && run.extchar == keys::kDel && !hits.empty()) {
        result.action = ListAction::kDelete;
        break;
      }
      if (edit_keys && run.extchar == keys::kF2) {
        result.action = ListAction::kWriteCsv;
        break;
      }
      continue;
    }
    const std::string before = find_text;
    field_key(tk, find, find_text, find_run, c, run.extchar);
    // A key that leaves the text unchanged starts no search, so the bar keeps its place.
    if (find_text == before) continue;
    typed = platform::cp437_to_utf8(find_text);
    hits = src.search->find(typed);
    // The old index means nothing in the new hits and could lie past their end.
    sel = 0;
    searched = true;
  }
  // Set after Esc and Ins too, so the caller learns where the bar stood.
  if (!hits.empty()) result.hit = hits[static_cast<size_t>(sel)];
  WCLOSE(tk);
  return result;
}

}  // namespace foodlib
