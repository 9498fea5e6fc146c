#pragma once
// The utilities run as the main program starts them: a hand-off with choice 5 in a scratch
// directory, scripted keys, and the screen and files as they stood at the wait the run ended at.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/waited_screen.h"
#include "zelplot/plot_test_support.h"
#include "zelplot/startup.h"

namespace zelplot_testing {

constexpr int kExt = platform::HeadlessBackend::kExt;
constexpr int kUp = kExt + 72, kDown = kExt + 80, kHome = kExt + 71, kEnd = kExt + 79;
constexpr int kPgUp = kExt + 73, kPgDn = kExt + 81, kF1 = kExt + 59, kCtrlEnd = kExt + 117;
constexpr int kEnter = 13, kEsc = 27;

class Utilities : public ::testing::Test {
 protected:
  Utilities() { rig.tk.fcolor = {}; }  // the program chooses its own colour set

  void handoff(const std::string& display, const std::string& name = "ANNE") {
    put_lines("temp1.dat", {name, " 11 ", display, "03/01/95", "NONE", "", "3.03c", "5"});
  }
  void settings(const std::string& backdrop, const std::string& display, const std::string& printer,
                const std::string& name = "ANNE") {
    put_lines(name + ".CFG", {backdrop, display, printer});
  }
  // "zelmaro" when the run ended by starting the main program, "waiting" when it waited for a key
  // after the script ran out: that screen and the files are kept in `waited` and the terminal hangs
  // up there, as a closed window ends a run. Each run starts on a blank screen.
  std::string run(const std::vector<int>& keys) {
    rig.tk.win.level = 0;
    rig.tk.screen = platform::Screen{};
    rig.backend.keys(keys);
    try {
      return testing_rig::run_to_wait(
          rig.tk, rig.backend, rig.clock, waited, [&] { return run_zelplot(ps); },
          [](int) -> std::string { return "ended"; });
    } catch (const platform::RecordingStarter::Started& s) {
      return s.name;
    }
  }
  // How things stood at that wait; empty, and a failure, when the run did not wait.
  const testing_rig::Waited& at_wait() const { return testing_rig::kept_wait(waited); }
  // The screen the last run waited at, or the last one shown when it did not wait.
  const platform::Screen& screen() const { return waited ? waited->screen : rig.backend.last_presented; }
  std::string shown(int row) const { return screen().row_text(row); }
  std::string shown(int row, int col, int n) const { return shown(row).substr(col - 1, n); }
  int shown_attr(int row, int col) const { return screen().at(row, col).attr; }
  int shown_ch(int row, int col) const { return screen().at(row, col).ch; }
  bool showing(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (shown(r).find(text) != std::string::npos) return true;
    return false;
  }
  // The row of the screen shown whose text holds s, 0 when none.
  int row_of(const std::string& s) const {
    for (int r = 1; r <= 25; ++r)
      if (shown(r).find(s) != std::string::npos) return r;
    return 0;
  }
  // Whether the light bar (black on white) lies on the row holding s.
  bool bar_on(const std::string& s) const {
    const int r = row_of(s);
    const std::size_t c = shown(r).find(s);
    return r != 0 && shown_attr(r, static_cast<int>(c) + 1) == 0x70;
  }

  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelplot::PlotState ps{rig.tk, starter};
  std::optional<testing_rig::Waited> waited;
};

}  // namespace zelplot_testing
