#include "platform/session_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/scratch_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using State = SessionLock::State;

// lstat describes the name itself and not what a link points to, so a symbolic link left in place
// would fail the S_ISREG check.
struct stat stat_of(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

std::string note_on_disk() { return testing_rig::read_bytes(kLockFile); }

// Every case starts with no lock variable, as a shell would start the program.
class SessionLockTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv(kLockVariable); }
  // Keeps a descriptor number set by one case from reaching whatever test runs next in this
  // process.
  void TearDown() override { unsetenv(kLockVariable); }
  testing_rig::ScratchDir dir;
};

TEST_F(SessionLockTest, OneHolderAtATimeAndTheNoteSaysWho) {
  // Leaving the lambda destroys all three locks; only the inode number outlives them, so the
  // checks after it run with no holder.
  const ino_t inode = [] {
    SessionLock first;
    EXPECT_EQ(first.take(), State::kHeld);
    const LockNote made = read_lock_note(note_on_disk());
    EXPECT_EQ(made.pid, std::to_string(getpid()));
    EXPECT_EQ(made.user, "");
    // "yyyy-mm-dd hh:mm" is 10 + 1 + 5 = 16 characters.
    EXPECT_EQ(made.since.size(), 16u) << note_on_disk();
    const ino_t before = stat_of(kLockFile).st_ino;
    first.note_user("MARY");
    // Rewritten in place: the file another start locks is still the one held.
    EXPECT_EQ(stat_of(kLockFile).st_ino, before);

    SessionLock second;
    EXPECT_EQ(second.take(), State::kInUse);
    EXPECT_EQ(second.holder().user, "MARY");
    EXPECT_EQ(second.holder().pid, std::to_string(getpid()));
    EXPECT_EQ(second.holder().since, made.since);
    // This very process holds the lock, yet with no number in the environment there is nothing to
    // take over.
    SessionLock companion;
    EXPECT_EQ(companion.take_handed_on(), State::kNotHandedOn);
    return before;
  }();
  // The holder is gone: the lock is free at once, and the file stayed where it was.
  struct stat st = stat_of(kLockFile);
  EXPECT_EQ(st.st_ino, inode);
  SessionLock next;
  EXPECT_EQ(next.take(), State::kHeld);
  EXPECT_EQ(read_lock_note(note_on_disk()).user, "") << "a new session starts a new note";
  // Written over the longer note with MARY's name: nothing of it is left after the new one.
  EXPECT_EQ(note_on_disk(), lock_note_text(read_lock_note(note_on_disk())));
}

// Whatever was planted under the lock file's name is moved aside, whoever owns it, and a plain file
// made; nothing it pointed to is opened or changed.
TEST_F(SessionLockTest, APlantedNameIsReplacedNeverFollowed) {
  const std::string outside = (dir.path() / "sub" / "victim").string();
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"symbolic link", [&] { fs::create_symlink(outside, kLockFile); }},
      {"dangling link", [&] { fs::create_symlink(outside + ".none", kLockFile); }},
      {"hard link", [&] { fs::create_hard_link(outside, kLockFile); }},
      {"pipe", [] { ASSERT_EQ(mkfifo(kLockFile, 0600), 0); }},
      {"directory", [] { fs::create_directory(kLockFile); }},
      {"directory with files", [] {
         fs::create_directory(kLockFile);
         std::ofstream(std::string(kLockFile) + "/notes") << "mine";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(kLockFile);
    fs::create_directories(dir.path() / "sub");
    std::ofstream(outside, std::ios::binary) << "keep";
    c.plant();
    SessionLock lock;
    ASSERT_EQ(lock.take(), State::kHeld) << lock.failure();
    const struct stat st = stat_of(kLockFile);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_nlink, 1u);
    EXPECT_EQ(read_lock_note(note_on_disk()).pid, std::to_string(getpid()));
    EXPECT_EQ(testing_rig::read_bytes(outside), "keep");
    EXPECT_TRUE(fs::exists(fs::symlink_status(std::string(kLockFile) + ".moved-1"))) << "moved aside, not lost";
    fs::remove_all(std::string(kLockFile) + ".moved-1");
  }
}

// In a sticky folder another user's folder at the lock file's name cannot be moved: the start says
// what is in the way and how to remove it, and touches nothing.
TEST_F(SessionLockTest, AnotherUsersFolderInAStickyFolderIsNamedWithHowToRemoveIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  fs::create_directory("shared");
  ASSERT_EQ(chmod("shared", 01777), 0);
  fs::create_directory("shared/.zelmaro.lock");
  std::ofstream("shared/.zelmaro.lock/x") << "root's";
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0 || chdir("shared") != 0) _exit(2);
    SessionLock lock;
    const bool named = lock.take() == State::kInTheWay &&
                       lock.failure() == ".zelmaro.lock is a folder of root, not a lock file; remove it with: rm -r .zelmaro.lock";
    _exit(named ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(testing_rig::read_bytes("shared/.zelmaro.lock/x"), "root's");
}

// A descriptor of the lock file opened by hand and named in the variable holds no session's lock:
// the companion's fresh open of the file finds it free and refuses.
TEST_F(SessionLockTest, ADescriptorOpenedByHandIsNoSessionsLock) {
  { SessionLock made; ASSERT_EQ(made.take(), State::kHeld); }
  const int by_hand = open(kLockFile, O_RDONLY | O_CLOEXEC);
  setenv(kLockVariable, std::to_string(by_hand).c_str(), 1);
  SessionLock companion;
  EXPECT_EQ(companion.take_handed_on(), State::kNotHandedOn);
  close(by_hand);
}

// A program started by the session finds the descriptor's number in the environment; a duplicate
// descriptor shares the held lock just as one kept across exec does.
TEST_F(SessionLockTest, OnlyTheSessionsOwnDescriptorIsTakenOver) {
  SessionLock session;
  ASSERT_EQ(session.take(), State::kHeld);
  session.note_user("BOB");
  session.hand_on();
  EXPECT_EQ(fcntl(session.descriptor(), F_GETFD) & FD_CLOEXEC, 0) << "kept open across exec";
  EXPECT_EQ(std::getenv(kLockVariable), std::to_string(session.descriptor()));
  session.keep();
  EXPECT_NE(fcntl(session.descriptor(), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(std::getenv(kLockVariable), nullptr);

  {
    // The duplicate belongs to `started` from here and ends with it. The session's own descriptor
    // still holds the lock afterwards, which the kInUse results below depend on.
    const int shared = dup(session.descriptor());
    setenv(kLockVariable, std::to_string(shared).c_str(), 1);
    SessionLock started;
    ASSERT_EQ(started.take_handed_on(), State::kHeld);
    EXPECT_EQ(started.descriptor(), shared);
    EXPECT_EQ(std::getenv(kLockVariable), nullptr) << "not passed on unasked";
    started.note_user("ANN");
    EXPECT_EQ(read_lock_note(note_on_disk()).user, "ANN");
  }

  std::ofstream("OTHER.DAT") << "x";
  fs::create_directory("elsewhere");
  SessionLock foreign_folder;
  {
    // Taken in another folder, then offered here.
    const fs::path here = fs::current_path();
    // take() looks in the current folder by default, so this lock belongs to "elsewhere". Its
    // descriptor stays valid after the way back, which makes it a real lock on the wrong file.
    fs::current_path("elsewhere");
    ASSERT_EQ(foreign_folder.take(), State::kHeld);
    fs::current_path(here);
  }
  struct Case {
    const char* what;
    std::string variable;  // "" unsets it
    State first, companion;
  };
  const int other_file = open("OTHER.DAT", O_RDONLY | O_CLOEXEC);
  // The same file as the held one, but opened separately, so it does not share the lock. Comparing
  // the file alone would wrongly accept it.
  const int second_open = open(kLockFile, O_RDONLY | O_CLOEXEC);
  // None of these values may be adopted. take() then falls back on the folder's lock file and
  // finds `session` holding it, while take_handed_on() has no fallback and reports kNotHandedOn.
  const Case cases[] = {
      {"no variable", "", State::kInUse, State::kNotHandedOn},
      {"not a number", "3x", State::kInUse, State::kNotHandedOn},
      {"a closed descriptor", "999", State::kInUse, State::kNotHandedOn},
      {"another file", std::to_string(other_file), State::kInUse, State::kNotHandedOn},
      {"another open of the held lock file", std::to_string(second_open), State::kInUse, State::kNotHandedOn},
      {"the lock of another folder", std::to_string(foreign_folder.descriptor()), State::kInUse,
       State::kNotHandedOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool first : {true, false}) {
      // Set again before each of the two attempts, so the second does not depend on what the first
      // did to the variable.
      if (c.variable.empty()) unsetenv(kLockVariable);
      else setenv(kLockVariable, c.variable.c_str(), 1);
      SessionLock lock;
      EXPECT_EQ(first ? lock.take() : lock.take_handed_on(), first ? c.first : c.companion);
    }
  }
  close(other_file);
  close(second_open);
}

TEST(LockNote, ReadsOnlyWhatItCanShow) {
  struct Case {
    std::string text;
    LockNote want;
  };
  // Fields are judged one by one: an unusable one comes back empty without spoiling its
  // neighbours, as the pid beside the eleven-letter name shows. Lines may end with or without a
  // carriage return.
  const Case cases[] = {
      {lock_note_text({"1234", "MARY", "2026-12-26 08:41"}), {"1234", "MARY", "2026-12-26 08:41"}},
      {"1234\nMARY\n2026-12-26 08:41\n", {"1234", "MARY", "2026-12-26 08:41"}},
      {"1234\r\n\r\n2026-12-26 08:41\r\n", {"1234", "", "2026-12-26 08:41"}},
      {"12a4\r\nMA\x1b[2JRY\r\n2026-12-26 8:41\r\n", {"", "", ""}},
      {"1234\r\nTOOLONGNAME\r\n", {"1234", "", ""}},
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const LockNote got = read_lock_note(c.text);
    EXPECT_EQ(got.pid, c.want.pid);
    EXPECT_EQ(got.user, c.want.user);
    EXPECT_EQ(got.since, c.want.since);
  }
}

TEST(LockNote, SaysWhoSinceWhenAndWhichProcess) {
  std::tm noon{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
  noon.tm_year = 126;
  noon.tm_mon = 11;
  noon.tm_mday = 26;
  noon.tm_hour = 12;
  // A negative value lets mktime decide about daylight saving, so this is local noon wherever the
  // test runs.
  noon.tm_isdst = -1;
  const std::time_t now = std::mktime(&noon);
  struct Case {
    LockNote note;
    std::string want;
  };
  // BOB's session began only 12 hours and 1 minute before `now`, but on the previous calendar day.
  // The change of day brings in the date, not the time elapsed.
  const Case cases[] = {
      {{"1234", "MARY", "2026-12-26 08:41"}, "ZELMARO is in use in this folder by MARY since 08:41 (process 1234)"},
      {{"1234", "", "2026-12-26 08:41"}, "ZELMARO is in use in this folder since 08:41 (process 1234)"},
      {{"77", "BOB", "2026-12-25 23:59"}, "ZELMARO is in use in this folder by BOB since 12/25/26 23:59 (process 77)"},
      {{"", "", ""}, "ZELMARO is in use in this folder"},
  };
  for (const Case& c : cases) EXPECT_EQ(in_use_message(c.note, now), c.want);
}

}  // namespace
}  // namespace platform
