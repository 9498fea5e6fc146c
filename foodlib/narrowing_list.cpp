/*
 * Builds the light bar the pickers share: the caller's functions are asked again at every drawing,
 * so the rows follow a found list that changes between keys.
 */
#include "foodlib/narrowing_list.h"

#include <utility>

#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

// The n blanks are added before the cut, so even an empty text fills n cells.
std::string pad(const std::string& text, std::size_t n) { return (text + std::string(n, ' ')).substr(0, n); }

toolkit::LightBar narrowing_list(toolkit::Context& tk, const ListRows& at, std::function<std::size_t()> count,
                                 std::function<std::string(std::size_t)> line_of, std::function<std::string()> none) {
  toolkit::LightBar list = toolkit::light_bar_on_top_window(tk);
  list.top += at.first_row - 1;
  list.rows = at.rows;
  list.wraps = false;
  list.other_keys_end = true;
  list.hide_cursor = true;
  list.show = [&tk, at, count = std::move(count), line_of = std::move(line_of), none = std::move(none)](int first) {
    const std::size_t found = count();
    for (int i = 0; i < at.rows; ++i) {
      const std::size_t line = static_cast<std::size_t>(first - 1 + i);
      std::string text = line < found ? line_of(line) : "";
      if (found == 0 && i == 0) text = none();
      toolkit::WPRINT(tk, at.first_row + i, 2, pad(text, at.cells));
    }
  };
  return list;
}

}  // namespace foodlib
