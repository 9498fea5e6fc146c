#pragma once
// A whole main program on the headless back end in a scratch directory, for flow tests.
#include <optional>
#include <string>

#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/waited_screen.h"
#include "zelmaro/main_state.h"
#include "zelmaro/program.h"

namespace zelmaro_testing {

struct MainRig {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelmaro::Main m{rig.tk, starter};
  // How things stood at the wait the last run ended at, when it waited past its keys.
  std::optional<testing_rig::Waited> waited;

  platform::HeadlessBackend& keys() { return rig.backend; }

  // Runs the program until it ends, starts another program, or waits past the end of the script;
  // there the screen and files are kept and the terminal hangs up, as a closed window ends a run.
  std::string run(const std::string& command_line = "") {
    try {
      return testing_rig::run_to_wait(
          rig.tk, rig.backend, rig.clock, waited, [&] { return zelmaro::run_zelmaro(m, command_line); },
          [](int status) -> std::string { return status == 0 ? "ended" : "fatal"; });
    } catch (const platform::RecordingStarter::Started& s) {
      return "started " + s.name;
    }
  }

  // How things stood at that wait; empty, and a failure, when the run did not wait.
  const testing_rig::Waited& at_wait() const { return testing_rig::kept_wait(waited); }
  // The screen the last run waited at, or the last one shown when it did not wait.
  const platform::Screen& screen() const { return waited ? waited->screen : rig.backend.last_presented; }
  // Whether any row of that screen holds the text.
  bool shows(const std::string& text) const { return shows(screen(), text); }
  // Whether any row of a screen holds the text.
  static bool shows(const platform::Screen& s, const std::string& text) {
    for (int r = 1; r <= platform::kRows; ++r)
      if (s.row_text(r).find(text) != std::string::npos) return true;
    return false;
  }
  std::string shown_row(int r) const { return screen().row_text(r); }
};

}  // namespace zelmaro_testing
