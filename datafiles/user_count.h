#pragma once
// Up to 18 people share one folder: how many it holds now, and whether one more may be added.
#include <string>

namespace datafiles {

constexpr int kMaxUsers = 18;

// The users of the current folder: one for each plain file NAME.ZMR (any case) whose base is a name a
// user could have, names that differ only in case counted once.
int user_count();
// True when name has no data file yet and the folder already holds the most users it may.
bool user_limit_refuses(const std::string& name);

}  // namespace datafiles
