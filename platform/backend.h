#pragma once
// What the screens need from the machine: presenting the screen, keys, the mouse and the bell.
#include <cstdint>

#include "platform/framebuffer.h"
#include "platform/screen.h"

namespace platform {

// A key in the PC's terms: an ordinary character, or 0 and an extended code.
struct Key {
  uint8_t keychar = 0;
  uint8_t extchar = 0;
};

// Button bits (1 left, 2 right) and the pointer's 0-based text cell.
struct MouseState {
  int buttons = 0;
  int row = 0;
  int col = 0;
};

// What the pointer did since the last look, as the terminal shows it, in 0-based cells of the 80 x 25 area.
struct PointerReport {
  bool moved = false;  // row and col are where it went
  int row = -1;
  int col = -1;
  int pressed = 0;  // button bits pressed since the last look (1 left, 2 right)
  int press_row = -1;
  int press_col = -1;  // where the first of those presses was
  int wheel = 0;       // wheel turned: negative away from the user (up), positive towards
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Makes the screen visible as it stands now; called before every wait.
  virtual void present(const Screen& screen) = 0;
  // True when a key can be read without waiting.
  virtual bool key_waiting() = 0;
  // The next key, waiting for one when none is there.
  virtual Key read_key() = 0;
  // Blocks until input arrives or the time runs out; screens poll through this.
  virtual void wait_input(double seconds) = 0;
  // Forgets the keys and mouse presses that came while the program was busy, so none acts on the next screen.
  virtual void drop_typed_keys() {}

  virtual bool mouse_present() = 0;
  // Makes (row, col) the pointer's reference cell; motion is counted from there.
  virtual void mouse_pos(int row, int col) = 0;
  virtual MouseState mouse_status() = 0;
  // The pointer where the person sees it; reading it and reading mouse_status both use up a press.
  virtual PointerReport pointer_report() { return {}; }

  virtual void beep() = 0;
  // True when the display can show colour (and so graphics at all).
  virtual bool has_color() = 0;
  // Shows a graphics-mode picture in place of the text screen, until end_graphics; called before every
  // wait while a graphics mode is set (the framebuffer's generation tells whether it changed).
  virtual void present_graphics(const Framebuffer& fb) { (void)fb; }
  // Back to the text screen: removes any picture, so the next present draws the whole text screen.
  virtual void end_graphics() {}
  // Gives the terminal back to the shell at the end of the run.
  virtual void shutdown() {}
  // Readies the terminal for the next program of the system without showing the shell's screen.
  virtual void hand_over() {}
  // Takes the terminal back after a hand-over that did not happen.
  virtual void resume() {}
};

}  // namespace platform
