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

namespace {

// Which pixels each dot column and dot row covers, at least one pixel each. Where the y labels need
// more cells than the picture leaves left of its axis, the label column widens and the plot area
// after it is drawn a little narrower.
struct DotLayout {
  std::array<int, kDotCols + 1> xs{};
  std::array<int, kDotRows + 1> ys{};
  int width = 0, height = 0;

  DotLayout(int w, int h, int label_end, int natural_end) : width(w), height(h) {
    // Rounded up, so pixel p lies in dot row p * kDotRows / h exactly (and likewise for columns).
    for (int i = 0; i <= kDotRows; ++i) ys[i] = (i * h + kDotRows - 1) / kDotRows;
    if (label_end <= natural_end) {
      for (int i = 0; i <= kDotCols; ++i) xs[i] = (i * w + kDotCols - 1) / kDotCols;
      return;
    }
    const int split = (natural_end + 1) * w / kCols;  // the first pixel after the picture's label cells
    const int left = 2 * (label_end + 1);             // the dot columns the labels take
    for (int i = 0; i <= left; ++i) xs[i] = i * split / left;
    for (int i = left; i <= kDotCols; ++i) xs[i] = split + (i - left) * (w - split) / (kDotCols - left);
  }
  int x_end(int i) const { return std::min(width, std::max(xs[i + 1], xs[i] + 1)); }
  int y_end(int i) const { return std::min(height, std::max(ys[i + 1], ys[i] + 1)); }
  static int find(const int* bounds, int n, int p) {  // the last i with bounds[i] <= p
    const int i = static_cast<int>(std::upper_bound(bounds, bounds + n, p) - bounds) - 1;
    return std::clamp(i, 0, n - 1);
  }
  int dot_col(int px) const { return find(xs.data(), kDotCols, px); }
  int dot_row(int py) const { return find(ys.data(), kDotRows, py); }
  int col(int px) const { return dot_col(px) / 2; }
  int row(int py) const { return dot_row(py) / 4; }
  int row_middle(int r) const { return (ys[r * 4] + ys[r * 4 + 4]) / 2; }
};

// Whether the dot at (dot column, dot row) is lit on a line of this role: dashes leave every other
// cell blank, dots every other dot.
bool pattern_on(PixelRole role, int dc, int dr) {
  switch (role) {
    case PixelRole::kDashAcross: return (dc / 2) % 2 == 0;
    case PixelRole::kDashDown: return (dr / 2) % 2 == 0;
    case PixelRole::kDotAcross: return dc % 2 == 0;
    case PixelRole::kDotDown: return dr % 2 == 0;
    default: return true;
  }
}

// Stroke text whose pixels are still on the picture (a later drawing may have wiped them).
bool still_drawn(const Framebuffer& fb, const StrokeText& t) {
  if (t.right < t.left) return false;
  if (fb.roles.size() != fb.pixels.size()) return true;
  for (int y = std::max(0, t.top); y <= std::min(fb.height - 1, t.bottom); ++y)
    for (int x = std::max(0, t.left); x <= std::min(fb.width - 1, t.right); ++x)
      if (fb.at(x, y) != 0 && fb.role_at(x, y) == PixelRole::kText) return true;
  return false;
}

// Text cells of the grid: free, a blank of some text, or a character.
enum Taken : uint8_t { kFree, kBlank, kChar };

struct TextPlacer {
  BrailleGrid& grid;
  const DotLayout& dots;
  uint8_t background;
  std::array<uint8_t, kRows * kCols> taken{};

  bool fits(int row, int col, const std::string& text) const {
    if (col < 0 || col + static_cast<int>(text.size()) > kCols) return false;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] != ' ' && taken[static_cast<size_t>(row) * kCols + col + i] == kChar) return false;
    return true;
  }
  // The row nearest pixel row py where the text fits whole; -1 when none.
  int nearest_row(int py, int col, const std::string& text) const {
    std::array<int, kRows> order;
    for (int r = 0; r < kRows; ++r) order[r] = r;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return std::abs(dots.row_middle(a) - py) < std::abs(dots.row_middle(b) - py);
    });
    const int home = dots.row(py);
    if (fits(home, col, text)) return home;
    for (int r : order)
      if (fits(r, col, text)) return r;
    return -1;
  }
  void put(int row, int col, uint8_t code, uint8_t fg) {
    const size_t at = static_cast<size_t>(row) * kCols + col;
    const bool blank = code == 0 || code == ' ';
    if (taken[at] == kChar || (blank && taken[at] == kBlank)) return;
    taken[at] = blank ? kBlank : kChar;
    grid[at] = BrailleCell{blank ? U' ' : cp437_to_unicode(code), fg, background};
  }
};

// "+ 150", "-  40", "%+12345": a sign (after "%" for a long number), blanks, digits.
bool axis_label_form(const std::string& t) {
  size_t i = t.size() > 0 && t[0] == '%' ? 1 : 0;
  if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return false;
  ++i;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

// The attribute the first n characters of mode row tr were drawn in: that of their lit pixels.
uint8_t glyph_attribute(const Framebuffer& fb, int tr, int n) {
  for (int y = tr * fb.cell_height; y < std::min(fb.height, (tr + 1) * fb.cell_height); ++y)
    for (int x = 0; x < std::min(fb.width, n * fb.cell_width); ++x)
      if (fb.at(x, y) != 0 && (fb.roles.empty() || fb.role_at(x, y) == PixelRole::kText)) return fb.at(x, y);
  return 15;
}

uint8_t text_colour(uint8_t shown, uint8_t background) {
  if (shown != background) return shown;
  return background == 15 ? 0 : 15;
}

}  // namespace

BrailleGrid braille_cells(const Framebuffer& fb) {
  BrailleGrid grid;
  const uint8_t background = fb.palette[0] & 15;
  for (BrailleCell& c : grid) c.bg = background;
  if (fb.width <= 0 || fb.height <= 0 || fb.pixels.size() < static_cast<size_t>(fb.width) * fb.height)
    return grid;
  std::array<uint8_t, 16> shown;
  for (int i = 0; i < 16; ++i) shown[i] = fb.palette[i] & 15;
  const bool has_roles = fb.roles.size() == fb.pixels.size();

  const size_t mode_cells = static_cast<size_t>(std::max(0, fb.text_rows)) * std::max(0, fb.text_cols);
  const bool has_mode_text = mode_cells > 0 && fb.cell_width > 0 && fb.cell_height > 0 &&
                             fb.text_cells.size() >= mode_cells && fb.text_chars.size() >= mode_cells;

  // The y labels: right-aligned in a column as wide as the longest, ending where the picture ends them
  // or, for longer ones, further right. The stroke-drawn ones, and mode text that starts a row in the
  // form of an axis label ("+ 150", "%+12345").
  std::vector<const StrokeText*> labels, marks;
  for (const StrokeText& t : fb.stroke_texts) {
    if (t.text.empty() || !still_drawn(fb, t)) continue;
    (t.label ? labels : marks).push_back(&t);
  }
  std::vector<StrokeText> mode_labels;
  std::vector<uint8_t> label_cells(has_mode_text ? mode_cells : 0);
  for (int tr = 0; has_mode_text && tr < fb.text_rows; ++tr) {
    const size_t first = static_cast<size_t>(tr) * fb.text_cols;
    int n = 0;
    while (n < fb.text_cols && fb.text_cells[first + n]) ++n;
    const std::string run(fb.text_chars.begin() + static_cast<std::ptrdiff_t>(first),
                          fb.text_chars.begin() + static_cast<std::ptrdiff_t>(first + n));
    if (!axis_label_form(run)) continue;
    StrokeText t;
    t.x = (n - 1) * fb.cell_width + fb.cell_width / 2;
    t.y = std::min(fb.height - 1, tr * fb.cell_height + fb.cell_height / 2);
    t.text = run;
    t.attribute = glyph_attribute(fb, tr, n);
    mode_labels.push_back(t);
    std::fill(label_cells.begin() + static_cast<std::ptrdiff_t>(first),
              label_cells.begin() + static_cast<std::ptrdiff_t>(first + n), 1);
  }
  for (const StrokeText& t : mode_labels) labels.push_back(&t);
  int natural_end = kCols, label_end = -1;
  for (const StrokeText* t : labels) {
    // The shortest label ends where the picture's plot area begins.
    natural_end = std::min(natural_end, std::clamp(t->x * kCols / fb.width, 0, kCols - 1));
    label_end = std::max(label_end, static_cast<int>(t->text.size()) - 1);
  }
  if (labels.empty()) natural_end = -1;
  label_end = std::min(std::max(label_end, natural_end), kCols / 2);
  const DotLayout dots(fb.width, fb.height, label_end, natural_end);

  // Pixels of a mode character are shown as that character: drawn as dots too, the top of a glyph would
  // speckle the terminal row above its own. Where the picture marks which pixels are text, only those;
  // otherwise every pixel of a character's cell.
  std::vector<uint8_t> glyph;
  if (has_mode_text && !has_roles) {
    glyph.resize(mode_cells);
    for (size_t i = 0; i < mode_cells; ++i)
      glyph[i] = fb.text_cells[i] && fb.text_chars[i] != 0 && fb.text_chars[i] != ' ';
  }
  auto in_glyph = [&](int x, int y) {
    if (glyph.empty()) return false;
    const int tr = y / fb.cell_height, tc = x / fb.cell_width;
    return tr < fb.text_rows && tc < fb.text_cols && glyph[static_cast<size_t>(tr) * fb.text_cols + tc] != 0;
  };

  // Nothing of a point marker left of the leftmost point (the first day's, on the y axis): its pixels
  // and knot there would stand as a stray mark among the labels and ticks.
  int plot_dot = 0;
  if (!labels.empty())
    for (const PointMark& m : fb.markers)
      if (m.x >= 0 && m.x < fb.width) plot_dot = plot_dot == 0 ? dots.dot_col(m.x) : std::min(plot_dot, dots.dot_col(m.x));
  std::vector<uint8_t> knot_spill;
  if (plot_dot > 0) {
    knot_spill.resize(static_cast<size_t>(fb.width) * fb.height);
    for (const PointMark& m : fb.markers)
      for (int y = std::max(0, m.y - 1); y <= std::min(fb.height - 1, m.y + 1); ++y)
        for (int x = std::max(0, m.x - 2); x <= std::min(fb.width - 1, m.x + 2); ++x)
          if (dots.dot_col(x) < plot_dot) knot_spill[static_cast<size_t>(y) * fb.width + x] = 1;
  }

  std::vector<std::array<int, 16>> counts(static_cast<size_t>(kRows) * kCols);
  std::array<uint8_t, kRows * kCols> bits{};
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const size_t cell = static_cast<size_t>(row) * kCols + col;
      for (int dy = 0; dy < 4; ++dy) {
        const int dr = row * 4 + dy;
        for (int dx = 0; dx < 2; ++dx) {
          const int dc = col * 2 + dx;
          bool lit = false;
          for (int y = dots.ys[dr]; y < dots.y_end(dr); ++y) {
            const uint8_t* line = fb.pixels.data() + static_cast<size_t>(y) * fb.width;
            for (int x = dots.xs[dc]; x < dots.x_end(dc); ++x) {
              const uint8_t c = shown[line[x] & 15];
              if (c == background || in_glyph(x, y)) continue;
              if (!knot_spill.empty() && knot_spill[static_cast<size_t>(y) * fb.width + x]) continue;
              const PixelRole role = has_roles ? fb.role_at(x, y) : PixelRole::kPlain;
              if (role != PixelRole::kPlain) continue;  // text, or a styled line drawn below
              lit = true;
              ++counts[cell][c];
            }
          }
          if (lit) bits[cell] |= kDotBit[dy][dx];
        }
      }
    }
  }

  // Dashed and dotted lines with their pattern laid over the dots, whatever pixels of it fall in a dot.
  for (const StyledLine& l : fb.styled_lines) {
    const uint8_t c = shown[l.attribute & 15];
    if (c == background) continue;
    int dc = dots.dot_col(std::clamp(l.x0, 0, fb.width - 1)), dr = dots.dot_row(std::clamp(l.y0, 0, fb.height - 1));
    const int ec = dots.dot_col(std::clamp(l.x1, 0, fb.width - 1)), er = dots.dot_row(std::clamp(l.y1, 0, fb.height - 1));
    const int sx = dc < ec ? 1 : -1, sy = dr < er ? 1 : -1;
    const int ddx = std::abs(ec - dc), ddy = -std::abs(er - dr);
    int err = ddx + ddy;
    for (;;) {
      if (pattern_on(l.role, dc, dr)) {
        const size_t cell = static_cast<size_t>(dr / 4) * kCols + dc / 2;
        bits[cell] |= kDotBit[dr % 4][dc % 2];
        ++counts[cell][c];
      }
      if (dc == ec && dr == er) break;
      const int e2 = 2 * err;
      if (e2 >= ddy) err += ddy, dc += sx;
      if (e2 <= ddx) err += ddx, dr += sy;
    }
  }

  // A marker is a small box of dots, so a point on the axis or on its neighbours' line still shows.
  for (const PointMark& m : fb.markers) {
    if (m.x < 0 || m.y < 0 || m.x >= fb.width || m.y >= fb.height) continue;
    bool drawn = false;
    for (int y = std::max(0, m.y - 1); y <= std::min(fb.height - 1, m.y + 1) && !drawn; ++y)
      for (int x = std::max(0, m.x - 2); x <= std::min(fb.width - 1, m.x + 2) && !drawn; ++x)
        drawn = fb.at(x, y) != 0 && (x != m.x || y != m.y);
    const uint8_t c = shown[m.attribute & 15];
    if (!drawn || c == background) continue;
    const int dc = dots.dot_col(m.x), dr = dots.dot_row(m.y);
    const int other = m.y * 2 < dots.ys[dr] + dots.y_end(dr) ? dr - 1 : dr + 1;
    for (int r : {dr, other})
      for (int d = dc - 1; d <= dc + 1; ++d) {
        if (r < 0 || r >= kDotRows || d < plot_dot || d >= kDotCols) continue;
        const size_t cell = static_cast<size_t>(r / 4) * kCols + d / 2;
        bits[cell] |= kDotBit[r % 4][d % 2];
        counts[cell][c] += 2;
      }
  }
  // The overlay's colour wins its cells: a trend crossing the data would vanish under the data's colour.
  const int overlay = fb.overlay_attribute >= 0 ? shown[fb.overlay_attribute & 15] : -1;
  for (size_t cell = 0; cell < grid.size(); ++cell) {
    if (bits[cell] == 0) continue;
    uint8_t colour = most_frequent(counts[cell], 7);
    if (overlay >= 0 && overlay != background && counts[cell][static_cast<size_t>(overlay)] > 0)
      colour = static_cast<uint8_t>(overlay);
    grid[cell] = BrailleCell{static_cast<char32_t>(0x2800 + bits[cell]), colour, background};
  }

  TextPlacer text{grid, dots, background};
  // Labels first, each on the row of its tick; where two would share a row, every other one is kept.
  std::stable_sort(labels.begin(), labels.end(), [](const StrokeText* a, const StrokeText* b) { return a->y > b->y; });
  for (;;) {
    bool shared = false;
    for (size_t i = 1; i < labels.size() && !shared; ++i) shared = dots.row(labels[i]->y) == dots.row(labels[i - 1]->y);
    if (!shared) break;
    std::vector<const StrokeText*> kept;
    for (size_t i = 0; i < labels.size(); i += 2) kept.push_back(labels[i]);
    labels = std::move(kept);
  }
  for (const StrokeText* t : labels) {
    const int n = std::min(static_cast<int>(t->text.size()), label_end + 1);
    const int row = dots.row(t->y);
    const uint8_t fg = text_colour(shown[t->attribute & 15], background);
    for (int i = 0; i < n; ++i)
      text.put(row, label_end - n + 1 + i, static_cast<uint8_t>(t->text[t->text.size() - n + i]), fg);
  }

  // Mode text, run by run, whole on the nearest row where it fits.
  if (has_mode_text) {
    for (int tr = 0; tr < fb.text_rows; ++tr) {
      for (int tc = 0; tc < fb.text_cols;) {
        const size_t first = static_cast<size_t>(tr) * fb.text_cols + tc;
        if (!fb.text_cells[first] || label_cells[first]) {
          ++tc;
          continue;
        }
        int end = tc;
        while (end < fb.text_cols && fb.text_cells[static_cast<size_t>(tr) * fb.text_cols + end]) ++end;
        std::string run;
        for (int c = tc; c < end; ++c) run += static_cast<char>(fb.text_chars[static_cast<size_t>(tr) * fb.text_cols + c]);
        for (char& ch : run)
          if (ch == 0) ch = ' ';
        const int middle_y = std::min(fb.height - 1, tr * fb.cell_height + fb.cell_height / 2);
        const int col = std::clamp((tc * fb.cell_width + fb.cell_width / 2) * kCols / fb.width, 0, kCols - 1);
        const std::string shown_run = run.substr(0, static_cast<size_t>(std::min<int>(static_cast<int>(run.size()), kCols - col)));
        const bool all_blank = shown_run.find_first_not_of(' ') == std::string::npos;
        const int row = all_blank ? dots.row(middle_y) : text.nearest_row(middle_y, col, shown_run);
        if (row >= 0) {
          for (int i = 0; i < static_cast<int>(shown_run.size()); ++i) {
            std::array<int, 16> c16{};
            const int cx = (tc + i) * fb.cell_width;
            for (int y = tr * fb.cell_height; y < std::min(fb.height, (tr + 1) * fb.cell_height); ++y)
              for (int x = cx; x < std::min(fb.width, cx + fb.cell_width); ++x) {
                const uint8_t c = shown[fb.at(x, y) & 15];
                if (c != background) ++c16[c];
              }
            text.put(row, col + i, static_cast<uint8_t>(shown_run[i]), most_frequent(c16, background == 15 ? 0 : 15));
          }
        }
        tc = end;
      }
    }
  }

  // Stroke-drawn marks (the weekly chart's months and years) where the plot puts them; characters drawn
  // one text cell apart on one pixel row are one word, kept together.
  const int cell_pixels = std::max(1, fb.width / kCols);
  for (size_t i = 0; i < marks.size();) {
    std::string word = marks[i]->text;
    size_t j = i + 1;
    while (j < marks.size() && marks[j]->y == marks[j - 1]->y &&
           marks[j]->x - marks[j - 1]->x == cell_pixels * static_cast<int>(marks[j]->text.size()))
      word += marks[j++]->text;
    const StrokeText& t = *marks[i];
    const int n = static_cast<int>(std::min<size_t>(word.size(), kCols));
    const int col = std::clamp(dots.col(std::clamp(t.x, 0, fb.width - 1)) - (static_cast<int>(t.text.size()) - 1), 0, kCols - n);
    const int row = text.nearest_row(std::clamp(t.y, 0, fb.height - 1), col, word.substr(0, n));
    const uint8_t fg = text_colour(shown[t.attribute & 15], background);
    if (row >= 0)
      for (int k = 0; k < n; ++k) text.put(row, col + k, static_cast<uint8_t>(word[k]), fg);
    i = j;
  }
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
