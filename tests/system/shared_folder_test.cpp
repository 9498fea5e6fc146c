// A sticky shared folder (mode 1777, as /tmp) in which another user put links and files at every
// name the programs write besides the person's own: the person's saves and the session's hand-off
// still go through, the other user's entries stay as they are, and what was not kept is named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/session_folder.h"
#include "tests/support/scratch_dir.h"
#include "tests/system/writers.h"

namespace writer_trials {
namespace {

namespace fs = std::filesystem;
constexpr uid_t kPerson = 65534;  // the person saving; root stands for the other user

// Runs body as the person in a child; what it returns is what went wrong, "" for nothing.
std::string as_person(const std::function<std::string()>& body) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    std::string wrong;
    if (::setgid(kPerson) != 0 || ::setuid(kPerson) != 0) wrong = "cannot become the person";
    else {
      try {
        wrong = body();
      } catch (const std::exception& e) {
        wrong = std::string("the save failed: ") + e.what();
      }
    }
    (void)!::write(out[1], wrong.data(), wrong.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string wrong;
  char buf[512];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) wrong.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  ::waitpid(pid, nullptr, 0);
  return wrong;
}

class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    fs::create_directory("shared");
    ASSERT_EQ(::chmod("shared", 01777), 0);
    fs::current_path("shared");
    agreeing_files(30);
    for (const auto& e : fs::recursive_directory_iterator(".")) ASSERT_EQ(::lchown(e.path().c_str(), kPerson, kPerson), 0);
    put("../secret", "the other user's\r\n");
    // The other user's entries at every copy and hand-off name, and a plain lock file of theirs.
    for (const char* name : {"temp.dat", "ANNE.BAK", "TEMP1.DAT", "nuname.dat", "zmrdir.dat"}) {
      platform::remove_file(name);
      fs::create_symlink("../secret", name);
    }
    put(".zelmaro.lock", "");
    ASSERT_EQ(::chmod(".zelmaro.lock", 0644), 0);
  }
  void TearDown() override {
    if (::geteuid() == 0) fs::current_path(dir.path());
  }
  testing_rig::ScratchDir dir;
};

TEST_F(SharedFolder, AnotherUsersLinksStopNoSaveAndTheCopiesNotKeptAreNamed) {
  const Snapshot before = snapshot();
  const std::string wrong = as_person([] {
    // The counter's day, saved with its diary; temp.dat cannot be kept, and the counter says so at once.
    {
      WriterRun counter;
      kStepWriters.front().write(counter);
      if (disagreement() != "") return "the files disagree: " + disagreement();
      bool said = false;
      for (int r = 1; r <= 25; ++r)
        said = said || counter.rig.backend.last_presented.row_text(r).find(
                           "TEMP.DAT could not be kept: another user's file has its name.") != std::string::npos;
      if (!said) return std::string("temp.dat not named");
    }
    // The file check's backup copy cannot be kept either.
    WriterRun w;
    w.m.username = "ANNE";
    zelmaro::FILECHECK(w.m);
    if (platform::take_unkept_copies() != std::vector<std::string>{"ANNE.BAK"}) return std::string("ANNE.BAK not named");
    // The session's lock is the shared folder's lock file, and its hand-off files go to its own folder.
    platform::SessionLock lock;
    if (lock.take() != platform::SessionLock::State::kHeld) return "no lock: " + lock.failure();
    if (!platform::begin_session_folder()) return std::string("no session folder");
    datafiles::write_handoff_with_choice({"ANNE", 5, "EGA Color", "03/02/95", "NONE", "3.03c", "0"}, 4);
    datafiles::write_new_user("BOB");
    datafiles::Handoff h;
    std::string user;
    if (datafiles::read_handoff_lines(h) != datafiles::NameRead::kRead || h.returncode != "4")
      return std::string("temp1.dat was not handed on");
    if (datafiles::read_new_user(user) != datafiles::NameRead::kRead || user != "BOB")
      return std::string("nuname.dat was not handed on");
    datafiles::remove_scratch_files("ANNE");
    platform::end_session_folder();
    return std::string();
  });
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(testing_rig::read_bytes("../secret"), "the other user's\r\n");
  const Snapshot after = snapshot();
  EXPECT_NE(after.at("ANNE.ZMR"), before.at("ANNE.ZMR")) << "the day was not saved";
  for (const char* name : {"temp.dat", "ANNE.BAK", "TEMP1.DAT", "nuname.dat", "zmrdir.dat"})
    EXPECT_TRUE(fs::is_symlink(name)) << name << ": the other user's link is theirs";
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_NE(e.path().filename().string().rfind(platform::kSessionPrefix, 0), 0u) << "the session folder stayed";
}

}  // namespace
}  // namespace writer_trials
