/*
 * Draws charts into a picture of one attribute byte per pixel, in the graphics modes the display
 * accepts. set_mode sizes the picture and must succeed before anything is drawn. World coordinates
 * pass through pixel_x and pixel_y and are pixels from then on; the pixels end in plot or
 * plot_styled, which clip them and note a role beside the attribute. Calls such as line, print and
 * palette raise the generation counter, by which GraphicsPresenter tells whether the picture must
 * be sent again. begin_text and end_text bracket stroke text and share the current role and
 * bounding box with plot.
 */
#include "platform/graphics_device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/bitmap_font.h"

namespace platform {

namespace {

// Far enough outside any mode that clipping decides, near enough that int arithmetic cannot overflow.
constexpr double kFar = 1.0e6;

int clamp_pixel(double p) {
  if (!(p == p)) return static_cast<int>(-kFar);  // NaN from a damaged value lands off the picture
  return static_cast<int>(std::lround(std::clamp(p, -kFar, kFar)));
}

// The class of a mode as ZELMARO_GRAPHICS_MAX names it: 1 cga, 2 ega, 3 vga.
int mode_class(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::kCga640x200: return 1;
    case GraphicsMode::kEga640x350: return 2;
    case GraphicsMode::kVga640x480:
    case GraphicsMode::kVga640x480Mono: return 3;
    case GraphicsMode::kText: return 0;
  }
  return 0;
}

}  // namespace

ModeGeometry mode_geometry(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::kCga640x200: return {640, 200, 2, 8, 8};
    case GraphicsMode::kEga640x350: return {640, 350, 16, 8, 14};
    case GraphicsMode::kVga640x480: return {640, 480, 16, 8, 16};
    case GraphicsMode::kVga640x480Mono: return {640, 480, 2, 8, 16};
    case GraphicsMode::kText: return {};
  }
  return {};
}

bool mode_available(Backend& backend, GraphicsMode mode) {
  if (mode == GraphicsMode::kText) return true;
  const char* setting = std::getenv("ZELMARO_GRAPHICS");
  if (setting != nullptr && std::strcmp(setting, "none") == 0) return false;
  if (const char* max = std::getenv("ZELMARO_GRAPHICS_MAX"); max != nullptr && *max != '\0') {
    // An unknown value keeps the limit at 3, which refuses no mode. With ega the limit is 2, so
    // both 640x480 modes are refused.
    int limit = 3;
    if (std::strcmp(max, "cga") == 0) limit = 1;
    else if (std::strcmp(max, "ega") == 0) limit = 2;
    if (mode_class(mode) > limit) return false;
  }
  return backend.has_color();
}

bool GraphicsDevice::set_mode(GraphicsMode mode) {
  if (mode == GraphicsMode::kText) {
    text_mode();
    return true;
  }
  if (!mode_available(backend_, mode)) return false;
  const ModeGeometry g = mode_geometry(mode);
  // The counter is carried over the reset and raised. If it started afresh it could repeat a
  // number already shown, and the presenter would skip a new picture of the same mode and size.
  const uint64_t generation = fb_.generation;
  fb_ = Framebuffer{};
  fb_.generation = generation + 1;
  fb_.mode = mode;
  fb_.width = g.width;
  fb_.height = g.height;
  fb_.cell_width = g.cell_width;
  fb_.cell_height = g.cell_height;
  fb_.text_cols = g.width / g.cell_width;
  fb_.text_rows = g.height / g.cell_height;
  fb_.pixels.assign(static_cast<size_t>(g.width) * g.height, 0);
  fb_.text_cells.assign(static_cast<size_t>(fb_.text_rows) * fb_.text_cols, 0);
  fb_.text_chars.assign(fb_.text_cells.size(), 0);
  fb_.roles.assign(fb_.pixels.size(), static_cast<uint8_t>(PixelRole::kPlain));
  if (g.colors == 2) fb_.palette[1] = 15;  // two-colour modes draw white on black
  foreground_ = g.colors - 1;
  has_window_ = false;
  cur_x_ = g.width / 2;
  cur_y_ = g.height / 2;
  text_row_ = text_col_ = 1;
  role_ = PixelRole::kPlain;
  return true;
}

void GraphicsDevice::text_mode() {
  // Has to be read before the framebuffer is reset, because active() looks at the mode stored in
  // it.
  const bool was_active = active();
  const uint64_t generation = fb_.generation;
  fb_ = Framebuffer{};
  fb_.generation = generation + 1;
  has_window_ = false;
  if (was_active) backend_.end_graphics();
}

// The corners are sorted, so their order does not mirror the picture. A window without width or
// height is not used, as the conversions would divide by zero; coordinates then count as pixels.
void GraphicsDevice::window(double x1, double y1, double x2, double y2) {
  wx1_ = std::min(x1, x2), wx2_ = std::max(x1, x2);
  wy1_ = std::min(y1, y2), wy2_ = std::max(y1, y2);
  has_window_ = wx2_ > wx1_ && wy2_ > wy1_;
}

int GraphicsDevice::pixel_x(double x) const {
  if (!has_window_) return clamp_pixel(x);
  // The window's edges fall on the first and last pixel, hence width - 1. At 640 pixels, a window
  // from 0 to 100 puts 100 on 639 and 50 on 319.5, rounded to 320.
  return clamp_pixel((x - wx1_) * (fb_.width - 1) / (wx2_ - wx1_));
}

int GraphicsDevice::pixel_y(double y) const {
  if (!has_window_) return clamp_pixel(y);
  return clamp_pixel((wy2_ - y) * (fb_.height - 1) / (wy2_ - wy1_));
}

// Clips to the picture, so callers may pass points outside it. A text box with right < left counts
// as empty and takes its first pixel as all four edges.
void GraphicsDevice::plot(int px, int py, int attribute) {
  if (px < 0 || py < 0 || px >= fb_.width || py >= fb_.height) return;
  const size_t at = static_cast<size_t>(py) * fb_.width + px;
  fb_.pixels[at] = static_cast<uint8_t>(attribute);
  if (at < fb_.roles.size()) fb_.roles[at] = static_cast<uint8_t>(role_);
  if (role_ == PixelRole::kText) {
    StrokeText& b = text_box_;
    if (b.right < b.left) {
      b.left = b.right = px, b.top = b.bottom = py;
    } else {
      b.left = std::min(b.left, px), b.right = std::max(b.right, px);
      b.top = std::min(b.top, py), b.bottom = std::max(b.bottom, py);
    }
  }
}

void GraphicsDevice::plot_styled(int px, int py, int attribute, PixelRole role) {
  if (px < 0 || py < 0 || px >= fb_.width || py >= fb_.height) return;
  const size_t at = static_cast<size_t>(py) * fb_.width + px;
  // Has to be read before the pixel is overwritten. The colour is written either way, but a pixel
  // with a non-zero attribute keeps its old role.
  const bool was_blank = fb_.pixels[at] == 0;
  fb_.pixels[at] = static_cast<uint8_t>(attribute);
  if (was_blank && at < fb_.roles.size()) fb_.roles[at] = static_cast<uint8_t>(role);
}

void GraphicsDevice::pset(double x, double y) {
  cur_x_ = pixel_x(x);
  cur_y_ = pixel_y(y);
  plot(cur_x_, cur_y_, foreground_);
  touch();
}

namespace {

// Liang-Barsky: shrinks the segment to the part inside [lo, hi] on both axes; false when none is.
bool clip(double& x0, double& y0, double& x1, double& y1, double lo_x, double lo_y, double hi_x,
          double hi_y) {
  // t0 and t1 bound the part still inside, as fractions of the segment. An edge the line enters
  // through can raise t0, one it leaves through can lower t1; once they cross, nothing is left
  // inside.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // The new start is held back because the second end is still worked out from the old x0 and y0.
  const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
  x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
  x0 = nx0, y0 = ny0;
  return true;
}

// How a presenter shows a line of this dash pattern: plain when solid; a pattern with a run of three
// or more lit pixels is dashes, one of shorter runs dots.
PixelRole role_of_style(uint16_t style, bool across) {
  if (style == 0xFFFF) return PixelRole::kPlain;
  // Runs wrap from the last bit to the first, as the pattern does along a line. 0x1F11 has a
  // longest run of 5, so dashes; the two lit bits of 0x8001 join across the wrap, so dots.
  int longest = 0;
  for (int start = 0; start < 16; ++start) {
    int run = 0;
    while (run < 16 && (style & (0x8000u >> ((start + run) % 16)))) ++run;
    longest = std::max(longest, run);
  }
  if (longest >= 3) return across ? PixelRole::kDashAcross : PixelRole::kDashDown;
  return across ? PixelRole::kDotAcross : PixelRole::kDotDown;
}

}  // namespace

void GraphicsDevice::line(double x1, double y1, double x2, double y2, uint16_t style) {
  int ax = pixel_x(x1), ay = pixel_y(y1), bx = pixel_x(x2), by = pixel_y(y2);
  cur_x_ = bx, cur_y_ = by;
  touch();
  // Only the part on the picture is walked; the pattern keeps the phase it has there.
  double cx0 = ax, cy0 = ay, cx1 = bx, cy1 = by;
  if (!clip(cx0, cy0, cx1, cy1, -1, -1, fb_.width, fb_.height)) return;
  const int sx0 = static_cast<int>(std::lround(cx0)), sy0 = static_cast<int>(std::lround(cy0));
  const int ex = static_cast<int>(std::lround(cx1)), ey = static_cast<int>(std::lround(cy1));
  // The walk takes one step per pixel of the longer axis, so the pixels cut off along it are the
  // pattern steps already used. A line from x = -16 is cut to start at x = -1: phase 15 there, and
  // phase 0 again at x = 0.
  int phase = std::max(std::abs(sx0 - ax), std::abs(sy0 - ay)) % 16;
  int x = sx0, y = sy0;
  const int dx = std::abs(ex - x), dy = -std::abs(ey - y);
  const int stepx = x < ex ? 1 : -1, stepy = y < ey ? 1 : -1;
  int err = dx + dy;
  // Strokes of text keep the text role whatever their pattern. dy is negative here, so a line at
  // least as wide as it is high counts as across.
  const PixelRole styled = role_ == PixelRole::kPlain ? role_of_style(style, dx >= -dy) : role_;
  if (styled != role_) fb_.styled_lines.push_back({x, y, ex, ey, styled, static_cast<uint8_t>(foreground_)});
  for (;;) {
    if (style & (0x8000u >> phase)) {
      if (styled == role_) plot(x, y, foreground_);
      else plot_styled(x, y, foreground_, styled);
    }
    phase = (phase + 1) % 16;
    if (x == ex && y == ey) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += stepx;
    if (e2 <= dx) err += dx, y += stepy;
  }
}

void GraphicsDevice::line_to(double x, double y, uint16_t style) {
  // The current point is in pixels; draw from it without a round trip through world coordinates.
  const bool had_window = has_window_;
  const int fx = cur_x_, fy = cur_y_;
  // The target needs the window, so it is converted before the window is switched off; line then
  // takes all four values as pixels.
  const int tx = pixel_x(x), ty = pixel_y(y);
  has_window_ = false;
  line(fx, fy, tx, ty, style);
  has_window_ = had_window;
}

bool GraphicsDevice::draw(const std::string& commands) {
  size_t i = 0;
  const size_t n = commands.size();
  auto skip_blanks = [&] {
    while (i < n && (commands[i] == ' ' || commands[i] == '\t')) ++i;
  };
  // A signed or unsigned whole number; signed tells a relative offset.
  auto number = [&](int& value, bool& sign) {
    skip_blanks();
    sign = i < n && (commands[i] == '+' || commands[i] == '-');
    const bool negative = i < n && commands[i] == '-';
    if (sign) ++i;
    skip_blanks();
    if (i >= n || commands[i] < '0' || commands[i] > '9') return false;
    long v = 0;
    while (i < n && commands[i] >= '0' && commands[i] <= '9') {
      // Capped at each digit, so a long number cannot overflow while the rest of its digits are
      // still consumed.
      v = std::min<long>(v * 10 + (commands[i] - '0'), static_cast<long>(kFar));
      ++i;
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
  };
  const bool had_window = has_window_;
  bool ok = true;
  for (;;) {
    skip_blanks();
    if (i >= n) break;
    bool blind = false;
    char c = static_cast<char>(commands[i] | 0x20);
    if (c == 'b') {
      blind = true;
      ++i;
      skip_blanks();
      c = i < n ? static_cast<char>(commands[i] | 0x20) : 0;
    }
    if (c != 'm') { ok = false; break; }
    ++i;
    int dx = 0, dy = 0;
    bool relative = false, unused = false;
    if (!number(dx, relative)) { ok = false; break; }
    skip_blanks();
    if (i >= n || commands[i] != ',') { ok = false; break; }
    ++i;
    if (!number(dy, unused)) { ok = false; break; }
    // The sign of the first number decides for both: "m +5,3" draws to a point 5 right and 3 down,
    // while "m 5,-3" draws to pixel (5, -3).
    const int tx = relative ? std::clamp(cur_x_ + dx, -1000000, 1000000) : dx;
    const int ty = relative ? std::clamp(cur_y_ + dy, -1000000, 1000000) : dy;
    if (blind) {
      cur_x_ = tx, cur_y_ = ty;
    } else {
      has_window_ = false;
      line(cur_x_, cur_y_, tx, ty);
      has_window_ = had_window;
    }
  }
  // Also reached after an unreadable command, because those before it may have drawn.
  touch();
  return ok;
}

void GraphicsDevice::palette(int attribute, int color) {
  fb_.palette[attribute & 15] = static_cast<uint8_t>(color & 15);
  touch();
}

void GraphicsDevice::locate(int row, int col) {
  if (row > 0) text_row_ = row;
  if (col > 0) text_col_ = col;
}

// The cell must lie inside the grid, as print makes sure, because the cell arrays are indexed
// without a check. Row 2, column 3 of 80 columns is index 82.
void GraphicsDevice::draw_glyph(uint8_t ch, int row, int col) {
  const BitmapFont& font = font_for_cell(fb_.cell_height);
  const uint8_t* rows = font.glyph(ch);
  const int x0 = (col - 1) * fb_.cell_width, y0 = (row - 1) * fb_.cell_height;
  const PixelRole was = role_;
  // Drawing with the text role widens the box in plot, so it is put back afterwards to keep mode
  // text out of the stroke text's box.
  const StrokeText box = text_box_;
  role_ = PixelRole::kText;
  for (int r = 0; r < font.height && r < fb_.cell_height; ++r)
    for (int b = 0; b < 8; ++b)
      if (rows[r] & (0x80 >> b)) plot(x0 + b, y0 + r, foreground_);
  role_ = was;
  text_box_ = box;
  const size_t cell = static_cast<size_t>(row - 1) * fb_.text_cols + (col - 1);
  fb_.text_cells[cell] = 1;
  fb_.text_chars[cell] = ch;
}

void GraphicsDevice::begin_text() {
  role_ = PixelRole::kText;
  text_box_ = StrokeText{};
}

void GraphicsDevice::end_text(int px, int py, const std::string& text, bool label) {
  // Reset before the early return, so that an empty text does not leave later lines marked as
  // text.
  role_ = PixelRole::kPlain;
  if (!active() || text.empty()) return;
  StrokeText t = text_box_;
  t.x = px, t.y = py;
  t.text = text;
  t.attribute = static_cast<uint8_t>(foreground_);
  t.label = label;
  fb_.stroke_texts.push_back(std::move(t));
  touch();
}

void GraphicsDevice::mark_point() {
  if (!active() || cur_x_ < 0 || cur_y_ < 0 || cur_x_ >= fb_.width || cur_y_ >= fb_.height) return;
  fb_.markers.push_back({cur_x_, cur_y_, static_cast<uint8_t>(foreground_)});
}

void GraphicsDevice::print(const std::string& cp437_text) {
  if (!active()) return;
  for (char c : cp437_text) {
    // Wraps before a character, not after one: filling column 80 leaves the cursor at 81, and the
    // next character starts the row below.
    if (text_col_ > fb_.text_cols) text_col_ = 1, ++text_row_;
    if (text_row_ < 1 || text_row_ > fb_.text_rows || text_col_ < 1) break;
    draw_glyph(static_cast<uint8_t>(c), text_row_, text_col_);
    ++text_col_;
  }
  touch();
}

}  // namespace platform
