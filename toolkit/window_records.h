#pragma once
// The open windows and the cells each one covered, as the window stack keeps them.
#include <array>
#include <cstdint>

namespace toolkit {

constexpr int kMaxWindows = 29;
constexpr int kSaveCells = 8001;

struct Window {
  int16_t row = 0;
  int16_t col = 0;
  int16_t height = 0;
  int16_t width = 0;
  int16_t attr = 0;
  int16_t frame = 0;
  int16_t shadow = 0;
  int32_t savestart = 0;  // where its saved cells begin in the save area
};

// The open windows, level 1 .. 29 (slot 0 unused, slot level + 1 holds the next save start), and the
// cells each one covered.
struct WindowStack {
  int16_t level = 0;
  std::array<Window, 31> window{};
  // Character in the low byte, attribute in the high byte, as video memory holds a cell.
  std::array<uint16_t, kSaveCells> save{};

  const Window& top() const { return window[level]; }
};

}  // namespace toolkit
