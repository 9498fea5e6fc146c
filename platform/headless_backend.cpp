/*
 * Test programs queue keys, mouse events, signals and snapshot markers in one deque, and the input
 * calls consume it strictly from the front. Each wait or read first takes markers and a signal
 * found there, then looks for its own kind of event. Mouse events are folded into pending buttons,
 * wheel and pointer positions, which a status read or report returns and then clears. Nothing here
 * sleeps: waiting on an empty script throws instead.
 */
#include "platform/headless_backend.h"

#include "platform/signals.h"

namespace platform {

HeadlessBackend& HeadlessBackend::type(const std::string& text) {
  for (char c : text) key(static_cast<uint8_t>(c));
  return *this;
}

HeadlessBackend& HeadlessBackend::key(uint8_t keychar) {
  script.push_back({ScriptEvent::kKey, Key{keychar, 0}, 0, 0});
  return *this;
}

HeadlessBackend& HeadlessBackend::ext(uint8_t extchar) {
  script.push_back({ScriptEvent::kKey, Key{0, extchar}, 0, 0});
  return *this;
}

// With kExt at 1000, 1072 queues extended code 72, while 65 queues the ordinary character 65.
HeadlessBackend& HeadlessBackend::keys(const std::vector<int>& codes) {
  for (int c : codes) {
    if (c >= kExt) ext(static_cast<uint8_t>(c - kExt));
    else key(static_cast<uint8_t>(c));
  }
  return *this;
}

HeadlessBackend& HeadlessBackend::click(int buttons) {
  script.push_back({ScriptEvent::kMouseButtons, {}, buttons, 0});
  return *this;
}

HeadlessBackend& HeadlessBackend::move(int rows) {
  script.push_back({ScriptEvent::kMouseMove, {}, 0, rows});
  return *this;
}

HeadlessBackend& HeadlessBackend::point(int row, int col) {
  ScriptEvent e;
  e.kind = ScriptEvent::kPoint;
  e.row = row;
  e.col = col;
  script.push_back(e);
  return *this;
}

HeadlessBackend& HeadlessBackend::wheel(int notches) {
  ScriptEvent e;
  e.kind = ScriptEvent::kWheel;
  e.rows = notches;
  script.push_back(e);
  return *this;
}

// The signal number travels in the rows field, where take_signal reads it back.
HeadlessBackend& HeadlessBackend::signal(int sig) {
  script.push_back({ScriptEvent::kSignal, {}, 0, sig});
  return *this;
}

HeadlessBackend& HeadlessBackend::snapshot(std::function<void()> look) {
  ScriptEvent e;
  e.kind = ScriptEvent::kSnapshot;
  e.look = std::move(look);
  script.push_back(std::move(e));
  return *this;
}

// Every wait starts by polling, so a marker at the front is taken with the screen of this wait.
void HeadlessBackend::take_snapshots() {
  while (!script.empty() && script.front().kind == ScriptEvent::kSnapshot) {
    snapshots.push_back(last_presented);
    // The callback is moved out and its marker popped before the call, so look can append to the
    // script without disturbing the entry being handled.
    const std::function<void()> look = std::move(script.front().look);
    script.pop_front();
    if (look) look();
  }
}

HeadlessBackend& HeadlessBackend::typed_ahead(const std::string& text) {
  for (char c : text) {
    key(static_cast<uint8_t>(c));
    script.back().typed_ahead = true;
  }
  return *this;
}

// Stops at the first event that is not a typed-ahead key, so keys queued for the next screen
// survive.
void HeadlessBackend::drop_typed_keys() {
  while (!script.empty() && script.front().kind == ScriptEvent::kKey && script.front().typed_ahead) script.pop_front();
}

void HeadlessBackend::take_signal() {
  // Markers go first, so a screen queued ahead of a signal is kept before that signal can end the
  // wait.
  take_snapshots();
  if (script.empty() || script.front().kind != ScriptEvent::kSignal) return;
  note_ending_signal(script.front().rows);
  // Popped before the check, so the signal is not met again if the check leaves by an exception.
  script.pop_front();
  check_ending_signal();
}

void HeadlessBackend::present(const Screen& screen) {
  last_presented = screen;
  ++presents;
  if (on_present) on_present(screen);
}

void HeadlessBackend::present_graphics(const Framebuffer& fb) {
  last_graphics = fb;
  graphics_shown = fb;
  ++graphics_presents;
}

// A mouse event at the front hides the keys behind it, so this stays false until the event is
// consumed.
bool HeadlessBackend::key_waiting() {
  take_signal();
  return !script.empty() && script.front().kind == ScriptEvent::kKey;
}

Key HeadlessBackend::read_key() {
  take_signal();
  // Mouse events the reader never polled for are dropped, as a real pointer's would be.
  while (!script.empty() && script.front().kind != ScriptEvent::kKey) {
    script.pop_front();
    // Repeated after each drop so that a marker or signal right behind a mouse event is handled,
    // not thrown away with it.
    take_signal();
  }
  if (script.empty()) throw ScriptExhausted();
  Key k = script.front().key;
  script.pop_front();
  return k;
}

// The duration is ignored. With events left it returns at once; an empty script throws, so a
// program waiting forever fails its test.
void HeadlessBackend::wait_input(double) {
  take_signal();
  if (script.empty()) throw ScriptExhausted();
  // Without a mouse nobody polls mouse events, so they must not stall the script.
  if (!mouse) take_mouse_events();
}

void HeadlessBackend::mouse_pos(int row, int col) {
  pointer_row_ = row;
  pointer_col_ = col;
}

void HeadlessBackend::take_mouse_events() {
  take_snapshots();
  while (!script.empty() && script.front().kind != ScriptEvent::kKey &&
         script.front().kind != ScriptEvent::kSignal && script.front().kind != ScriptEvent::kSnapshot) {
    const ScriptEvent& e = script.front();
    switch (e.kind) {
      case ScriptEvent::kMouseButtons:
        // Buttons merged into one report keep the cell of the first press.
        if (pending_buttons_ == 0) press_row_ = at_row_, press_col_ = at_col_;
        pending_buttons_ |= e.buttons;
        break;
      case ScriptEvent::kMouseMove:
        pointer_row_ += e.rows;
        if (at_known_) {
          at_row_ += e.rows;
          moved_ = moved_ || e.rows != 0;
        }
        break;
      case ScriptEvent::kPoint:
        // Only the distance from the last known cell counts: going from (5, 5) to (7, 9) turns a
        // reading of (10, 40) into (12, 44). The first point has no earlier cell, so it leaves the
        // reading alone.
        if (at_known_) {
          pointer_row_ += e.row - at_row_;
          pointer_col_ += e.col - at_col_;
        }
        at_known_ = true;
        at_row_ = e.row;
        at_col_ = e.col;
        moved_ = true;
        break;
      case ScriptEvent::kWheel:
        wheel_ += e.rows;
        break;
      case ScriptEvent::kKey:
      case ScriptEvent::kSignal:
      case ScriptEvent::kSnapshot:
        break;
    }
    script.pop_front();
    if (mouse) break;  // one event per poll, so a button and a move can be scripted apart
  }
}

void HeadlessBackend::clear_reported() {
  pending_buttons_ = 0;
  wheel_ = 0;
  moved_ = false;
}

// With the reading at row 10, a queued wheel(-1) reports row 8 and the next status row 10 again,
// because the offset never enters pointer_row_.
MouseState HeadlessBackend::mouse_status() {
  if (mouse) take_mouse_events();
  // A wheel notch reads as the pointer two rows away, once.
  MouseState s{pending_buttons_, pointer_row_ + 2 * wheel_, pointer_col_};
  clear_reported();
  return s;
}

// Shares its pending state with mouse_status, so whichever is called first uses up the event. The
// press cell outlives the report and means something only when pressed is nonzero.
PointerReport HeadlessBackend::pointer_report() {
  if (mouse) take_mouse_events();
  PointerReport r;
  r.moved = moved_;
  r.row = at_row_;
  r.col = at_col_;
  r.pressed = pending_buttons_;
  r.press_row = press_row_;
  r.press_col = press_col_;
  r.wheel = wheel_;
  clear_reported();
  return r;
}

}  // namespace platform
