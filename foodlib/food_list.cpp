#include "foodlib/food_list.h"

#include <algorithm>

#include "foodlib/food_text.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

using namespace toolkit;

namespace {

constexpr int kTop = 3, kLeft = 8, kHeight = 20, kWidth = 66;
constexpr int kFirstLine = 2;  // window row of the first food
constexpr int kLines = 14;

std::string pad(const std::string& t, size_t n) { return (t + std::string(n, ' ')).substr(0, n); }

std::string right(const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), ' ') + t; }

}  // namespace

std::string food_list_line(const datafiles::Food& f) {
  return shown(f.name, 30) + " " + shown(f.serving, 20) + " " + right(datafiles::value_text(f.value[datafiles::kCalories]), 8);
}

ListResult pick_food(Context& tk, const std::vector<datafiles::Food>& foods, int start, const std::string& title,
                     bool edit_keys) {
  const int count = static_cast<int>(foods.size());
  int sel = count == 0 ? -1 : std::clamp(start, 0, count - 1);
  std::string find;
  WOPEN(tk, kTop, kLeft, kHeight, kWidth, ATTR(tk.fcolor[5], tk.bcolor[6]), 2, 2, 0);
  WTITLE(tk, 2, "[ " + title + " ]");
  WTITLE(tk, 5, "[ type a name to find it ]");
  WPRINT(tk, 1, 2, pad("Food", 31) + pad("Serving", 21) + "Calories");
  const std::string help = edit_keys ? "Enter edit  Ins add  Del delete  Esc menu" : "Enter choose  Esc back";
  WPRINT(tk, 18, 2, help);
  const auto status = [&] {
    WPRINT(tk, 17, 2, pad("Find: " + find, 40));
    WPRINT(tk, 17, 44, count == 0 ? pad("", 20) : right(std::to_string(sel + 1) + " of " + std::to_string(count), 20));
  };
  // Line i of the bar is food i - 1.
  LightBar list = light_bar_on_top_window(tk);
  list.top += kFirstLine - 1;
  list.count = count;
  list.rows = kLines;
  list.wraps = false;
  list.other_keys_end = true;
  list.hide_cursor = true;
  list.show = [&](int first) {
    for (int i = 0; i < kLines; ++i) {
      const int f = first - 1 + i;
      std::string line = f < count ? food_list_line(foods[static_cast<size_t>(f)]) : "";
      if (count == 0 && i == 0) line = "(the food table is empty)";
      WPRINT(tk, kFirstLine + i, 2, pad(line, 62));
    }
  };
  // Moving the bar by hand starts the next search afresh.
  list.moved = [&](int line) {
    sel = line - 1;
    find.clear();
    status();
  };
  BarRun run;
  ListResult result;
  for (;;) {
    status();
    tk.itemsel = static_cast<int16_t>(sel + 1);
    const BarEnd end = run_light_bar(tk, list, run);
    if (end == BarEnd::kEsc) break;
    sel = tk.itemsel - 1;
    if (end == BarEnd::kEnter) {
      if (sel >= 0) {
        result.action = ListAction::kChosen;
        break;
      }
      continue;
    }
    const char c = run.keychar;
    if (c == 0) {
      find.clear();
      if (edit_keys && run.extchar == keys::kIns) {
        result.action = ListAction::kAdd;
        break;
      }
      if (edit_keys && run.extchar == keys::kDel && sel >= 0) {
        result.action = ListAction::kDelete;
        break;
      }
      continue;
    }
    if (c == keys::kBackspace) {
      if (!find.empty()) find.pop_back();
      const int at = find.empty() ? -1 : datafiles::find_prefix(foods, find);
      if (at >= 0) sel = at;
      continue;
    }
    if (static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) <= '~') {
      int at = datafiles::find_prefix(foods, find + c);
      // A letter that matches nothing after the others starts a new search.
      if (at < 0 && !find.empty()) {
        find.clear();
        at = datafiles::find_prefix(foods, std::string(1, c));
      }
      if (at >= 0) {
        find += c;
        sel = at;
      } else {
        BEEP(tk);
      }
    }
  }
  result.index = sel;
  WCLOSE(tk);
  return result;
}

}  // namespace foodlib
