#pragma once
// How the 80 x 25 screen is drawn on a terminal, apart from any terminal: the colours of an attribute,
// where the area goes (or the notice when it cannot fit), and which cells changed since the last draw.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform {

// How one attribute byte looks on a terminal: colour numbers in the terminal's order
// (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, +8 bright).
struct CellLook {
  int fg = 7;
  int bg = 0;
  bool bold = false;   // stands in for a bright foreground on an 8-colour terminal
  bool blink = false;
  bool reverse = false;  // stands in for a light background on a terminal without colour
  bool operator==(const CellLook&) const = default;
};

// The terminal colour number of PC colour 0 .. 15 (the PC counts blue as 1, terminals count red as 1).
int terminal_color(int pc_color);
// terminal_colors is the terminal's colour count (COLORS), 0 when it has none.
CellLook look_of(uint8_t attr, int terminal_colors);
// The background colour that fills the surroundings for border colour 0 .. 15.
int border_background(int border, int terminal_colors);

// Where the 80 x 25 area goes in a terminal of lines x cols: 0-based top-left, or a notice when it cannot fit.
struct Placement {
  bool fits = false;
  int top = 0;
  int left = 0;
  std::string notice;  // set when the area does not fit
};
Placement place_screen(int lines, int cols);

// A stretch of one row whose cells changed: 1-based row, first and last column.
struct ChangedRun {
  int row = 0;
  int first = 0;
  int last = 0;
  bool operator==(const ChangedRun&) const = default;
};
// text in lines of at most width characters, broken between words (inside a word only when it is wider).
std::vector<std::string> wrap_words(const std::string& text, int width);

std::vector<ChangedRun> changed_runs(const Screen& before, const Screen& after);

}  // namespace platform
