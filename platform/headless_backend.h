#pragma once
// A back end for tests: scripted keys and mouse events, the presented screens kept for inspection.
#include <deque>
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
  enum Kind { kKey, kMouseButtons, kMouseMove, kSignal } kind = kKey;
  Key key{};
  int buttons = 0;  // kMouseButtons: reported once by the next status read
  int rows = 0;     // kMouseMove: pointer rows moved (positive is down); kSignal: the signal
};

class HeadlessBackend : public Backend {
 public:
  // Queues ordinary characters one key each.
  HeadlessBackend& type(const std::string& text);
  HeadlessBackend& key(uint8_t keychar);
  HeadlessBackend& ext(uint8_t extchar);
  HeadlessBackend& click(int buttons);
  HeadlessBackend& move(int rows);
  // The signal arrives while the program waits here, as Ctrl+C, kill or a closed window would.
  HeadlessBackend& signal(int sig);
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

  bool mouse = false;
  bool color = true;
  int beeps = 0;
  int presents = 0;
  Screen last_presented;
  std::deque<ScriptEvent> script;

 private:
  int pointer_row_ = 10;
  int pointer_col_ = 40;
  int pending_buttons_ = 0;
  // Mouse events queued before keys are delivered in order: a key waits until they are consumed.
  void take_mouse_events();
  // A scripted signal at the front is noted, and ends the wait as the terminal's would.
  void take_signal();
};

}  // namespace platform
