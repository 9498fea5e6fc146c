/*
 * Turns characters into small pen strokes on the graphics device and notes digits and labels as
 * text too. Every drawing function gets its strokes from one table, whose strings hold only
 * relative moves, so the caller's current point is the glyph's centre. Text drawing is bracketed
 * by begin_text and end_text, while the marker stays outside that pair.
 */
#include "zelplot/stroke_font.h"

#include "core/number_text.h"
#include "toolkit/context.h"

namespace zelplot {

// A bm moves without drawing and an m draws. The moves of each string must sum to zero, as in '-':
// -2 +4 -2 = 0, because callers rely on the point being back at the centre.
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
    // The one glyph reaching 3 to the right; the others stop at 2.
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

void MARKER(toolkit::Context& tk) {
  tk.graphics.mark_point();
  tk.graphics.draw(stroke_glyph('o'));
}

void DRAWDIGIT(toolkit::Context& tk, const std::string& digit) {
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
  const int px = tk.graphics.cur_px(), py = tk.graphics.cur_py();
  tk.graphics.begin_text();
  tk.graphics.draw(stroke_glyph(digit[0]));
  tk.graphics.end_text(px, py, digit, false);
}

void draw_mark(toolkit::Context& tk, double x, double y, const std::string& digits) {
  platform::GraphicsDevice& g = tk.graphics;
  // Glyph pixels are text, so no presenter turns them into dots; a presenter of text cells shows the digits.
  g.begin_text();
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A character that is no digit draws no glyph but still takes its 8 units.
    g.pset(x + 8.0 * static_cast<double>(i), y);
    if (digits[i] >= '0' && digits[i] <= '9') g.draw(stroke_glyph(digits[i]));
  }
  g.end_text(g.cur_px(), g.cur_py(), digits, false);
}

void DRAWLABEL(toolkit::Context& tk, int k, long long value) {
  const std::string t = core::number_text(value);
  const int n = static_cast<int>(t.size());
  tk.graphics.begin_text();
  for (int c = 1; c <= n; ++c) {
    // For 145 the text is " 145", n = 4, so x runs -30, -24, -18, -12. The pset also lights the
    // centre under the leading space.
    if (n <= 6) tk.graphics.pset(-12 - 6 * (n - c), 20 * (k - 1));
    const char ch = t[c - 1];
    if (ch != ' ') {
      if (const char* g = stroke_glyph(ch)) tk.graphics.draw(g);
    }
  }
  // Past six characters the glyphs pile up on one another: nothing a presenter could show as text.
  const std::string shown = n <= 6 ? t.substr(t.find_first_not_of(' ')) : std::string();
  // Called even with empty text, to close begin_text; it takes pixels, hence the conversion from
  // chart units.
  tk.graphics.end_text(tk.graphics.pixel_x(-12), tk.graphics.pixel_y(20 * (k - 1)), shown, true);
}

}  // namespace zelplot
