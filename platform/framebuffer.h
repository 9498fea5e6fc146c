#pragma once
// The emulated graphics display: the pixels of one graphics mode as attribute numbers, with its palette
// and the character cells that hold mode text. Drawing operations live beside it (graphics device);
// presenters turn it into something a terminal can show.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class GraphicsMode {
  kText,        // the 25 x 80 text screen; no pixels
  kCga640x200,  // two colours
  kEga640x350,  // sixteen colours
  kVga640x480,  // sixteen colours
  kVga640x480Mono,  // two colours
};

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The 16 standard PC colours (0 black, 1 blue, 2 green, ... 15 bright white) as the screen shows them.
extern const std::array<Rgb, 16> kPcColors;

// What drew a pixel, for presenters that cannot show the picture pixel for pixel: text glyphs are
// shown as text, a dashed or dotted line keeps its gaps at their coarser scale.
enum class PixelRole : uint8_t {
  kPlain,
  kText,
  kDashAcross,  // a dashed line nearer the horizontal than the vertical
  kDashDown,
  kDotAcross,   // a dotted line
  kDotDown,
};

// Text drawn with strokes at an exact pixel position rather than in the character grid.
struct StrokeText {
  int x = 0, y = 0;  // pixel centre of its last character
  std::string text;  // what it says, code page 437
  uint8_t attribute = 15;
  bool label = false;  // a y-axis label: shown right-aligned beside its tick
  int left = 0, top = 0, right = -1, bottom = -1;  // the pixels its strokes lit, inclusive
};

// A point marker and its centre pixel: a few pixels that a coarser presenter must not lose in a line.
struct PointMark {
  int x = 0, y = 0;
  uint8_t attribute = 15;
};

// A dashed or dotted line as drawn (in pixels, the part on the picture), for presenters that draw its
// pattern at their own scale.
struct StyledLine {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  PixelRole role = PixelRole::kDashAcross;
  uint8_t attribute = 15;
};

struct Framebuffer {
  GraphicsMode mode = GraphicsMode::kText;
  int width = 0;   // pixels
  int height = 0;
  int cell_width = 8;    // the mode's character cell
  int cell_height = 8;
  int text_rows = 0;     // character grid of the mode
  int text_cols = 0;
  // Pixels row by row from the top left, each an attribute number 0 .. 15 (0 .. 1 in two-colour modes).
  std::vector<uint8_t> pixels;
  // The PC colour (0 .. 15) each attribute number is shown in; remapped by the palette operation.
  std::array<uint8_t, 16> palette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  // One flag per character cell (row-major, text_rows x text_cols): the cell holds mode text.
  std::vector<uint8_t> text_cells;
  // The CP437 code of the mode text in each of those cells (same layout), for presenters that show it as text.
  std::vector<uint8_t> text_chars;
  // A PixelRole per pixel (same layout as pixels); empty when every pixel is plain drawing.
  std::vector<uint8_t> roles;
  std::vector<StrokeText> stroke_texts;
  std::vector<PointMark> markers;
  std::vector<StyledLine> styled_lines;
  // The attribute of a line laid over the picture in a colour of its own (a trend), -1 for none: a
  // presenter that shows a few pixels by one colour gives that colour every cell the line reaches.
  int overlay_attribute = -1;
  // Bumped on every change, so a presenter can tell that nothing needs redrawing.
  uint64_t generation = 0;

  uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  PixelRole role_at(int x, int y) const {
    return roles.empty() ? PixelRole::kPlain : static_cast<PixelRole>(roles[static_cast<std::size_t>(y) * width + x]);
  }
  Rgb color_of(uint8_t attribute) const { return kPcColors[palette[attribute & 15] & 15]; }
};

}  // namespace platform
