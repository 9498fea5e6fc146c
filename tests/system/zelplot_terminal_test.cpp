// The graphs program in a real terminal: started by G on the main menu, and Esc back to that menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

class ZelplotTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    for (const char* program : {"zelmaro", "zelplot"})
      ASSERT_TRUE(std::filesystem::exists(TmuxSession::built_program(program))) << program << " is not built";
  }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream((dir.path() / name).string(), std::ios::binary) << bytes;
  }
  testing_rig::ScratchDir dir;
};

TEST_F(ZelplotTerminal, GraphsFromTheMainMenuAndEscBackToIt) {
  // A return start: the main menu opens at once with its bar on G.
  put("TEMP1.DAT", "BOB\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n");
  put("BOB.ZMR",
      "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n"
      "\x01" "95/03/01\x03" "182\x04\x14\xfe\x7f" "1800\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n");
  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.path().string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  TmuxSession t(o);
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
  ASSERT_TRUE(t.wait_for("[ ***** BOB ***** ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  EXPECT_EQ(t.capture_text().find("SELECT GRAPHICS PLOT"), std::string::npos);
  cells = t.capture_cells();
  ASSERT_GT(cells.size(), 10u);
  EXPECT_EQ(testing_rig::glyphs(cells[10], 22, 22), "G  Graph your progress");
  EXPECT_EQ(cells[10][22].bg, 7);
  EXPECT_NE(cells[9][22].bg, 7);

  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

TEST_F(ZelplotTerminal, WeightChartAsBrailleWithItsTextsAndBackToThePlotMenuIntact) {
  put("TEMP1.DAT", "BOB\r\n 11 \r\nEGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n");
  auto day = [](const char* date, const char* wt) {
    return std::string("\x01") + date + "\x03" + wt + "\x04\x14\xfe\x7f" "1800\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
  };
  put("BOB.ZMR", std::string("Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n") + day("95/03/01", "182") +
                     day("95/03/02", "181") + day("95/03/03", "179") + day("95/03/04", "180"));
  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.path().string();
  o.env = {{"ZELMARO_MOUSE", "0"}};
  TmuxSession t(o);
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

  t.send_keys({"Down"});  // an arrow does not end the chart
  t.send_text("x");
  ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
  ASSERT_TRUE(t.wait_for("W  plot daily Weight")) << t.capture_text();
  EXPECT_EQ(t.capture_text(), menu);

  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

}  // namespace
