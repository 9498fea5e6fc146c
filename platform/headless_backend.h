#pragma once
// A back end for tests: scripted keys and mouse events, the presented screens kept for inspection.
#include <deque>
#include <functional>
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
  enum Kind { kKey, kMouseButtons, kMouseMove, kPoint, kWheel, kSignal, kSnapshot } kind = kKey;
  Key key{};
  int buttons = 0;  // kMouseButtons: reported once by the next status read
  int rows = 0;     // kMouseMove: pointer rows moved (positive is down); kWheel: notches (positive down);
                    // kSignal: the signal
  int row = 0;      // kPoint: the 0-based cell the pointer goes to
  int col = 0;
  bool typed_ahead = false;  // kKey: typed while the program was busy, before the screen that follows
  std::function<void()> look{};  // kSnapshot: called once the screen is kept, so it leaves the script with it
};

class HeadlessBackend : public Backend {
 public:
  // Queues ordinary characters one key each.
  HeadlessBackend& type(const std::string& text);
  HeadlessBackend& key(uint8_t keychar);
  HeadlessBackend& ext(uint8_t extchar);
  HeadlessBackend& click(int buttons);
  HeadlessBackend& move(int rows);
  // The pointer goes to the 0-based cell (row, col) of the 80 x 25 area, as a person moves it there.
  HeadlessBackend& point(int row, int col);
  // The wheel turned by notches (negative away from the user).
  HeadlessBackend& wheel(int notches);
  // The signal arrives while the program waits here, as Ctrl+C, kill or a closed window would.
  HeadlessBackend& signal(int sig);
  // Keeps the screen as it is presented at the next wait in `snapshots` and then calls look, so a test
  // can look at a screen while it waits and still script the keys that finish it.
  HeadlessBackend& snapshot(std::function<void()> look = {});
  // Keys typed while the program is busy with work, before it shows the next screen.
  HeadlessBackend& typed_ahead(const std::string& text);
  // A list of keys in one: ordinary codes as they are, extended ones as kExt + code.
  static constexpr int kExt = 1000;
  HeadlessBackend& keys(const std::vector<int>& codes);

  void present(const Screen& screen) override;
  bool key_waiting() override;
  Key read_key() override;
  void wait_input(double seconds) override;
  // Drops the typed-ahead keys at the front of the script.
  void drop_typed_keys() override;
  bool mouse_present() override { return mouse; }
  void mouse_pos(int row, int col) override;
  MouseState mouse_status() override;
  PointerReport pointer_report() override;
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
  std::vector<Screen> snapshots;
  // Called at each present, so a test can look at what was shown while work ran.
  std::function<void(const Screen&)> on_present;
  std::optional<Framebuffer> graphics_shown;  // empty while the text screen shows
  // The last graphics picture shown, kept after the mode ends so tests can read its pixels.
  Framebuffer last_graphics;
  int graphics_presents = 0;
  int graphics_ends = 0;
  std::deque<ScriptEvent> script;

 private:
  int pointer_row_ = 10;  // the driver's reading, which mouse_pos sets
  int pointer_col_ = 40;
  // Where the person's pointer is: unknown until a script points it somewhere, so a bare click acts
  // where no line is, and relative moves only count for the driver's reading.
  bool at_known_ = false;
  int at_row_ = -1;
  int at_col_ = -1;
  bool moved_ = false;
  int press_row_ = -1, press_col_ = -1;
  int wheel_ = 0;
  int pending_buttons_ = 0;
  void clear_reported();
  // Mouse events queued before keys are delivered in order: a key waits until they are consumed.
  void take_mouse_events();
  // A scripted signal at the front is noted, and ends the wait as the terminal's would.
  void take_signal();
  void take_snapshots();
};

}  // namespace platform
