#include "foodlib/food_text.h"

#include "foodlib/companion.h"
#include "platform/screen.h"
#include "platform/utf8_text.h"

namespace foodlib {

std::string shown(const std::string& utf8, size_t width) {
  std::string t = platform::utf8_to_cp437(utf8);
  if (width > 0) t.resize(width, ' ');
  return t;
}

void enter_food_text(toolkit::Context& tk, int row, int col, int width, std::string& utf8) {
  const std::string before = shown(utf8);
  std::string cells = before;
  enter_text(tk, row, col, width, cells);
  if (cells != before) utf8 = platform::cp437_to_utf8(cells);
}

}  // namespace foodlib
