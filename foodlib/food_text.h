#pragma once
// Food names and servings, UTF-8 in every file, on the code-page-437 screen: drawn with the code
// page's own letters (or their base letters), typed letters kept as UTF-8.
#include <string>

#include "toolkit/context_fwd.h"

namespace foodlib {

// The CP437 cells of a UTF-8 text, cut or padded to `width` cells (0: as long as it is).
std::string shown(const std::string& utf8, size_t width = 0);

// Edits a UTF-8 text in a field of `width` cells; a text left as it was shown keeps its own
// letters (even those the screen shows by their base letter).
void enter_food_text(toolkit::Context& tk, int row, int col, int width, std::string& utf8);

}  // namespace foodlib
