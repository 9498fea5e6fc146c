// The daily-records program in a real terminal: started by R and F on the main menu, and back to it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

class ZmrecsTerminal : public testing_rig::MainMenuTerminal {
 protected:
  ZmrecsTerminal() : MainMenuTerminal({"zelmaro", "zmrecs"}) {}
  void SetUp() override {
    MainMenuTerminal::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A return start: the main menu opens at once for BOB.
    put("TEMP1.DAT", testing_rig::return_start());
    put("BOB.ZMR", "Z3.0,M,C,190,95/01/15,M,70, 158, 2370\r\n" + testing_rig::stored_day("95/03/13", "182", "-200"));
  }
  std::unique_ptr<TmuxSession> start() { return std::make_unique<TmuxSession>(testing_rig::zelmaro_in(dir.path())); }
  // The main menu is back with its bar on the line at screen row `row` (1-based).
  void expect_menu_on(TmuxSession& t, int row, const std::string& line) {
    testing_rig::expect_main_menu_bar(t, static_cast<std::size_t>(row - 1), line);
  }
  // A key back to the file menu, X back to the main menu with its bar on F, and Esc out.
  void leave_the_sums(TmuxSession& t) {
    t.send_text(" ");
    ASSERT_TRUE(t.wait_for("S  Sum your daily values")) << t.capture_text();
    t.send_text("x");
    expect_menu_on(t, 14, "F  File management routines");
    t.send_keys({"Escape"});
    EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
  }
};

TEST_F(ZmrecsTerminal, RAddsTodaysWeightAndXIsBackOnR) {
  auto t = start();
  ASSERT_TRUE(t->wait_for("R  Revise weight & food value data")) << t->capture_text();
  t->send_text("r");
  ASSERT_TRUE(t->wait_for("[ DAILY DATA OF BOB ]")) << t->capture_text();
  EXPECT_TRUE(t->wait_for("03/13/95       182    182.0       1800        200       1600")) << t->capture_text();
  t->send_text("a");
  ASSERT_TRUE(t->wait_for("Date of the day to add")) << t->capture_text();
  t->send_keys({"Enter"});
  ASSERT_TRUE(t->wait_for("Daily data for 03/14/95")) << t->capture_text();
  t->send_keys({"Enter"});
  t->send_text("172.4");
  t->send_keys({"Enter"});
  ASSERT_TRUE(t->wait_for("172.4")) << t->capture_text();
  t->send_text("x");
  ASSERT_TRUE(t->wait_for("03/14/95     172.4")) << t->capture_text();
  t->send_text("x");
  expect_menu_on(*t, 10, "R  Revise weight & food value data");
  EXPECT_EQ(testing_rig::read_lines_of((dir.path() / "BOB.ZMR").string()).back(),
            "\x01" "95/03/14\x03" "172.4\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02");
  t->send_keys({"Escape"});
  EXPECT_EQ(t->wait_exit(), std::optional<int>(0));
}

TEST_F(ZmrecsTerminal, FSumsTheDaysAndXIsBackOnF) {
  auto t = start();
  testing_rig::sum_the_days(*t, "Days counted: 1");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(t->wait_for("Calories eaten            1800           1800      1")) << t->capture_text();
  leave_the_sums(*t);
}

TEST_F(ZmrecsTerminal, FSumsShowTheMaintenanceOfFiftySixDaysOfFoodAndWeight) {
  // 01/17 .. 03/13/95 at a steady 182 lb, eating 2,600 and burning 200 on all but every seventh day:
  // the sums open on the last 28 of them, and the maintenance rests on all 56, 48 with food logged.
  put("BOB.ZMR", testing_rig::eight_steady_weeks());
  auto t = start();
  testing_rig::sum_the_days(*t, "Days counted: 28");
  if (HasFatalFailure()) return;
  EXPECT_TRUE(t->wait_for("Maintenance: 2,400 \xC2\xB1 40 calories a day (56 days, 48 logged)")) << t->capture_text();
  leave_the_sums(*t);
}

}  // namespace
