/*
 * Builds a light bar that fetches its rows through callbacks at each drawing, so the caller can
 * narrow the found lines without building the bar again. The count is asked for anew each time,
 * and all rows of the window are printed at full width, blank ones too, so nothing of a longer
 * list stays on the screen. The bar numbers lines from 1, the callbacks from 0.
 */
#include "foodlib/narrowing_list.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace foodlib {

std::string pad(const std::string& text, std::size_t n) { return (text + std::string(n, ' ')).substr(0, n); }

toolkit::LightBar narrowing_list(toolkit::Context& tk, const ListRows& at, std::function<std::size_t()> count,
                                 std::function<std::string(std::size_t)> line_of, std::function<std::string()> none,
                                 bool tall_lines) {
  toolkit::LightBar list = toolkit::light_bar_on_top_window(tk);
  list.top += at.first_row - 1;
  list.rows = at.rows;
  list.wraps = false;
  list.other_keys_end = true;
  list.hide_cursor = true;
  if (tall_lines) {
    // Takes copies of count and line_of, so it must be set before show below, which moves them
    // away.
    list.line_rows = [count, line_of](int line) {
      if (line < 1 || static_cast<std::size_t>(line) > count()) return 1;
      const std::string t = line_of(static_cast<std::size_t>(line - 1));
      // A text with two '\n' takes 1 + 2 = 3 rows.
      return 1 + static_cast<int>(std::count(t.begin(), t.end(), '\n'));
    };
  }
  list.show = [&tk, at, tall_lines, count = std::move(count), line_of = std::move(line_of), none = std::move(none)](int first) {
    const std::size_t found = count();
    if (tall_lines) {
      std::size_t line = static_cast<std::size_t>(first - 1);
      std::vector<std::string> rows;
      for (; rows.size() < static_cast<std::size_t>(at.rows) && line < found; ++line) {
        const std::string t = line_of(line);
        // A line that does not fit whole is left for the next page.
        if (rows.size() + 1 + static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n')) > static_cast<std::size_t>(at.rows)) break;
        // Cuts at each '\n': "a\nb" gives the rows "a" and "b", the last piece running to the end
        // of the text.
        for (std::size_t b = 0;;) {
          const std::size_t e = t.find('\n', b);
          rows.push_back(t.substr(b, e == std::string::npos ? std::string::npos : e - b));
          if (e == std::string::npos) break;
          b = e + 1;
        }
      }
      if (found == 0) rows = {none()};
      for (int i = 0; i < at.rows; ++i)
        toolkit::WPRINT(tk, at.first_row + i, 2, pad(static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)] : "", at.cells));
      return;
    }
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
