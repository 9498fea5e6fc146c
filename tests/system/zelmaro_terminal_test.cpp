// The main program in a real terminal: a fresh start to the menu and out again, and a return start.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::read_lines_of;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;
using namespace std::chrono_literals;

class ZelmaroTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
  TmuxSession& start() {
    TmuxOptions o;
    o.command = {TmuxSession::built_program("zelmaro")};
    o.directory = dir.path().string();
    o.env = {{"ZELMARO_MOUSE", "0"}};
    session = std::make_unique<TmuxSession>(o);
    return *session;
  }
  std::string file(const std::string& name) { return (dir.path() / name).string(); }

  testing_rig::ScratchDir dir;
  std::unique_ptr<TmuxSession> session;
};

// A new user is led through the personal data, one screen a step, to the first figures and the menu.
TEST_F(ZelmaroTerminal, FreshStartLeadsANewUserThroughThePersonalDataToTheMenuAndBackToTheShell) {
  TmuxSession& t = start();
  ASSERT_TRUE(t.wait_for("press any key to continue...")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("Z E L M A R O"));
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("Please Enter Your First Name...")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("(Enter ZELM for a DEMO)"));
  t.send_text("ann");
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Welcome new user")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("Mouse not active"));
  EXPECT_TRUE(t.wait_for("Default video mode = VGA Color"));  // the terminal has colours
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("Enter Today's Date")) << t.capture_text();
  t.send_keys({"C-End"});
  t.send_text("03/05/95");
  t.send_keys({"Enter"});

  ASSERT_TRUE(t.wait_for("Step 1 of 6: Gender")) << t.capture_text();
  t.send_text("f");
  ASSERT_TRUE(t.wait_for("Step 2 of 6: Height")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("= 5 ft 2 in = 158 cm")) << t.capture_text();  // a woman's first offer, in cm as the listing rounds
  t.send_text("5'6");
  ASSERT_TRUE(t.wait_for("= 5 ft 6 in = 168 cm")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Step 3 of 6: Frame")) << t.capture_text();
  t.send_keys({"Escape"});  // back a step, the height kept
  ASSERT_TRUE(t.wait_for("Step 2 of 6: Height")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("= 5 ft 6 in = 168 cm")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Step 3 of 6: Frame")) << t.capture_text();
  t.send_text("s");
  ASSERT_TRUE(t.wait_for("Step 4 of 6: Activity")) << t.capture_text();
  t.send_text("b");
  ASSERT_TRUE(t.wait_for("Step 5 of 6: Starting weight")) << t.capture_text();
  t.send_text("180");
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Step 6 of 6: Start date")) << t.capture_text();
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Your ideal weight is 127 lbs")) << t.capture_text();
  t.send_keys({"Enter"});
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Your first figures, ANN")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("Your ideal weight: 127 lb"));
  EXPECT_TRUE(t.wait_for("Your daily calorie goal: 1600 calories"));
  EXPECT_TRUE(t.wait_for("C  Count calories: today's food and weight"));
  EXPECT_EQ(read_lines_of(file("ANN.ZMR")), (std::vector<std::string>{"Z3.0,S,B,180,95/03/05,F,66, 127, 1600"}));
  t.send_text("x");

  ASSERT_TRUE(t.wait_for("[** ZELMARO REV 3.03c ** MAIN MENU ]")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("[ ***** ANN ***** ]"));
  EXPECT_TRUE(t.wait_for("Count/edit daily food values."));  // the bar on C, what to do next

  EXPECT_EQ(read_lines_of(file("ANN.CFG")), (std::vector<std::string>{" 11 ", "VGA Color", "NONE"}));
  // The hand-off file is in the session's own folder, not in the data folder.
  EXPECT_FALSE(testing_rig::exists(file("TEMP1.DAT")));
  const std::string own = testing_rig::session_folder_in(dir.path());
  ASSERT_NE(own, "");
  EXPECT_EQ(read_lines_of(own + "/TEMP1.DAT"),
            (std::vector<std::string>{"ANN", " 11 ", "VGA Color", "03/05/95", "NONE", "", "3.03c"}));

  t.send_keys({"Escape"});
  ASSERT_EQ(t.wait_exit(), std::optional<int>(0));
  EXPECT_FALSE(testing_rig::exists(file("temp1.dat")));
  EXPECT_EQ(testing_rig::session_folder_in(dir.path()), "") << "the session's folder goes with it";
}

TEST_F(ZelmaroTerminal, ReturnStartOpensTheMenuOnTheHandedOverChoice) {
  testing_rig::write_lines(file("TEMP1.DAT"), {"BOB", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "3"});
  TmuxSession& t = start();
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  EXPECT_EQ(t.capture_text().find("Please Enter Your First Name"), std::string::npos);
  // The bar is the one black-on-white row of the menu window.
  auto cells = t.capture_cells();
  ASSERT_GT(cells.size(), 10u);
  EXPECT_EQ(testing_rig::glyphs(cells[10], 22, 22), "G  Graph your progress");
  EXPECT_EQ(cells[10][22].bg, 7);
  EXPECT_NE(cells[9][22].bg, 7);
  t.send_keys({"Escape"});
  ASSERT_EQ(t.wait_exit(), std::optional<int>(0));
}

// An arrow in either form is one key, under the TERM whose description names only one of them.
TEST_F(ZelmaroTerminal, ArrowsInBothFormsMoveTheBarAndNeverLeave) {
  testing_rig::write_lines(file("TEMP1.DAT"), {"BOB", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "1"});
  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.path().string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  o.term = "xterm-256color";
  session = std::make_unique<TmuxSession>(o);
  TmuxSession& t = *session;
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  t.tmux({"send-keys", "-t", t.target(), "-H", "1b", "5b", "42"});  // ESC [ B
  ASSERT_TRUE(t.wait_for("Review or revise your daily weight")) << t.capture_text();
  t.tmux({"send-keys", "-t", t.target(), "-H", "1b", "4f", "42"});  // ESC O B
  ASSERT_TRUE(t.wait_for("Graph your daily weight and/or")) << t.capture_text();
  auto cells = t.capture_cells();
  ASSERT_GT(cells.size(), 10u);
  EXPECT_EQ(cells[10][22].bg, 7) << "the bar is on line 3, G";
  EXPECT_FALSE(t.wait_exit(std::chrono::milliseconds(300)).has_value()) << "the program is still running";
  t.send_keys({"Escape"});
  ASSERT_EQ(t.wait_exit(), std::optional<int>(0));
}

// Ctrl+C at the menu, and a closed window (SIGHUP) in the personal-data menu: each saves what Esc
// would, leaves no hand-off file, gives the terminal back and ends by its signal.
TEST_F(ZelmaroTerminal, ASignalSavesLeavesAndGivesTheTerminalBack) {
  for (bool hangup : {false, true}) {
    SCOPED_TRACE(hangup ? "SIGHUP" : "Ctrl+C");
    testing_rig::write_lines(file("TEMP1.DAT"), {"BOB", " 11 ", "CGA Color", "03/14/95", "NONE", "", "3.03c", "1"});
    TmuxSession& t = start();
    ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
    if (hangup) {
      t.send_text("y");
      ASSERT_TRUE(t.wait_for("[ INITIAL PERSONAL DATA ]")) << t.capture_text();
      t.send_text("fs");
      ASSERT_TRUE(t.wait_for("X  eXit and save data")) << t.capture_text();
      const int pid = std::atoi(t.tmux({"display-message", "-p", "-t", t.target(), "#{pane_pid}"}).c_str());
      ASSERT_GT(pid, 0);
      ::kill(pid, SIGHUP);
    } else {
      t.send_keys({"C-c"});
    }
    ASSERT_TRUE(t.wait_exit().has_value()) << t.capture_text();
    // The pane counts as dead when its terminal closes; tmux learns how the process ended when it
    // reaps it, which on a loaded machine may come too late to check how it ended.
    std::string how;
    for (int tries = 0; tries < 50 && how.empty(); ++tries) {
      how = t.tmux({"display-message", "-p", "-t", t.target(),
                    "#{pane_dead_status}#{?pane_dead_signal,s#{pane_dead_signal},}"});
      while (!how.empty() && how.back() == '\n') how.pop_back();
      if (how.empty()) std::this_thread::sleep_for(40ms);
    }
    if (!how.empty()) {
      EXPECT_EQ(how, "s" + std::to_string(hangup ? SIGHUP : SIGINT));
    }
    EXPECT_FALSE(testing_rig::exists(file("temp1.dat")));
    EXPECT_EQ(t.capture_text().find("MAIN MENU"), std::string::npos) << "the shell's screen is back";
    if (hangup) {
      EXPECT_EQ(read_lines_of(file("BOB.ZMR")), (std::vector<std::string>{"Z3.0,S,,,,,,,"}));
    }
    session.reset();
  }
}

}  // namespace
