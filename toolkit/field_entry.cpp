#include "toolkit/field_entry.h"

#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/screen_text.h"

namespace toolkit {

void EDITFIELD(Context& tk, int& row, int& col, int maxlen, std::string& text, std::string& initial) {
  if (row == 0) row = tk.screen.cursor_row;
  if (col == 0) col = tk.screen.cursor_col;
  if (maxlen < 0) maxlen = 0;
  // Kept apart from the caller's variables: text and initial may be the same one.
  const std::string first = initial.substr(0, static_cast<size_t>(maxlen));
  initial = first;
  std::string t = first;
  const Field f = text_field(row, col, maxlen);
  LOCATE(tk, row, col);
  PRINT(tk, t);
  if (run_field(tk, f, t) == FieldEnd::kEsc) {
    t = first;
    show_field(tk, f, t);
  }
  text = t;
}

}  // namespace toolkit
