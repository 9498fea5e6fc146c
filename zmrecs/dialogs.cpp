/*
 * Runs the small windows and entry fields that the program's screens share. The message, the
 * question and the date chooser each open their own window, read keys until one ends them, and
 * close it before returning. The menu and the typed entries open none: they place themselves
 * relative to the top window of the stack, so the caller must have opened one and closes it
 * afterwards.
 */
#include "zmrecs/dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/date_library.h"
#include "core/typed_path.h"
#include "datafiles/last_paths.h"
#include "platform/data_folder.h"
#include "toolkit/context.h"
#include "toolkit/field_engine.h"
#include "toolkit/field_entry.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/light_bar.h"
#include "toolkit/path_line.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zmrecs/screens.h"

namespace zmrecs {

using namespace toolkit;
using namespace core;

namespace {

// toupper is undefined for negative values, which a plain char above 127 can have, hence the cast.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

int longest(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const auto& l : lines) n = std::max(n, l.size());
  return static_cast<int>(n);
}

}  // namespace

void message(Context& tk, const std::vector<std::string>& lines) {
  const std::string footer = "[ press any key to continue ]";
  // Six columns are added to the longest text, and the result is held to 78 at most. The 29
  // characters of the footer already make 35, so a 40-character line gives 46, and lines over 72
  // no longer widen the window.
  const int width = std::clamp(std::max(longest(lines), static_cast<int>(footer.size())) + 6, 34, 78);
  const int height = static_cast<int>(lines.size()) + 4;
  // Half the height is taken off row 12 to centre the window: three lines give a height of 7 and a
  // start at row 9.
  WOPEN(tk, 12 - height / 2, 41 - width / 2, height, width, ATTR(tk.fcolor[6], tk.bcolor[3]), 2, 1, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) WCENTER(tk, static_cast<int>(i) + 2, lines[i]);
  WTITLE(tk, 5, footer);
  hide_cursor_home(tk);
  wait_ordinary_key(tk);
  WCLOSE(tk);
}

bool yes_no(Context& tk, const std::string& question) {
  const int width = std::clamp(static_cast<int>(question.size()) + 6, 34, 78);
  WOPEN(tk, 10, 41 - width / 2, 5, width, ATTR(tk.fcolor[1], tk.bcolor[4]), 2, 1, 1);
  WCENTER(tk, 2, question);
  WTITLE(tk, 5, "[ Y or N ]");
  hide_cursor_home(tk);
  // Only Y sets this, so N and Esc both leave it false; other keys are ignored and the loop waits
  // on.
  bool answer = false;
  for (;;) {
    std::string k, e;
    GETKEY(tk, k, e);
    const char c = upper(k[0]);
    if (c == 'Y') answer = true;
    if (c == 'Y' || c == 'N' || c == keys::kEsc) break;
  }
  WCLOSE(tk);
  return answer;
}

std::string readable_date(const std::string& text) {
  // The layout is checked by position before anything is converted, so "1/5/95" is refused and
  // must be typed as "01/05/95".
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return "";
  for (int i : {0, 1, 3, 4, 6, 7})
    if (!std::isdigit(static_cast<unsigned char>(text[static_cast<std::size_t>(i)]))) return "";
  // Going to a day number and back puts an overlong day into the next month. Both ways of failing,
  // a negative number and the text "ERROR", come out as "", the one value callers test.
  const int32_t n = DATESERIAL(text);
  if (n < 0) return "";
  const std::string t = DATETEXT(n, 0);
  return t == "ERROR" ? "" : t;
}

bool choose_date(Context& tk, const std::string& heading, std::string& date) {
  // All changes are made to this copy; `date` is written only after Enter, which is what keeps it
  // unchanged on Esc.
  std::string shown = readable_date(date);
  if (shown.empty()) {
    const platform::Date d = tk.clock.today();
    shown = PADNUM(d.month, 2) + "/" + PADNUM(d.day, 2) + "/" + PADNUM(d.year, 2);
  }
  open_screen(tk, screens::kChooseDate);
  WCENTER(tk, 1, heading);
  const int r = 3, c = 19;
  auto show = [&] {
    COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
    LOCATE(tk, tk.win.top().row + r, tk.win.top().col + c);
    PRINT(tk, shown);
  };
  bool taken = false;
  for (;;) {
    show();
    hide_cursor_home(tk);
    std::string k, e;
    GETKEY(tk, k, e);
    // A key without a character, such as an arrow, has zero in k and its code in e, so the arrows
    // are tested with both.
    const char kc = k[0], ec = e[0];
    if (kc == '+' || (kc == 0 && ec == keys::kUp)) {
      // The step is tried on a copy, because DATESTEP can turn its text into "ERROR"; at such a
      // limit the date shown stays.
      std::string next = shown;
      DATESTEP(1, next);
      if (next != "ERROR") shown = next;
    } else if (kc == '-' || (kc == 0 && ec == keys::kDown)) {
      std::string next = shown;
      DATESTEP(2, next);
      if (next != "ERROR") shown = next;
    } else if (upper(kc) == 'E') {
      COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
      const std::string t = readable_date(typed_text(tk, r, c, 8, shown));
      if (t.empty())
        message(tk, {"That is not a date: please type it as mm/dd/yy"});
      else
        shown = t;
    } else if (kc == keys::kEnter) {
      taken = true;
      break;
    } else if (kc == keys::kEsc) {
      break;
    }
  }
  WCLOSE(tk);
  if (taken) date = shown;
  return taken;
}

int letter_menu(Context& tk, const std::vector<MenuLine>& lines, int first_row, int& bar) {
  const int count = static_cast<int>(lines.size());
  LightBar b = light_bar_on_top_window(tk);
  // The bar must lie on the same rows as the text printed below: a first_row of 1 leaves the top
  // as it is, 3 moves it down by two.
  b.top += first_row - 1;
  b.count = count;
  b.hide_cursor = true;
  b.moved = [&bar](int line) { bar = line; };  // kept after Esc too
  for (int i = 0; i < count; ++i) {
    WPRINT(tk, first_row + i, 4, lines[static_cast<std::size_t>(i)].text);
    // Letters are added in line order, so a letter's place in the string matches its line.
    b.letters += lines[static_cast<std::size_t>(i)].key;
  }
  // A remembered bar may not fit this menu: with four lines, 7 starts at 4 and 0 at 1. The upper
  // bound is at least 1 because clamp needs its bounds in order even for an empty menu.
  b.itemsel = std::clamp(bar, 1, std::max(count, 1));
  const Choice picked = run_light_bar(tk, b);
  if (picked.end == BarEnd::kEsc) return 0;
  return bar = picked.itemsel;
}

std::optional<TypedPath> typed_path_line(Context& tk, const std::string& username, const std::string& kind) {
  constexpr int kWidth = 68;
  // getenv gives null when HOME is not set, and a string must not be built from null.
  const char* home_env = std::getenv("HOME");
  const std::string home = home_env != nullptr ? home_env : "";
  const std::string start = platform::start_folder();
  const int row = tk.win.top().row + 3, col = tk.win.top().col + 3;
  COLOR(tk, tk.fcolor[8], tk.bcolor[2]);
  const std::optional<std::string> typed =
      PATHLINE(tk, row, col, kWidth, datafiles::last_path(username, kind), start, home);
  hide_cursor_home(tk);
  if (!typed) return std::nullopt;
  TypedPath out{*typed, core::typed_path(*typed, start, home)};
  // An empty line is not kept, and Esc has already returned, so in both cases the path remembered
  // earlier is offered again.
  if (!out.path.empty()) datafiles::keep_last_path(username, kind, out.path);
  return out;
}

std::string typed_text(Context& tk, int r, int c, int width, const std::string& initial) {
  int row = tk.win.top().row + r, col = tk.win.top().col + c;
  std::string text, first = initial;
  EDITFIELD(tk, row, col, width, text, first);
  hide_cursor_home(tk);
  return text;
}

std::string typed_number(Context& tk, int r, int c, int width, const std::string& initial) {
  const int row = tk.win.top().row + r, col = tk.win.top().col + c;
  // The value is cut to the field first, so the text Esc gives back is the one that was shown:
  // "1234.56" in a width of 5 becomes "1234.".
  const std::string first = initial.substr(0, static_cast<size_t>(std::max(width, 0)));
  std::string text = first;
  Field f = text_field(row, col, width);
  f.replace_shown = true;
  show_field(tk, f, text);
  if (run_field(tk, f, text) == FieldEnd::kEsc) {
    text = first;
    // The field still shows the abandoned typing, so it is drawn again to match the value
    // returned.
    show_field(tk, f, text);
  }
  hide_cursor_home(tk);
  return text;
}

}  // namespace zmrecs
