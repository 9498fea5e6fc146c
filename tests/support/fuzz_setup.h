#pragma once
// What a fuzz target sets up before libFuzzer (or the corpus replay) reads its arguments, from
// LLVMFuzzerInitialize: its maximum input length, and for a target whose readers work in the current
// directory, a scratch directory of its own entered only after every path argument was made absolute.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_rig {

inline void prepare_fuzzing(int* argc, char*** argv, std::size_t max_len, bool in_scratch_dir) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::filesystem::path home = std::filesystem::current_path();
  auto absolute = [&](const std::string& path) {
    return path.empty() ? path : (home / path).lexically_normal().string();
  };
  bool has_max_len = false, has_artifact_prefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (i > 0 && in_scratch_dir) {
      if (a[0] != '-') a = absolute(a);
      for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
        const std::string f = flag;
        if (a.compare(0, f.size(), f) == 0) {
          std::string value = a.substr(f.size());
          // An artifact prefix is a path and a name start; a trailing slash must stay.
          const bool folder = !value.empty() && value.back() == '/';
          value = absolute(value);
          a = f + value + (folder && (value.empty() || value.back() != '/') ? "/" : "");
        }
      }
    }
    if (a.compare(0, 9, "-max_len=") == 0) has_max_len = true;
    if (a.compare(0, 17, "-artifact_prefix=") == 0) has_artifact_prefix = true;
    args.push_back(a);
  }
  if (!has_max_len) args.push_back("-max_len=" + std::to_string(max_len));
  if (in_scratch_dir && !has_artifact_prefix) args.push_back("-artifact_prefix=" + home.string() + "/");
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();

  if (in_scratch_dir) {
    static std::string scratch = (std::filesystem::temp_directory_path() / "zelfuzz-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) std::abort();
    std::filesystem::current_path(scratch);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(scratch, ignored);
    });
  }
}

}  // namespace testing_rig
