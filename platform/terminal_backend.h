#pragma once
// The back end for people: the screen drawn in a real terminal through ncursesw, keys and the xterm mouse.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics_presenter.h"
#include "platform/key_decoder.h"
#include "platform/terminal_drawing.h"

namespace platform {

// ---- The back end itself.

// Why the terminal named by term (TERM, null when unset) cannot show the screen, or "" when it can.
// Asked before the terminal is touched, so a refusal leaves it as it was.
std::string terminal_refusal(const char* term);

class TerminalBackend : public Backend {
 public:
  // Takes over the terminal on standard input and output; throws std::runtime_error when there is none.
  // Charts come as kitty or sixel pictures only where pictures names their encoders, else as text.
  explicit TerminalBackend(PictureEncoders pictures = {});
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void present(const Screen& screen) override;
  bool key_waiting() override;
  Key read_key() override;
  void wait_input(double seconds) override;
  void drop_typed_keys() override;
  bool mouse_present() override { return mouse_; }
  void mouse_pos(int row, int col) override;
  MouseState mouse_status() override;
  PointerReport pointer_report() override;
  void beep() override;
  bool has_color() override { return color_; }
  void shutdown() override;
  void hand_over() override;
  void resume() override;
  // Graphics modes: the picture goes to the terminal through its presenter (graphics_presenter.h).
  void present_graphics(const Framebuffer& fb) override;
  void end_graphics() override;

  // Sees every escape sequence the key decoder drops (terminal answers among them), whole, as it comes.
  void set_answer_listener(std::function<void(const std::string&)> listener) { answers_ = std::move(listener); }

 private:
  // Reads what the terminal sent, waiting at most timeout_ms (-1 for ever); false when nothing came.
  bool take_input(int timeout_ms);
  void terminal_gone();
  void take_terminal_again();
  // Ends a wait for input by EndingSignal when a signal was noted or the terminal has gone.
  void end_wait_if_ending();
  bool live() const { return active_ && !gone_; }
  void on_mouse(const SgrMouse& m);
  void on_resize();
  void draw_full();
  void draw_cells(int row, int first, int last);
  void draw_surroundings();
  void place_cursor();
  short pair_for(int fg, int bg);

  bool active_ = false;
  bool gone_ = false;  // the terminal hung up: nothing more is read from it or drawn on it
  bool mouse_ = false;
  bool color_ = false;
  int colors_ = 0;
  Placement place_;
  Screen shown_;        // what the program last presented
  Screen drawn_;        // what the terminal shows now
  bool need_full_ = true;
  int drawn_border_ = -1;
  std::deque<Key> keys_;
  bool mouse_event_ = false;  // a mouse event arrived since the last wait
  MouseTracker tracker_;
  KeyDecoder decoder_;
  std::function<void(const std::string&)> answers_;
  std::array<short, 256> pairs_{};  // fg * 16 + bg -> colour pair, 0 when not yet made
  short next_pair_ = 1;
  struct SavedTerminal;
  std::unique_ptr<SavedTerminal> saved_;
  GraphicsPresenter graphics_;  // on standard input and output: the chart shown over the area, if any
};

}  // namespace platform
