// Charts in a real terminal: chart_demo run inside tmux, where the braille presenter shows them.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "tests/support/tmux_session.h"

namespace {

using testing_rig::PaneRow;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;
using namespace std::chrono_literals;

// The mask 0xFC drops the two low bits of the second byte, so A0, A1, A2 and A3 pass and A4 does
// not. The third byte needs no test, since each of its 64 values lies in the block. The blank
// pattern U+2800 counts as braille too.
bool is_braille(const std::string& glyph) {
  // U+2800 .. U+28FF in UTF-8: E2 A0 80 .. E2 A3 BF.
  return glyph.size() == 3 && static_cast<unsigned char>(glyph[0]) == 0xE2 &&
         (static_cast<unsigned char>(glyph[1]) & 0xFC) == 0xA0;
}

// Counts cells, not dots: a cell adds 1 however many of its dots are set.
int braille_count(const std::vector<PaneRow>& rows) {
  int n = 0;
  for (const PaneRow& r : rows)
    for (const auto& c : r) n += is_braille(c.glyph);
  return n;
}

class TerminalChart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
  // The fixture owns the session, so the returned reference is good until the next start() or
  // session.reset().
  TmuxSession& start(int width, int height, std::map<std::string, std::string> env = {}) {
    TmuxOptions o;
    o.command = {TmuxSession::built_program("chart_demo")};
    o.width = width;
    o.height = height;
    o.env = std::move(env);
    session = std::make_unique<TmuxSession>(o);
    return *session;
  }
  std::unique_ptr<TmuxSession> session;
};

TEST_F(TerminalChart, BrailleChartWithItsTextsThenTheTextScreenWhole) {
  TmuxSession& t = start(80, 25);
  ASSERT_TRUE(t.wait_for("Press a key for the chart"));
  // Kept as the reference for the screen that must come back after the chart.
  std::vector<PaneRow> menu = t.capture_cells();

  t.send_keys({"w"});
  ASSERT_TRUE(t.wait_for("Last value was 150"));
  std::vector<PaneRow> chart = t.capture_cells();
  ASSERT_EQ(chart.size(), 25u);
  EXPECT_EQ(testing_rig::glyphs(chart[0], 30, 12), "Daily Weight");
  EXPECT_EQ(chart[24][2].fg, 14);  // the text in its own colour: light cyan
  // The frame's top line (pixel row 20 of the cell row 14 .. 27) as the second dot row, in bright white.
  EXPECT_EQ(chart[1][60].glyph, "\u2812");
  EXPECT_EQ(chart[1][60].fg, 15);
  EXPECT_EQ(chart[1][60].bg, 0);
  // A lower bound is enough to show that the chart is drawn in dots; the exact number of the 2000
  // cells depends on the curve.
  EXPECT_GT(braille_count(chart), 300);
  EXPECT_EQ(testing_rig::glyphs(chart[5]).find("W  plot daily Weight"), std::string::npos);

  t.send_keys({"x"});
  ASSERT_TRUE(t.wait_for("Back at the menu"));
  std::vector<PaneRow> back = t.capture_cells();
  EXPECT_EQ(braille_count(back), 0);
  // Stops before row 25, which is not compared. The first differing cell ends the test, so a wrong
  // screen does not give a message for each cell.
  for (int r = 0; r < 24; ++r) {
    ASSERT_EQ(testing_rig::glyphs(back[r]), testing_rig::glyphs(menu[r])) << "row " << r + 1;
    for (size_t c = 0; c < back[r].size(); ++c) {
      ASSERT_EQ(back[r][c].fg, menu[r][c].fg) << "row " << r + 1 << " col " << c + 1;
      ASSERT_EQ(back[r][c].bg, menu[r][c].bg) << "row " << r + 1 << " col " << c + 1;
    }
  }
  t.send_keys({"x"});
  // wait_exit() gives an optional: an empty one is unequal to 0, so a missing exit status fails
  // here as well.
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST_F(TerminalChart, AResizeDrawsTheChartAgainForTheNewSize) {
  TmuxSession& t = start(80, 25);
  ASSERT_TRUE(t.wait_for("Press a key for the chart"));
  t.send_keys({"w"});
  ASSERT_TRUE(t.wait_for("Last value was 150"));
  t.resize(100, 31);  // the area moves to rows 4 .. 28, columns 11 .. 90
  // wait_for() would not do here, because the old chart already shows the same text. The text is
  // looked for at its new place instead: row 24 + 3 = 27 and column 2 + 10 = 12, counted from 0.
  // The pauses alone allow about 4 seconds.
  bool moved = false;
  for (int i = 0; i < 100 && !moved; ++i) {
    std::vector<PaneRow> rows = t.capture_cells();
    moved = rows.size() == 31u && testing_rig::glyphs(rows[27], 12, 18) == "Last value was 150";
    if (!moved) std::this_thread::sleep_for(40ms);
  }
  ASSERT_TRUE(moved) << t.capture_text();
  std::vector<PaneRow> rows = t.capture_cells();
  EXPECT_EQ(testing_rig::glyphs(rows[3], 40, 12), "Daily Weight");
  for (int r : {0, 1, 2, 29, 30})
    EXPECT_EQ(testing_rig::glyphs(rows[r]).find_first_not_of(' '), std::string::npos) << "row " << r + 1;
  int outside = 0;
  // The area takes columns 10 to 89 counted from 0, so these four are the outer and inner edges of
  // both margins. A dot there would be left from the old place or drawn outside the area.
  for (int r = 3; r < 28; ++r)
    for (int c : {0, 9, 90, 99}) outside += is_braille(rows[r][c].glyph);
  EXPECT_EQ(outside, 0);

  // Too small: only the notice, no dots left behind; large enough again: the chart again.
  t.resize(60, 20);
  ASSERT_TRUE(t.wait_for("needs a terminal of at least 80 x 25"));
  EXPECT_EQ(braille_count(t.capture_cells()), 0);
  t.resize(80, 25);
  // The notice had replaced the chart, so this text can only come from a new drawing.
  ASSERT_TRUE(t.wait_for("Last value was 150"));
  EXPECT_GT(braille_count(t.capture_cells()), 300);

  t.send_keys({"x"});
  ASSERT_TRUE(t.wait_for("Back at the menu"));
  std::vector<PaneRow> back = t.capture_cells();
  EXPECT_EQ(braille_count(back), 0);
  EXPECT_EQ(testing_rig::glyphs(back[2], 29, 9), "PLOT MENU");
}

// tmux swallows image escapes: whatever a person forced, nothing of them is left on the screen.
TEST_F(TerminalChart, ForcedImagePresentersLeaveNoStrayCells) {
  for (const char* kind : {"kitty", "sixel"}) {
    SCOPED_TRACE(kind);
    TmuxSession& t = start(80, 25, {{"ZELMARO_GRAPHICS", kind}});
    ASSERT_TRUE(t.wait_for("Press a key for the chart"));
    std::vector<std::string> menu = t.capture();
    const long long before = t.program_io().written;
    t.send_keys({"w"});
    // The picture is kilobytes of escapes: out of the program before the key that ends the chart.
    ASSERT_TRUE(TmuxSession::poll_until(15s, [&] { return t.program_io().written > before + 1000; }));
    t.send_keys({"x"});
    ASSERT_TRUE(t.wait_for("Back at the menu"));
    std::vector<std::string> back = t.capture();
    ASSERT_EQ(back.size(), menu.size());
    for (size_t r = 0; r + 1 < menu.size(); ++r) EXPECT_EQ(back[r], menu[r]) << "row " << r + 1;
    session.reset();
  }
}

}  // namespace
