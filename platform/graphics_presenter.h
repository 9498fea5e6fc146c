#pragma once
// Shows the graphics-mode picture in a terminal: picks the presenter once per run and keeps the picture
// drawn over the 80 x 25 area until the chart ends. Writes and reads the terminal's own descriptors.
#include <optional>
#include <string>

#include "platform/framebuffer.h"
#include "platform/graphics_detect.h"
#include "platform/picture_encoders.h"

namespace platform {

// Where the 80 x 25 area is and what the terminal can show.
struct GraphicsPlace {
  int top = 0;  // 0-based terminal cell of the area's top-left
  int left = 0;
  int lines = 25;  // the terminal's size
  int cols = 80;
  int terminal_colors = 0;
  bool operator==(const GraphicsPlace&) const = default;
};

class GraphicsPresenter {
 public:
  // Without an encoder for kitty or sixel pictures every chart is shown as text, and nothing is asked.
  GraphicsPresenter(int in_fd, int out_fd, PictureEncoders encoders,
                    GraphicsEnvironment env = GraphicsEnvironment::current());

  // Shows fb over the area. The first call of the run settles the presenter, asking the terminal when
  // the environment does not say. The same picture at the same place is not sent again.
  void present(const Framebuffer& fb, const GraphicsPlace& place);
  // The picture again for a new terminal size or place.
  void redraw(const GraphicsPlace& place);
  // Takes the picture off the screen while the terminal is too small for it; redraw brings it back.
  void conceal();
  // Removes the picture; the caller redraws the whole text screen.
  void end();
  bool showing() const { return showing_; }
  std::optional<Presenter> presenter() const { return presenter_; }

  // Bytes typed while the terminal was being asked: keys for the key reader, which takes them away.
  std::string typed;
  int answer_timeout_ms = 200;

 private:
  void settle_presenter(const GraphicsPlace& place);
  void draw();
  std::string text_picture(bool too_small);

  int in_fd_;
  int out_fd_;
  PictureEncoders encoders_;
  GraphicsEnvironment env_;
  std::optional<Presenter> presenter_;
  CellPixels answered_cell_;  // the terminal's answer to the cell size question
  CellPixels sixel_max_;      // the largest sixel image the terminal said it shows, 0 when not told
  bool showing_ = false;
  bool notice_shown_ = false;    // the chart shown says the window is too small for its picture
  bool told_too_small_ = false;  // an earlier chart of the run has said so
  Framebuffer picture_;  // kept for redrawing after a resize
  GraphicsPlace place_;
};

// The size of one cell for the sixel picture: the terminal's size report, else its answer, else 10 x 20.
CellPixels sixel_cell(CellPixels reported, CellPixels answered);

}  // namespace platform
