#include "foodlib/food_list.h"

#include <algorithm>

#include "foodlib/food_measures.h"
#include "foodlib/food_text.h"
#include "platform/screen.h"
#include "platform/utf8_text.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "core/number_text.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

using namespace toolkit;

namespace {

constexpr int kTop = 3, kLeft = 8, kHeight = 20, kWidth = 66;
constexpr int kFirstLine = 2;  // window row of the first food
constexpr int kLines = 9;
constexpr int kNameRow = 12;   // the highlighted food's whole name, on up to four rows
constexpr int kNameRows = 4;
constexpr int kInfoRow = 16;   // its group and calories
constexpr int kFindRow = 17;
constexpr int kKeysRow = 18;
constexpr size_t kCells = 62;

std::string pad(const std::string& t, size_t n) { return (t + std::string(n, ' ')).substr(0, n); }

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
      if (blank != std::string::npos && blank > at) len = blank - at + 1;
    }
    rows.push_back(cells.substr(at, len));
    at += len;
  }
  return rows;
}

void drop_last_character(std::string& utf8) {
  size_t last = 0;
  for (size_t i = 0; i < utf8.size();) {
    last = i;
    platform::next_utf8(utf8, i);
  }
  if (!utf8.empty()) utf8.resize(last);
}

}  // namespace

std::string food_list_line(const datafiles::Food& f) {
  const bool known = (f.unknown & 1u << datafiles::kCalories) == 0;
  return shown(f.name, 30) + " " + shown(f.serving, 20) + " " + right(known ? calories(f.value[datafiles::kCalories]) : "", 8);
}

std::string food_list_line(const DatabaseFood& f) {
  const std::optional<double> cal = f.per_100g[datafiles::kCalories];
  return shown(f.name, 30) + " " + pad("100 g", 20) + " " + right(cal ? calories(*cal) : "", 8);
}

std::map<std::string, datafiles::DiaryEntry> last_eaten(const datafiles::Diary& diary) {
  std::map<std::string, datafiles::DiaryEntry> out;
  for (const datafiles::DiaryEntry& e : diary.foods)
    if (!e.quick) out[datafiles::clean_food_text(e.food.name, datafiles::kFoodNameLength)] = e;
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
    const auto at = std::find(hits.begin(), hits.end(), *start);
    if (at != hits.end()) sel = static_cast<int>(at - hits.begin());
  }
  const auto line_of = [&](const SearchHit& h) {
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

  WOPEN(tk, kTop, kLeft, kHeight, kWidth, ATTR(tk.fcolor[5], tk.bcolor[6]), 2, 2, 0);
  WTITLE(tk, 2, "[ " + title + " ]");
  WTITLE(tk, 5, "[ type words of a name to find it ]");
  WPRINT(tk, 1, 2, pad("Food", 31) + pad("Serving", 21) + "Calories");
  WPRINT(tk, kKeysRow, 2,
         pad(edit_keys ? "Enter edit  Ins add/copy  Del delete  F2 write CSV  Esc menu"
                       : "Enter choose  Ins new food  Bksp widen  Esc back",
             kCells));
  const int count_all = static_cast<int>(src.search->total());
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
          const MeasureChoice m = measure_choices(f)[0];
          const std::optional<double> c = values_of(f, m.grams)[datafiles::kCalories];
          if (c) info += ", " + core::decimal_figure(*c, 0) + " per " + shown(m.label);
        }
      }
    }
    for (int i = 0; i < kNameRows; ++i)
      WPRINT(tk, kNameRow + i, 2, pad(static_cast<size_t>(i) < name_rows.size() ? name_rows[static_cast<size_t>(i)] : "", kCells));
    WPRINT(tk, kInfoRow, 2, pad(info, kCells));
    WPRINT(tk, kFindRow, 2, pad("Find: " + shown(typed), 44));
    WPRINT(tk, kFindRow, 46, right(std::to_string(hits.size()) + " of " + std::to_string(count_all), 18));
  };
  LightBar list = light_bar_on_top_window(tk);
  list.top += kFirstLine - 1;
  list.rows = kLines;
  list.wraps = false;
  list.other_keys_end = true;
  list.hide_cursor = true;
  list.show = [&](int first) {
    for (int i = 0; i < kLines; ++i) {
      const int f = first - 1 + i;
      std::string line = f < static_cast<int>(hits.size()) ? line_of(hits[static_cast<size_t>(f)]) : "";
      if (hits.empty() && i == 0)
        line = typed.empty() ? "(the food table is empty)" : shown("No food matches \"" + typed + "\" — Ins adds it");
      WPRINT(tk, kFirstLine + i, 2, pad(line, kCells));
    }
  };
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
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == keys::kBackspace) {
      if (typed.empty()) continue;
      drop_last_character(typed);
    } else if (u >= ' ' && u != 127 && platform::utf8_length(typed) < datafiles::kFoodNameLength) {
      // A typed letter arrives as its code-page character and is kept as UTF-8.
      typed += platform::cp437_to_utf8(std::string(1, c));
    } else {
      continue;
    }
    hits = src.search->find(typed);
    sel = 0;
    searched = true;
  }
  if (!hits.empty()) result.hit = hits[static_cast<size_t>(sel)];
  WCLOSE(tk);
  return result;
}

}  // namespace foodlib
