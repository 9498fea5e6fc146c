/*
 * Writes characters and colour attributes into the screen's cells in two ways. The Q functions
 * take position and attribute from the caller and leave the cursor alone; the console functions
 * use the cursor and colour kept in the context. Text runs on across row ends, while rectangles
 * are clipped cell by cell at the screen's edges. QSAVE and QREST share the window stack's save
 * area and need the same rectangle and start slot to undo a drawing.
 */
#include "toolkit/screen_text.h"

#include "core/number_text.h"
#include "toolkit/context.h"

namespace toolkit {

using core::print_form;
using platform::kCols;
using platform::kRows;

// Foregrounds 16 to 31 are 0 to 15 with the blink bit, 128: adding 112 turns 16 into 128, so
// ATTR(31, 7) is 112 + 31 + 112 = 255.
int ATTR(int fg, int bg) { return fg <= 15 ? 16 * bg + fg : 16 * bg + fg + 112; }

namespace {

// Consecutive cells in screen order from (row, col); anything beyond the last cell is dropped.
void put_run(Context& tk, int row, int col, const std::string& text, int attr) {
  // A zero-based index: (1, 78) is 77, so "abcde" fills 77 to 81 and its last two letters land in
  // row 2, columns 1 and 2.
  int start = (row - 1) * kCols + (col - 1);
  for (size_t i = 0; i < text.size(); ++i) {
    int at = start + static_cast<int>(i);
    if (at < 0 || at >= kRows * kCols) continue;
    auto& cell = tk.screen.linear(at);
    cell.ch = static_cast<uint8_t>(text[i]);
    cell.attr = static_cast<uint8_t>(attr);
  }
}

template <typename F>
void each_cell(int row, int col, int nrows, int ncols, F f) {
  for (int r = row; r < row + nrows; ++r)
    for (int c = col; c < col + ncols; ++c) f(r, c);
}

}  // namespace

void QPRINT(Context& tk, int row, int col, const std::string& text, int attr) { put_run(tk, row, col, text, attr); }

void QPRINTC(Context& tk, int row, int leftcol, int rightcol, const std::string& text, int attr) {
  if (text.empty()) return;
  int len = static_cast<int>(text.size());
  // Both halves round down: between columns 1 and 80, 13 characters start at 40 - 6 = 34 and 14 at
  // 40 - 7 = 33.
  put_run(tk, row, (leftcol + rightcol) / 2 - len / 2, text, attr);
}

void QFILL(Context& tk, int row, int col, int nrows, int ncols, int ch, int attr) {
  each_cell(row, col, nrows, ncols, [&](int r, int c) {
    if (!platform::Screen::on_screen(r, c)) return;
    tk.screen.at(r, c) = platform::Cell{static_cast<uint8_t>(ch), static_cast<uint8_t>(attr)};
  });
}

void QATTR(Context& tk, int row, int col, int nrows, int ncols, int attr) {
  each_cell(row, col, nrows, ncols, [&](int r, int c) {
    if (platform::Screen::on_screen(r, c)) tk.screen.at(r, c).attr = static_cast<uint8_t>(attr);
  });
}

// Off-screen cells take their slot in the save area too, so offsets match the on-screen layout.
void QSAVE(Context& tk, int row, int col, int nrows, int ncols, int k) {
  each_cell(row, col, nrows, ncols, [&](int r, int c) {
    // Slots run row by row from k: with k = 100 and 12 columns, the second row starts at slot 112.
    int slot = k + (r - row) * ncols + (c - col);
    if (slot < 0 || slot >= kSaveCells) return;
    uint16_t v = 0;
    if (platform::Screen::on_screen(r, c)) {
      const auto& cell = tk.screen.at(r, c);
      v = static_cast<uint16_t>(cell.ch | (cell.attr << 8));
    }
    tk.win.save[slot] = v;
  });
}

void QREST(Context& tk, int row, int col, int nrows, int ncols, int k) {
  each_cell(row, col, nrows, ncols, [&](int r, int c) {
    int slot = k + (r - row) * ncols + (c - col);
    if (slot < 0 || slot >= kSaveCells || !platform::Screen::on_screen(r, c)) return;
    uint16_t v = tk.win.save[slot];
    tk.screen.at(r, c) = platform::Cell{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
  });
}

void LOCATE(Context& tk, int row, int col) {
  if (row > 0) tk.screen.cursor_row = row;
  if (col > 0) tk.screen.cursor_col = col;
}

void cursor_on(Context& tk) { tk.screen.cursor_visible = true; }
void cursor_off(Context& tk) { tk.screen.cursor_visible = false; }

void COLOR(Context& tk, int fg, int bg) {
  // A negative number leaves the colour as it is, because 0 is a colour itself.
  if (fg >= 0) tk.console.fg = fg;
  if (bg >= 0) tk.console.bg = bg;
}

void NEWLINE(Context& tk) {
  tk.screen.cursor_col = 1;
  // Nothing scrolls: on the last row the cursor goes back to column 1 and later text overwrites
  // that row.
  if (tk.screen.cursor_row < kRows) ++tk.screen.cursor_row;
}

void PRINT(Context& tk, const std::string& text) {
  int attr = ATTR(tk.console.fg, tk.console.bg);
  for (char ch : text) {
    // A cursor placed off the screen writes nothing there, and wraps like one at the last column.
    if (platform::Screen::on_screen(tk.screen.cursor_row, tk.screen.cursor_col)) {
      auto& cell = tk.screen.at(tk.screen.cursor_row, tk.screen.cursor_col);
      cell.ch = static_cast<uint8_t>(ch);
      cell.attr = static_cast<uint8_t>(attr);
    }
    if (tk.screen.cursor_col < kCols) ++tk.screen.cursor_col;
    else NEWLINE(tk);
  }
}

void PRINT_NUMBER(Context& tk, double value) { PRINT(tk, print_form(value)); }
void PRINT_NUMBER(Context& tk, float value) { PRINT(tk, print_form(value)); }

void CLS(Context& tk) {
  QFILL(tk, 1, 1, kRows, kCols, ' ', ATTR(tk.console.fg, tk.console.bg));
  tk.screen.cursor_row = 1;
  tk.screen.cursor_col = 1;
}

void hide_cursor_home(Context& tk) {
  LOCATE(tk, 1, 1);
  cursor_off(tk);
}

}  // namespace toolkit
