// One session per folder, in real terminals: a second start is refused and changes nothing, and a
// killed session leaves the folder free.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;
namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// Every file of the folder with its bytes, the lock file's note (process and time) left out.
Files files_of(const fs::path& dir, bool with_lock_note = false) {
  Files files;
  // The session's own folder too, where its hand-off files are.
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_directory()) continue;
    const std::string name = e.path().lexically_relative(dir).string();
    files[name] = name == ".zelmaro.lock" && !with_lock_note ? "" : testing_rig::read_bytes(e.path().string());
  }
  return files;
}

class SessionLockTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    for (const char* program : {"zelmaro", "zmrecs"})
      ASSERT_TRUE(fs::exists(TmuxSession::built_program(program))) << program << " is not built";
  }
  // BOB's return start to the main menu, with one day recorded.
  static void put_files(const fs::path& dir) {
    std::ofstream(dir / "TEMP1.DAT", std::ios::binary) << "BOB\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n";
    std::ofstream(dir / "BOB.ZMR", std::ios::binary)
        << "Z3.0,M,C,190,95/01/15,M,70, 158, 2370\r\n"
           "\x01" "95/03/13\x03" "182\x04\x14\xfe-200\x7f" "1800\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
  }
  // With status_file, a shell runs the program and keeps its exit status there: tmux does not always
  // learn the status of a pane's process.
  static std::unique_ptr<TmuxSession> start(const fs::path& dir, const std::string& status_file = "") {
    TmuxOptions o;
    o.command = {TmuxSession::built_program("zelmaro")};
    if (!status_file.empty())
      o.command = {"/bin/sh", "-c", "\"$0\"; echo $? > \"$1\"", TmuxSession::built_program("zelmaro"), status_file};
    o.directory = dir.string();
    o.env = {{"ZELMARO_MOUSE", "0"}};
    return std::make_unique<TmuxSession>(o);
  }
  static std::string pid_of(TmuxSession& t) {
    std::string pid = t.tmux({"display-message", "-p", "-t", t.target(), "#{pane_pid}"});
    while (!pid.empty() && pid.back() == '\n') pid.pop_back();
    return pid;
  }
  // BOB at the menu, into the daily records, a day added, back to the menu and out; `race` runs at
  // the menu and again while the daily records program holds the session.
  static void session(TmuxSession& t, const std::function<void()>& race) {
    ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
    ASSERT_TRUE(t.wait_for("R  Revise weight & food value data")) << t.capture_text();
    race();
    t.send_text("r");
    ASSERT_TRUE(t.wait_for("[ DAILY DATA OF BOB ]")) << t.capture_text();
    race();
    t.send_text("a");
    ASSERT_TRUE(t.wait_for("Date of the day to add")) << t.capture_text();
    t.send_keys({"Enter"});
    ASSERT_TRUE(t.wait_for("Daily data for 03/14/95")) << t.capture_text();
    t.send_keys({"Enter"});
    t.send_text("172.4");
    t.send_keys({"Enter"});
    ASSERT_TRUE(t.wait_for("172.4")) << t.capture_text();
    t.send_text("x");
    ASSERT_TRUE(t.wait_for("03/14/95     172.4")) << t.capture_text();
    t.send_text("x");
    ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
    t.send_keys({"Escape"});
    ASSERT_EQ(t.wait_exit(), std::optional<int>(0)) << t.capture_text();
  }
};

TEST_F(SessionLockTerminal, ASecondStartIsRefusedAndChangesNothing) {
  testing_rig::ScratchDir alone_dir, shared_dir, status_dir;
  put_files(alone_dir.path());
  put_files(shared_dir.path());
  {
    auto alone = start(alone_dir.path());
    session(*alone, [] {});
  }
  auto first = start(shared_dir.path());
  int refused = 0;
  session(*first, [&] {
    const Files before = files_of(shared_dir.path(), true);
    const std::string status_file = (status_dir.path() / "status").string();
    fs::remove(status_file);
    auto second = start(shared_dir.path(), status_file);
    ASSERT_TRUE(second->wait_for("[ Press any key to exit ]")) << second->capture_text();
    const std::regex said("ZELMARO is in use in this folder by BOB since ([0-9/]+ )?[0-9]{2}:[0-9]{2} \\(process " +
                          pid_of(*first) + "\\)");
    EXPECT_TRUE(std::regex_search(second->capture_text(), said)) << second->capture_text();
    second->send_keys({"Down"});
    ASSERT_TRUE(second->wait_exit().has_value()) << second->capture_text();
    EXPECT_EQ(testing_rig::read_bytes(status_file), "1\n");
    EXPECT_EQ(files_of(shared_dir.path(), true), before) << "the refused start touched a file";
    ++refused;
  });
  EXPECT_EQ(refused, 2);
  const Files alone = files_of(alone_dir.path()), shared = files_of(shared_dir.path());
  EXPECT_EQ(shared, alone);
  EXPECT_EQ(alone.count(".zelmaro.lock"), 1u) << "the lock file stays in the folder";
  EXPECT_NE(testing_rig::read_bytes((alone_dir.path() / "BOB.ZMR").string()).find("95/03/14"), std::string::npos);
}

// kill -9 of the main program at its menu, and of the daily records program it became: the next start
// in the folder runs at once.
TEST_F(SessionLockTerminal, AKilledSessionLeavesTheFolderFree) {
  struct Case {
    const char* where;
    bool in_zmrecs;
    std::string next_shows;
  };
  const Case cases[] = {
      {"zelmaro at the menu", false, "Please Enter Your First Name"},  // the hand-off file holds no choice
      {"zmrecs", true, "[ ***** BOB ***** ]"},                         // the hand-off file says R was chosen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    testing_rig::ScratchDir dir;
    put_files(dir.path());
    auto first = start(dir.path());
    ASSERT_TRUE(first->wait_for("R  Revise weight & food value data")) << first->capture_text();
    if (c.in_zmrecs) {
      first->send_text("r");
      ASSERT_TRUE(first->wait_for("[ DAILY DATA OF BOB ]")) << first->capture_text();
    }
    ASSERT_EQ(::kill(std::atoi(pid_of(*first).c_str()), SIGKILL), 0);
    ASSERT_TRUE(first->wait_exit().has_value());
    auto next = start(dir.path());
    ASSERT_TRUE(next->wait_for(c.next_shows)) << next->capture_text();
    EXPECT_EQ(next->capture_text().find("in use"), std::string::npos) << next->capture_text();
  }
}

}  // namespace
