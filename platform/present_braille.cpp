#include "platform/present_braille.h"

#include <algorithm>
#include <vector>

#include "platform/terminal_backend.h"

namespace platform {

namespace {

constexpr int kDotCols = kCols * 2;
constexpr int kDotRows = kRows * 4;
// The braille bit of the dot at (column 0..1, row 0..3) of a cell.
constexpr uint8_t kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

uint8_t most_frequent(const std::array<int, 16>& counts, uint8_t otherwise) {
  int best = 0;
  uint8_t colour = otherwise;
  for (int i = 0; i < 16; ++i)
    if (counts[i] > best) {
      best = counts[i];
      colour = static_cast<uint8_t>(i);
    }
  return colour;
}

void put_mode_text(const Framebuffer& fb, BrailleGrid& grid) {
  if (fb.text_rows <= 0 || fb.text_cols <= 0 || fb.cell_width <= 0 || fb.cell_height <= 0) return;
  const size_t cells = static_cast<size_t>(fb.text_rows) * fb.text_cols;
  if (fb.text_cells.size() < cells || fb.text_chars.size() < cells) return;
  const uint8_t background = fb.palette[0] & 15;
  std::array<bool, kRows * kCols> taken{};
  for (int tr = 0; tr < fb.text_rows; ++tr) {
    for (int tc = 0; tc < fb.text_cols; ++tc) {
      size_t i = static_cast<size_t>(tr) * fb.text_cols + tc;
      if (!fb.text_cells[i]) continue;
      // The terminal cell that holds the middle of the mode's character cell.
      int row = (tr * fb.cell_height + fb.cell_height / 2) * kRows / fb.height;
      int col = (tc * fb.cell_width + fb.cell_width / 2) * kCols / fb.width;
      if (row < 0 || row >= kRows || col < 0 || col >= kCols) continue;
      uint8_t code = fb.text_chars[i];
      bool blank = code == 0 || code == ' ';
      BrailleCell& cell = grid[static_cast<size_t>(row) * kCols + col];
      // Where two rows of a taller mode share a terminal row, a character wins over a blank.
      if (taken[static_cast<size_t>(row) * kCols + col] && blank) continue;
      taken[static_cast<size_t>(row) * kCols + col] = true;
      std::array<int, 16> counts{};
      for (int y = tr * fb.cell_height; y < std::min(fb.height, (tr + 1) * fb.cell_height); ++y)
        for (int x = tc * fb.cell_width; x < std::min(fb.width, (tc + 1) * fb.cell_width); ++x) {
          uint8_t c = fb.palette[fb.at(x, y) & 15] & 15;
          if (c != background) ++counts[c];
        }
      cell.ch = blank ? U' ' : cp437_to_unicode(code);
      cell.bg = background;
      cell.fg = most_frequent(counts, background == 15 ? 0 : 15);
    }
  }
}

// The SGR parameters of a cell's colours in the terminal's capabilities.
std::string colour_codes(uint8_t fg, uint8_t bg, int terminal_colors) {
  if (terminal_colors <= 0) return "0";
  int tfg = terminal_color(fg);
  int tbg = terminal_color(bg);
  if (terminal_colors < 16) {
    bool bright = tfg >= 8;
    tfg &= 7;
    tbg &= 7;
    // Dark grey on black would vanish where bold is not shown bright: light grey still reads as a line.
    if (tfg == tbg) {
      tfg = tbg == 7 ? 0 : 7;
      bright = false;
    }
    return std::string(bright ? "0;1;" : "0;") + std::to_string(30 + tfg) + ";" + std::to_string(40 + tbg);
  }
  std::string f = std::to_string(tfg < 8 ? 30 + tfg : 90 + tfg - 8);
  std::string b = std::to_string(tbg < 8 ? 40 + tbg : 100 + tbg - 8);
  return "0;" + f + ";" + b;
}

}  // namespace

BrailleGrid braille_cells(const Framebuffer& fb) {
  BrailleGrid grid;
  const uint8_t background = fb.palette[0] & 15;
  for (BrailleCell& c : grid) c.bg = background;
  if (fb.width <= 0 || fb.height <= 0 || fb.pixels.size() < static_cast<size_t>(fb.width) * fb.height)
    return grid;
  // Pixel ranges of every dot column and dot row, at least one pixel each.
  std::array<int, kDotCols + 1> xs;
  std::array<int, kDotRows + 1> ys;
  for (int i = 0; i <= kDotCols; ++i) xs[i] = i * fb.width / kDotCols;
  for (int i = 0; i <= kDotRows; ++i) ys[i] = i * fb.height / kDotRows;
  auto span_end = [](int start, int end, int limit) { return std::min(limit, std::max(end, start + 1)); };
  std::array<uint8_t, 16> shown;
  for (int i = 0; i < 16; ++i) shown[i] = fb.palette[i] & 15;
  // Pixels of a mode character are shown as that character: drawn as dots too, the top of a glyph would
  // speckle the terminal row above its own.
  std::vector<uint8_t> glyph;
  const size_t mode_cells = static_cast<size_t>(std::max(0, fb.text_rows)) * std::max(0, fb.text_cols);
  if (mode_cells > 0 && fb.cell_width > 0 && fb.cell_height > 0 && fb.text_cells.size() >= mode_cells &&
      fb.text_chars.size() >= mode_cells) {
    glyph.resize(mode_cells);
    for (size_t i = 0; i < mode_cells; ++i)
      glyph[i] = fb.text_cells[i] && fb.text_chars[i] != 0 && fb.text_chars[i] != ' ';
  }
  auto in_glyph = [&](int x, int y) {
    if (glyph.empty()) return false;
    const int tr = y / fb.cell_height, tc = x / fb.cell_width;
    return tr < fb.text_rows && tc < fb.text_cols && glyph[static_cast<size_t>(tr) * fb.text_cols + tc] != 0;
  };

  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      std::array<int, 16> counts{};
      uint8_t bits = 0;
      for (int dy = 0; dy < 4; ++dy) {
        int y0 = ys[row * 4 + dy];
        int y1 = span_end(y0, ys[row * 4 + dy + 1], fb.height);
        for (int dx = 0; dx < 2; ++dx) {
          int x0 = xs[col * 2 + dx];
          int x1 = span_end(x0, xs[col * 2 + dx + 1], fb.width);
          bool lit = false;
          for (int y = y0; y < y1; ++y) {
            const uint8_t* line = fb.pixels.data() + static_cast<size_t>(y) * fb.width;
            for (int x = x0; x < x1; ++x) {
              uint8_t c = shown[line[x] & 15];
              if (c != background && !in_glyph(x, y)) {
                lit = true;
                ++counts[c];
              }
            }
          }
          if (lit) bits |= kDotBit[dy][dx];
        }
      }
      BrailleCell& cell = grid[static_cast<size_t>(row) * kCols + col];
      if (bits != 0) {
        cell.ch = static_cast<char32_t>(0x2800 + bits);
        cell.fg = most_frequent(counts, 7);
      }
    }
  }
  put_mode_text(fb, grid);
  return grid;
}

std::string braille_sequence(const BrailleGrid& grid, int top, int left, int terminal_colors) {
  std::string out;
  out.reserve(kRows * kCols * 4 + kRows * 12);
  out += "\0337";
  int shown_fg = -1, shown_bg = -1;
  for (int row = 0; row < kRows; ++row) {
    out += "\033[" + std::to_string(top + row + 1) + ";" + std::to_string(left + 1) + "H";
    for (int col = 0; col < kCols; ++col) {
      const BrailleCell& cell = grid[static_cast<size_t>(row) * kCols + col];
      // A blank shows only its background, so the foreground in force may stay.
      bool same = cell.bg == shown_bg && (cell.ch == U' ' || cell.fg == shown_fg);
      if (terminal_colors <= 0) same = shown_bg >= 0;
      if (!same) {
        out += "\033[" + colour_codes(cell.fg, cell.bg, terminal_colors) + "m";
        shown_fg = cell.fg;
        shown_bg = cell.bg;
      }
      append_utf8(out, cell.ch);
    }
  }
  out += "\033[0m\0338";
  return out;
}

}  // namespace platform
