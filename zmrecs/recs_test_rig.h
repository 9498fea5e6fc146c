#pragma once
// A whole daily-records program on the headless back end in a scratch directory, for flow tests.
#include <optional>
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/waited_screen.h"
#include "zmrecs/program.h"
#include "zmrecs/recs_state.h"

namespace zmrecs_testing {

struct RecsRig {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zmrecs::Recs r{rig.tk, starter};
  // How things stood at the wait the last run ended at, when it waited past its keys.
  std::optional<testing_rig::Waited> waited;

  platform::HeadlessBackend& keys() { return rig.backend; }

  // temp1.dat as the main menu leaves it for the choice (2 revise, 6 file management).
  void handoff(int choice, const std::string& user = "ANNE", const std::string& today = "03/14/95",
               const std::string& printer = "NONE") {
    testing_rig::write_lines("TEMP1.DAT", {user, " 11 ", "CGA Color", today, printer, "", "3.03c",
                                           std::to_string(choice)});
  }
  int status = -1;  // what the run returned when it ended without starting a program

  // Runs the program until it ends ("ended", status holds the exit status), starts another program,
  // or waits past the end of the script ("waiting"); there the screen and files are kept and the
  // terminal hangs up, as a closed window ends a run.
  std::string run() {
    platform::HeadlessBackend& b = keys();
    // The pause after a click reads the pointer once more to swallow the press; a resting pointer's
    // report is that read, so the screen kept is the one the click leads to.
    const bool rest = b.mouse;
    if (rest) b.move(0);
    const auto drop_rest = [&] {
      if (rest && !waited && !b.script.empty() && b.script.back().kind == platform::ScriptEvent::kMouseMove &&
          b.script.back().rows == 0)
        b.script.pop_back();
    };
    try {
      const std::string got = testing_rig::run_to_wait(
          rig.tk, b, rig.clock, waited,
          [&] {
            status = zmrecs::run_zmrecs(r);
            return status;
          },
          [](int) -> std::string { return "ended"; });
      drop_rest();
      return got;
    } catch (const platform::RecordingStarter::Started& s) {
      drop_rest();
      return "started " + s.name;
    }
  }

  // How things stood at that wait; empty, and a failure, when the run did not wait.
  const testing_rig::Waited& at_wait() const { return testing_rig::kept_wait(waited); }
  // The screen the last run waited at, or the last one shown when it did not wait.
  const platform::Screen& screen() const { return waited ? waited->screen : rig.backend.last_presented; }
  bool shows(const std::string& text) const {
    for (int row = 1; row <= platform::kRows; ++row)
      if (screen().row_text(row).find(text) != std::string::npos) return true;
    return false;
  }
  std::string shown_row(int row) const { return screen().row_text(row); }
  int shown_attr(int row, int col) const { return screen().at(row, col).attr; }
};

// A record line from date, weight and the nine sums in the file's field order (exercise first).
inline std::string record(const std::string& date, const std::string& weight,
                          std::vector<std::string> sums = {}) {
  datafiles::DailyRecord r;
  r.field[datafiles::kDate] = date;
  r.field[datafiles::kWeight] = weight;
  for (std::size_t i = 0; i < sums.size() && i < 9; ++i) r.field[datafiles::kSumExCals + static_cast<int>(i)] = sums[i];
  return datafiles::record_line(r);
}

}  // namespace zmrecs_testing
