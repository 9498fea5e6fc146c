#pragma once
// The graphics display the charts draw on: modes, the world window, lines with a dash pattern, points,
// the relative stroke language, palette remapping and text in the mode's character grid. Everything is
// drawn into a Framebuffer exactly to the pixel; a presenter of the back end shows it.
//
// Coordinates: world coordinates after window() (x to the right, y upwards), pixels otherwise
// (x to the right, y downwards, 0 at the top left). The current point is kept in pixels.
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/framebuffer.h"

namespace platform {

// The size and colours of a mode, and the character cell its text uses.
struct ModeGeometry {
  int width = 0, height = 0, colors = 0, cell_width = 8, cell_height = 8;
};
ModeGeometry mode_geometry(GraphicsMode mode);

// Whether the display shows this mode: ZELMARO_GRAPHICS=none refuses every mode,
// ZELMARO_GRAPHICS_MAX=cga|ega|vga the modes above that class, a display without colour all of them.
bool mode_available(Backend& backend, GraphicsMode mode);

class GraphicsDevice {
 public:
  explicit GraphicsDevice(Backend& backend) : backend_(backend) {}

  // Switches to mode: a cleared picture, the mode's default palette, no world window, the current point
  // at the centre. False, with nothing changed, when the display refuses the mode.
  bool set_mode(GraphicsMode mode);
  // Back to the text screen; the back end removes the picture.
  void text_mode();
  bool active() const { return fb_.mode != GraphicsMode::kText; }
  const Framebuffer& framebuffer() const { return fb_; }
  Framebuffer& framebuffer() { return fb_; }

  // World coordinates: (x1, y1) is the bottom left pixel, (x2, y2) the top right one.
  void window(double x1, double y1, double x2, double y2);
  // The pixel a world point falls on (pixels as they are without a window).
  int pixel_x(double x) const;
  int pixel_y(double y) const;

  // The drawing colour: the mode's highest attribute after set_mode (15, or 1 in two-colour modes).
  int foreground() const { return foreground_; }
  void set_foreground(int attribute) { foreground_ = attribute; }

  // A straight line; style is a 16-bit dash pattern applied from the first end, top bit first
  // (a set bit lights the pixel, a clear one leaves it). The current point becomes the second end.
  void line(double x1, double y1, double x2, double y2, uint16_t style = 0xFFFF);
  // A line from the current point.
  void line_to(double x, double y, uint16_t style = 0xFFFF);
  // Sets the current point and lights it.
  void pset(double x, double y);
  // Current point in pixels.
  int cur_px() const { return cur_x_; }
  int cur_py() const { return cur_y_; }
  // The relative stroke language from the current point: "m dx,dy" draws, "bm dx,dy" moves;
  // pixel offsets, y downwards, blanks ignored. Returns false at the first command it cannot read
  // (what came before it is drawn).
  bool draw(const std::string& commands);

  // Shows attribute in PC colour color.
  void palette(int attribute, int color);

  // Mode text: the cursor in the mode's character grid (1-based), text written from it in the
  // foreground colour over what is there, the cells marked as text. Text runs on to the next row
  // and stops at the end of the grid.
  void locate(int row, int col);
  void print(const std::string& cp437_text);
  int text_row() const { return text_row_; }
  int text_col() const { return text_col_; }
  // Stroke-drawn text: what is drawn between begin_text and end_text is the glyphs of text, whose last
  // character is centred on pixel (px, py); label marks a y-axis label. Kept beside the pixels for
  // presenters that show text as text (a braille cell cannot show a 5 x 7 digit); no pixel changes.
  void begin_text();
  void end_text(int px, int py, const std::string& text, bool label);
  // The current point is a point marker's centre (kept beside the pixels, as text is).
  void mark_point();

 private:
  void plot(int px, int py, int attribute);
  // A pixel of a dashed or dotted line: it claims the pixel only where nothing was drawn yet, so a line
  // under it stays whole.
  void plot_styled(int px, int py, int attribute, PixelRole role);
  void draw_glyph(uint8_t ch, int row, int col);
  void touch() { ++fb_.generation; }

  Backend& backend_;
  Framebuffer fb_;
  int foreground_ = 15;
  bool has_window_ = false;
  double wx1_ = 0, wy1_ = 0, wx2_ = 0, wy2_ = 0;
  int cur_x_ = 0, cur_y_ = 0;
  int text_row_ = 1, text_col_ = 1;
  PixelRole role_ = PixelRole::kPlain;  // of what is drawn now
  StrokeText text_box_;                 // the pixels of the stroke text being drawn
};

}  // namespace platform
