/*
 * Puts a save of two files through completion, a kill, damage to what the kill left and a refusal,
 * checking that both files end up all new or all old. A forked child makes the interrupted saves,
 * so the test process lives on to play the next start by calling settle_interrupted_steps. Each
 * test begins from the old contents SetUp writes, under relative names.
 */
#include "platform/file_step.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

using testing_rig::read_bytes;

void put(const std::string& p, const std::string& bytes) { testing_rig::write_bytes(p, bytes); }

int leftovers() {
  int n = 0;
  for (const auto& e : fs::directory_iterator(".")) n += e.path().filename().string().rfind(".zelmaro-", 0) == 0;
  return n;
}

// The step of two files, killed in a child where the test hook says.
void killed_step(int write, WriteFaults::Stage stage) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Writes count from 0: the intent file is 0, ANNE.ZMR 1 and ANNE.CAL 2.
    WriteFaults f{write, stage};
    try {
      write_files_as_one_step({{"ANNE.ZMR", "new records\r\n"}, {"ANNE.CAL", "new diary\r\n"}}, 1, &f);
    } catch (...) {
    }
    ::_exit(0);
  }
  // Until the child is reaped its process id still exists, and remove_orphan_temporaries would
  // take its files for live writes.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child whose fault never fired leaves with 0, so a wrong write number fails here.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137) << "the step was not stopped where asked";
}

class FileStep : public ::testing::Test {
 protected:
  void SetUp() override {
    put("ANNE.ZMR", "old records\r\n");
    put("ANNE.CAL", "old diary\r\n");
  }
  void expect(const std::string& records, const std::string& diary) {
    EXPECT_EQ(read_bytes("ANNE.ZMR"), records);
    EXPECT_EQ(read_bytes("ANNE.CAL"), diary);
    // Sweeps up the dead child's temporaries but not an intent file, which has no process id after
    // the prefix: one left unsettled still fails the count.
    remove_orphan_temporaries();
    EXPECT_EQ(leftovers(), 0);
  }
  testing_rig::ScratchDir dir;
};

TEST_F(FileStep, AWholeStepReplacesEveryFileAndLeavesNothingBehind) {
  // The lower-case name must land in the existing ANNE.ZMR, not in a second file.
  write_files_as_one_step({{"anne.zmr", "new records\r\n"}, {"ANNE.CAL", "new diary\r\n"}}, 1);
  // Counted before expect(), whose sweep would hide a forgotten temporary.
  EXPECT_EQ(leftovers(), 0);
  EXPECT_TRUE(settle_interrupted_steps().empty());
  expect("new records\r\n", "new diary\r\n");
}

// Stopped once every new version is synced (the second file's write is the step's third): the next
// start puts them in place. Stopped with only the intent file written: it undoes the step.
TEST_F(FileStep, TheNextStartFinishesAStepWhoseNewVersionsAreWholeAndUndoesOneThatIsNot) {
  killed_step(2, WriteFaults::kKilled);
  EXPECT_EQ(read_bytes("ANNE.ZMR"), "old records\r\n");
  std::vector<SettledStep> s = settle_interrupted_steps();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_TRUE(s[0].completed);
  EXPECT_EQ(settled_step_message(s[0]), "The last save of ANNE.ZMR and ANNE.CAL was finished.");
  expect("new records\r\n", "new diary\r\n");

  SetUp();
  killed_step(0, WriteFaults::kKilled);
  s = settle_interrupted_steps();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_FALSE(s[0].completed);
  EXPECT_EQ(settled_step_message(s[0]), "The last save of ANNE.ZMR and ANNE.CAL was undone: both files are as before it.");
  expect("old records\r\n", "old diary\r\n");
}

TEST_F(FileStep, ANewVersionCutShortOrAnIntentFileCutShortUndoesTheStep) {
  killed_step(2, WriteFaults::kKilled);
  // Cuts only the new versions to 3 bytes; the intent file stays whole and still names them.
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(kIntentPrefix, 0) != 0 && e.path().filename().string()[0] == '.')
      fs::resize_file(e.path(), 3);
  ASSERT_EQ(settle_interrupted_steps().size(), 1u);
  expect("old records\r\n", "old diary\r\n");

  killed_step(2, WriteFaults::kKilled);
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().rfind(kIntentPrefix, 0) == 0) fs::resize_file(e.path(), fs::file_size(e) - 4);
  const std::vector<SettledStep> s = settle_interrupted_steps();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_FALSE(s[0].completed);
  expect("old records\r\n", "old diary\r\n");
}

TEST_F(FileStep, AReadOnlyFileRefusesTheWholeStepBeforeAnythingIsWritten) {
  // The read-only file comes second, so a check made file by file would already have replaced
  // ANNE.ZMR.
  ASSERT_EQ(::chmod("ANNE.CAL", 0444), 0);
  EXPECT_THROW(write_files_as_one_step({{"ANNE.ZMR", "new records\r\n"}, {"ANNE.CAL", "new diary\r\n"}}, 1),
               FileError);
  expect("old records\r\n", "old diary\r\n");
}

// Another user's file under an intent file's name is theirs: never read, never followed, left alone.
TEST_F(FileStep, AnotherUsersIntentFileIsLeftAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user";
  killed_step(2, WriteFaults::kKilled);
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string()[0] == '.') {
      ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
    }
  EXPECT_TRUE(settle_interrupted_steps().empty());
  // Not expect(): the other user's files must remain, so its count of leftovers would not be 0.
  EXPECT_EQ(read_bytes("ANNE.ZMR"), "old records\r\n");
  EXPECT_EQ(read_bytes("ANNE.CAL"), "old diary\r\n");
}

}  // namespace
}  // namespace platform
