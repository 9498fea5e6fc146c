#pragma once
// The 25 x 80 text screen held in memory: the truth every back end presents.
#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  // Rows and columns are 1-based, as every screen of the programs counts them.
  static bool on_screen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  // Cell by linear screen order 0 .. 1999, for writes that run on past column 80.
  Cell& linear(int i) { return cells_[i]; }
  const Cell& linear(int i) const { return cells_[i]; }
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }

  // The characters of one row as CP437 bytes (80 of them).
  std::string row_text(int row) const;
  // The same row as UTF-8 glyphs, with trailing blanks dropped.
  std::string row_utf8(int row) const;

  int cursor_row = 1;
  int cursor_col = 1;
  bool cursor_visible = true;
  int border = 0;

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  std::array<Cell, kRows * kCols> cells_{};
};

// The Unicode glyph of a code-page-437 character, control-code glyphs included.
char32_t cp437_to_unicode(uint8_t ch);
std::string cp437_to_utf8(const std::string& bytes);
// Appends one character of the Basic Multilingual Plane as UTF-8.
void append_utf8(std::string& out, char32_t u);
// The CP437 code of a Unicode character, or -1 when the code page has none.
int unicode_to_cp437(char32_t u);

}  // namespace platform
