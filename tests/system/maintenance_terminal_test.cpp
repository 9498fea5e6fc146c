// One person's maintenance in a real terminal: the counter, R, F, S, the net-calories chart's F3
// line and the shell's summary give the same figure for the same day.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

constexpr const char* kFigure = "Maintenance: 2,400 \xC2\xB1 40 calories a day (56 days, 48 logged)";

class MaintenanceTerminal : public testing_rig::MainMenuTerminal {
 protected:
  MaintenanceTerminal() : MainMenuTerminal({"zelmaro", "zmrecs", "zmtally", "zelplot"}) {}
  void SetUp() override {
    MainMenuTerminal::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    put("BOB.ZMR", testing_rig::eight_steady_weeks());  // to 03/13/95; today is 03/14/95
  }
  // Back from a companion program to the main menu.
  void back_to_menu(TmuxSession& t, const char* key) {
    t.send_text(key);
    ASSERT_TRUE(t.wait_for("X  eXit (or press ESC)")) << t.capture_text();
  }
};

TEST_F(MaintenanceTerminal, EveryScreenAndTheSummaryGiveTheSameFigure) {
  put("TEMP1.DAT", testing_rig::return_start());
  {
    TmuxSession t(testing_rig::zelmaro_in(dir.path()));
    ASSERT_TRUE(t.wait_for("C  Count calories / view food tables")) << t.capture_text();
    t.send_text("c");
    ASSERT_TRUE(t.wait_for(kFigure)) << t.capture_text();
    EXPECT_TRUE(t.wait_for("Budget 1,900 = maintenance 2,400 - 500 for 1 lb a week")) << t.capture_text();
    back_to_menu(t, "x");
    t.send_text("r");
    ASSERT_TRUE(t.wait_for(kFigure)) << t.capture_text();
    back_to_menu(t, "x");
    testing_rig::sum_the_days(t, "Days counted: 28");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(t.wait_for(kFigure)) << t.capture_text();
    t.send_text(" ");
    ASSERT_TRUE(t.wait_for("S  Sum your daily values")) << t.capture_text();
    back_to_menu(t, "x");
    t.send_text("g");
    ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
    t.send_text("c");
    ASSERT_TRUE(t.wait_for("NET CALORIE CHART FOR BOB")) << t.capture_text();
    t.send_keys({"F3"});
    ASSERT_TRUE(t.wait_for(std::string(kFigure) + "; budget 1,900")) << t.capture_text();

    // The shell's summary of the same day, while the session runs.
    const std::string command = TmuxSession::built_program("zelmaro") + " -d " + dir.path().string() +
                                " --summary BOB --date 03/14/95";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (std::fgets(buf, sizeof buf, out) != nullptr) text += buf;
    EXPECT_EQ(pclose(out), 0);
    EXPECT_NE(text.find(std::string(kFigure) + "\n"), std::string::npos) << text;
  }
}

}  // namespace
