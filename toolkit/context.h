#pragma once
// The toolkit's whole state, composed of its parts: the screen, the window stack, the console, the
// palette and the input. Each program (and each test) builds one and passes it by reference; a
// function that needs one part only takes that part. A menu's lines are its own (toolkit/menu_items.h).
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics_device.h"
#include "platform/screen.h"
#include "toolkit/input.h"
#include "toolkit/palette.h"
#include "toolkit/window_records.h"

namespace toolkit {

struct Console {
  int fg = 7;  // 0 .. 31, 16 .. 31 blinking
  int bg = 0;  // 0 .. 7
};

// The palette and the input are bases, so tk.fcolor and tk.mouseon read as the screens name them
// and tk passes wherever a Palette& or an Input& is asked for.
struct Context : Palette, Input {
  Context(platform::Backend& b, platform::Clock& c) : backend(b), clock(c), graphics(b) {}

  platform::Backend& backend;
  platform::Clock& clock;
  platform::Screen screen;
  // The graphics display; while it is in a graphics mode the waits show its picture, not the screen.
  platform::GraphicsDevice graphics;
  WindowStack win;
  Console console;

  // One line for standard error once the terminal is given back: why the program ended as it did.
  std::string exit_note;
};

}  // namespace toolkit
