// A save of the data file and the diary killed half way, then zelmaro started in a real terminal: it
// finishes the step before anything reads the files and says so once, and the day is there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_step.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

TEST(InterruptedStepTerminal, TheNextStartFinishesTheStepAndSaysSoOnce) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  testing_rig::ScratchDir dir;
  testing_rig::write_bytes("BOB.ZMR", "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n");
  testing_rig::write_bytes("BOB.CFG", " 11 \r\nCGA Color\r\nNONE\r\n");
  const std::string zmr = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n\x01" "95/03/14\x03" "160\x04\x14\xfe-250\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
  const std::string cal = "X,95/03/14,250\r\n";
  // Killed with both new versions written and synced, before the first rename.
  const pid_t pid = ::fork();
  if (pid == 0) {
    platform::WriteFaults f{2, platform::WriteFaults::kKilled};
    platform::write_files_as_one_step({{"BOB.ZMR", zmr}, {"BOB.CAL", cal}}, 1, &f);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137);
  ASSERT_FALSE(testing_rig::exists("BOB.CAL"));

  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.path().string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  TmuxSession t(o);
  ASSERT_TRUE(t.wait_for("The last save of BOB.ZMR and BOB.CAL was finished.")) << t.capture_text();
  EXPECT_EQ(testing_rig::read_bytes("BOB.ZMR"), zmr);
  EXPECT_EQ(testing_rig::read_bytes("BOB.CAL"), cal);
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_NE(e.path().filename().string().rfind(platform::kIntentPrefix, 0), 0u) << "the intent file stayed";
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("press any key to continue...")) << t.capture_text();
  EXPECT_EQ(t.capture_text().find("was finished"), std::string::npos) << "said once";
  t.send_keys({"Escape"});
}

}  // namespace
