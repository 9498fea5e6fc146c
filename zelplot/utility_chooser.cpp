#include "zelplot/utility_chooser.h"

#include <cstring>

#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/menu_items.h"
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

int UTILPICK(toolkit::Context& tk, const toolkit::MenuItems& items, const std::string& menutag, int itemsel) {
  toolkit::LightBar bar = toolkit::light_bar_on_top_window(tk, items);
  bar.itemsel = itemsel;
  const int itemcount = bar.count;
  for (int i = 1; i <= itemcount; ++i) toolkit::QPRINT(tk, bar.top + i, bar.left + 6, items.item[i], bar.attr);
  if (itemcount == 0) {
    toolkit::wait_ordinary_key(tk);
    return 0;
  }
  // Line i's letter is the one the identifier's table gives it; lines past the table have none.
  for (int i = 1; i <= itemcount; ++i) {
    char letter = ' ';
    for (char c = 'A'; c <= 'Z'; ++c)
      if (utility_letter_item(menutag, c, itemcount) == i) letter = c;
    bar.letters += letter;
  }
  return toolkit::run_light_bar(tk, bar).itemsel;
}

}  // namespace zelplot
