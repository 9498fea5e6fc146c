// The graphs program in a real terminal: started by G on the main menu, and Esc back to that menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

class ZelplotTerminal : public testing_rig::MainMenuTerminal {
 protected:
  ZelplotTerminal() : MainMenuTerminal({"zelmaro", "zelplot"}) {}
};

TEST_F(ZelplotTerminal, GraphsFromTheMainMenuAndEscBackToIt) {
  // A return start: the main menu opens at once with its bar on G.
  put("TEMP1.DAT", testing_rig::return_start());
  put("BOB.ZMR", testing_rig::weighed_days_from_march_1({"182"}));
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();

  t.send_text("g");
  ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("K  weeKly weight plot")) << t.capture_text();
  EXPECT_TRUE(t.wait_for("CGA Color")) << t.capture_text();
  auto cells = t.capture_cells();
  ASSERT_GT(cells.size(), 6u);
  EXPECT_EQ(testing_rig::glyphs(cells[5], 30, 20), "W  plot daily Weight");
  EXPECT_EQ(cells[5][30].bg, 7);  // the bar starts on the first line
  // The plot menu opens over the main program's screen, which the hand-over carried across.
  EXPECT_EQ(testing_rig::glyphs(cells[0], 0, 3), "\u2593\u2593\u2593");
  EXPECT_EQ(testing_rig::glyphs(cells[19], 19, 18), "\u2551   Graph your dai");  // the help lines of G
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "BOB.WDF"));

  t.send_keys({"Escape"});
  testing_rig::expect_main_menu_bar(t, 10, "G  Graph your progress");
  if (HasFatalFailure()) return;
  EXPECT_EQ(t.capture_text().find("SELECT GRAPHICS PLOT"), std::string::npos);
  EXPECT_NE(t.capture_cells()[9][22].bg, 7);

  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

TEST_F(ZelplotTerminal, WeightChartAsBrailleWithItsTextsAndBackToThePlotMenuIntact) {
  put("TEMP1.DAT", testing_rig::return_start("EGA Color"));
  put("BOB.ZMR", testing_rig::weighed_days_from_march_1({"182", "181", "179", "180"}));
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_text("g");
  ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("EGA Color")) << t.capture_text();
  const std::string menu = t.capture_text();

  // Inside tmux the chart is shown in braille with its mode text as text.
  t.send_text("w");
  ASSERT_TRUE(t.wait_for("WEIGHT CHART FOR BOB")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("Last value was 180 lbs on 03/04/95")) << t.capture_text();
  const std::string chart = t.capture_text();
  int dots = 0;
  for (size_t i = 0; i + 2 < chart.size(); ++i)
    if (static_cast<unsigned char>(chart[i]) == 0xE2 && (static_cast<unsigned char>(chart[i + 1]) & 0xFC) == 0xA0) ++dots;
  EXPECT_GT(dots, 100) << chart;  // the axes, the goal line and the weights are drawn in dots
  EXPECT_EQ(chart.find("SELECT GRAPHICS PLOT"), std::string::npos) << chart;

  testing_rig::leave_the_chart(t, chart, menu);
}

}  // namespace
