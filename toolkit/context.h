#pragma once
// The toolkit's whole state: screen, window stack, console, colour set, mouse and chooser.
// Each program (and each test) builds one and passes it by reference.
#include <array>
#include <cstdint>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics_device.h"
#include "platform/screen.h"

namespace toolkit {

constexpr int kMaxWindows = 29;
constexpr int kSaveCells = 8001;

// Parallel tables indexed by window level 1 .. 29 (slot 0 unused, slot level + 1 holds the next save start).
struct WindowStack {
  int16_t level = 0;
  std::array<int16_t, 31> row{};
  std::array<int16_t, 31> col{};
  std::array<int16_t, 31> height{};
  std::array<int16_t, 31> width{};
  std::array<int16_t, 31> attr{};
  std::array<int16_t, 31> frame{};
  std::array<int16_t, 31> shadow{};
  std::array<int32_t, 31> savestart{};
  // Character in the low byte, attribute in the high byte, as video memory holds a cell.
  std::array<uint16_t, kSaveCells> save{};
};

struct Console {
  int fg = 7;  // 0 .. 31, 16 .. 31 blinking
  int bg = 0;  // 0 .. 7
};

struct Context {
  Context(platform::Backend& b, platform::Clock& c) : backend(b), clock(c), graphics(b) {}

  platform::Backend& backend;
  platform::Clock& clock;
  platform::Screen screen;
  // The graphics display; while it is in a graphics mode the waits show its picture, not the screen.
  platform::GraphicsDevice graphics;
  WindowStack win;
  Console console;

  // Window colours, 1-based; every window colour is ATTR(fcolor(i), bcolor(j)).
  std::array<int16_t, 9> fcolor{};
  std::array<int16_t, 9> bcolor{};
  int16_t bw = 0;

  int16_t mouseon = 0;  // -1 when a mouse is present and used
  float mousedelay = 0;

  // Chooser state shared by every light-bar menu (item slots 1 .. 23).
  std::array<std::string, 24> item{};
  int16_t itemcount = 0;
  int16_t itemdefault = 0;
  int16_t itemsel = 0;
  std::string menukey;
  std::string menutag;
  int16_t exitflag = 0;
};

}  // namespace toolkit
