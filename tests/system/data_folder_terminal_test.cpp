// The data folder in a real terminal: every program of a session works in the one folder, wherever
// zelmaro was started, and the folder it was started in stays as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;
namespace fs = std::filesystem;

// Lists one level only, folders and dot files included, and sorts because directory_iterator
// promises no order and callers compare whole vectors.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFolderTerminal, TheSessionWorksInItsFolderAndHandsItOn) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  // Without tmux the test is skipped, but a program that was not built fails it.
  for (const char* program : {"zelmaro", "zelplot"})
    ASSERT_TRUE(fs::exists(TmuxSession::built_program(program))) << program << " is not built";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool home_here;        // HOME is the folder it is started in
    bool variable;         // ZELMARO_DIR names the data folder
    std::string data;      // the data folder, under the starting folder
  };
  const Case cases[] = {
      {"-d", {"-d", "mine"}, false, false, "mine"},
      {"ZELMARO_DIR", {}, false, true, "mine"},
      {"started in the home folder", {}, true, false, "xdg/zelmaro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_rig::ScratchDir dir;
    const fs::path data = dir.path() / c.data;
    fs::create_directories(data);
    std::ofstream(data / "TEMP1.DAT", std::ios::binary) << "BOB\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n";
    std::ofstream(data / "BOB.ZMR", std::ios::binary) << "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
    // Taken once data exists, so the top of its path is already counted: in the third case this
    // list is just "xdg", and changes deeper down do not alter it.
    const std::vector<std::string> started_in = names_in(dir.path());
    TmuxOptions o;
    o.command = {TmuxSession::built_program("zelmaro")};
    o.command.insert(o.command.end(), c.args.begin(), c.args.end());
    o.directory = dir.path().string();
    // HOME and ZELMARO_DIR are set in every case, replacing what the test itself runs with.
    // XDG_DATA_HOME names xdg throughout, yet the first two cases must work in mine.
    o.env = {{"ZELMARO_MOUSE", "0"}, {"HOME", c.home_here ? dir.path().string() : "/nonexistent"},
             {"XDG_DATA_HOME", (dir.path() / "xdg").string()}, {"ZELMARO_DIR", c.variable ? data.string() : ""}};
    {
      // The inner block ends the session and its private server before the folders are read below.
      TmuxSession t(o);
      ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
      t.send_text("u");
      ASSERT_TRUE(t.wait_for("[ UTILITIES ]")) << t.capture_text();
      t.send_keys({"Escape"});
      ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
      // Title and menu line must both be back before the next Escape, or the key could reach a
      // screen still changing.
      ASSERT_TRUE(t.wait_for("U  Utilities")) << t.capture_text();
      t.send_keys({"Escape"});
      ASSERT_TRUE(t.wait_exit().has_value()) << t.capture_text();
    }
    EXPECT_EQ(names_in(dir.path()), started_in);
    // TEMP1.DAT must be gone and the lock file stays; "." sorts before "B", which gives this
    // order.
    EXPECT_EQ(names_in(data), (std::vector<std::string>{".zelmaro.lock", "BOB.ZMR"})) << "left with X";
  }
}

}  // namespace
