#pragma once
// Nested framed pop-up windows that leave the screen exactly as it was when they close.
#include <array>
#include <cstdint>
#include <string>

namespace toolkit {

struct Context;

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

void WOPEN(Context& tk, int row, int col, int height, int width, int attr, int frame, int shadow, int explode);
void WCLOSE(Context& tk);
void WTITLE(Context& tk, int position, const std::string& text);
void WCLEAR(Context& tk);
void WPRINT(Context& tk, int r, int c, const std::string& text);
void WCENTER(Context& tk, int r, const std::string& text);

}  // namespace toolkit
