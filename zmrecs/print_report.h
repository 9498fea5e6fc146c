#pragma once
// Choice P: a plain-text report of a range of days, and handing it to the print spooler.
#include <string>
#include <vector>

#include "datafiles/user_data_file.h"
#include "zmrecs/recs_state.h"

namespace zmrecs {

// The report's lines: a heading, column titles, one line per day, and the count.
std::vector<std::string> report_lines(const std::string& username, const std::string& from, const std::string& to,
                                      const std::vector<datafiles::DailyRecord>& days, int16_t kgflag);
// The first of the paths that can be run, or "".
std::string find_program(const std::vector<std::string>& paths);
// Runs the spooler on the file with execv (no shell), its output kept off the screen; true when it
// ended with status 0.
bool run_spooler(const std::string& program, const std::string& file);

// Writes username + ".PRT" and prints it when a printer is chosen and the spooler is there.
void PRINTREPORT(Recs& r, const std::string& from, const std::string& to);

}  // namespace zmrecs
