/*
 * Collects the upper-cased bases of .ZMR files in a set, so the set's size is the user count. The
 * limit check looks for the named file first, which lets an existing user in even when the folder
 * is full.
 */
#include "datafiles/user_count.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "datafiles/user_name.h"
#include "platform/files.h"

namespace datafiles {

namespace {

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

int user_count() {
  std::set<std::string> names;
  // Through ec, a folder that cannot be opened gives an empty loop.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    const std::string name = upper(entry.path().filename().string());
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".ZMR") != 0) continue;
    const std::string base = name.substr(0, name.size() - 4);
    std::error_code kind;
    if (user_name_acceptable(base) && entry.is_regular_file(kind)) names.insert(base);
  }
  return static_cast<int>(names.size());
}

bool user_limit_refuses(const std::string& name) {
  return !platform::file_exists(name + ".ZMR") && user_count() >= kMaxUsers;
}

}  // namespace datafiles
