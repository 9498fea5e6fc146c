// The Debian package `make deb` makes: the build's shared-linked programs packed by the same script
// into a scratch folder, its control fields, files and copyright read back with dpkg-deb, its
// programs' sections with readelf, lintian's verdict where lintian is installed, and its zelmaro run.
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

// Checks the finished package from the outside: tools run as child processes, and the tests match
// their text output. The suite setup runs the packing script once and keeps its result and the
// .deb files found in static members. Before each test, SetUp turns missing tools into a skip and
// a failed pack, or a count other than one, into a failure, so the test bodies can use the package
// directly. Each test sends a tool's output to its own text file in the shared scratch folder and
// searches it with plain finds or regular expressions.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The status is the raw wait status, not an exit code, so read it through ok(). It stays -1 when
// the command could not be started, which ok() counts as a failure.
struct Ran {
  int status = -1;
  std::string out;
};

// Runs a command found on PATH with its output (stdout and stderr) into a file, then read back.
Ran run(std::vector<std::string> args, const fs::path& out_file) {
  // The pointers lead into args, which is taken by value so that the strings are writable and
  // outlive the spawn; the list must end with a null pointer.
  std::vector<char*> argv;
  for (std::string& s : args) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open of descriptor 1: sharing that one open file lets error text land among
  // the normal output instead of overwriting it.
  posix_spawn_file_actions_adddup2(&fa, 1, 2);
  Ran r;
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0) waitpid(pid, &r.status, 0);
  posix_spawn_file_actions_destroy(&fa);
  // Read only after waitpid, when the child has finished writing.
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
  // An unset PATH gives no entries and so false; empty entries, as in "/bin::/usr/bin", are passed
  // over.
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
  return false;
}


std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Packed once for every test of the group: the script's run takes a few seconds.
class DebianPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Returning here leaves scratch_ null, which is the sign SetUp skips on.
    if (!on_path("dpkg-deb") || !on_path("dpkg-shlibdeps") || !on_path("readelf")) return;
    scratch_ = new testing_rig::ScratchDir;
    const fs::path at = scratch_->path();
    packed_ = new Ran(run({"sh", std::string(ZEL_SOURCE_DIR) + "/tools/make_deb.sh", ZEL_PACKAGE_PROGRAMS_DIR,
                           (at / "pkg").string()},
                          at / "pack.txt"));
    for (const auto& e : fs::directory_iterator(at / "pkg"))
      if (e.path().extension() == ".deb") debs_.push_back(e.path());
  }
  // Also fits a suite that was skipped, since deleting a null pointer does nothing.
  static void TearDownTestSuite() {
    delete packed_;
    delete scratch_;
    packed_ = nullptr;
    scratch_ = nullptr;
    debs_.clear();
  }
  void SetUp() override {
    // Must come first: packed_ is null too when the tools are missing, and the next check
    // dereferences it.
    if (!scratch_) GTEST_SKIP() << "no dpkg-deb, dpkg-shlibdeps or readelf here";
    ASSERT_TRUE(ok(*packed_)) << packed_->out;
    ASSERT_EQ(debs_.size(), 1u) << packed_->out;
  }
  static fs::path scratch() { return scratch_->path(); }
  // Relies on SetUp having found exactly one package.
  static std::string deb() { return debs_[0].string(); }

  static testing_rig::ScratchDir* scratch_;
  static Ran* packed_;
  static std::vector<fs::path> debs_;
};
testing_rig::ScratchDir* DebianPackage::scratch_ = nullptr;
Ran* DebianPackage::packed_ = nullptr;
std::vector<fs::path> DebianPackage::debs_;

TEST_F(DebianPackage, ControlFieldsNameTheSharedLibrariesTheProgramsLoad) {
  // The whole name has to match, with any architecture at the end, such as
  // zelmaro_3.03c-1_amd64.deb.
  EXPECT_TRUE(std::regex_match(debs_[0].filename().string(), std::regex("zelmaro_3\\.03c-1_[a-z0-9]+\\.deb")))
      << debs_[0].filename();
  const Ran control = run({"dpkg-deb", "-f", deb()}, scratch() / "control.txt");
  ASSERT_TRUE(ok(control)) << control.out;
  // The newline ends each value, so a version 3.03c-10 would not pass for 3.03c-1.
  for (const char* field : {"Package: zelmaro\n", "Version: 3.03c-1\n", "Section: misc\n", "Priority: optional\n"})
    EXPECT_NE(control.out.find(field), std::string::npos) << field << control.out;
  std::smatch maintainer;
  // The group captures the part of the address after the @, which is checked for localhost below.
  ASSERT_TRUE(std::regex_search(control.out, maintainer, std::regex("\nMaintainer: [^<\n]+<[^@>\n]+@([^>\n]+)>\n")))
      << control.out;
  EXPECT_EQ(maintainer[1].str().find("localhost"), std::string::npos) << maintainer[0];
  std::smatch depends;
  // The leading newline keeps a Pre-Depends line from matching.
  ASSERT_TRUE(std::regex_search(control.out, depends, std::regex("\nDepends: ([^\n]*)"))) << control.out;
  for (const char* lib : {"libc6", "libstdc++6", "libncursesw6", "libpng16-16", "libsixel1"})
    EXPECT_NE(depends[1].str().find(lib), std::string::npos) << lib << " in " << depends[1];
}

TEST_F(DebianPackage, HoldsStrippedProgramsTheGzippedManualChangelogAndCopyright) {
  const Ran list = run({"dpkg-deb", "-c", deb()}, scratch() / "list.txt");
  ASSERT_TRUE(ok(list)) << list.out;
  // The space before and the newline after pin the full path, so a symbolic link, listed with an
  // arrow after its name, does not count as a file here.
  for (const char* f : {"./usr/bin/zelmaro", "./usr/bin/zelplot", "./usr/bin/zmrecs", "./usr/bin/zmtally",
                        "./usr/bin/zmfoods", "./usr/share/man/man1/zelmaro.1.gz", "./usr/share/zelmaro/usda_sr28.txt",
                        "./usr/share/zelmaro/everyday_foods.txt",
                        "./usr/share/doc/zelmaro/README.md", "./usr/share/doc/zelmaro/copyright",
                        "./usr/share/doc/zelmaro/changelog.Debian.gz"})
    EXPECT_TRUE(std::regex_search(list.out, std::regex(std::string(" ") + f + "\n"))) << f;
  for (const char* page : {"zelplot", "zmrecs", "zmtally", "zmfoods"})
    EXPECT_NE(list.out.find(std::string("/man1/") + page + ".1.gz -> zelmaro.1.gz"), std::string::npos) << page;
  EXPECT_EQ(list.out.find("zelmaro_demo"), std::string::npos) << "the demo seeder stays out";
  // The newline matters: entries ending in zelmaro.1.gz, the links' targets included, do not
  // match.
  EXPECT_EQ(list.out.find("zelmaro.1\n"), std::string::npos) << "the manual goes in gzipped";
  // Files owned by root, as dpkg installs them.
  EXPECT_EQ(std::regex_search(list.out, std::regex("\n[-dl][rwx-]{9} (?!root/root)")), false) << list.out;

  const fs::path root = scratch() / "root";
  // Unpacks without installing, so the machine's own package database stays untouched.
  ASSERT_TRUE(ok(run({"dpkg-deb", "-x", deb(), root.string()}, scratch() / "x.txt")));
  for (const char* program : {"zelmaro", "zelplot", "zmrecs", "zmtally", "zmfoods"}) {
    const Ran sections = run({"readelf", "-S", "-W", (root / "usr/bin" / program).string()}, scratch() / "sections.txt");
    ASSERT_TRUE(ok(sections)) << sections.out;
    // The dynamic symbols that loading needs sit in .dynsym, which this search does not hit.
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << program << " keeps its symbol table";
    EXPECT_EQ(sections.out.find(".debug_"), std::string::npos) << program << " keeps its debug information";
  }
  const std::string copyright = read_text(root / "usr/share/doc/zelmaro/copyright");
  // Searching backwards from position 0 can only match at the very start, so this tests the first
  // line.
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  // Allows exactly one line between the Files and License fields.
  EXPECT_TRUE(std::regex_search(copyright, std::regex("\nFiles: foods/usda_sr28.txt\n[^\n]*\nLicense: public-domain\n")))
      << copyright;

  const Ran version = run({(root / "usr/bin/zelmaro").string(), "--version"}, scratch() / "version.txt");
  EXPECT_TRUE(ok(version)) << version.out;
  EXPECT_NE(version.out.find("3.03c"), std::string::npos) << version.out;
}

TEST_F(DebianPackage, LintianFindsNoError) {
  // Asked here rather than in the suite setup, so the other tests still run without lintian.
  if (!on_path("lintian")) GTEST_SKIP() << "lintian is not installed (apt-get install lintian)";
  const Ran checked = run({"lintian", "--no-cfg", deb()}, scratch() / "lintian.txt");
  // Only lines starting with the error tag count; warnings, tagged W, pass.
  EXPECT_FALSE(std::regex_search(checked.out, std::regex("(^|\n)E: "))) << checked.out;
  // lintian ends with status 0 unless it found an error (1) or could not check the package (2).
  EXPECT_TRUE(ok(checked)) << checked.out;
}

}  // namespace
