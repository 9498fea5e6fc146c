/*
 * Checks the choice of folder with made-up sources, then the entering with real folders. The first
 * test is a table in which two callbacks stand in for the disk. The others change the current
 * folder and the environment of the process, so each clears the variable it checks before it
 * starts and again at its end.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, TheOptionTheVariableTheCurrentFolderOrTheXdgFolder) {
  struct Case {
    const char* what;
    std::string option, variable, current, home, xdg;
    bool writable;
    std::string want;
    bool made;
  };
  const Case cases[] = {
      {"a folder of its own", "", "", "/w/data", "/home/ann", "", true, "/w/data", false},
      {"-d, relative to the current folder", "d/../mine/", "/v", "/w", "/home/ann", "", true, "/w/mine", false},
      {"ZELMARO_DIR", "", "/v/zel/", "/home/ann", "/home/ann", "/x", true, "/v/zel", false},
      {"-d names even the home folder", "/home/ann", "", "/w", "/home/ann", "", true, "/home/ann", false},
      {"the home folder", "", "", "/home/ann", "/home/ann/", "", true, "/home/ann/.local/share/zelmaro", true},
      {"the home folder, XDG_DATA_HOME", "", "", "/home/ann", "/home/ann", "/data/", true, "/data/zelmaro", true},
      {"a relative XDG_DATA_HOME counts for nothing", "", "", "/home/ann", "/home/ann", "data", true,
       "/home/ann/.local/share/zelmaro", true},
      {"an unwritable folder", "", "", "/usr", "/home/ann", "", false, "/home/ann/.local/share/zelmaro", true},
      {"unwritable, and no home to go to", "", "", "/usr", "", "", false, "/usr", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the current folder can be unwritable, as the row says; for other folders the answer is
    // true.
    DataFolderSources s{c.option, c.variable, c.current, c.home, c.xdg,
                        [&](const std::string& dir) { return dir != c.current || c.writable; },
                        [](const std::string& a, const std::string& b) {
                          // Appending "" ends both paths in a slash, so "/home/ann" and
                          // "/home/ann/" compare equal, as stat would find them.
                          return fs::path(a).lexically_normal() / "" == fs::path(b).lexically_normal() / "";
                        }};
    const DataFolder got = choose_data_folder(s);
    EXPECT_EQ(got.path, c.want);
    EXPECT_EQ(got.made_on_first_use, c.made);
  }
}

// The XDG folder is made private on first use; a named folder that is missing is never made.
TEST(DataFolder, EnteringMakesOnlyTheFolderMadeOnFirstUse) {
  testing_rig::ScratchDir dir;
  const fs::path here = fs::current_path();
  unsetenv(kDataFolderVariable);
  const std::string missing = (here / "named").string();
  // make is true but made_on_first_use is false, so nothing is created; chdir fails and the call
  // returns before either variable is set.
  EXPECT_NE(enter_data_folder({missing, false}, true), "");
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(fs::current_path(), here);
  EXPECT_EQ(std::getenv(kDataFolderVariable), nullptr);

  // Two levels are missing, share and zelmaro, so the making of one folder inside another is tried
  // as well.
  const std::string xdg = (here / "share" / "zelmaro").string();
  EXPECT_NE(enter_data_folder({xdg, true}, false), "") << "a program that does not start a session makes nothing";
  EXPECT_FALSE(fs::exists(here / "share"));
  ASSERT_EQ(enter_data_folder({xdg, true}, true), "");
  struct stat st {};
  ASSERT_EQ(stat(xdg.c_str(), &st), 0);
  // The mask drops the file type bits; 0700 is the mode mkdir was given, and a usual umask takes
  // nothing from the owner.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(fs::current_path(), fs::path(xdg));
  EXPECT_EQ(std::getenv(kDataFolderVariable), xdg) << "handed on to the programs started";
  unsetenv(kDataFolderVariable);
}

// The folder the person started in goes on with the session, so a bare file name on a path line is
// looked for there; a program started later in the session keeps the first one's.
TEST(DataFolder, TheFolderStartedInIsHandedOn) {
  testing_rig::ScratchDir dir;
  const fs::path here = fs::current_path();
  unsetenv(kStartFolderVariable);
  // With the variable unset, the answer is the current folder.
  EXPECT_EQ(start_folder(), here.string());
  fs::create_directories(here / "data" / "more");
  ASSERT_EQ(enter_data_folder({(here / "data").string(), false}, true), "");
  EXPECT_EQ(start_folder(), here.string());
  // The variable is set by now and setenv leaves it as it is, so the answer stays here although
  // this call started from data.
  ASSERT_EQ(enter_data_folder({(here / "data" / "more").string(), false}, true), "");
  EXPECT_EQ(start_folder(), here.string());
  unsetenv(kStartFolderVariable);
  unsetenv(kDataFolderVariable);
}

}  // namespace
}  // namespace platform
