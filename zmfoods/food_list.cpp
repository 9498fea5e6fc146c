/*
 * Shows foods in a scrolling window and returns the key's action with the index of the selected
 * food. Each pass of the loop scrolls to keep the selection in view, redraws the rows, lays the
 * bar, waits for a key and lifts the bar again. Typed letters build a search text that moves the
 * selection. The food list itself is only read, so adding or deleting is left to the caller.
 */
#include "zmfoods/food_list.h"

#include <algorithm>

#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace zmfoods {

using namespace toolkit;

namespace {

constexpr int kTop = 3, kLeft = 8, kHeight = 20, kWidth = 66;
constexpr int kFirstLine = 2;  // window row of the first food
// Foods fill window rows 2 to 15, between the heading on row 1 and the find line on row 17.
constexpr int kLines = 14;

// Cuts as well as fills, so a long name cannot push the next column along; right() below only
// fills, so a long number stays whole.
std::string pad(const std::string& t, size_t n) { return (t + std::string(n, ' ')).substr(0, n); }

std::string right(const std::string& t, size_t n) { return t.size() >= n ? t : std::string(n - t.size(), ' ') + t; }

}  // namespace

// The widths match the heading: 30 + 1 is its 31, 20 + 1 its 21, and the value ends under the last
// letter of "Calories".
std::string food_list_line(const datafiles::Food& f) {
  return pad(f.name, 30) + " " + pad(f.serving, 20) + " " + right(datafiles::value_text(f.value[datafiles::kCalories]), 8);
}

ListResult pick_food(Context& tk, const std::vector<datafiles::Food>& foods, int start, const std::string& title,
                     bool edit_keys) {
  const int count = static_cast<int>(foods.size());
  // Clamping lets a caller pass an index that no longer exists: with 3 foods, start 3 selects 2.
  int sel = count == 0 ? -1 : std::clamp(start, 0, count - 1);
  int top = 0;
  std::string find;
  WOPEN(tk, kTop, kLeft, kHeight, kWidth, ATTR(tk.fcolor[5], tk.bcolor[6]), 2, 2, 0);
  WTITLE(tk, 2, "[ " + title + " ]");
  WTITLE(tk, 5, "[ type a name to find it ]");
  WPRINT(tk, 1, 2, pad("Food", 31) + pad("Serving", 21) + "Calories");
  const std::string help = edit_keys ? "Enter edit  Ins add  Del delete  Esc menu" : "Enter choose  Esc back";
  WPRINT(tk, 18, 2, help);
  const WindowStack& w = tk.win;
  const int n = w.level;
  std::string k, e;
  ListResult result;
  for (;;) {
    if (sel >= 0) {
      if (sel < top) top = sel;
      // Scrolls just far enough: sel 20 with top 0 gives top 7, so rows 7 to 20 show.
      if (sel >= top + kLines) top = sel - kLines + 1;
    }
    for (int i = 0; i < kLines; ++i) {
      const int f = top + i;
      std::string line = f < count ? food_list_line(foods[static_cast<size_t>(f)]) : "";
      if (count == 0 && i == 0) line = "(the food table is empty)";
      WPRINT(tk, kFirstLine + i, 2, pad(line, 62));
    }
    WPRINT(tk, 17, 2, pad("Find: " + find, 40));
    WPRINT(tk, 17, 44, count == 0 ? pad("", 20) : right(std::to_string(sel + 1) + " of " + std::to_string(count), 20));
    const int bar_row = w.row[n] + kFirstLine + (sel - top);
    if (sel >= 0) QATTR(tk, bar_row, w.col[n] + 1, 1, w.width[n] - 2, ATTR(0, 7));
    hide_cursor_home(tk);
    GETKEY(tk, k, e);
    // Lifted before the key is handled, while bar_row still names the row it was laid on.
    if (sel >= 0) QATTR(tk, bar_row, w.col[n] + 1, 1, w.width[n] - 2, w.attr[n]);
    const char c = k[0];
    const char x = e[0];
    // A zero first character means the key's code is in e; such a key also ends the search.
    if (c == 0) {
      find.clear();
      switch (x) {
        case keys::kUp: if (sel > 0) --sel; break;
        case keys::kDown: if (sel + 1 < count) ++sel; break;
        case keys::kPgUp: sel = std::max(0, sel - kLines); break;
        case keys::kPgDn: sel = std::min(count - 1, sel + kLines); break;
        case keys::kHome: sel = count == 0 ? -1 : 0; break;
        case keys::kEnd: sel = count - 1; break;
        case keys::kIns:
          if (edit_keys) { result.action = ListAction::kAdd; goto done; }
          break;
        case keys::kDel:
          if (edit_keys && sel >= 0) { result.action = ListAction::kDelete; goto done; }
          break;
        default: break;
      }
      continue;
    }
    if (c == keys::kEnter) {
      if (sel >= 0) { result.action = ListAction::kChosen; goto done; }
      continue;
    }
    if (c == keys::kEsc) { result.action = ListAction::kEsc; goto done; }
    if (c == keys::kBackspace) {
      if (!find.empty()) find.pop_back();
      // An emptied search leaves the selection where it is.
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
        // A failed letter is not kept, and any search text before it is already gone.
        BEEP(tk);
      }
    }
  }
done:
  result.index = sel;
  WCLOSE(tk);
  return result;
}

}  // namespace zmfoods
