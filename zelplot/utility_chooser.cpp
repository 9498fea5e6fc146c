#include "zelplot/utility_chooser.h"

#include <cctype>
#include <cstring>

#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"

namespace zelplot {

namespace {

// Letter k of a table picks item k + 1.
const char* letters_of(const std::string& menutag) {
  if (menutag == "aflag") return "MCSBPHWEX";
  if (menutag == "bflag") return "ABCDEFGX";
  if (menutag == "cflag") return "ECAX";
  if (menutag == "dflag") return "ABCDEFGHIJKLMNOPQR";
  if (menutag == "eflag") return "ABCDEFGHIJKLX";
  if (menutag == "fflag") return "ABCDEFX";
  if (menutag == "gflag") return "ABCDEFGX";
  if (menutag == "hflag") return "PDHNX";
  if (menutag == "jflag") return "LKX";
  return "";
}

}  // namespace

int utility_letter_item(const std::string& menutag, char letter, int itemcount) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper < 'A' || upper > 'Z') return 0;
  const char* table = letters_of(menutag);
  const char* at = std::strchr(table, upper);
  if (at == nullptr) return 0;
  const int item = static_cast<int>(at - table) + 1;
  return item <= itemcount ? item : 0;
}

void UTILPICK(toolkit::Context& tk) {
  namespace keys = toolkit::keys;
  const toolkit::WindowStack& w = tk.win;
  const int n = w.level;
  const int count = tk.itemcount < 1 ? 0 : tk.itemcount > 18 ? 18 : tk.itemcount;
  for (int i = 1; i <= count; ++i) toolkit::QPRINT(tk, w.row[n] + i, w.col[n] + 6, tk.item[i], w.attr[n]);
  if (tk.itemsel == 0) tk.itemsel = tk.itemdefault != 0 ? tk.itemdefault : 1;
  for (;;) {
    const int bar_row = w.row[n] + tk.itemsel;
    toolkit::QATTR(tk, bar_row, w.col[n] + 1, 1, w.width[n] - 2, toolkit::ATTR(0, 7));
    std::string keychar, extchar;
    do {
      toolkit::GETKEY(tk, keychar, extchar);
    } while (keychar[0] == '\0' && extchar[0] == '\0');
    toolkit::QATTR(tk, bar_row, w.col[n] + 1, 1, w.width[n] - 2, w.attr[n]);
    switch (extchar[0]) {
      case keys::kUp: --tk.itemsel; break;
      case keys::kDown: ++tk.itemsel; break;
      case keys::kEnd: case keys::kPgDn: tk.itemsel = static_cast<int16_t>(count); break;
      case keys::kHome: case keys::kPgUp: tk.itemsel = 1; break;
      default: break;
    }
    const char c = keychar[0];
    if (c == keys::kEnter) return;
    if (c == keys::kEsc) {
      tk.itemsel = 0;
      return;
    }
    if (const int item = utility_letter_item(tk.menutag, c, count); item != 0) {
      tk.itemsel = static_cast<int16_t>(item);
      return;
    }
    if (tk.itemsel > count) tk.itemsel = 1;
    if (tk.itemsel < 1) tk.itemsel = static_cast<int16_t>(count);
  }
}

}  // namespace zelplot
