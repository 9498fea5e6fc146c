// A small program for the real-terminal tests of the chart presenters: a text screen, a chart shown by the
// terminal back end until a key, then the text screen again. With the argument "chart" it starts at the chart
// (for looking at it in a terminal nothing types into).
#include <cstdio>
#include <exception>
#include <string>

#include "platform/graphics_test_pictures.h"
#include "platform/picture_encoders.h"
#include "platform/terminal_backend.h"

namespace {

using namespace platform;

void print(Screen& s, int row, int col, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size() && col + static_cast<int>(i) <= kCols; ++i)
    s.at(row, col + static_cast<int>(i)) = Cell{static_cast<uint8_t>(text[i]), attr};
}

void mode_text(Framebuffer& fb, int row, int col, const std::string& text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    size_t at = static_cast<size_t>(row) * fb.text_cols + col + i;
    fb.text_cells[at] = 1;
    fb.text_chars[at] = static_cast<uint8_t>(text[i]);
    for (int y = 3; y < 11 && text[i] != ' '; ++y) set_pixel(fb, static_cast<int>((col + i) * 8 + 3), row * 14 + y, attribute);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool chart_first = argc > 1 && std::string(argv[1]) == "chart";
  try {
    TerminalBackend backend(picture_encoders());
    Screen menu;
    for (int r = 1; r <= kRows; ++r) print(menu, r, 1, std::string(kCols, ' '), 0x17);
    print(menu, 3, 30, "PLOT MENU", 0x1E);
    print(menu, 6, 30, "W  plot daily Weight", 0x1F);
    print(menu, 25, 1, "Press a key for the chart", 0x70);
    menu.cursor_visible = false;
    backend.present(menu);
    if (!chart_first) backend.read_key();

    Framebuffer fb = sample_chart();
    mode_text(fb, 0, 30, "Daily Weight", 14);
    mode_text(fb, 24, 2, "Last value was 150", 11);
    backend.present_graphics(fb);
    backend.read_key();
    backend.end_graphics();

    print(menu, 25, 1, "Back at the menu, press a key to end", 0x70);
    backend.present(menu);
    backend.read_key();
    backend.shutdown();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chart_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
