#pragma once
// The last path a person used on each kind of path line (an import, the diary's export), offered
// the next time: kept in username.PTH, one "kind=path" a line.
#include <string>

namespace datafiles {

std::string last_paths_file_name(const std::string& username);
// "" when none is kept, or the file cannot be read.
std::string last_path(const std::string& username, const std::string& kind);
// Keeps path for kind, the other kinds' as they were. A file that cannot be written is left as it is:
// the path is a convenience, never a reason to stop.
void keep_last_path(const std::string& username, const std::string& kind, const std::string& path);

}  // namespace datafiles
