#pragma once
// The small windows every screen of this program shares: a message, a yes-or-no question,
// a date chosen a day at a time, a light-bar menu of letter lines, and a typed text.
#include <optional>
#include <string>
#include <vector>

#include "toolkit/context_fwd.h"

namespace zmrecs {

// Lines centred in a window; waits for an ordinary key or a mouse button.
void message(toolkit::Context& tk, const std::vector<std::string>& lines);
// True for Y, false for N or Esc.
bool yes_no(toolkit::Context& tk, const std::string& question);

// A date in mm/dd/yy, starting at `date`: + or Up the next day, - or Down the day before,
// E to type one, Enter takes it, Esc leaves it unchanged. True when a date was taken.
bool choose_date(toolkit::Context& tk, const std::string& heading, std::string& date);
// The date as mm/dd/yy when it is one (02/30/95 becomes 03/02/95), else "".
std::string readable_date(const std::string& text);

// One line of a letter menu: its key (upper case) and its text.
struct MenuLine {
  char key;
  std::string text;
};
// The light bar over the lines of the top window, from window row first_row: arrows, Home, End,
// PgUp, PgDn, the wheel and the pointer move it; Enter, a line's letter or a click on it chooses.
// Returns the line (1-based), 0 for Esc; `bar` is where the bar starts and stays.
int letter_menu(toolkit::Context& tk, const std::vector<MenuLine>& lines, int first_row, int& bar);

// A text typed in a field of `width` at window row r, column c of the top window.
std::string typed_text(toolkit::Context& tk, int r, int c, int width, const std::string& initial);
// The same for a number: the first character typed replaces the value shown, Backspace from its end
// takes it back a character at a time; Esc keeps it.
std::string typed_number(toolkit::Context& tk, int r, int c, int width, const std::string& initial);

// A path typed on row 3 of a path window (screens::kImportFileName, kDiaryCsvName) as the path it
// names: offered the person's last path of that kind, Tab completing, quotes, file:// and ~ taken
// off, a relative path taken from the folder zelmaro was started in (path "" for an empty line); no
// value for Esc.
struct TypedPath {
  std::string typed;  // the line as typed
  std::string path;
};
std::optional<TypedPath> typed_path_line(toolkit::Context& tk, const std::string& username, const std::string& kind);

}  // namespace zmrecs
