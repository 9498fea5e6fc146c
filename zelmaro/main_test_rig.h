#pragma once
// A whole main program on the headless back end in a scratch directory, for flow tests.
#include <string>

#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "zelmaro/main_state.h"
#include "zelmaro/program.h"

namespace zelmaro_testing {

struct MainRig {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelmaro::Main m{rig.tk, starter};

  platform::HeadlessBackend& keys() { return rig.backend; }

  // Runs the program until it ends, starts another program, or waits past the end of the script.
  std::string run(const std::string& command_line = "") {
    try {
      return zelmaro::run_zelmaro(m, command_line) == 0 ? "ended" : "fatal";
    } catch (const platform::ScriptExhausted&) {
      return "waiting";
    } catch (const platform::RecordingStarter::Started& s) {
      return "started " + s.name;
    }
  }

  // Whether any row of what was last shown holds the text.
  bool shows(const std::string& text) const { return shows(rig.backend.last_presented, text); }
  // Whether any row of a screen holds the text.
  static bool shows(const platform::Screen& s, const std::string& text) {
    for (int r = 1; r <= platform::kRows; ++r)
      if (s.row_text(r).find(text) != std::string::npos) return true;
    return false;
  }
  std::string shown_row(int r) const { return rig.backend.last_presented.row_text(r); }
};

}  // namespace zelmaro_testing
