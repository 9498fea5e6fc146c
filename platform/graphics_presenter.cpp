#include "platform/graphics_presenter.h"

#include <algorithm>
#include <string>

#include "platform/present_braille.h"
#include "platform/present_kitty.h"
#include "platform/terminal_backend.h"

namespace platform {

CellPixels sixel_cell(CellPixels reported, CellPixels answered) {
  if (reported.width > 0 && reported.height > 0) return reported;
  if (answered.width > 0 && answered.height > 0) return answered;
  return {10, 20};
}

GraphicsPresenter::GraphicsPresenter(int in_fd, int out_fd, PictureEncoders encoders, GraphicsEnvironment env)
    : in_fd_(in_fd), out_fd_(out_fd), encoders_(encoders), env_(env) {}

void GraphicsPresenter::settle_presenter(const GraphicsPlace& place) {
  if (presenter_) return;
  // A program without the picture encoders shows text whatever the terminal could do: no need to ask.
  presenter_ = encoders_.any() ? presenter_from_environment(env_) : Presenter::kText;
  if (!presenter_) {
    TerminalAnswers answers =
        ask_terminal(in_fd_, out_fd_, "\0337" + graphics_question(may_ask_kitty(env_)) + "\0338", answer_timeout_ms);
    presenter_ = presenter_from_answers(answers);
    answered_cell_ = {answers.cell_width, answers.cell_height};
    // A terminal that tells only its text area's pixels: the cell is that over its cells.
    if (answered_cell_.width <= 0 && answers.window_width > 0 && place.cols > 0 && place.lines > 0)
      answered_cell_ = {answers.window_width / place.cols, answers.window_height / place.lines};
    sixel_max_ = {answers.sixel_max_width, answers.sixel_max_height};
    typed += answers.other;
  }
  if ((presenter_ == Presenter::kKitty && encoders_.kitty == nullptr) ||
      (presenter_ == Presenter::kSixel && encoders_.sixel == nullptr))
    presenter_ = Presenter::kText;
}

void GraphicsPresenter::present(const Framebuffer& fb, const GraphicsPlace& place) {
  settle_presenter(place);
  if (showing_ && place == place_ && fb.generation == picture_.generation && fb.mode == picture_.mode &&
      fb.width == picture_.width && fb.height == picture_.height)
    return;
  picture_ = fb;
  place_ = place;
  draw();
}

void GraphicsPresenter::redraw(const GraphicsPlace& place) {
  if (!showing_) return;
  place_ = place;
  draw();
}

// The braille picture; where it stands for a picture the window cannot hold, its last free row says
// why, for the first chart of the run that needs it.
std::string GraphicsPresenter::text_picture(bool too_small) {
  BrailleGrid grid = braille_cells(picture_);
  if (too_small && !told_too_small_) {
    static constexpr const char* kNotice = "the window is too small for the picture: a larger font or window shows it";
    const int n = static_cast<int>(std::char_traits<char>::length(kNotice));
    const int col = (kCols - n) / 2;
    const auto free_cell = [](const BrailleCell& c) { return c.ch == U' ' || (c.ch >= 0x2800 && c.ch <= 0x28FF); };
    for (int row = kRows - 1; row >= 0; --row) {
      const auto first = grid.begin() + static_cast<std::ptrdiff_t>(row * kCols + col);
      if (!std::all_of(first, first + n, free_cell)) continue;
      for (int i = 0; i < n; ++i) {
        BrailleCell& c = first[i];
        c = BrailleCell{static_cast<char32_t>(kNotice[i]), static_cast<uint8_t>(c.bg == 15 ? 0 : 15), c.bg};
      }
      notice_shown_ = true;
      break;
    }
  }
  return braille_sequence(grid, place_.top, place_.left, place_.terminal_colors);
}

void GraphicsPresenter::draw() {
  const std::string to_area = "\0337\033[" + std::to_string(place_.top + 1) + ";" + std::to_string(place_.left + 1) + "H";
  std::string out;
  switch (*presenter_) {
    case Presenter::kKitty: {
      const std::string remove = showing_ ? kitty_delete() : std::string();
      // Known cells: the picture at its whole scale, pixel for pixel; unknown: the terminal fits it.
      const CellPixels known = cell_pixels_of(out_fd_);
      const CellPixels cell = known.width > 0 ? known : answered_cell_;
      if (cell.width <= 0 || cell.height <= 0) {
        out = to_area + remove + encoders_.kitty(picture_, kCols, kRows, nullptr) + "\0338";
        break;
      }
      const SixelArea area = sixel_area(cell.width, cell.height, kCols, kRows, picture_.width, picture_.height);
      out = area.fits ? to_area + remove + encoders_.kitty(picture_, kCols, kRows, &area) + "\0338"
                      : remove + text_picture(true);
      break;
    }
    case Presenter::kSixel: {
      // Where the area ends on the terminal's last line the cursor would go below the image and scroll
      // everything up a line: the picture then leaves the last row free.
      int rows = place_.top + kRows < place_.lines ? kRows : kRows - 1;
      CellPixels cell = sixel_cell(cell_pixels_of(out_fd_), answered_cell_);
      const SixelArea area = sixel_area(cell.width, cell.height, kCols, rows, picture_.width, picture_.height,
                                        sixel_max_.width, sixel_max_.height);
      if (!area.fits) {
        out = text_picture(true);
        break;
      }
      // The image stops short of the area's last pixel rows (whole bands), and of its last row at the
      // bottom: blank the area first, so nothing of the text screen shows through.
      out = "\0337";
      const std::string blank = "\033[0;" + std::to_string(40 + (terminal_color(picture_.palette[0] & 15) & 7)) + "m" +
                                std::string(kCols, ' ');
      for (int r = 0; r < kRows; ++r)
        out += "\033[" + std::to_string(place_.top + r + 1) + ";" + std::to_string(place_.left + 1) + "H" + blank;
      out += "\033[0m" + to_area.substr(2) + encoders_.sixel(picture_, area);
      out += "\0338";
      break;
    }
    case Presenter::kText:
      out = text_picture(false);
      break;
  }
  write_all(out_fd_, out);
  showing_ = true;
}

void GraphicsPresenter::conceal() {
  // Text and sixel pictures go with the caller's clearing of the screen; a kitty picture stays until deleted.
  if (showing_ && presenter_ == Presenter::kKitty) write_all(out_fd_, kitty_delete());
}

void GraphicsPresenter::end() {
  if (notice_shown_) told_too_small_ = true;
  notice_shown_ = false;
  if (!showing_) return;
  if (presenter_ == Presenter::kKitty) write_all(out_fd_, kitty_delete());
  showing_ = false;
}

}  // namespace platform
