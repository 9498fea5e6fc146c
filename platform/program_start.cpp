/*
 * Replaces the running program with a sibling executable and carries the text screen across in an
 * environment variable. The old program encodes its screen and calls execv; the new one calls
 * take_handed_over_screen to decode it and clear the variable. Since execv returns only on
 * failure, ExecStarter::start follows it with the steps that take the hand-over back.
 * RecordingStarter stands in for tests, noting the name and throwing instead.
 */
#include "platform/program_start.h"

#include "platform/memory_heir.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace platform {

std::string executable_name(const std::string& name) {
  std::string base = name;
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The length must exceed four, so a name that is just ".exe" stays as it is instead of becoming
  // empty.
  if (base.size() > 4 && base.compare(base.size() - 4, 4, ".exe") == 0) base.resize(base.size() - 4);
  return base;
}

namespace {

std::string own_directory() {
  char buf[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  // For a program in the root directory this is "", and path_of's "/" still completes the path.
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Only a bare program name is ever looked up, never a path.
bool plain_name(const std::string& base) {
  return !base.empty() && base.find('/') == std::string::npos && base != "." && base != "..";
}

constexpr char kHex[] = "0123456789abcdef";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Capital digits are refused as well; encode_screen writes only small ones.
  return -1;
}

}  // namespace

// Each cell as four hex digits (character, attribute), then the cursor row, column and visibility.
std::string encode_screen(const Screen& screen) {
  std::string out;
  // 2000 cells of four digits and four closing bytes of two make 8008 characters; the fourth
  // closing byte is the border.
  out.reserve(kRows * kCols * 4 + 8);
  auto put = [&](uint8_t b) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  };
  for (const Cell& c : screen.cells()) put(c.ch), put(c.attr);
  put(static_cast<uint8_t>(screen.cursor_row));
  put(static_cast<uint8_t>(screen.cursor_col));
  put(screen.cursor_visible ? 1 : 0);
  put(static_cast<uint8_t>(screen.border));
  return out;
}

bool decode_screen(const std::string& text, Screen& screen) {
  // The exact length makes the pair reads and the fixed offsets below stay within bounds.
  if (text.size() != static_cast<size_t>(kRows * kCols * 4 + 8)) return false;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = hex_value(text[i]), lo = hex_value(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  const size_t cells = kRows * kCols;
  const int row = bytes[2 * cells], col = bytes[2 * cells + 1];
  // Everything is checked before the first write, so a refused text leaves the screen untouched.
  if (row < 1 || row > kRows || col < 1 || col > kCols || bytes[2 * cells + 3] > 15) return false;
  for (size_t i = 0; i < cells; ++i) screen.linear(static_cast<int>(i)) = Cell{bytes[2 * i], bytes[2 * i + 1]};
  screen.cursor_row = row;
  screen.cursor_col = col;
  screen.cursor_visible = bytes[2 * cells + 2] != 0;
  screen.border = bytes[2 * cells + 3];
  return true;
}

void take_handed_over_screen(Screen& screen) {
  const char* text = std::getenv(kScreenVariable);
  if (text != nullptr) decode_screen(text, screen);
  // Cleared only after decoding, because text points into the environment. A text that fails to
  // decode is dropped too, and the screen stays as it was.
  unsetenv(kScreenVariable);
}

std::string ExecStarter::path_of(const std::string& name) {
  std::string base = executable_name(name);
  // An empty result means the name was refused; exists() then answers false and start() returns
  // before touching anything.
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
  // The variable and the lock's descriptor must be ready before execv, which passes on the
  // environment as it stands at the call.
  setenv(kScreenVariable, encode_screen(screen_).c_str(), 1);
  if (lock != nullptr) lock->hand_on();
  char* argv[] = {path.data(), nullptr};
  {
    MemoryHeir heir;
    execv(path.c_str(), argv);
  }
  // Reached only when execv failed: the lock's descriptor closes on exec again, and the screen
  // variable goes so that no later child inherits it.
  if (lock != nullptr) lock->keep();
  unsetenv(kScreenVariable);
  // Still here: the program could not be started; the caller carries on with the screen it had.
  backend_.resume();
}

void ExecStarter::note_session_user(const std::string& user) {
  if (lock != nullptr) lock->note_user(user);
}

bool RecordingStarter::exists(const std::string& name) {
  // Only the asked name is normalised, so entries in installed must already be lower case without
  // ".exe".
  return std::find(installed.begin(), installed.end(), executable_name(name)) != installed.end();
}

void RecordingStarter::start(const std::string& name) {
  started.push_back(executable_name(name));
  throw Started{executable_name(name)};
}

}  // namespace platform
