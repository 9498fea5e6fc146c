/*
 * Works out how the PC screen maps onto a terminal: colours, position, notice lines and cells to
 * redraw. Results depend on the arguments alone, with no state kept between calls. Cells and
 * border share one colour conversion, so their numbering agrees.
 */
#include "platform/terminal_drawing.h"

namespace platform {

int terminal_color(int pc_color) {
  // PC order: black blue green cyan red magenta brown white; terminals swap blue/red and cyan/brown.
  static constexpr int kMap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The low three bits are remapped and the bright bit is carried over: 9 becomes 4 + 8 = 12.
  return kMap[pc_color & 7] + (pc_color & 8);
}

CellLook look_of(uint8_t attr, int terminal_colors) {
  const int fg = attr & 0x0F;
  // Bit 7 is blink, which leaves three bits for the background: 0x8F gives 0, not 8.
  const int bg = (attr >> 4) & 0x07;
  CellLook look;
  look.blink = (attr & 0x80) != 0;
  if (terminal_colors <= 0) {
    // Without colour: a light background shows reversed, a bright foreground bold.
    look.fg = 7;
    look.bg = 0;
    look.reverse = bg != 0;
    look.bold = (fg & 8) != 0;
    return look;
  }
  look.bg = terminal_color(bg);
  if (terminal_colors >= 16) {
    look.fg = terminal_color(fg);
  } else {
    look.fg = terminal_color(fg & 7);
    look.bold = (fg & 8) != 0;
  }
  return look;
}

int border_background(int border, int terminal_colors) {
  if (terminal_colors <= 0) return 0;
  return terminal_colors >= 16 ? terminal_color(border & 15) : terminal_color(border & 7);
}

Placement place_screen(int lines, int cols) {
  Placement p;
  if (lines >= kRows && cols >= kCols) {
    p.fits = true;
    // An odd spare row or column falls below or to the right: 26 x 81 still gives 0, 0.
    p.top = (lines - kRows) / 2;
    p.left = (cols - kCols) / 2;
    return p;
  }
  p.notice = "ZELMARO needs a terminal of at least " + std::to_string(kCols) + " x " + std::to_string(kRows) +
             " (this one is " + std::to_string(cols) + " x " + std::to_string(lines) + "). Make it larger, or press Ctrl+C to leave.";
  return p;
}

std::vector<std::string> wrap_words(const std::string& text, int width) {
  std::vector<std::string> lines;
  // With width 0 the splitting loop below would never shorten its word and never end.
  if (width < 1) return lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end;
    // The pending line goes out first to keep the order, and the remainder is then placed like any
    // word: "abcdefgh ij" at 3 gives abc, def, gh, ij.
    while (static_cast<int>(word.size()) > width) {  // a word wider than the terminal is split, not cut
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (line.empty()) line = word;
    else if (static_cast<int>(line.size() + 1 + word.size()) <= width) line += " " + word;
    else lines.push_back(line), line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<ChangedRun> changed_runs(const Screen& before, const Screen& after) {
  std::vector<ChangedRun> runs;
  for (int r = 1; r <= kRows; ++r) {
    int c = 1;
    while (c <= kCols) {
      if (before.at(r, c) == after.at(r, c)) {
        ++c;
        continue;
      }
      int first = c;
      while (c <= kCols && !(before.at(r, c) == after.at(r, c))) ++c;
      // c stands one past the run, at an equal cell or past the last column.
      runs.push_back({r, first, c - 1});
    }
  }
  return runs;
}

}  // namespace platform
