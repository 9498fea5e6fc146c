// Closing the terminal window in each companion program after a change: the change is saved as leaving
// saves it, and no hand-off file is left that would make the next start look like a return.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

struct HangUpCase {
  const char* program;
  // From the main menu to a change that is made but not yet saved.
  std::function<void(TmuxSession&)> change;
  const char* file;
  std::string saved;  // what the file holds once the change is saved
};

void step(TmuxSession& t, const std::vector<std::string>& keys, const std::string& then) {
  for (const std::string& k : keys) {
    if (k.size() > 1) t.send_keys({k});
    else t.send_text(k);
  }
  ASSERT_TRUE(t.wait_for(then)) << t.capture_text();
}

const HangUpCase kCases[] = {
    {"zmtally",
     [](TmuxSession& t) {
       step(t, {"c"}, "Date: 03/14/95");
       step(t, {"w"}, "Weight");
       for (char c : std::string("150")) t.send_text(std::string(1, c));
       step(t, {"Enter"}, "150");
     },
     "BOB.ZMR", "\x01" "95/03/14\x03" "150\x04"},
    {"zmfoods",
     [](TmuxSession& t) {
       step(t, {"t"}, "[ zmFoods FOOD TABLE EDITOR ]");
       step(t, {"a"}, "[ ADD A FOOD ]");
       testing_rig::fill_food_form(t, "Kiwi", "1 fruit", "42");
       step(t, {}, "Save this food? (Y/N)");
       step(t, {"y"}, "Foods in the table: 2");
     },
     "BOB.NDX", "Kiwi,1 fruit,42,0,0,0,0,0,0,0\r\n"},
    {"zmrecs",
     [](TmuxSession& t) {
       step(t, {"r"}, "03/13/95       182");
       step(t, {"Enter"}, "Daily data for 03/13/95");
       t.send_keys({"Enter"});
       t.send_text("175");
       step(t, {"Enter"}, "175");
       step(t, {"x"}, "03/13/95       175");
     },
     "BOB.ZMR", "\x01" "95/03/13\x03" "175\x04"},
};

TEST(HangUpTerminal, ClosingTheWindowSavesTheChangeAndLeavesNoHandOff) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  for (const HangUpCase& c : kCases) {
    SCOPED_TRACE(c.program);
    ASSERT_TRUE(std::filesystem::exists(TmuxSession::built_program(c.program))) << c.program << " is not built";
    testing_rig::ScratchDir dir;
    // A return start: the main menu opens at once for BOB.
    testing_rig::write_bytes("TEMP1.DAT", testing_rig::return_start());
    testing_rig::write_bytes("BOB.ZMR", "Z3.0,M,C,190,95/01/15,M,70, 158, 2370\r\n" +
                                            testing_rig::stored_day("95/03/13", "182", "-200"));
    testing_rig::write_bytes("BOB.NDX", "Apple,1 medium,95,.5,25,.3,0,2,195,4.4\r\n");
    TmuxSession t(testing_rig::zelmaro_in(dir.path()));
    ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
    c.change(t);
    if (HasFatalFailure()) return;
    const std::string before = testing_rig::read_bytes(c.file);
    ASSERT_EQ(before.find(c.saved), std::string::npos) << "saved before the window closed";

    ASSERT_TRUE(t.close_window()) << "the program did not end";
    EXPECT_NE(testing_rig::read_bytes(c.file).find(c.saved), std::string::npos) << testing_rig::read_bytes(c.file);
    EXPECT_EQ(platform::find_existing("temp1.dat"), "");
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(e.path().filename().string().rfind(".zelmaro-", 0), 0u) << "half-done save " << e.path();
  }
}

}  // namespace
