/*
 * Finds the directory of each drive from A to G. configured_drives() reads the settings file
 * first, if it can, and then lays the environment variables over it, so that order decides which
 * source wins. Slots are indexed by drive_number(), whose 0 means no drive and is never filled.
 */
#include "zelplot/drive_settings.h"

#include <cstdlib>

#include "platform/files.h"

namespace zelplot {

namespace {

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // Also drops the carriage return left by a file with CR LF line ends.
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

int drive_number(char letter) {
  if (letter >= 'a' && letter <= 'g') return letter - 'a' + 1;
  if (letter >= 'A' && letter <= 'G') return letter - 'A' + 1;
  return 0;
}

DriveDirectories drives_from_settings(const std::vector<std::string>& lines) {
  DriveDirectories d;
  for (const std::string& raw : lines) {
    const std::string line = trimmed(raw);
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string letter = trimmed(line.substr(0, eq));
    if (letter.size() != 1 || drive_number(letter[0]) == 0) continue;
    // The split is at the first =, so a path may hold others; B= with nothing after it empties the
    // slot again.
    d[drive_number(letter[0])] = trimmed(line.substr(eq + 1));
  }
  return d;
}

std::string drive_settings_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative path here is passed over in favour of HOME.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/zelmaro/drives";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/zelmaro/drives";
  return "";
}

DriveDirectories configured_drives() {
  DriveDirectories d;
  const std::string path = drive_settings_path();
  std::vector<std::string> lines;
  if (!path.empty() && platform::read_lines(path, lines)) d = drives_from_settings(lines);
  for (int n = 1; n <= 7; ++n) {
    const std::string name = std::string("ZELMARO_DRIVE_") + static_cast<char>('A' + n - 1);
    const char* value = std::getenv(name.c_str());
    if (value != nullptr && value[0] != '\0') d[n] = value;
  }
  return d;
}

}  // namespace zelplot
