#include "foodlib/food_text.h"

#include <algorithm>

#include "foodlib/companion.h"
#include "platform/screen.h"
#include "platform/utf8_text.h"
#include "toolkit/field_engine.h"
#include "toolkit/screen_text.h"

namespace foodlib {

std::string shown(const std::string& utf8, size_t width) {
  std::string t = platform::utf8_to_cp437(utf8);
  if (width > 0) t.resize(width, ' ');
  return t;
}

void enter_food_text(toolkit::Context& tk, int row, int col, int width, std::string& utf8) {
  const std::string before = shown(utf8).substr(0, static_cast<size_t>(std::max(0, width)));
  std::string cells = before;
  // The typed accented letters arrive as their code-page characters.
  toolkit::Field f = toolkit::text_field(row, col, width);
  f.code_page_letters = true;
  toolkit::LOCATE(tk, row, col);
  toolkit::PRINT(tk, cells);
  if (toolkit::run_field(tk, f, cells) == toolkit::FieldEnd::kEsc) {
    cells = before;
    toolkit::show_field(tk, f, cells);
  }
  toolkit::cursor_off(tk);
  // A name longer than the field keeps its end unless the person changed what the field showed.
  if (cells != before) utf8 = platform::cp437_to_utf8(cells);
}

}  // namespace foodlib
