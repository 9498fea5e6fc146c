#pragma once
// Each test case runs in a fresh empty directory, since every file lives in the current one.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.h"

namespace testing_rig {

class ScratchDir {
 public:
  ScratchDir() : home_(std::filesystem::current_path()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zelmaro-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = buf.data();
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(dir_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

// The session's own folder in the data folder dir, where its hand-off files are while it runs; "" when
// there is none.
inline std::string session_folder_in(const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().rfind(".zelmaro-session-", 0) == 0) return e.path().string();
  return "";
}

// Writes lines ended by CR LF, as the programs do.
inline void write_lines(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream out(name, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}

// Files are looked up as the programs look them up: without regard to case.
inline std::string on_disk(const std::string& name) {
  std::string found = platform::find_existing(name);
  return found.empty() ? name : found;
}

// Writes bytes as they are, under the name a new file gets (or the existing file's).
inline void write_bytes(const std::string& name, const std::string& bytes) {
  std::ofstream(platform::name_on_disk(name), std::ios::binary) << bytes;
}

inline std::string read_bytes(const std::string& name) {
  std::ifstream in(on_disk(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file's lines without their CR LF.
inline std::vector<std::string> read_lines_of(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(on_disk(name), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline bool exists(const std::string& name) { return !platform::find_existing(name).empty(); }

// The names in the current directory, sorted.
inline std::vector<std::string> files_here() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testing_rig
