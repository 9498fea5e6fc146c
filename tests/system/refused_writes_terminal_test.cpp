// The main program in a real terminal, in a directory that refuses every new file: the fatal
// error screen with the table's text, the user's data file as it was, no temporary file left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

// Makes a directory refuse new files: no write permission, or for root (whom permissions do
// not stop) the immutable attribute. Undone when it goes.
class ReadOnlyDirectory {
 public:
  explicit ReadOnlyDirectory(const std::filesystem::path& dir) : dir_(dir) {
    if (::geteuid() != 0) {
      done_ = ::chmod(dir.c_str(), 0555) == 0;
      return;
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable_ = done_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
  }
  ~ReadOnlyDirectory() {
    if (!done_) return;
    if (!immutable_) {
      ::chmod(dir_.c_str(), 0755);
      return;
    }
    const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool refuses() const { return done_; }

 private:
  std::filesystem::path dir_;
  bool done_ = false;
  bool immutable_ = false;
};

TEST(RefusedWritesTerminal, AReadOnlyDirectoryGivesTheFatalErrorScreenAndLosesNothing) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  testing_rig::ScratchDir dir;
  const std::string zmr = "Z3.0,M,C,180,95/01/15,M,70,165,2200\r\n";
  testing_rig::write_bytes("ANN.ZMR", zmr);
  ReadOnlyDirectory read_only(dir.path());
  if (!read_only.refuses()) GTEST_SKIP() << "this file system cannot make a directory refuse new files";
  {
    TmuxOptions o;
    // A named user without a settings file: the start-up creates one, which the directory refuses.
    // The folder is named with -d, so it is used as it is and not left for the XDG data folder.
    o.command = {TmuxSession::built_program("zelmaro"), "-d", dir.path().string(), "ann"};
    o.directory = dir.path().string();
    o.env = {{"ZELMARO_MOUSE", "0"}};
    TmuxSession t(o);
    ASSERT_TRUE(t.wait_for("press any key to return")) << t.capture_text();
    const std::vector<std::string> rows = t.capture();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].rfind("Error # 70 in line", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "Permission denied");
    t.send_text("x");
    EXPECT_TRUE(t.wait_exit().has_value());
  }
  EXPECT_EQ(testing_rig::read_bytes("ANN.ZMR"), zmr);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"ANN.ZMR"});  // no temporary file, no settings file
}

}  // namespace
