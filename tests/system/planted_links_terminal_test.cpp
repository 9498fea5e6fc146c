// The built programs in a real terminal, in a folder where someone planted links at the backup copy
// and at temp.dat: sign in, count a day's weight, leave. Nothing outside the folder changes and the
// links are replaced by the programs' own files. Then the data file made read-only: the same day is
// refused, the file named over the day kept on the screen, and the file keeps its bytes and its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Signs BOB in on 03/14/95, up to the main menu.
void sign_in(TmuxSession& t) {
  ASSERT_TRUE(t.wait_for("press any key to continue...")) << t.capture_text();
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("Please Enter Your First Name...")) << t.capture_text();
  t.send_text("bob");
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Welcome back")) << t.capture_text();
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("Enter Today's Date")) << t.capture_text();
  t.send_keys({"C-End"});
  t.send_text("03/14/95");
  t.send_keys({"Enter"});
}

// Counts weight 160 in the calorie counter and leaves it.
void count_weight(TmuxSession& t) {
  t.send_text("c");
  ASSERT_TRUE(t.wait_for("[ zmTally CALORIE COUNTER ]")) << t.capture_text();
  t.send_text("w");
  t.send_text("160");
  t.send_keys({"Enter"});
  t.send_text("x");
}

void count_a_weight(TmuxSession& t) {
  sign_in(t);
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  count_weight(t);
}

class PlantedLinksTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    for (const char* program : {"zelmaro", "zmtally"})
      ASSERT_TRUE(fs::exists(TmuxSession::built_program(program))) << program << " is not built";
    put(dir.path() / "BOB.ZMR", zmr);
    put(dir.path() / "BOB.CFG", " 11 \r\nCGA Color\r\nNONE\r\n");
    put(dir.path() / "BOB.NDX", "Apple,1 medium,95,.5,25,.3,0,2,195,4.4\r\n");
  }
  TmuxSession start() {
    TmuxOptions o;
    o.command = {TmuxSession::built_program("zelmaro")};
    o.directory = dir.path().string();
    o.env = {{"ZELMARO_MOUSE", "0"}};
    return TmuxSession(o);
  }
  const std::string zmr = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
  testing_rig::ScratchDir dir;
};

TEST_F(PlantedLinksTerminal, LinksAtTheBackupAndTempDatAreReplacedAndWhatTheyNamedIsUntouched) {
  const fs::path outside = dir.path().string() + "-outside";
  fs::create_directory(outside);
  put(outside / "passwd", "root:x:0:0\n");
  put(outside / "shadow", "root:*:19000\n");
  fs::create_symlink(outside / "passwd", dir.path() / "BOB.BAK");
  fs::create_symlink(outside / "shadow", dir.path() / "TEMP.DAT");
  {
    TmuxSession t = start();
    count_a_weight(t);
    ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();  // the main menu is back
    EXPECT_FALSE(fs::is_symlink(dir.path() / "BOB.BAK"));
    EXPECT_EQ(slurp(dir.path() / "BOB.BAK"), zmr);
    EXPECT_FALSE(fs::is_symlink(dir.path() / "TEMP.DAT"));
    EXPECT_EQ(slurp(dir.path() / "TEMP.DAT"), zmr);
    EXPECT_NE(slurp(dir.path() / "BOB.ZMR").find("\x01" "95/03/14\x03" "160\x04"), std::string::npos);
    t.send_keys({"Escape"});
    EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
  }
  EXPECT_EQ(slurp(outside / "passwd"), "root:x:0:0\n");
  EXPECT_EQ(slurp(outside / "shadow"), "root:*:19000\n");
  fs::remove_all(outside);
}

TEST_F(PlantedLinksTerminal, AReadOnlyDataFileRefusesTheDayAndNamesTheFileOverTheDayKept) {
  ASSERT_EQ(::chmod((dir.path() / "BOB.ZMR").c_str(), 0444), 0);
  TmuxSession t = start();
  count_a_weight(t);
  ASSERT_TRUE(t.wait_for("BOB.ZMR may not be written.")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("R  try again     Esc  leave without saving")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("160")) << "the day's weight is still on the screen";
  // R while the file is still read-only: refused again, nothing written.
  t.send_text("r");
  ASSERT_TRUE(t.wait_for("BOB.ZMR may not be written.")) << t.capture_text();
  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("Leave without saving? (Y/N)")) << t.capture_text();
  t.send_text("y");
  EXPECT_EQ(slurp(dir.path() / "BOB.ZMR"), zmr);
  struct stat st;
  ASSERT_EQ(::stat((dir.path() / "BOB.ZMR").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_FALSE(fs::exists(dir.path() / "TEMP.DAT"));
  // The counter ends and the main program comes back, for a person to leave.
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

// A sticky shared folder (mode 1777) where root put its links at every copy and hand-off name and a
// plain lock file of its own; BOB, another user, signs in, counts a weight and leaves. The session
// runs, the day is saved, each copy not kept is said once, and root's entries are as they were.
TEST(SharedFolderTerminal, AnotherUsersLinksAtEveryNameStopNoStartAndNoSave) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  if (::geteuid() != 0 || !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "needs root and setpriv to run as a second user";
  testing_rig::ScratchDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path shared = dir.path() / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string zmr = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
  put(shared / "BOB.ZMR", zmr);
  put(shared / "BOB.CFG", " 11 \r\nCGA Color\r\nNONE\r\n");
  put(shared / "BOB.NDX", "Apple,1 medium,95,.5,25,.3,0,2,195,4.4\r\n");
  for (const char* f : {"BOB.ZMR", "BOB.CFG", "BOB.NDX"}) ASSERT_EQ(::chown((shared / f).c_str(), 65534, 65534), 0);
  put(dir.path() / "secret", "root's\n");
  const char* planted[] = {"TEMP.DAT", "BOB.BAK", "TEMP1.DAT", "NUNAME.DAT", "ZMRDIR.DAT", "ZMRADDL.DAT", "USERDAT.DAT"};
  for (const char* name : planted) fs::create_symlink(dir.path() / "secret", shared / name);
  put(shared / ".zelmaro.lock", "");

  TmuxOptions o;
  o.command = {"/usr/bin/setpriv", "--reuid", "65534", "--regid", "65534", "--clear-groups",
               TmuxSession::built_program("zelmaro")};
  o.directory = shared.string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  TmuxSession t(o);
  sign_in(t);
  ASSERT_TRUE(t.wait_for("BOB.BAK could not be kept: another user's file has its name.")) << t.capture_text();
  t.send_text(" ");
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  count_weight(t);
  ASSERT_TRUE(t.wait_for("TEMP.DAT could not be kept: another user's file has its name.")) << t.capture_text();
  t.send_text(" ");
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  EXPECT_EQ(t.capture_text().find("could not be kept"), std::string::npos) << "said once";
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
  EXPECT_NE(slurp(shared / "BOB.ZMR").find("\x01" "95/03/14\x03" "160\x04"), std::string::npos);
  EXPECT_EQ(slurp(dir.path() / "secret"), "root's\n");
  for (const char* name : planted) EXPECT_TRUE(fs::is_symlink(shared / name)) << name;
  EXPECT_EQ(testing_rig::session_folder_in(shared), "") << "the session's folder goes with it";
}

}  // namespace
