// The demonstration user's weight chart on a VGA display, in tmux, where the braille presenter shows
// it: all 20 y labels read in order, each on the row of its tick, as the picture draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/tmux_session.h"
#include "core/date_library.h"
#include "toolkit/date_form.h"
#include "zelmaro/demo_seed.h"
#include "zelplot/graphic_chart.h"
#include "zelplot/plot_series.h"
#include "zelplot/plot_state.h"

namespace {

using testing_rig::PaneRow;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;

bool is_braille(const std::string& glyph) {
  return glyph.size() == 3 && static_cast<unsigned char>(glyph[0]) == 0xE2 &&
         (static_cast<unsigned char>(glyph[1]) & 0xFC) == 0xA0;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// (terminal row, label) of every y label the picture of the chart draws, top first: the same files
// drawn in-process on the headless back end.
std::vector<std::pair<int, std::string>> picture_labels() {
  testing_rig::Rig rig;
  platform::RecordingStarter starter;
  zelplot::PlotState ps{rig.tk, starter};
  ps.username = zelmaro::demo::kDemoUser;
  ps.display = "VGA Color";
  ps.plotno = 1;
  EXPECT_TRUE(zelplot::load_user_data(ps.username, ps.series));
  zelplot::read_limits(ps.username, ps.series);
  zelplot::build_plot_window(ps.series, ps.kgflag);
  rig.backend.keys({13});
  zelplot::draw_graphic_chart(ps, zelplot::ChartFamily::kVga);
  const platform::Framebuffer& fb = rig.backend.last_graphics;
  std::vector<std::pair<int, std::string>> out;
  for (const platform::StrokeText& t : fb.stroke_texts)
    if (t.label) out.emplace_back(t.y * 25 / fb.height, t.text);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BrailleChartTerminal, TheDemonstrationUsersWeightChartReadsAllTwentyLabelsInOrder) {
  if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  for (const char* program : {"zelmaro", "zelplot"})
    ASSERT_TRUE(std::filesystem::exists(TmuxSession::built_program(program))) << program << " is not built";
  testing_rig::ScratchDir dir;
  zelmaro::demo::seed_demo(core::DATESERIAL("03/14/26"));
  std::ofstream("TEMP1.DAT", std::ios::binary) << "ZELM\r\n 1 \r\nVGA Color\r\n03/14/26\r\nNONE\r\n\r\n3.03c\r\n3\r\n";
  const std::vector<std::pair<int, std::string>> expected = picture_labels();
  ASSERT_EQ(expected.size(), 20u);

  TmuxOptions o;
  o.command = {TmuxSession::built_program("zelmaro")};
  o.directory = dir.path().string();
  o.env = {{"ZELMARO_MOUSE", "0"}, {"ZELMARO_GRAPHICS", "text"}};
  TmuxSession t(o);
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_text("g");
  ASSERT_TRUE(t.wait_for("[ SELECT GRAPHICS PLOT ]")) << t.capture_text();
  t.send_text("w");
  ASSERT_TRUE(t.wait_for("Last value was")) << t.capture_text();
  const std::vector<PaneRow> chart = t.capture_cells();
  ASSERT_EQ(chart.size(), 25u);
  EXPECT_NE(t.capture_text().find("WEIGHT CHART FOR ZELM"), std::string::npos);

  // Each row's label is the text before its first braille cell, the tick that starts the plot area.
  std::vector<std::pair<int, std::string>> shown;
  for (int row = 2; row < 23; ++row) {
    std::string label;
    for (const auto& cell : chart[static_cast<size_t>(row)]) {
      if (is_braille(cell.glyph)) break;
      label += cell.glyph;
    }
    if (!trimmed(label).empty()) shown.emplace_back(row, trimmed(label));
  }
  EXPECT_EQ(shown, expected);

  t.send_text("x");
  ASSERT_TRUE(t.wait_for("W  plot daily Weight")) << t.capture_text();
  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("G  Graph your progress")) << t.capture_text();
  t.send_keys({"Escape"});
  EXPECT_EQ(t.wait_exit(), std::optional<int>(0));
}

}  // namespace
