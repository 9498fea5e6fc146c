// Every writer killed (SIGKILL) at random moments while it writes: the files it leaves are each
// the complete old or the complete new version, and nothing else is touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/system/writers.h"
#include "zelmaro/program.h"
#include "zelplot/startup.h"

namespace writer_trials {
namespace {

using Clock = std::chrono::steady_clock;

// Starts the writer in a child process; returns its pid once it is about to write.
pid_t start_child(const Writer& writer) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    int status = 0;
    try {
      WriterRun w;
      (void)!::write(ready[1], "r", 1);
      writer.write(w);
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  ::close(ready[1]);
  char c;
  (void)!::read(ready[0], &c, 1);
  ::close(ready[0]);
  return pid;
}

struct Trials {
  int runs = 0, killed = 0, temps = 0;
  int finished = 0, undone = 0;  // steps the next start found half done
};

// Most kills must land while the writer still runs; a writer too quick to be caught proves nothing.
constexpr int kEnoughKills = 10;

// Runs `count` trials of the writer from the files setup(records) makes, and more (up to eight times
// as many) while fewer than `enough` kills landed before its end: a write without a sync is over in
// a few hundred microseconds, about the spread of a sleep on a busy machine. next_start: each kill is
// followed by what the next start does before it reads a file (a stopped step settled, orphans
// removed), and ANNE's data file and diary must then agree as well.
Trials kill_trials(const Writer& writer, int records, int count, unsigned seed, int enough = 0,
                   bool next_start = false) {
  testing_rig::ScratchDir dir;
  writer.setup(records);
  const Snapshot old_files = snapshot();
  if (next_start) {
    EXPECT_EQ(disagreement(), "") << writer.name << " starts from files that disagree";
  }

  // Whole runs give the new version and how long the write takes: the quickest of three, so one run
  // slowed by a busy machine does not spread the kills past the write's end.
  int status = 0;
  long took = 0;
  Snapshot new_files;
  for (int run = 0; run < 3; ++run) {
    restore(old_files);
    const pid_t whole = start_child(writer);
    const auto began = Clock::now();
    ::waitpid(whole, &status, 0);
    const long us = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << writer.name << " failed on its own";
    if (run == 0 || us < took) took = us;
    if (run == 0) new_files = snapshot();
  }
  EXPECT_NE(new_files, old_files) << writer.name << " wrote nothing";
  if (next_start) {
    EXPECT_EQ(disagreement(), "") << writer.name << " leaves files that disagree";
  }

  std::mt19937 random(seed);
  // A little past the whole write's time, so some trials end after it and some before it begins.
  std::uniform_int_distribution<long> delay(0, took + took / 4 + 50);
  Trials t;
  for (int i = 0; i < count || (t.killed < enough && i < 8 * count); ++i) {
    restore(old_files);
    const pid_t pid = start_child(writer);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ++t.runs;
    if (WIFSIGNALED(status)) ++t.killed;
    std::string wrong;
    if (next_start) {
      for (const platform::SettledStep& s : platform::settle_interrupted_steps()) ++(s.completed ? t.finished : t.undone);
      platform::remove_orphan_temporaries();
      wrong = disagreement();
    }
    int temps = 0;
    if (wrong.empty()) wrong = damage(old_files, new_files, snapshot(), &temps);
    if (next_start && temps > 0) wrong = "the next start left a temporary file";
    t.temps += temps;
    if (!wrong.empty()) {
      ADD_FAILURE() << writer.name << ", trial " << i << ": " << wrong;
      break;
    }
  }
  return t;
}

class KillTrials : public ::testing::TestWithParam<Writer> {};

TEST_P(KillTrials, EveryFileIsWholeInItsOldOrNewVersion) {
  const Trials t = kill_trials(GetParam(), 20, 100, 18, kEnoughKills);
  EXPECT_GE(t.runs, 100);
  EXPECT_GE(t.killed, kEnoughKills) << GetParam().name;
  RecordProperty("killed", t.killed);
  RecordProperty("orphaned_temps", t.temps);
  std::printf("%s: %d trials, %d killed before the end, %d temporary files left\n", GetParam().name, t.runs,
              t.killed, t.temps);
}

INSTANTIATE_TEST_SUITE_P(Writers, KillTrials, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

// The saves that write the data file and the diary together, killed at random moments, then the next
// start: every file whole in its old or new version and each day's food sums its entries' sums.
class AgreementTrials : public ::testing::TestWithParam<Writer> {};

TEST_P(AgreementTrials, AfterAKillAndTheNextStartTheDataFileAndTheDiaryAgree) {
  // At least 200 kills that landed before the save's end, over as many trials as that takes.
  const Trials t = kill_trials(GetParam(), 60, 200, 40, 200, true);
  EXPECT_GE(t.runs, 200);
  EXPECT_GE(t.killed, 200) << GetParam().name;
  RecordProperty("killed", t.killed);
  std::printf("%s: %d trials, %d killed before the end, %d steps finished and %d undone by the next start\n",
              GetParam().name, t.runs, t.killed, t.finished, t.undone);
}

INSTANTIATE_TEST_SUITE_P(Writers, AgreementTrials, ::testing::ValuesIn(kStepWriters),
                         [](const ::testing::TestParamInfo<Writer>& i) { return std::string(i.param.name); });

// A few trials with a data file of 100,000 records, where a write takes long enough to be caught
// in the middle of its bytes.
TEST(KillTrialsLarge, ABigDataFileSurvivesKillsInTheSaveTheExportAndTheBackup) {
  for (const char* name : {"PersonalDataSave", "AsciiExport", "Backup"}) {
    const auto w = std::find_if(kWriters.begin(), kWriters.end(),
                                [&](const Writer& x) { return std::string(x.name) == name; });
    ASSERT_NE(w, kWriters.end());
    const Trials t = kill_trials(*w, 100000, 4, 5);
    EXPECT_EQ(t.runs, 4);
    std::printf("%s (100,000 records): %d trials, %d killed before the end\n", name, t.runs, t.killed);
  }
}

// The next start of either program removes the temporary file a killed writer left.
// A save killed between its temporary file and the rename leaves an orphan; the next start of any
// program (its entry removes the orphans of writers that no longer run) takes it away.
TEST(KillTrials, TheNextStartRemovesTheOrphanedTemporaryFile) {
  const Writer& save = kWriters.front();
  testing_rig::ScratchDir dir;
  save.setup(2000);
  const Snapshot old_files = snapshot();
  // Kills at growing delays until one lands between the temporary file's creation and its rename.
  bool orphaned = false;
  for (long us = 0; us < 200000 && !orphaned; us += 50) {
    restore(old_files);
    const pid_t pid = start_child(save);
    std::this_thread::sleep_for(std::chrono::microseconds(us));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    for (const auto& [path, bytes] : snapshot()) orphaned = orphaned || is_writer_temp(path);
  }
  ASSERT_TRUE(orphaned);
  EXPECT_GE(platform::remove_orphan_temporaries(), 1);
  for (const auto& [path, bytes] : snapshot()) EXPECT_FALSE(is_writer_temp(path)) << path;
  // The user's files themselves stay; the one new file can be the previous version the save keeps.
  const Snapshot now = snapshot();
  for (const auto& [path, bytes] : old_files) EXPECT_TRUE(now.count(path)) << path;
  for (const auto& [path, bytes] : now) EXPECT_TRUE(old_files.count(path) || path == "TEMP.DAT") << path;
}

}  // namespace
}  // namespace writer_trials
