#pragma once
// A toolkit context on the headless back end with a fake clock: one per test case.
#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"

namespace testing_rig {

struct Rig {
  Rig() {
    toolkit::load_color_set(tk);
    platform::forget_ending_signal();  // a scripted signal of an earlier case is not this one's
  }
  ~Rig() { platform::forget_ending_signal(); }
  platform::HeadlessBackend backend;
  platform::FakeClock clock;
  toolkit::Context tk{backend, clock};

  std::string row(int r) const { return tk.screen.row_text(r); }
  // The text of row r from column c, n characters.
  std::string text(int r, int c, int n) const { return tk.screen.row_text(r).substr(c - 1, n); }
  int attr(int r, int c) const { return tk.screen.at(r, c).attr; }
  int ch(int r, int c) const { return tk.screen.at(r, c).ch; }
};

}  // namespace testing_rig
