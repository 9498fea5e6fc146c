#pragma once
// A program the main menu starts, run whole on the headless back end in a scratch directory.
#include <functional>
#include <string>

#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "foodlib/companion.h"

namespace foodlib_testing {

struct CompanionRig {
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

  // "started <program>", "ended" (status holds the exit status), or "waiting" when the script ran out.
  std::string run(const std::function<void(foodlib::Companion&)>& body, const std::string& program = "zmfoods") {
    try {
      status = foodlib::run_companion(c, body, program);
      return "ended";
    } catch (const platform::ScriptExhausted&) {
      return "waiting";
    } catch (const platform::RecordingStarter::Started& s) {
      return "started " + s.name;
    }
  }

  bool shows(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (rig.backend.last_presented.row_text(r).find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace foodlib_testing
