#include "platform/headless_backend.h"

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

void HeadlessBackend::present(const Screen& screen) {
  last_presented = screen;
  ++presents;
}

void HeadlessBackend::present_graphics(const Framebuffer& fb) {
  last_graphics = fb;
  graphics_shown = fb;
  ++graphics_presents;
}

bool HeadlessBackend::key_waiting() {
  return !script.empty() && script.front().kind == ScriptEvent::kKey;
}

Key HeadlessBackend::read_key() {
  // Mouse events the reader never polled for are dropped, as a real pointer's would be.
  while (!script.empty() && script.front().kind != ScriptEvent::kKey) script.pop_front();
  if (script.empty()) throw ScriptExhausted();
  Key k = script.front().key;
  script.pop_front();
  return k;
}

void HeadlessBackend::wait_input(double) {
  if (script.empty()) throw ScriptExhausted();
  // Without a mouse nobody polls mouse events, so they must not stall the script.
  if (!mouse) take_mouse_events();
}

void HeadlessBackend::mouse_pos(int row, int col) {
  pointer_row_ = row;
  pointer_col_ = col;
}

void HeadlessBackend::take_mouse_events() {
  while (!script.empty() && script.front().kind != ScriptEvent::kKey) {
    const ScriptEvent& e = script.front();
    if (e.kind == ScriptEvent::kMouseButtons) pending_buttons_ |= e.buttons;
    else pointer_row_ += e.rows;
    script.pop_front();
    if (mouse) break;  // one event per poll, so a button and a move can be scripted apart
  }
}

MouseState HeadlessBackend::mouse_status() {
  if (mouse) take_mouse_events();
  MouseState s{pending_buttons_, pointer_row_, pointer_col_};
  pending_buttons_ = 0;
  return s;
}

}  // namespace platform
