/*
 * Settles which folder the programs work in and moves the process there. The option, the
 * environment and the current folder are gathered first, and the choice is made from them alone,
 * with questions about the disk put through two callbacks. Changes to the disk, the current folder
 * and the environment wait until the folder is entered, which also names it in a variable for the
 * programs started later.
 */
#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// Normalised as text only, with links unresolved: "/w" and "d/../mine/" give "/w/mine/", whose
// last slash the caller takes off.
std::string absolute_from(const std::string& base, const std::string& path) {
  if (!path.empty() && path[0] == '/') return std::filesystem::path(path).lexically_normal().string();
  return (std::filesystem::path(base) / path).lexically_normal().string();
}

std::string without_trailing_slash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Each missing level is made private, as the XDG data folder should be.
bool make_folders(const std::string& path) {
  std::string at;
  // For "/a/b" the cuts are "/a" and "/a/b"; a level already there passes as EEXIST.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    at = path.substr(0, i);
    if (mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

DataFolder choose_data_folder(const DataFolderSources& s) {
  if (!s.option.empty()) return {without_trailing_slash(absolute_from(s.current, s.option)), false};
  if (!s.variable.empty()) return {without_trailing_slash(absolute_from(s.current, s.variable)), false};
  const bool home_here = !s.home.empty() && s.same_folder(s.current, s.home);
  if (!home_here && s.writable(s.current)) return {s.current, false};
  // The XDG rule: a relative XDG_DATA_HOME is not to be used.
  if (!s.xdg_data_home.empty() && s.xdg_data_home[0] == '/')
    return {without_trailing_slash(s.xdg_data_home) + "/zelmaro", true};
  if (!s.home.empty() && s.home[0] == '/') return {without_trailing_slash(s.home) + "/.local/share/zelmaro", true};
  return {s.current, false};
}

DataFolderSources data_folder_sources(const std::string& option) {
  DataFolderSources s;
  s.option = option;
  auto env = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v != nullptr ? v : "");
  };
  s.variable = env(kDataFolderVariable);
  std::error_code ec;
  s.current = std::filesystem::current_path(ec).string();
  s.home = env("HOME");
  s.xdg_data_home = env("XDG_DATA_HOME");
  s.writable = [](const std::string& dir) { return access(dir.c_str(), W_OK) == 0; };
  // Device and inode are compared, so a link to the home folder or another spelling of it still
  // counts as home.
  s.same_folder = [](const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  };
  return s;
}

std::string start_folder() {
  const char* v = std::getenv(kStartFolderVariable);
  if (v != nullptr && *v != '\0') return v;
  std::error_code ec;
  return std::filesystem::current_path(ec).string();
}

std::string enter_data_folder(const DataFolder& folder, bool make) {
  if (make && folder.made_on_first_use && !make_folders(folder.path)) return std::strerror(errno);
  // Set once, by the session's first program, to the folder it leaves for the data folder.
  const std::string start = start_folder();
  // The start folder is read above because after chdir the current folder is the data folder; when
  // chdir fails, neither variable has been changed.
  if (chdir(folder.path.c_str()) != 0) return std::strerror(errno);
  if (make) setenv(kStartFolderVariable, start.c_str(), 0);
  setenv(kDataFolderVariable, folder.path.c_str(), 1);
  return "";
}

}  // namespace platform
