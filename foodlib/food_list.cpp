/*
 * Shows the foods in a window and lets a person narrow them by typing, then returns what was asked
 * for along with the highlighted food and the typed text. pick_food keeps three things in step:
 * the typed text, the hits it finds and sel, the highlighted hit counted from 0. A change of text
 * replaces the hits and puts sel back to the first; a move of the bar changes sel and redraws the
 * details below the list. The line builders above it lay a food's name, serving and calories into
 * one or two rows, and last_eaten supplies the servings shown for foods eaten before.
 */
#include "foodlib/food_list.h"

#include <algorithm>

#include "foodlib/food_measures.h"
#include "foodlib/measure_list.h"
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
constexpr int kLines = 14;     // rows of foods; a long name takes two
constexpr int kNameRow = 17;   // the highlighted food's database name, on up to two rows
constexpr int kNameRows = 2;
constexpr int kInfoRow = 19;   // its group, serving and calories
constexpr int kNoteRow = 20;   // a typed word the search set aside
constexpr int kFindRow = 21;
constexpr int kKeysRow = 22;
constexpr size_t kCells = 76;
// 46 cells of name, two blanks, 20 for the serving and 8 for the calories make the 76 of kCells.
constexpr size_t kNameCells = 46;  // a name this long still has its serving and calories beside it

// Pads on the left to n cells; a longer text is returned whole, not cut.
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
      // The blank stays at the end of its row, so the rows joined give the text back. A word with
      // no blank to break at is cut at n cells.
      if (blank != std::string::npos && blank > at) len = blank - at + 1;
    }
    rows.push_back(cells.substr(at, len));
    at += len;
  }
  return rows;
}

// The name whole, its serving and calories beside it where they fit: one row, or two ('\n' between)
// for a name longer than a row.
std::string list_line(const std::string& name, const std::string& serving, const std::string& cal) {
  const std::string beside = " " + shown(serving, 20) + " " + right(cal, 8);
  const std::string cells = shown(name);
  if (cells.size() <= kNameCells) return pad(cells, kNameCells) + beside;
  std::vector<std::string> rows = wrapped(cells, kCells);
  std::string last = rows.back();
  while (!last.empty() && last.back() == ' ') last.pop_back();
  // Serving and calories go on the last row when the name leaves room there. A name of 47 to 76
  // cells fills a single row and stands without them; one of 100 cells wraps, and its short second
  // row carries them.
  if (rows.size() > 1 && last.size() <= kNameCells) rows.back() = pad(last, kNameCells) + beside;
  std::string t;
  for (size_t i = 0; i < rows.size() && i < 2; ++i) t += (i == 0 ? "" : "\n") + rows[i];
  return t;
}

}  // namespace

std::string food_list_line(const datafiles::Food& f) {
  // A set bit in unknown means the value was never given, so the calories are left blank instead
  // of shown as a number.
  const bool known = (f.unknown & 1u << datafiles::kCalories) == 0;
  return list_line(datafiles::table_name_as_written(f.name), datafiles::table_name_as_written(f.serving), known ? calories(f.value[datafiles::kCalories]) : "");
}

std::string food_list_line(const DatabaseFood& f) {
  const std::optional<double> cal = f.per_100g[datafiles::kCalories];
  return list_line(f.name, "100 g", cal ? calories(*cal) : "");
}

// The index of a hit counts in one of three lists: the person's own foods, the everyday foods or
// the database. The flags say which, so they must be tested before the index is used.
std::string picker_name(const FoodSearch& search, const std::vector<datafiles::Food>& own, const SearchHit& h) {
  if (h.own) {
    const std::string n = datafiles::table_name_as_written(own[static_cast<size_t>(h.index)].name);
    return search.marked_own(h.index) ? n + " (own)" : n;
  }
  if (h.everyday) return (*search.everyday())[static_cast<size_t>(h.index)].name;
  return search.database()->foods[static_cast<size_t>(h.index)].name;
}

std::map<std::string, datafiles::DiaryEntry> last_eaten(const datafiles::Diary& diary) {
  std::map<std::string, datafiles::DiaryEntry> out;
  for (const datafiles::DiaryEntry& e : diary.foods)
    if (!e.quick) out[same_name_key(e.food.name)] = e;
  return out;
}

ListResult pick_food(Context& tk, const FoodSource& src, const std::string& title, bool edit_keys,
                     std::optional<SearchHit> start, const std::string& typed_before) {
  ListResult result;
  std::string& typed = result.typed;
  typed = typed_before;
  std::vector<SearchHit> hits = src.search->find(typed);
  int sel = 0;
  if (start) {
    // The hit to start on may not be among those the typed text finds; the highlight then stays on
    // the first.
    const auto at = std::find(hits.begin(), hits.end(), *start);
    if (at != hits.end()) sel = static_cast<int>(at - hits.begin());
  }
  const std::vector<EverydayFood>* everyday = src.search->everyday();
  const auto everyday_of = [&](const SearchHit& h) -> const EverydayFood& { return (*everyday)[static_cast<size_t>(h.index)]; };
  // Only for hits that are not the person's own. An everyday hit goes through its resolved place,
  // so the everyday foods must have been through resolve_everyday: an unresolved -1 would index
  // far outside the database.
  const auto database_food = [&](const SearchHit& h) -> const DatabaseFood& {
    return src.db->foods[static_cast<size_t>(h.everyday ? everyday_of(h).food : h.index)];
  };
  // The name the list shows, as the diary keeps it once eaten.
  const auto name_of = [&](const SearchHit& h) { return picker_name(*src.search, *src.own, h); };
  const auto line_of = [&](const SearchHit& h) {
    if (src.last_eaten != nullptr) {
      // An own food is looked up by its bare name, because picker_name may add " (own)", which is
      // not part of the name in the table.
      const std::string name = h.own ? (*src.own)[static_cast<size_t>(h.index)].name : name_of(h);
      const auto it = src.last_eaten->find(same_name_key(name));
      if (it != src.last_eaten->end()) {
        const datafiles::DiaryEntry& e = it->second;
        // Calories are for the amount eaten: 2 servings of 90 show as 180.
        return list_line(name_of(h), datafiles::value_text(e.servings) + " x " + datafiles::table_name_as_written(e.food.serving),
                         calories(e.servings * e.food.value[datafiles::kCalories]));
      }
    }
    if (h.everyday) {
      const DatabaseFood& f = database_food(h);
      const std::optional<LastUse> usual = usual_use(everyday_of(h), f);
      const std::vector<MeasureChoice> m = measures_in_order(f, usual);
      // The calories are worked out for the grams of the first choice, the same one whose label
      // stands beside them, so the two must come from one list.
      const std::optional<double> c = values_of(f, m[0].grams)[datafiles::kCalories];
      return list_line(name_of(h), m[0].label, c ? core::decimal_figure(*c, 0) : "");
    }
    if (h.own) {
      const datafiles::Food& f = (*src.own)[static_cast<size_t>(h.index)];
      const bool known = (f.unknown & 1u << datafiles::kCalories) == 0;
      return list_line(name_of(h), datafiles::table_name_as_written(f.serving), known ? calories(f.value[datafiles::kCalories]) : "");
    }
    return food_list_line(database_food(h));
  };

  open_screen(tk, screens::kFoodList);
  WTITLE(tk, 2, "[ " + title + " ]");
  WPRINT(tk, kKeysRow, 2,
         pad(edit_keys ? "Enter edit  Ins add/copy  Del delete  F2 write CSV  Esc menu"
                       : "Enter choose  Ins new food  Bksp widen  Esc back",
             kCells));
  // The search line is typed in the code page, one cell a character, and kept as UTF-8.
  std::string find_text = platform::utf8_to_cp437(typed);
  // The typed text starts after the window's column 2 and the six cells of "Find: ".
  Field find = text_field(tk.win.top().row + kFindRow, tk.win.top().col + 2 + 6, datafiles::kFoodNameLength);
  find.highest = static_cast<char>(0xFF);  // any character of the code page's upper half as well
  // 56 cells from column 2 end just before column 58, where the count of hits is written, so
  // redrawing the field leaves the count alone.
  find.redraw = [&](const std::string& text) { WPRINT(tk, kFindRow, 2, pad("Find: " + text, 56)); };
  FieldRun find_run;
  find_run.insert = true;  // every key adds at the end
  // Positions in the field count from 1, so "egg" puts the cursor at 4, just after its end. The
  // text is in the code page here, where one byte is one cell.
  find_run.p = static_cast<int>(find_text.size()) + 1;
  const int count_all = static_cast<int>(src.search->total());
  std::string note = src.search->search(typed).note();
  const auto details = [&] {
    std::vector<std::string> name_rows;
    std::string info;
    if (!hits.empty()) {
      const SearchHit& h = hits[static_cast<size_t>(sel)];
      if (h.own) {
        const datafiles::Food& f = (*src.own)[static_cast<size_t>(h.index)];
        info = "Your own food   " + calories(f.value[datafiles::kCalories]) + " cal per " + shown(datafiles::table_name_as_written(f.serving));
      } else {
        const DatabaseFood& f = database_food(h);
        // The list shows the everyday name, so the database food behind it is spelled out here.
        if (h.everyday) name_rows = wrapped(shown("Everyday food: USDA " + f.number + " " + f.name), kCells);
        info = shown(src.db->group_name(f.group));
        const std::optional<double> cal = f.per_100g[datafiles::kCalories];
        if (cal) info += "   " + calories(*cal) + " cal per 100 g";
        const std::vector<MeasureChoice> m =
            measures_in_order(f, h.everyday ? usual_use(everyday_of(h), f) : std::nullopt);
        if (!f.measures.empty() || h.everyday) {
          const std::optional<double> c = values_of(f, m[0].grams)[datafiles::kCalories];
          if (c) info += ", " + core::decimal_figure(*c, 0) + " per " + shown(m[0].label);
        }
      }
    }
    // Both rows are written even when there is no name, which wipes what the food highlighted
    // before left there.
    for (int i = 0; i < kNameRows; ++i)
      WPRINT(tk, kNameRow + i, 2, pad(static_cast<size_t>(i) < name_rows.size() ? name_rows[static_cast<size_t>(i)] : "", kCells));
    WPRINT(tk, kInfoRow, 2, pad(info, kCells));
    WPRINT(tk, kNoteRow, 2, pad(shown(note), kCells));
    show_field(tk, find, find_text);
    WPRINT(tk, kFindRow, 58, right(std::to_string(hits.size()) + " of " + std::to_string(count_all), 20));
  };
  // The callbacks refer to hits and typed themselves, not copies, so a new search shows without
  // building the list again; only its count has to be set anew.
  LightBar list = narrowing_list(
      tk, {kFirstLine, kLines, kCells}, [&] { return hits.size(); }, [&](size_t i) { return line_of(hits[i]); },
      [&] {
        return typed.empty() ? std::string("(the food table is empty)")
                             : shown("No food matches \"" + typed + "\" — Ins adds it");
      },
      true);
  list.moved = [&](int line) {
    // The bar counts its lines from 1, sel from 0.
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
    // With no hits the bar was given item 0, which would make sel -1.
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
    // A zero character marks a key without one, told by extchar. Ins works even with nothing
    // found, since the typed name may be the food to add; Del needs a highlighted food.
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
    // A key that changed nothing, such as Backspace on an empty line, must not search again, as
    // that would throw the highlight back to the first food.
    if (find_text == before) continue;
    typed = platform::cp437_to_utf8(find_text);
    const Found found = src.search->search(typed);
    hits = found.hits;
    note = found.note();
    sel = 0;
    searched = true;
  }
  // Set however the loop ended, Esc included, so the caller must go by the action. It stays unset
  // when nothing was found.
  if (!hits.empty()) result.hit = hits[static_cast<size_t>(sel)];
  WCLOSE(tk);
  return result;
}

}  // namespace foodlib
