#include "platform/program_start.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace platform {

std::string executable_name(const std::string& name) {
  std::string base = name;
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".exe") == 0) base.resize(base.size() - 4);
  return base;
}

namespace {

std::string own_directory() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Only a bare program name is ever looked up, never a path.
bool plain_name(const std::string& base) {
  return !base.empty() && base.find('/') == std::string::npos && base != "." && base != "..";
}

}  // namespace

std::string ExecStarter::path_of(const std::string& name) {
  std::string base = executable_name(name);
  if (!plain_name(base)) return "";
  std::string dir = directory.empty() ? own_directory() : directory;
  return dir + "/" + base;
}

bool ExecStarter::exists(const std::string& name) {
  std::string path = path_of(name);
  return !path.empty() && access(path.c_str(), X_OK) == 0;
}

void ExecStarter::start(const std::string& name) {
  std::string path = path_of(name);
  if (path.empty()) return;
  backend_.hand_over();
  char* argv[] = {path.data(), nullptr};
  execv(path.c_str(), argv);
  // Still here: the program could not be started; the caller carries on with the screen it had.
  backend_.resume();
}

bool RecordingStarter::exists(const std::string& name) {
  return std::find(installed.begin(), installed.end(), executable_name(name)) != installed.end();
}

void RecordingStarter::start(const std::string& name) {
  started.push_back(executable_name(name));
  throw Started{executable_name(name)};
}

}  // namespace platform
