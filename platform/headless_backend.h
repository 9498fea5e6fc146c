#pragma once
// A back end for tests: scripted keys and mouse events, the presented screens kept for inspection.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace platform {

// Thrown when a program waits for input after the script has run out.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("script exhausted") {}
};

struct ScriptEvent {
  enum Kind { kKey, kMouseButtons, kMouseMove } kind = kKey;
  Key key{};
  int buttons = 0;  // kMouseButtons: reported once by the next status read
  int rows = 0;     // kMouseMove: pointer rows moved (positive is down)
};

class HeadlessBackend : public Backend {
 public:
  // Queues ordinary characters one key each.
  HeadlessBackend& type(const std::string& text);
  HeadlessBackend& key(uint8_t keychar);
  HeadlessBackend& ext(uint8_t extchar);
  HeadlessBackend& click(int buttons);
  HeadlessBackend& move(int rows);
  // A list of keys in one: ordinary codes as they are, extended ones as kExt + code.
  static constexpr int kExt = 1000;
  HeadlessBackend& keys(const std::vector<int>& codes);

  void present(const Screen& screen) override;
  bool key_waiting() override;
  Key read_key() override;
  void wait_input(double seconds) override;
  bool mouse_present() override { return mouse; }
  void mouse_pos(int row, int col) override;
  MouseState mouse_status() override;
  void beep() override { ++beeps; }
  bool has_color() override { return color; }
  // The picture a graphics mode shows, kept as it was last presented (braille_cells shows it as text).
  void present_graphics(const Framebuffer& fb) override;
  void end_graphics() override {
    graphics_shown.reset();
    ++graphics_ends;
  }

  bool mouse = false;
  bool color = true;
  int beeps = 0;
  int presents = 0;
  Screen last_presented;
  std::optional<Framebuffer> graphics_shown;  // empty while the text screen shows
  // The last graphics picture shown, kept after the mode ends so tests can read its pixels.
  Framebuffer last_graphics;
  int graphics_presents = 0;
  int graphics_ends = 0;
  std::deque<ScriptEvent> script;

 private:
  int pointer_row_ = 10;
  int pointer_col_ = 40;
  int pending_buttons_ = 0;
  // Mouse events queued before keys are delivered in order: a key waits until they are consumed.
  void take_mouse_events();
};

}  // namespace platform
