#pragma once
// A whole daily-records program on the headless back end in a scratch directory, for flow tests.
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "platform/program_start.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "zmrecs/program.h"
#include "zmrecs/recs_state.h"

namespace zmrecs_testing {

struct RecsRig {
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zmrecs::Recs r{rig.tk, starter};

  platform::HeadlessBackend& keys() { return rig.backend; }

  // temp1.dat as the main menu leaves it for the choice (2 revise, 6 file management).
  void handoff(int choice, const std::string& user = "ANNE", const std::string& today = "03/14/95",
               const std::string& printer = "NONE") {
    testing_rig::write_lines("TEMP1.DAT", {user, " 11 ", "CGA Color", today, printer, "", "3.03c",
                                           std::to_string(choice)});
  }
  int status = -1;  // what the run returned when it ended without starting a program

  // Runs the program until it ends ("ended", status holds the exit status), starts another program,
  // or waits past the end of the script.
  std::string run() {
    try {
      status = zmrecs::run_zmrecs(r);
      return "ended";
    } catch (const platform::ScriptExhausted&) {
      return "waiting";
    } catch (const platform::RecordingStarter::Started& s) {
      return "started " + s.name;
    }
  }
  bool shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (rig.backend.last_presented.row_text(row).find(text) != std::string::npos) return true;
    return false;
  }
  std::string shown_row(int row) const { return rig.backend.last_presented.row_text(row); }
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
