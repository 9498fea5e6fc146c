/*
 * Moves a highlight over the lines of a window by key, wheel or pointer and returns the line
 * chosen and how. The main loop paints the bar, reads one input, lifts the bar again and only then
 * acts on the input. Painting and finding the line under the pointer rest on the same row
 * arithmetic, so the two must change together. The engine sets only attributes; the text comes
 * from the caller, through the show callback when the list scrolls. The run record keeps the first
 * line in sight, so a caller can return to a scrolled list.
 */
#include "toolkit/light_bar.h"

#include <algorithm>
#include <cctype>

#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "toolkit/menu_items.h"
#include "toolkit/screen_text.h"

namespace toolkit {

namespace {

constexpr double kPollSeconds = 0.25;

// One thing the person did: a key, or the pointer landing on or clicking a line.
struct BarInput {
  char keychar = 0;
  char extchar = 0;
  int line = 0;        // the pointer's line
  bool click = false;  // a left click on that line
};

// Zero rows means a list that does not scroll, with a window as tall as the list.
int window_rows(const LightBar& bar) { return bar.rows > 0 ? bar.rows : bar.count; }

int rows_of(const LightBar& bar, int line) { return bar.line_rows ? std::max(1, bar.line_rows(line)) : 1; }

// The window row (1-based) where line starts while `first` heads the window.
int row_of(const LightBar& bar, int first, int line) {
  if (!bar.line_rows) return line - first + 1;
  int row = 1;
  for (int l = first; l < line; ++l) row += rows_of(bar, l);
  return row;
}

// The line under the 0-based cell (row, col) while `first` heads the window, or 0.
int line_at(const LightBar& bar, int first, int row, int col) {
  const int shown = row + 1 - bar.top;
  int line = first + shown - 1;
  if (bar.line_rows) {
    line = first;
    for (int r = 1 + rows_of(bar, line); r <= shown && line <= bar.count; r += rows_of(bar, line)) ++line;
  }
  const int c = col + 1;
  if (shown < 1 || shown > window_rows(bar) || line > bar.count) return 0;
  // A line the window cannot hold whole is not shown.
  if (bar.line_rows && row_of(bar, first, line) + rows_of(bar, line) - 1 > window_rows(bar)) return 0;
  // Without a reach of its own the bar covers the width inside the borders: left 10 and width 20
  // give columns 11 to 28.
  const int reach = bar.reach > 0 ? bar.reach : bar.width - 2;
  if (c < bar.left + 1 || c > bar.left + reach) return 0;
  return line;
}

BarInput read_bar_input(Context& tk, const LightBar& bar, int first, int sel) {
  tell_unkept_copies(tk);
  tk.backend.present(tk.screen);
  for (;;) {
    platform::check_ending_signal();
    if (tk.mouseon) {
      const platform::PointerReport r = tk.backend.pointer_report();
      BarInput in;
      if (r.pressed == 1 || r.pressed == 2) {
        // A left press away from the lines counts as Enter on the current line; a right press is
        // Esc wherever it falls.
        const int line = r.pressed == 1 ? line_at(bar, first, r.press_row, r.press_col) : 0;
        if (line != 0) in.line = line, in.click = true;
        else in.keychar = r.pressed == 1 ? keys::kEnter : keys::kEsc;
        mouse_pause(tk, true);
        return in;
      }
      if (r.wheel != 0) {
        in.extchar = r.wheel < 0 ? keys::kUp : keys::kDown;
        mouse_pause(tk, false);
        return in;
      }
      if (r.moved) {
        // Movement within the current line is ignored; otherwise each small shift would return,
        // pause and repaint the same bar.
        if (const int line = line_at(bar, first, r.row, r.col); line != 0 && line != sel) {
          in.line = line;
          mouse_pause(tk, false);
          return in;
        }
      }
    }
    // Keys from the keyboard are taken at once, however busy the mouse is.
    if (tk.backend.key_waiting()) {
      const platform::Key k = tk.backend.read_key();
      BarInput in;
      in.keychar = static_cast<char>(k.keychar);
      in.extchar = static_cast<char>(k.extchar);
      return in;
    }
    tk.backend.wait_input(kPollSeconds);
  }
}

char letter_of(const LightBar& bar, int line) {
  // The letter at index line - 1 belongs to that line. A blank, or a line beyond the end of the
  // letters, gives 0 for no letter.
  const char c = line >= 1 && line <= static_cast<int>(bar.letters.size()) ? bar.letters[line - 1] : ' ';
  return c != ' ' ? c : 0;
}

// Code 0 matches nothing, since the loop stops at the terminator; an extended key with keychar 0
// is thus not taken for a keypad step.
bool one_of(char c, const char* set) {
  for (; *set; ++set)
    if (c == *set) return true;
  return false;
}

}  // namespace

LightBar light_bar_on_top_window(const Context& tk) {
  // Needs an open window. Its attribute is copied so that lifting the bar gives the line back the
  // window's colours.
  const Window& w = tk.win.top();
  LightBar bar;
  bar.top = w.row;
  bar.left = w.col;
  bar.width = w.width;
  bar.attr = w.attr;
  return bar;
}

LightBar light_bar_on_top_window(const Context& tk, const MenuItems& items) {
  LightBar bar = light_bar_on_top_window(tk);
  bar.count = items.count();
  bar.itemdefault = items.itemdefault;
  return bar;
}

Choice run_light_bar(Context& tk, const LightBar& bar) {
  BarRun run;
  return run_light_bar(tk, bar, run);
}

Choice run_light_bar(Context& tk, const LightBar& bar, BarRun& run) {
  const int count = bar.count;
  // Only the key codes are cleared; run.first is kept as the scroll position to start from.
  run.keychar = run.extchar = 0;
  int sel = bar.itemsel;
  if (count <= 0) sel = 0;
  else if (sel == 0) sel = bar.itemdefault != 0 ? bar.itemdefault : 1;
  // A line kept from a longer list would put the bar outside this one.
  if (count > 0 && (sel < 1 || sel > count)) sel = 1;
  // Holds sel by reference, so the choice carries the line as it stands at the moment of return.
  const auto taken = [&](BarEnd end, char letter = 0) { return Choice{end, sel, letter}; };

  // Moves the window so that the bar is in it.
  const auto keep_in_sight = [&] {
    int first = 1;
    if (bar.rows > 0) {
      first = std::clamp(run.first, 1, std::max(count - bar.rows + 1, 1));
      if (sel >= 1 && sel < first) first = sel;
      // Lines of several rows are scrolled off one by one until the bar's line fits whole; the
      // loop stops at that line itself, so one taller than the window still heads it.
      if (bar.line_rows) {
        while (first < sel && row_of(bar, first, sel) + rows_of(bar, sel) - 1 > bar.rows) ++first;
      } else if (sel >= first + bar.rows) {
        first = sel - bar.rows + 1;
      }
    }
    run.first = first;
    run.line = sel;
  };
  keep_in_sight();
  if (bar.show) bar.show(run.first);

  for (;;) {
    // Worked out once for both QATTR calls, so the bar is lifted exactly where it was painted,
    // before sel or run.first can change.
    const int bar_row = bar.top + row_of(bar, run.first, sel);
    const int bar_rows = count > 0 ? rows_of(bar, sel) : 1;
    if (count > 0) QATTR(tk, bar_row, bar.left + 1, bar_rows, bar.width - 2, ATTR(0, 7));
    if (bar.hide_cursor) hide_cursor_home(tk);
    const BarInput in = read_bar_input(tk, bar, run.first, sel);
    if (count > 0) QATTR(tk, bar_row, bar.left + 1, bar_rows, bar.width - 2, bar.attr);

    if (in.line != 0) {
      // The pointer finds only lines in sight, so no scrolling is needed after this.
      sel = in.line;
      // With letters set, a click on a line that has none still ends as kLetter, with letter 0 and
      // the line in itemsel.
      if (in.click) return bar.letters.empty() ? taken(BarEnd::kEnter) : taken(BarEnd::kLetter, letter_of(bar, sel));
      if (bar.moved) bar.moved(in.line);
      continue;
    }
    char kc = in.keychar, ec = in.extchar;
    // Folds both codes into one value, so an ordinary character with an arrow's code acts as that
    // arrow: 'H' is 72 and steps up.
    if (bar.by_second_byte) kc = ec = kc != 0 ? kc : ec;
    const int page = bar.rows > 0 ? bar.rows : count;
    const int was_first = run.first;
    int line = sel;
    // Stays true for a step that an end of the list stops, so bar.moved is called then as well.
    bool moved = true;
    if (ec == keys::kUp || (bar.sides_step && ec == keys::kLeft) || (bar.keypad_steps && one_of(kc, "-84"))) {
      line = line > 1 ? line - 1 : bar.wraps ? count : 1;
    } else if (ec == keys::kDown || (bar.sides_step && ec == keys::kRight) ||
               (bar.keypad_steps && one_of(kc, "+26"))) {
      line = line < count ? line + 1 : bar.wraps ? 1 : count;
    } else if (ec == keys::kPgUp) {
      line = std::max(line - page, 1);
      run.first -= page;
    } else if (ec == keys::kPgDn) {
      line = std::min(line + page, count);
      // Moving window and bar by the same amount keeps the bar's place: with 20 lines in 5 rows,
      // first 6 and bar 8 become 11 and 13. Any overshoot is clamped by keep_in_sight.
      run.first += page;
    } else if (ec == keys::kHome) {
      line = 1;
    } else if (ec == keys::kEnd) {
      line = count;
    } else {
      moved = false;
      if (kc == keys::kEnter) return taken(BarEnd::kEnter);
      if (kc == keys::kEsc) {
        sel = 0;
        return taken(BarEnd::kEsc);
      }
      if (kc != 0 && !bar.letters.empty()) {
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(kc)));
        for (int i = 1; i <= count && i <= static_cast<int>(bar.letters.size()); ++i) {
          // The first line with the letter wins. Only the typed key is raised to upper case, so
          // the letters have to be stored that way.
          if (bar.letters[i - 1] == up && up != ' ') {
            sel = i;
            return taken(BarEnd::kLetter, up);
          }
        }
      }
      if (bar.other_keys_end) {
        // Hands over the codes as read, not the folded pair.
        run.keychar = in.keychar;
        run.extchar = in.extchar;
        return taken(BarEnd::kKey);
      }
    }
    if (count <= 0) continue;  // nothing to step over
    sel = line;
    keep_in_sight();
    // The lines are redrawn before bar.moved is called and before the bar is painted again, so
    // neither is overwritten by the scroll.
    if (run.first != was_first && bar.show) bar.show(run.first);
    if (moved && bar.moved) bar.moved(sel);
  }
}

}  // namespace toolkit
