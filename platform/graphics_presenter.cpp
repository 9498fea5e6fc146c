#include "platform/graphics_presenter.h"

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

void GraphicsPresenter::settle_presenter() {
  if (presenter_) return;
  // A program without the picture encoders shows text whatever the terminal could do: no need to ask.
  presenter_ = encoders_.any() ? presenter_from_environment(env_) : Presenter::kText;
  if (!presenter_) {
    TerminalAnswers answers =
        ask_terminal(in_fd_, out_fd_, "\0337" + graphics_question(may_ask_kitty(env_)) + "\0338", answer_timeout_ms);
    presenter_ = presenter_from_answers(answers);
    answered_cell_ = {answers.cell_width, answers.cell_height};
    sixel_max_ = {answers.sixel_max_width, answers.sixel_max_height};
    typed += answers.other;
  }
  if ((presenter_ == Presenter::kKitty && encoders_.kitty == nullptr) ||
      (presenter_ == Presenter::kSixel && encoders_.sixel == nullptr))
    presenter_ = Presenter::kText;
}

void GraphicsPresenter::present(const Framebuffer& fb, const GraphicsPlace& place) {
  settle_presenter();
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

void GraphicsPresenter::draw() {
  const std::string to_area = "\0337\033[" + std::to_string(place_.top + 1) + ";" + std::to_string(place_.left + 1) + "H";
  std::string out;
  switch (*presenter_) {
    case Presenter::kKitty:
      out = to_area + (showing_ ? kitty_delete() : std::string()) + encoders_.kitty(picture_, kCols, kRows) + "\0338";
      break;
    case Presenter::kSixel: {
      // Where the area ends on the terminal's last line the cursor would go below the image and scroll
      // everything up a line: the picture then leaves the last row free.
      int rows = place_.top + kRows < place_.lines ? kRows : kRows - 1;
      CellPixels cell = sixel_cell(cell_pixels_of(out_fd_), answered_cell_);
      // The image stops short of the area's last pixel rows (whole bands), and of its last row at the
      // bottom: blank the area first, so nothing of the text screen shows through.
      out = "\0337";
      const std::string blank = "\033[0;" + std::to_string(40 + (terminal_color(picture_.palette[0] & 15) & 7)) + "m" +
                                std::string(kCols, ' ');
      for (int r = 0; r < kRows; ++r)
        out += "\033[" + std::to_string(place_.top + r + 1) + ";" + std::to_string(place_.left + 1) + "H" + blank;
      out += "\033[0m" + to_area.substr(2) + encoders_.sixel(picture_, sixel_area(cell.width, cell.height, kCols, rows, sixel_max_.width, sixel_max_.height));
      out += "\0338";
      break;
    }
    case Presenter::kText:
      out = braille_sequence(braille_cells(picture_), place_.top, place_.left, place_.terminal_colors);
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
  if (!showing_) return;
  if (presenter_ == Presenter::kKitty) write_all(out_fd_, kitty_delete());
  showing_ = false;
}

}  // namespace platform
