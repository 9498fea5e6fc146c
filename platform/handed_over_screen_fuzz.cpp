// Feeds arbitrary text, as the screen a previous program hands over, to its decoder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/program_start.h"
#include "platform/screen.h"
#include "tests/support/fuzz_setup.h"

// The decoder takes exactly the 8,008 characters of an encoded screen.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  testing_rig::prepare_fuzzing(argc, argv, 8192, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::Screen screen;
  const platform::Screen blank;
  if (!platform::decode_screen(text, screen)) {
    // A refused text leaves the screen as it was.
    if (!(screen.cells() == blank.cells()) || screen.cursor_row != 1 || screen.cursor_col != 1) __builtin_trap();
    return 0;
  }
  // An accepted one keeps the cursor on the screen and survives being handed over again.
  if (!platform::Screen::on_screen(screen.cursor_row, screen.cursor_col)) __builtin_trap();
  platform::Screen again;
  if (!platform::decode_screen(platform::encode_screen(screen), again) || !(again.cells() == screen.cells()) ||
      again.cursor_row != screen.cursor_row || again.cursor_col != screen.cursor_col ||
      again.cursor_visible != screen.cursor_visible || again.border != screen.border)
    __builtin_trap();
  return 0;
}
