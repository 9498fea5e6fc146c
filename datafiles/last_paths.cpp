/*
 * Finds and replaces entries in a small text file per user. Lookup and update both start from a
 * fresh reading of the whole file, and the update writes the whole file back, so nothing is
 * remembered between calls.
 */
#include "datafiles/last_paths.h"

#include <vector>

#include "datafiles/error_locations.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace datafiles {

namespace {

std::vector<std::string> kept_lines(const std::string& username) {
  std::vector<std::string> lines;
  if (!platform::file_exists(last_paths_file_name(username)) ||
      !platform::read_lines(last_paths_file_name(username), lines))
    return {};
  return lines;
}

}  // namespace

std::string last_paths_file_name(const std::string& username) { return username + ".PTH"; }

std::string last_path(const std::string& username, const std::string& kind) {
  // The "=" belongs to the key so that a kind which merely begins another kind's name does not
  // match its line.
  const std::string key = kind + "=";
  for (const std::string& line : kept_lines(username))
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return "";
}

void keep_last_path(const std::string& username, const std::string& kind, const std::string& path) {
  // A path is one line: one that could break the file's lines is not kept.
  if (username.empty() || path.find_first_of("\r\n") != std::string::npos) return;
  std::vector<std::string> lines;
  bool put = false;
  for (const std::string& line : kept_lines(username)) {
    if (line.rfind(kind + "=", 0) == 0) {
      // The first line of this kind takes the new path where it stands and later duplicates are
      // dropped, as empty lines are.
      if (!put) lines.push_back(kind + "=" + path);
      put = true;
    } else if (!line.empty()) {
      lines.push_back(line);
    }
  }
  if (!put) lines.push_back(kind + "=" + path);
  try {
    platform::write_derived_file(last_paths_file_name(username), platform::crlf_lines(lines), loc::kWriteLastPaths);
  } catch (const platform::FileError&) {
  }
}

}  // namespace datafiles
