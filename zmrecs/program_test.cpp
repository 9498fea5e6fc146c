/*
 * Runs the whole program against scripted keys in a scratch directory and checks how it ends: back
 * to the shell, on to the main program, or by a signal. A test lays out the files it needs,
 * scripts the keys and calls RecsRig::run, whose text tells the ending: "ended" for a return, with
 * status set, or "started " and the program's name. The hand-off file, the exit note or the files
 * left behind are then compared with what that ending allows.
 */
#include "zmrecs/program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "platform/signals.h"
#include "zmrecs/recs_test_rig.h"

namespace zmrecs {
namespace {

using zmrecs_testing::RecsRig;

TEST(ZmrecsProgram, WithoutAHandoffFileItRefusesAndEndsToTheShell) {
  RecsRig t;
  t.keys().type(" ");
  EXPECT_EQ(t.run(), "ended");
  EXPECT_EQ(t.status, 1);
  // rfind from position 0 is a prefix test, so whatever follows "in " is left open.
  EXPECT_EQ(t.r.tk.exit_note.rfind("zmrecs: started without the hand-off file temp1.dat in ", 0), 0u) << t.r.tk.exit_note;
  EXPECT_TRUE(t.starter.started.empty());
  EXPECT_FALSE(testing_rig::exists("temp1.dat"));
}

TEST(ZmrecsProgram, AnUnacceptableNameLeavesTheHandoffForTheMainProgram) {
  RecsRig t;
  t.handoff(2, "../X");
  // A refused name takes the way to the main program that skips write_handoff_with_choice, so the
  // file must stay the same byte for byte.
  const std::string before = testing_rig::read_bytes("temp1.dat");
  t.keys().type(" ");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_EQ(testing_rig::read_bytes("temp1.dat"), before);
}

TEST(ZmrecsProgram, AFailureShowsTheErrorScreenAndStillHandsBack) {
  RecsRig t;
  t.handoff(2);
  std::filesystem::create_directory("ANNE.ZMR");  // cannot be read as a file
  t.keys().type(" ");
  EXPECT_EQ(t.run(), "started zelmaro");
  EXPECT_TRUE(t.shows("Error #"));
  // The user name was known before the failure, so run_zmrecs still writes the hand-off, with the
  // choice as its last line.
  EXPECT_EQ(testing_rig::read_lines_of("temp1.dat").back(), "2");
  EXPECT_EQ(t.r.tk.exit_note.rfind("zmrecs: ", 0), 0u) << t.r.tk.exit_note;
  EXPECT_NE(t.r.tk.exit_note.find("ANNE.ZMR"), std::string::npos) << t.r.tk.exit_note;
}

// Ctrl+C, kill or a closed window: the list is saved as X saves it (a day half edited is not), the
// hand-off and scratch files go, and nothing hands back to the main program.
TEST(ZmrecsProgram, ASignalSavesTheChangedListRemovesTheScratchFilesAndHandsNothingBack) {
  const std::string kHeader = "Z3.0,M,C,200,95/01/01,F,64, 130, 1800";
  const std::vector<std::string> kDays = {zmrecs_testing::record("95/03/12", "190"),
                                          zmrecs_testing::record("95/03/13", "189")};
  // Empty days mark the error-screen case: ANNE.ZMR is then made a directory, which cannot be read
  // as records.
  struct Case {
    const char* what;
    int sig;
    std::function<void(platform::HeadlessBackend&)> keys;
    std::vector<std::string> days;  // what the file holds after
  };
  // In the first two cases the deletion takes 95/03/13. In the second, 150 is typed into a day
  // still open, so 95/03/12 must keep its 190.
  const Case cases[] = {
      {"deleted, then the signal on the list", SIGINT, [](auto& k) { k.type("dy").signal(SIGINT); },
       {kDays[0]}},
      {"deleted, then the signal on an edited day", SIGTERM,
       [](auto& k) { k.type("dy").key(13).key(13).type("150").key(13).signal(SIGTERM); }, {kDays[0]}},
      {"nothing changed", SIGHUP, [](auto& k) { k.key(13).signal(SIGHUP); }, kDays},
      {"on the error screen", SIGTERM, [](auto& k) { k.signal(SIGTERM); }, {}},
  };
  for (const Case& c : cases) {
    RecsRig t;
    t.handoff(2);
    if (c.days.empty()) std::filesystem::create_directory("ANNE.ZMR");
    else testing_rig::write_lines("ANNE.ZMR", {kHeader, kDays[0], kDays[1]});
    const std::string before = c.days.empty() ? "" : testing_rig::read_bytes("ANNE.ZMR");
    // A leftover planted beforehand, so the check of the remaining files shows that it is removed
    // as well.
    testing_rig::write_lines("zmrdir.dat", {"x"});
    c.keys(t.keys());
    EXPECT_EQ(t.run(), "ended") << c.what;
    EXPECT_EQ(t.status, 1) << c.what;
    EXPECT_EQ(platform::ending_signal(), c.sig) << c.what;
    EXPECT_TRUE(t.starter.started.empty()) << c.what;
    if (c.days.empty()) {
      EXPECT_EQ(testing_rig::files_here(), std::vector<std::string>{"ANNE.ZMR"}) << c.what;
    } else {
      std::vector<std::string> want{kHeader};
      want.insert(want.end(), c.days.begin(), c.days.end());
      EXPECT_EQ(testing_rig::read_lines_of("ANNE.ZMR"), want) << c.what;
      // Without a change the file must keep its exact form, so the bytes are compared and not just
      // the lines.
      if (c.days == kDays) {
        EXPECT_EQ(testing_rig::read_bytes("ANNE.ZMR"), before) << c.what;
      }
      // The save's copy of the old file (temp.dat) is a scratch file too.
      EXPECT_EQ(testing_rig::files_here(), std::vector<std::string>{"ANNE.ZMR"}) << c.what;
    }
    // The signal is remembered outside the rig and would otherwise carry over into the next case's
    // run.
    platform::forget_ending_signal();
  }
}

}  // namespace
}  // namespace zmrecs
