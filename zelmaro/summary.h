#pragma once
// `zelmaro --summary NAME`: a person's day as the screens show it, one item a line on stdout, for
// the shell. It reads and writes nothing else, needs no terminal and takes no lock.
#include <cstdint>
#include <string>
#include <vector>

namespace zelmaro {

// Whether the command line asks for the summary.
bool summary_asked(int argc, const char* const* argv);

// The lines for a user of the current folder on a day (a serial day number of the files' two-digit
// years): the day's weight, the trend and its rate, the maintenance, and the budget.
std::vector<std::string> summary_lines(const std::string& username, int32_t day, bool kilograms);

// The whole command: -d DIR, --summary NAME and --date mm/dd/yy. Returns the exit status: 0, 1 with
// a message when the user or the data is missing, 2 on a wrong option (usage on stderr).
int summary_main(int argc, const char* const* argv, const std::string& usage);

}  // namespace zelmaro
