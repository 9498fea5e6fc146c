#pragma once
// A toolkit context on the headless back end with a fake clock: one per test case.
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/signals.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"

namespace testing_rig {

// Where two whole screens differ, cell by cell in screen order (characters and colours both count).
inline std::vector<std::pair<int, int>> changed_cells(const platform::Screen& a, const platform::Screen& b) {
  std::vector<std::pair<int, int>> out;
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kCols; ++c)
      if (!(a.at(r, c) == b.at(r, c))) out.emplace_back(r, c);
  return out;
}

// The cells row, from .. to of one row, for comparing with changed_cells.
inline std::vector<std::pair<int, int>> cells(int row, int from, int to) {
  std::vector<std::pair<int, int>> out;
  for (int c = from; c <= to; ++c) out.emplace_back(row, c);
  return out;
}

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
