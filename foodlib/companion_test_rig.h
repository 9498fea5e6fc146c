#pragma once
// A program the main menu starts, run whole on the headless back end in a scratch directory.
#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "platform/program_start.h"
#include "platform/signals.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "foodlib/companion.h"

namespace foodlib_testing {

struct CompanionRig {
  CompanionRig() { platform::forget_ending_signal(); }
  ~CompanionRig() { platform::forget_ending_signal(); }

  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  foodlib::Companion c{rig.tk, starter};

  platform::HeadlessBackend& keys() { return rig.backend; }

  // temp1.dat as the main menu leaves it for choice `choice`.
  void handoff(const std::string& user, const std::string& today, int choice) {
    testing_rig::write_lines("temp1.dat",
                             {user, " 11 ", "CGA Color", today, "NONE", "", "3.03c", std::to_string(choice)});
  }

  int status = -1;  // what the run returned when it ended without starting a program
  // The whole screen the run waited at once its keys were used; empty when it ended on its own keys.
  std::optional<platform::Screen> waited;
  // Called at that wait, before the hang-up removes the scratch files, to look at what stands then.
  std::function<void()> at_wait;

  // "started <program>", "ended" (status holds the exit status), or "waiting": the run waited once its
  // keys were used, that screen is kept in `waited`, and the terminal hung up there, as a closed window
  // ends a run.
  std::string run(const std::function<void(foodlib::Companion&)>& body, const std::string& program = "zmfoods") {
    platform::HeadlessBackend& b = keys();
    // The pause after a click reads the pointer once more to swallow the press; a resting pointer's
    // report is that read, so the screen kept is the one the click leads to.
    if (b.mouse) b.move(0);
    b.snapshot(at_wait).signal(SIGHUP);
    try {
      status = foodlib::run_companion(c, body, program);
    } catch (const platform::RecordingStarter::Started& s) {
      return "started " + s.name;
    }
    // Our hang-up was taken only if the run waited past every key of the test's own.
    if (!b.script.empty() || platform::ending_signal() != SIGHUP) return "ended";
    waited = b.snapshots.back();
    b.snapshots.pop_back();
    return "waiting";
  }

  // Whether the screen waited at shows text on one of its rows.
  bool shows(const std::string& text) const {
    if (!waited) return false;
    for (int r = 1; r <= 25; ++r)
      if (waited->row_text(r).find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace foodlib_testing
