#pragma once
// The lists the pickers narrow as words are typed: a light bar over a window of rows of the top window,
// the found lines in it and a line that says so when none is found.
#include <cstddef>
#include <functional>
#include <string>

#include "toolkit/context_fwd.h"
#include "toolkit/light_bar.h"

namespace foodlib {

// text cut or filled with blanks to n characters.
std::string pad(const std::string& text, std::size_t n);

// Where the list stands: window rows first_row .. first_row + rows - 1, each `cells` wide from column 2.
struct ListRows {
  int first_row = 1;
  int rows = 1;
  std::size_t cells = 0;
};

// A bar over the found lines that stays put at the ends, ends on any key it has no use for and hides
// the cursor. It shows line_of(i) for the found line i (0-based, below count()), on as many rows as
// it has lines separated by '\n' when tall_lines is set; with none found, the first row shows none().
toolkit::LightBar narrowing_list(toolkit::Context& tk, const ListRows& at, std::function<std::size_t()> count,
                                 std::function<std::string(std::size_t)> line_of, std::function<std::string()> none,
                                 bool tall_lines = false);

}  // namespace foodlib
