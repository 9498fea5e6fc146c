// One person's maintenance in a real terminal: the counter, R, F, S, the net-calories chart's F3
// line and the shell's summary give the same figure for the same day.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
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
    // 01/17 .. 03/13/95 at a steady 182 lb, eating 2,600 and burning 200 on all but every seventh
    // day; today is 03/14/95.
    std::string file = "Z3.0,M,C,190,95/01/15,M,70, 158, 2370\r\n";
    const int month_days[] = {31, 28, 31};
    int month = 0, day = 17;
    for (int i = 0; i < 56; ++i) {
      const bool eats = i % 7 != 6;
      char date[32];
      std::snprintf(date, sizeof date, "95/%02d/%02d", month + 1, day);
      file += testing_rig::stored_day(date, "182", eats ? "-200" : "", eats ? "2600" : "");
      if (++day > month_days[month]) day = 1, ++month;
    }
    put("BOB.ZMR", file);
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
    t.send_text("f");
    ASSERT_TRUE(t.wait_for("[ FILE MANAGEMENT ]")) << t.capture_text();
    t.send_text("s");
    ASSERT_TRUE(t.wait_for("Sum: from which date?")) << t.capture_text();
    t.send_keys({"Enter"});
    ASSERT_TRUE(t.wait_for("Sum: to which date?")) << t.capture_text();
    t.send_keys({"Enter"});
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
