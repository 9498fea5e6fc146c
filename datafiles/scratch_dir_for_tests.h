#pragma once
// Each test case runs in a fresh empty directory, since every file lives in the current one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace datafiles_testing {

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

 private:
  std::filesystem::path home_;
  std::filesystem::path dir_;
};

}  // namespace datafiles_testing
