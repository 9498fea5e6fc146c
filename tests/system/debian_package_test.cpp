// The Debian package `make deb` makes: packed from the build tree into a scratch folder, its file
// list and control fields read back with dpkg-deb, and its zelmaro run after extracting it.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string out;
};

// Runs a command found on PATH with its output (stdout and stderr) into a file, then read back.
Ran run(std::vector<std::string> args, const fs::path& out_file) {
  std::vector<char*> argv;
  for (std::string& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  Ran r;
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &r.status, 0);
  posix_spawn_file_actions_destroy(&fa);
  std::ifstream in(out_file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  r.out = s.str();
  return r;
}

bool ok(const Ran& r) { return WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0; }

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
  return false;
}

TEST(DebianPackage, HoldsTheProgramsTheirFilesAndDependsAndItsZelmaroRuns) {
  if (!on_path("dpkg-deb") || !on_path("dpkg-shlibdeps")) GTEST_SKIP() << "no dpkg-deb or dpkg-shlibdeps here";
  testing_rig::ScratchDir dir;
  const fs::path scratch = dir.path();
  const std::string build = std::getenv("ZEL_BUILD_DIR") ? std::getenv("ZEL_BUILD_DIR") : ".";
  const Ran packed = run({ZEL_CPACK_COMMAND, "-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B",
                          (scratch / "pkg").string()},
                         scratch / "cpack.txt");
  ASSERT_TRUE(ok(packed)) << packed.out;

  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(scratch / "pkg"))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u) << packed.out;
  const std::string deb = debs[0].string();
  EXPECT_TRUE(std::regex_match(debs[0].filename().string(), std::regex("zelmaro_3\\.03c_[a-z0-9]+\\.deb")))
      << debs[0].filename();

  const Ran control = run({"dpkg-deb", "-f", deb}, scratch / "control.txt");
  ASSERT_TRUE(ok(control)) << control.out;
  EXPECT_NE(control.out.find("Package: zelmaro\n"), std::string::npos) << control.out;
  EXPECT_NE(control.out.find("Version: 3.03c\n"), std::string::npos) << control.out;
  std::smatch depends;
  if (ZEL_STATIC_PROGRAMS) {
    // Programs linked whole carry their libraries: the package asks for none of them.
    const bool any = std::regex_search(control.out, depends, std::regex("\nDepends: ([^\n]*)"));
    for (const char* lib : {"libncursesw", "libpng", "libsixel"})
      EXPECT_TRUE(!any || depends[1].str().find(lib) == std::string::npos) << lib << " in " << depends[1];
  } else {
    ASSERT_TRUE(std::regex_search(control.out, depends, std::regex("\nDepends: ([^\n]*)"))) << control.out;
    for (const char* lib : {"libncursesw", "libpng", "libsixel"})
      EXPECT_NE(depends[1].str().find(lib), std::string::npos) << lib << " in " << depends[1];
  }

  const Ran list = run({"dpkg-deb", "-c", deb}, scratch / "list.txt");
  ASSERT_TRUE(ok(list)) << list.out;
  for (const char* f : {"./usr/bin/zelmaro", "./usr/bin/zelplot", "./usr/bin/zmrecs", "./usr/bin/zmtally",
                        "./usr/bin/zmfoods", "./usr/share/man/man1/zelmaro.1", "./usr/share/zelmaro/usda_sr28.txt", "./usr/share/zelmaro/everyday_foods.txt",
                        "./usr/share/doc/zelmaro/README.md", "./usr/share/doc/zelmaro/LICENSE"})
    EXPECT_TRUE(std::regex_search(list.out, std::regex(std::string(" ") + f + "\n"))) << f;
  EXPECT_EQ(list.out.find("zelmaro_demo"), std::string::npos) << "the demo seeder stays out";

  const fs::path root = scratch / "root";
  ASSERT_TRUE(ok(run({"dpkg-deb", "-x", deb, root.string()}, scratch / "x.txt")));
  const Ran version = run({(root / "usr/bin/zelmaro").string(), "--version"}, scratch / "version.txt");
  EXPECT_TRUE(ok(version)) << version.out;
  EXPECT_NE(version.out.find("3.03c"), std::string::npos) << version.out;
}

}  // namespace
