#pragma once
// zmfoods --find: the food list the picker shows for some words, printed one food a line, from the
// shell. It only reads: no terminal, no session lock, nothing written.
#include <iosfwd>
#include <string>
#include <vector>

namespace zmfoods {

// Whether the command line asks for it.
bool asks_find(int argc, const char* const* argv);

struct FindPlaces {
  std::vector<std::string> database;  // where the food database is looked for, in order
  std::string today;                  // yy/mm/dd: the recent foods are the last 30 days' up to it
};

// The arguments after the program's name; returns the exit status: 0 with foods found, 1 when
// nothing matches (the list's note on err), 2 on a wrong option (the usage on err).
int find_command(const std::vector<std::string>& args, const FindPlaces& places, std::ostream& out, std::ostream& err);

extern const char* const kFindUsage;

}  // namespace zmfoods
