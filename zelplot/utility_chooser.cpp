#include "zelplot/utility_chooser.h"

#include <algorithm>
#include <cstring>

#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"

namespace zelplot {

namespace {

struct LetterTable {
  const char* menutag;
  const char* letters;  // letter i - 1 picks item i
  bool only_listed;     // a letter beyond the item count is not taken
};

constexpr LetterTable kTables[] = {
    {"aflag", "MCSBPHWEX", false},           // utilities menu
    {"bflag", "ABCDEFGX", false},            // backup drives
    {"cflag", "ECAX", false},                // modify user name
    {"dflag", "ABCDEFGHIJKLMNOPQR", true},   // user names list
    {"eflag", "ABCDEFGHIJKLX", false},       // colour backgrounds
    {"fflag", "ABCDEFX", false},             // monochrome backgrounds
    {"gflag", "ABCDEFGX", false},            // display types
    {"hflag", "PDHNX", false},               // printer
    {"jflag", "LKX", false},                 // weight units
};

}  // namespace

int utility_letter_item(const std::string& menutag, char letter, int itemcount) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return 0;
  for (const LetterTable& t : kTables) {
    if (menutag != t.menutag) continue;
    const char* at = std::strchr(t.letters, letter);
    if (at == nullptr) return 0;
    const int item = static_cast<int>(at - t.letters) + 1;
    if (t.only_listed && item > itemcount) return 0;
    return item;
  }
  return 0;
}

int UTILPICK(toolkit::Context& tk, int itemcount, int itemdefault, const std::string& menutag) {
  namespace keys = toolkit::keys;
  const toolkit::WindowStack& w = tk.win;
  const int n = w.level;
  // The item table has 23 slots; a larger count would read past it.
  itemcount = std::clamp(itemcount, 0, static_cast<int>(tk.item.size()) - 1);
  tk.itemcount = static_cast<int16_t>(itemcount);
  tk.itemdefault = static_cast<int16_t>(itemdefault);
  tk.menutag = menutag;
  const int top = w.row[n], left = w.col[n], width = w.width[n], attr = w.attr[n];
  for (int i = 1; i <= itemcount; ++i) toolkit::QPRINT(tk, top + i, left + 6, tk.item[i], attr);
  if (itemcount == 0) {
    toolkit::wait_ordinary_key(tk);
    tk.itemsel = 0;
    return 0;
  }
  if (tk.itemsel == 0) tk.itemsel = static_cast<int16_t>(itemdefault != 0 ? itemdefault : 1);
  for (;;) {
    // A kept itemsel from a longer list would put the bar outside this one.
    if (tk.itemsel > itemcount || tk.itemsel < 1) tk.itemsel = 1;
    const int bar_row = top + tk.itemsel;
    toolkit::QATTR(tk, bar_row, left + 1, 1, width - 2, toolkit::ATTR(0, 7));
    std::string keychar, extchar;
    toolkit::GETKEY(tk, keychar, extchar);
    toolkit::QATTR(tk, bar_row, left + 1, 1, width - 2, attr);
    const char k = keychar.empty() ? 0 : keychar[0];
    const char x = extchar.empty() ? 0 : extchar[0];
    if (k == 0) {
      switch (x) {
        case keys::kUp: --tk.itemsel; break;
        case keys::kDown: ++tk.itemsel; break;
        case keys::kEnd: case keys::kPgDn: tk.itemsel = static_cast<int16_t>(itemcount); break;
        case keys::kHome: case keys::kPgUp: tk.itemsel = 1; break;
        default: break;
      }
    } else if (k == keys::kEnter) {
      return tk.itemsel;
    } else if (k == keys::kEsc) {
      tk.itemsel = 0;
      return 0;
    } else if (const int picked = utility_letter_item(menutag, k, itemcount); picked != 0) {
      tk.itemsel = static_cast<int16_t>(picked);
      return picked;
    }
    if (tk.itemsel > itemcount) tk.itemsel = 1;
    if (tk.itemsel < 1) tk.itemsel = static_cast<int16_t>(itemcount);
  }
}

}  // namespace zelplot
