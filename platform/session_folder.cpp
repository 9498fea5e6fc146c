#include "platform/session_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/files.h"

namespace platform {

namespace {

// The session's folder for this process; "" while the hand-off set lives in the data folder.
std::string& folder() {
  static std::string dir;
  return dir;
}

bool own_private_folder(const std::string& dir) {
  struct stat st {};
  return !dir.empty() && ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only plain files are the programs' own: a folder made by the session holds nothing else.
void remove_folder(const std::string& dir) {
  if (!own_private_folder(dir)) return;
  if (DIR* d = ::opendir(dir.c_str())) {
    std::vector<std::string> files;
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") files.push_back(dir + "/" + e->d_name);
    ::closedir(d);
    for (const std::string& f : files) ::unlink(f.c_str());
  }
  ::rmdir(dir.c_str());
}

constexpr const char* kSet[] = {"temp1.dat",   "nuname.dat",  "zmrdir.dat",   "zmraddl.dat",
                                "userdat.dat", "tempdat.dat", "datelist.dat", "modate1.dat",
                                "dtltest.dat", "dtlst3.dat",  "datedat.dat"};

}  // namespace

bool handoff_name(const std::string& name) {
  if (name.find('/') != std::string::npos) return false;
  std::string low;
  for (char c : name) low += lower(c);
  for (const char* n : kSet)
    if (low == n) return true;
  return false;
}

std::string session_path(const std::string& name) {
  if (folder().empty() || !handoff_name(name)) return name;
  return folder() + "/" + name;
}

bool begin_session_folder() {
  folder().clear();
  ::unsetenv(kSessionVariable);
  std::vector<std::string> stale;
  if (DIR* d = ::opendir(".")) {
    const std::string prefix = kSessionPrefix;
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name).compare(0, prefix.size(), prefix) == 0) stale.push_back(e->d_name);
    ::closedir(d);
  }
  std::string templ = std::string(kSessionPrefix) + "XXXXXX";
  const bool made = ::mkdtemp(templ.data()) != nullptr;
  std::error_code ec;
  const std::string dir = made ? std::filesystem::absolute(templ, ec).string() : "";
  // The user's own hand-off files that a killed session left, in its folder or (from before sessions
  // had one) in the data folder, move in, so the start resumes from them as it always did. The folder
  // lock is held: no session of anyone runs here, so every folder of ours is stale. Another user's
  // files stay where they are, unread.
  std::vector<std::string> places = stale;
  places.push_back("");
  for (const std::string& from : places) {
    if (!from.empty() && !own_private_folder(from)) continue;
    for (const char* name : kSet) {
      if (dir.empty()) break;
      const std::string found = find_existing(from.empty() ? name : from + "/" + name);
      const std::string base = found.substr(found.rfind('/') + 1);
      struct stat st {};
      if (!found.empty() && ::lstat(found.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
          st.st_uid == ::geteuid() && find_existing(dir + "/" + name).empty())
        ::rename(found.c_str(), (dir + "/" + base).c_str());
    }
    if (!from.empty()) remove_folder(from);
  }
  if (dir.empty()) return false;
  folder() = dir;
  ::setenv(kSessionVariable, dir.c_str(), 1);
  return true;
}

bool adopt_session_folder() {
  const char* named = std::getenv(kSessionVariable);
  const std::string dir = named != nullptr ? named : "";
  // Absolute, and a folder no one else may enter: anything else is not this session's.
  if (dir.empty() || dir.front() != '/' || !own_private_folder(dir)) {
    folder().clear();
    ::unsetenv(kSessionVariable);
    return false;
  }
  folder() = dir;
  return true;
}

void end_session_folder() {
  remove_folder(folder());
  folder().clear();
  ::unsetenv(kSessionVariable);
}

const std::string& session_folder() { return folder(); }

void use_session_folder(const std::string& dir) { folder() = dir; }

}  // namespace platform
