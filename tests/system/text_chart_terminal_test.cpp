// The text-mode chart in a real terminal: the weight chart of a "Monochrome" display and back to
// the plot menu.
#include <gtest/gtest.h>

#include "tests/support/main_menu_terminal.h"

namespace {

using testing_rig::TmuxSession;

class TextChartTerminal : public testing_rig::MainMenuTerminal {
 protected:
  TextChartTerminal() : MainMenuTerminal({"zelmaro", "zelplot"}) {}
};

TEST_F(TextChartTerminal, WeightChartOnAMonochromeDisplayAndBackToThePlotMenu) {
  put("TEMP1.DAT", testing_rig::return_start("Monochrome", " 1 "));
  put("BOB.ZMR", testing_rig::weighed_days_from_march_1({"162", "163", "160", "164"}));
  TmuxSession t(testing_rig::zelmaro_in(dir.path()));
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_text("g");
  ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
  const std::string menu = t.capture_text();

  t.send_text("w");
  ASSERT_TRUE(t.wait_for("LAST DATE IS 03/04/95")) << t.capture_text();
  const std::string chart = t.capture_text();
  EXPECT_NE(chart.find("[ WEIGHT GRAPH ]"), std::string::npos) << chart;
  EXPECT_NE(chart.find("INITIAL WEIGHT FOR BOB IS 190 LBS."), std::string::npos) << chart;
  EXPECT_NE(chart.find("YOUR WEIGHT GOAL IS 160 LBS."), std::string::npos) << chart;
  auto cells = t.capture_cells();
  ASSERT_GT(cells.size(), 21u);
  // Row 22 (index 21): the goal row of lower half blocks from column 8, a face on the day of 160,
  // and what is left of the label at columns 69-72.
  EXPECT_EQ(testing_rig::glyphs(cells[21], 7, 3), "\u2584\u2584\u263a");
  std::string blocks;
  for (int i = 0; i < 57; ++i) blocks += "\u2584";
  EXPECT_EQ(testing_rig::glyphs(cells[21], 10, 57), blocks);
  EXPECT_EQ(testing_rig::glyphs(cells[21], 68, 4), "GOAL");
  // 164 on a chart from 160 to 165: a lower half block on row 8, its label at column 69.
  EXPECT_EQ(testing_rig::glyphs(cells[7], 10, 1), "\u2584");
  EXPECT_EQ(testing_rig::glyphs(cells[7], 68, 4), " 164");
  EXPECT_EQ(testing_rig::glyphs(cells[3], 1, 6), "\u2551  165");  // inside the border

  testing_rig::leave_the_chart(t, chart, menu);
}

}  // namespace
