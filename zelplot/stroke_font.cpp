#include "zelplot/stroke_font.h"

#include "core/number_text.h"
#include "toolkit/context.h"

namespace zelplot {

const char* stroke_glyph(char c) {
  switch (c) {
    case 'o': return "bm -2,-1 m +4,+0 m +0,+2 m -4,+0 m +0,-2 bm +2,+1";
    case '-': return "bm-2,+0 m+4,+0 bm-2,+0";
    case '+': return "bm-2,+0 m+4,+0 bm-2,-2 m+0,+4 bm+0,-2";
    case '1': return "bm+2,+3 m-4,+0 bm+2,+0 m+0,-6 m-2,+2 bm+2,+1";
    case '2': return "bm -2,-2 m +1,-1 m +2,+0 m +1,+1 m +0,+1 m -4,+4 m +4,+0 bm -2,-3";
    case '3':
      return "bm -2,-2 m +1,-1 m +2,+0 m +1,+1 m +0,+1 m -1,+1 m -1,+0 bm +1,+0 m +1,+1 m +0,+1 "
             "m -1,+1 m -2,+0 m -1,-1 bm +2,-2";
    case '4': return "bm +3,+0 m -5,+0 m +4,-3 m +0,+6 bm -2,-3";
    case '5': return "bm+2,-3 m-4,+0 m+0,+3 m+3,+0 m+1,+1 m+0,+1 m-1,+1 m-3,+0 bm+2,-3";
    case '6':
      return "bm+2,-2 m-1,-1 m-2,+0 m-1,+1 m+0,+3 m+1,-1 m+2,+0 m+1,+1 m+0,+1 m-1,+1 m-2,+0 "
             "m-1,-1 m+0,-1 bm+2,-1";
    case '7': return "bm-2,-2 m+0,-1 m+4,+0 m-4,+6 bm+2,-3";
    case '8':
      return "bm+1,+0 m+1,+1 m+0,+1 m-1,+1 m-2,+0 m-1,-1 m+0,-1 m+1,-1 m-1,-1 m+0,-1 m+1,-1 "
             "m+2,+0 m+1,+1 m+0,+1 m-1,+1 m-2,+0 bm+1,+0";
    case '9':
      return "bm+2,-1 m-1,+1 m-2,+0 m-1,-1 m+0,-1 m+1,-1 m+2,+0 m+1,+1 m+0,+4 m-1,+1 m-2,+0 "
             "m-1,-1 bm+2,-2";
    case '0': return "bm+2,-2 m+0,+4 m-1,+1 m-2,+0 m-1,-1 m+0,-4 m+1,-1 m+2,+0 m+1,+1 bm-2,+2";
    default: return nullptr;
  }
}

void MARKER(toolkit::Context& tk) { tk.graphics.draw(stroke_glyph('o')); }

void DRAWDIGIT(toolkit::Context& tk, const std::string& digit) {
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
  tk.graphics.note_text(tk.graphics.cur_px(), tk.graphics.cur_py(), digit);
  tk.graphics.draw(stroke_glyph(digit[0]));
}

void DRAWLABEL(toolkit::Context& tk, int k, long long value) {
  const std::string t = core::number_text(value);
  const int n = static_cast<int>(t.size());
  for (int c = 1; c <= n; ++c) {
    if (n <= 6) tk.graphics.pset(-12 - 6 * (n - c), 20 * (k - 1));
    const char ch = t[c - 1];
    if (ch != ' ') {
      if (const char* g = stroke_glyph(ch)) tk.graphics.draw(g);
    }
  }
  // The label's digits as text too, ending in the cell of its last character.
  if (n <= 6) {
    const size_t first = t.find_first_not_of(' ');
    tk.graphics.note_text(tk.graphics.pixel_x(-12), tk.graphics.pixel_y(20 * (k - 1)), t.substr(first));
  }
}

}  // namespace zelplot
