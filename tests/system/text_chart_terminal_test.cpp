// The text-mode chart in a real terminal: the weight chart of a "Monochrome" display and back to
// the plot menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

TEST(TextChartTerminal, WeightChartOnAMonochromeDisplayAndBackToThePlotMenu) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  for (const char* program : {"zelmaro", "zelplot"})
    ASSERT_TRUE(std::filesystem::exists(TmuxSession::built_program(program))) << program << " is not built";
  testing_rig::ScratchDir dir;
  auto put = [&](const std::string& name, const std::string& bytes) {
    std::ofstream((dir.path() / name).string(), std::ios::binary) << bytes;
  };
  put("TEMP1.DAT", "BOB\r\n 1 \r\nMonochrome\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n");
  auto day = [](const char* date, const char* wt) {
    return std::string("\x01") + date + "\x03" + wt + "\x04\x14\xfe\x7f" "1800\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
  };
  put("BOB.ZMR", std::string("Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n") + day("95/03/01", "162") +
                     day("95/03/02", "163") + day("95/03/03", "160") + day("95/03/04", "164"));
  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.path().string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  TmuxSession t(o);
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
  EXPECT_EQ(testing_rig::glyphs(cells[3], 1, 5), " 165 ");

  t.send_keys({"Down"});  // an arrow does not end the chart
  t.send_text("x");
  ASSERT_TRUE(t.wait_for_change(chart)) << t.capture_text();
  ASSERT_TRUE(t.wait_for("W  plot daily Weight")) << t.capture_text();
  EXPECT_EQ(t.capture_text(), menu);

  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

}  // namespace
