#pragma once
// A line to type a path on: typed as any text line is, and Tab completes a file or folder name from
// the folder the line names (a second Tab, when the names go different ways, lists them).
#include <optional>
#include <string>

namespace toolkit {

struct Context;

// Edits a path at (row, col), `width` wide, starting from `initial` with the cursor after it: a
// character typed first replaces it, an editing key or Tab works on it. The line as typed on Enter,
// no value on Esc. Relative lines complete from `start`, ~ from `home`.
std::optional<std::string> PATHLINE(Context& tk, int row, int col, int width, const std::string& initial,
                                    const std::string& start, const std::string& home);

}  // namespace toolkit
