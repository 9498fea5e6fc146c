/*
 * Keeps a stack of pop-up windows by copying the cells under each one into a shared save area
 * before drawing over them. WOPEN checks the limits, records the window, saves, then draws frame
 * and shadow; WCLOSE copies the top window's cells back, so windows come off in the reverse order
 * of opening. The title, print and clear functions take position and attribute from the top
 * window's record. Level 0 means that no window is open.
 */
#include "toolkit/window_stack.h"

#include "core/fatal_error.h"
#include "toolkit/context.h"
#include "toolkit/error_locations.h"
#include "toolkit/screen_text.h"

namespace toolkit {

using core::FatalError;

namespace {

constexpr int kSubscriptOutOfRange = 9;

struct Frame {
  uint8_t tl, top, tr, left, right, bl, bottom, br;
};

// Indexed directly by frame number 1 to 5; the empty row 0 keeps that numbering.
constexpr Frame kFrames[6] = {
    {},
    {218, 196, 191, 179, 179, 192, 196, 217},
    {201, 205, 187, 186, 186, 200, 205, 188},
    {214, 196, 183, 186, 186, 211, 196, 189},
    {213, 205, 184, 179, 179, 212, 205, 190},
    {17, 205, 187, 186, 186, 200, 205, 188},
};

struct Rect {
  int row, col, height, width;
};

// The rectangle a window saves: itself plus the side its shadow falls on.
Rect saved_rect(int row, int col, int height, int width, int shadow) {
  // Must cover what WOPEN shades, or closing would leave shadow behind: a 6 x 20 window at (5, 3)
  // with shadow 1 saves 7 x 22 cells from (5, 1).
  if (shadow == 1) return {row, col - 2, height + 1, width + 2};
  if (shadow == 2) return {row, col, height + 1, width + 2};
  return {row, col, height, width};
}

void draw_box(Context& tk, int r, int c, int h, int w, int attr, int frame) {
  if (h <= 2 || w <= 2) return;
  if (frame < 1 || frame > 5) {
    QFILL(tk, r, c, h, w, ' ', attr);
    return;
  }
  const Frame& f = kFrames[frame];
  QFILL(tk, r, c, 1, 1, f.tl, attr);
  QFILL(tk, r, c + w - 1, 1, 1, f.tr, attr);
  QFILL(tk, r + h - 1, c, 1, 1, f.bl, attr);
  QFILL(tk, r + h - 1, c + w - 1, 1, 1, f.br, attr);
  QFILL(tk, r, c + 1, 1, w - 2, f.top, attr);
  QFILL(tk, r + h - 1, c + 1, 1, w - 2, f.bottom, attr);
  QFILL(tk, r + 1, c, h - 2, 1, f.left, attr);
  QFILL(tk, r + 1, c + w - 1, h - 2, 1, f.right, attr);
  QFILL(tk, r + 1, c + 1, h - 2, w - 2, ' ', attr);
}

}  // namespace

void WOPEN(Context& tk, int row, int col, int height, int width, int attr, int frame, int shadow, int explode) {
  WindowStack& w = tk.win;
  Rect s = saved_rect(row, col, height, width, shadow);
  // Past the tables or the save area nothing could be restored: stop, as an index out of range would.
  const long long start = w.window[w.level + 1].savestart;
  // A negative size saves nothing but can pull the next start below 0: -3 x 10 at start 0 gives
  // -59, which the check below stops at the next opening. That check comes before the level
  // changes, so a refusal leaves the stack as it was.
  const long long cells = s.height > 0 && s.width > 0 ? static_cast<long long>(s.height) * s.width : 0;
  if (w.level >= kMaxWindows || start < 0 || start + cells > kSaveCells)
    throw FatalError(kSubscriptOutOfRange, loc::kWindowOpen);
  ++w.level;
  const int n = w.level;
  Window& win = w.window[n];
  // Reserves twice the saved cells plus one: a 25 x 80 window without shadow moves the next start
  // from 0 to 4001.
  w.window[n + 1].savestart = win.savestart + 2 * s.width * s.height + 1;
  win.row = static_cast<int16_t>(row);
  win.col = static_cast<int16_t>(col);
  win.height = static_cast<int16_t>(height);
  win.width = static_cast<int16_t>(width);
  win.attr = static_cast<int16_t>(attr);
  win.frame = static_cast<int16_t>(frame);
  win.shadow = static_cast<int16_t>(shadow);
  QSAVE(tk, s.row, s.col, s.height, s.width, win.savestart);

  // A window of two rows or columns or fewer draws nothing, so it has nothing to grow.
  if (explode == 1 && height > 2 && width > 2) {
    // r2 and c2 are one past the last row and column. The box grows from the middle, rows by one
    // and columns by step in each pass, and the clamps make the edges meet the exact values that
    // end the loop. For 7 x 40 the step is 40 / 7 + 1 = 6, capped to 4.
    int r1 = row + height / 2, r2 = row + height - height / 2;
    int c1 = col + width / 2, c2 = col + width - width / 2;
    int step = width / height + 1;
    if (step > 4) step = 4;
    do {
      if (r1 > row) --r1;
      if (r2 < row + height) ++r2;
      if (c1 > col) c1 -= step;
      if (c1 < col) c1 = col;
      if (c2 < col + width) c2 += step;
      if (c2 > col + width) c2 = col + width;
      draw_box(tk, r1, c1, r2 - r1, c2 - c1, attr, frame);
    } while (!(r1 == row && r2 == row + height && c1 == col && c2 == col + width));
  } else {
    draw_box(tk, row, col, height, width, attr, frame);
  }

  if (shadow == 1) {
    // The shadow starts one row below the top edge; under the window it runs from col - 2 to col +
    // width - 3.
    QFILL(tk, row + 1, col - 2, height - 1, 2, ' ', 0);
    QFILL(tk, row + height, col - 2, 1, width, ' ', 0);
  } else if (shadow == 2) {
    QFILL(tk, row + 1, col + width, height - 1, 2, ' ', 0);
    QFILL(tk, row + height, col + 2, 1, width, ' ', 0);
  }
}

void WCLOSE(Context& tk) {
  WindowStack& w = tk.win;
  if (w.level == 0) {
    // The PC printed this where the console cursor stood and went on to the next line.
    int attr = ATTR(tk.console.fg, tk.console.bg);
    QPRINT(tk, tk.screen.cursor_row, tk.screen.cursor_col, "NO WINDOW TO REMOVE", attr);
    tk.screen.cursor_col = 1;
    if (tk.screen.cursor_row < platform::kRows) ++tk.screen.cursor_row;
    return;
  }
  const Window& t = w.top();
  Rect s = saved_rect(t.row, t.col, t.height, t.width, t.shadow);
  QREST(tk, s.row, s.col, s.height, s.width, t.savestart);
  // The closed slot keeps its savestart, so the next window at this level uses the same block.
  --w.level;
}

void WTITLE(Context& tk, int position, const std::string& text) {
  const WindowStack& ws = tk.win;
  const int n = ws.level;
  const Window& w = ws.top();
  if (n == 0) return;
  const int top = w.row, bottom = w.row + w.height - 1;
  const int left = w.col, right = w.col + w.width - 1;
  const int len = static_cast<int>(text.size());
  switch (position) {
    case 1: QPRINT(tk, top, left + 2, text, w.attr); break;
    case 2: QPRINTC(tk, top, left, right, text, w.attr); break;
    // Leaves the corner and one cell of the line free, as left + 2 does on the other side: with
    // width 47 at column 17, 5 characters fill 57 to 61.
    case 3: QPRINT(tk, top, left + w.width - len - 2, text, w.attr); break;
    case 4: QPRINT(tk, bottom, left + 2, text, w.attr); break;
    case 5: QPRINTC(tk, bottom, left, right, text, w.attr); break;
    case 6: QPRINT(tk, bottom, left + w.width - len - 2, text, w.attr); break;
    default: break;
  }
}

void WCLEAR(Context& tk) {
  const WindowStack& ws = tk.win;
  const int n = ws.level;
  const Window& w = ws.top();
  if (n == 0) return;
  QFILL(tk, w.row + 1, w.col + 1, w.height - 2, w.width - 2, ' ', w.attr);
}

void WPRINT(Context& tk, int r, int c, const std::string& text) {
  const WindowStack& ws = tk.win;
  const Window& w = ws.top();
  // r and c count from the window's corner, so (1, 1) is the first cell inside the frame. A window
  // must be open, and nothing cuts the text at the right border.
  QPRINT(tk, w.row + r, w.col + c, text, w.attr);
}

void WCENTER(Context& tk, int r, const std::string& text) {
  const WindowStack& ws = tk.win;
  const Window& w = ws.top();
  QPRINTC(tk, w.row + r, w.col, w.col + w.width - 1, text, w.attr);
}

}  // namespace toolkit
