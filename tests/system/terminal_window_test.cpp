// The terminal back end in a real terminal: window_demo run inside tmux, typed into and read back.
#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <thread>

#include "tests/support/tmux_session.h"

namespace {

using testing_rig::PaneRow;
using testing_rig::TmuxOptions;
using testing_rig::TmuxSession;
using namespace std::chrono_literals;

// Terminal colour numbers as tmux reports them.
constexpr int kBlack = 0, kBlue = 4, kCyan = 6, kWhite = 7;

const std::string kShade = "\u2591";  // CP437 176, the demo's backdrop

// The std::string constructor that repeats a char cannot do this: a shade or frame glyph is three
// bytes in UTF-8. With n of 0 or less the result is empty.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Runs window_demo in a pane of a chosen size. A test waits for a text or a colour before it
// captures the cells, because the program draws at its own pace.
class TerminalWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
  TmuxSession& start(int width, int height, std::vector<std::string> args = {},
                     std::map<std::string, std::string> env = {}) {
    TmuxOptions o;
    o.command = {TmuxSession::built_program("window_demo")};
    // The arguments follow the program's name; "keys" selects the mode that prints the code of
    // each key it reads.
    o.command.insert(o.command.end(), args.begin(), args.end());
    o.width = width;
    o.height = height;
    o.env = std::move(env);
    session = std::make_unique<TmuxSession>(o);
    return *session;
  }
  // Polls until cell (row, col), 0-based, has background bg.
  bool wait_bg(int row, int col, int bg) {
    // Needed where only the colour changes and wait_for() has no new text to find, as when the bar
    // moves. The bounds are checked on each try, since a capture may have fewer rows or columns
    // than asked for. After 100 tries, at least 4 seconds, it gives up.
    for (int i = 0; i < 100; ++i) {
      auto cells = session->capture_cells();
      if (row < static_cast<int>(cells.size()) && col < static_cast<int>(cells[row].size()) &&
          cells[row][col].bg == bg)
        return true;
      std::this_thread::sleep_for(40ms);
    }
    return false;
  }
  std::unique_ptr<TmuxSession> session;
};

TEST_F(TerminalWindow, FramesShadowsBarAndRestoredBackdrop) {
  TmuxSession& t = start(80, 25);
  ASSERT_TRUE(t.wait_for("Press a key to open the windows"));
  std::vector<PaneRow> backdrop = t.capture_cells();
  ASSERT_EQ(backdrop.size(), 25u);
  EXPECT_NE(testing_rig::glyphs(backdrop[0]).find("ZELMARO window demo"), std::string::npos);
  // Rows 2 to 24 are backdrop from edge to edge; the title row and the bottom row are checked by
  // their texts.
  for (int r = 1; r <= 23; ++r) ASSERT_EQ(testing_rig::glyphs(backdrop[r]), repeat(kShade, 80)) << "row " << r + 1;
  EXPECT_EQ(backdrop[5][5].fg, kWhite);
  EXPECT_EQ(backdrop[5][5].bg, kBlue);

  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Choice: none"));
  std::vector<PaneRow> w = t.capture_cells();
  // First window: double frame, rows 3 .. 14, columns 6 .. 49, shadow on the right.
  EXPECT_EQ(testing_rig::glyphs(w[2], 5, 1), "\u2554");
  EXPECT_EQ(testing_rig::glyphs(w[2], 48, 1), "\u2557");
  EXPECT_EQ(testing_rig::glyphs(w[3], 5, 1), "\u2551");
  EXPECT_EQ(testing_rig::glyphs(w[13], 5, 1), "\u255a");
  EXPECT_NE(testing_rig::glyphs(w[2]).find("\u2550[ First window ]\u2550"), std::string::npos);
  // The frame ends at index 48, so the shadow is two columns wide, 49 and 50, and 51 is backdrop
  // again.
  EXPECT_EQ(w[3][49].bg, kBlack);
  EXPECT_EQ(w[3][50].bg, kBlack);
  EXPECT_EQ(w[3][51].glyph, kShade);
  // Second window: single frame, rows 8 .. 15, columns 34 .. 63, shadow on the left.
  EXPECT_EQ(testing_rig::glyphs(w[7], 33, 1), "\u250c");
  EXPECT_EQ(testing_rig::glyphs(w[7], 62, 1), "\u2510");
  EXPECT_EQ(testing_rig::glyphs(w[10], 33, 1), "\u2502");
  EXPECT_EQ(testing_rig::glyphs(w[14], 33, 30), "\u2514" + repeat("\u2500", 28) + "\u2518");
  // The frame begins at index 33, so 31 is the outer column of a two-column shadow. Index 15 is
  // the row below the frame, where the shadow goes on.
  EXPECT_EQ(w[10][31].bg, kBlack);
  EXPECT_EQ(w[15][31].bg, kBlack);
  // The bar: black on white over the first item, the other items in the window's cyan.
  EXPECT_NE(testing_rig::glyphs(w[8]).find("Apples"), std::string::npos);
  EXPECT_EQ(w[8][40].bg, kWhite);
  EXPECT_EQ(w[8][40].fg, kBlack);
  EXPECT_EQ(w[9][40].bg, kCyan);

  t.send_keys({"Down"});
  ASSERT_TRUE(wait_bg(9, 40, kWhite)) << "the bar did not move down";
  // The row the bar left must have its own colour back, or the bar would have grown instead of
  // moved.
  EXPECT_EQ(t.capture_cells()[8][40].bg, kCyan);
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Choice: 2 Bread"));
  // The bar stands on item 2: the first Up takes it to item 1, the second to item 4, which is at
  // row index 8 + 3 = 11.
  t.send_keys({"Up", "Up"});  // from the first item the bar wraps to the last
  ASSERT_TRUE(wait_bg(11, 40, kWhite));
  t.send_keys({"Enter"});
  ASSERT_TRUE(t.wait_for("Choice: 4 Dates"));

  t.send_keys({"Escape"});
  ASSERT_TRUE(t.wait_for("Press a key to close the first window"));
  std::vector<PaneRow> one = t.capture_cells();
  // Under the second window and its shadow: the first window's frame and the backdrop again.
  EXPECT_EQ(testing_rig::glyphs(one[13], 5, 44), "\u255a" + repeat("\u2550", 42) + "\u255d");
  EXPECT_EQ(testing_rig::glyphs(one[15]), repeat(kShade, 80));
  // From index 49: the first window's two shadow columns, which read as spaces, then backdrop in
  // the 29 columns up to 79. The second window had covered indexes 33 to 62 of this row.
  EXPECT_EQ(testing_rig::glyphs(one[10], 49, 31), "  " + repeat(kShade, 29));

  t.send_keys({"x"});
  ASSERT_TRUE(t.wait_for("Press a key to end"));
  std::vector<PaneRow> after = t.capture_cells();
  // Row 25 is left out, as its prompt has changed since the backdrop was captured.
  for (int r = 0; r <= 23; ++r) {
    ASSERT_EQ(testing_rig::glyphs(after[r]), testing_rig::glyphs(backdrop[r])) << "row " << r + 1;
    for (size_t c = 0; c < after[r].size(); ++c) {
      ASSERT_EQ(after[r][c].fg, backdrop[r][c].fg) << "row " << r + 1 << " col " << c + 1;
      ASSERT_EQ(after[r][c].bg, backdrop[r][c].bg) << "row " << r + 1 << " col " << c + 1;
    }
  }

  t.send_keys({"x"});
  EXPECT_EQ(t.wait_exit(), 0);
  // The terminal is given back: the program's screen is gone and mouse reporting is off.
  EXPECT_EQ(t.capture_text().find("ZELMARO"), std::string::npos);
  // tmux prints both mouse flags side by side, so "00" means that neither any-motion tracking nor
  // the SGR report format is still on.
  EXPECT_EQ(t.tmux({"display-message", "-p", "-t", t.target(), "#{mouse_any_flag}#{mouse_sgr_flag}"}), "00\n");
}

TEST_F(TerminalWindow, LargerTerminalShowsTheAreaCentredInTheBorderColour) {
  TmuxSession& t = start(120, 40);
  ASSERT_TRUE(t.wait_for("Press a key to open the windows"));
  std::vector<PaneRow> cells = t.capture_cells();
  // Index 32, the first border row below the area, is read further down.
  ASSERT_GE(cells.size(), 33u);
  // 40 - 25 = 15 spare rows: 7 above; 40 spare columns: 20 left.
  for (int r = 0; r < 7; ++r) {
    ASSERT_EQ(cells[r].size(), 120u) << "row " << r + 1;
    EXPECT_EQ(cells[r][0].bg, kBlue);
    EXPECT_EQ(testing_rig::glyphs(cells[r]), std::string(120, ' '));
  }
  EXPECT_EQ(testing_rig::glyphs(cells[7], 0, 20), std::string(20, ' '));
  EXPECT_EQ(cells[7][19].bg, kBlue);
  // The 21 columns of the title leave 59 of 80: 29 before it and 30 after it. It therefore begins
  // at 20 + 29 = 49.
  EXPECT_EQ(testing_rig::glyphs(cells[7], 20, 29), repeat(kShade, 29));
  EXPECT_EQ(testing_rig::glyphs(cells[7], 49, 21), " ZELMARO window demo ");
  EXPECT_EQ(testing_rig::glyphs(cells[8], 20, 80), repeat(kShade, 80));
  EXPECT_EQ(testing_rig::glyphs(cells[8], 100, 20), std::string(20, ' '));
  EXPECT_EQ(cells[8][100].bg, kBlue);
  // The bottom row of the area: 7 rows above it and 24 rows into it.
  EXPECT_NE(testing_rig::glyphs(cells[31]).find("Press a key to open the windows"), std::string::npos);
  EXPECT_EQ(cells[32][60].bg, kBlue);
}

TEST_F(TerminalWindow, SmallTerminalWaitsForAResizeThenDraws) {
  TmuxSession& t = start(70, 20);
  ASSERT_TRUE(t.wait_for("ZELMARO needs a terminal of at least 80 x 25 (this one is 70 x 20)"));
  EXPECT_EQ(t.capture_text().find(kShade), std::string::npos);
  // Typed at the notice, a key must not act on a screen nobody sees: the resize comes only once the
  // program has read it.
  const long long before = t.program_io().read;
  t.send_keys({"x"});
  ASSERT_TRUE(TmuxSession::poll_until(15s, [&] { return t.program_io().read > before; })) << "the key was not read";
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for("Press a key to open the windows"));
  std::string full = t.capture_text();
  EXPECT_EQ(full.find("needs a terminal"), std::string::npos);
  EXPECT_NE(full.find(repeat(kShade, 80)), std::string::npos);

  t.resize(80, 24);
  ASSERT_TRUE(t.wait_for("(this one is 80 x 24)"));
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for("Press a key to open the windows"));
  EXPECT_EQ(t.capture_text(), full);  // the full redraw after a resize shows the same screen
}

// The demo numbers the keys it reads, and the number is part of the awaited text. Enter and C-j
// both show "13 0", but "Key 15: 13 0" and "Key 16: 13 0" differ, so a line left from an earlier
// key cannot pass for a later one.
TEST_F(TerminalWindow, KeysArriveAsPcCodes) {
  TmuxSession& t = start(80, 25, {"keys"});
  ASSERT_TRUE(t.wait_for("Type keys, q ends"));
  struct Case {
    const char* key;  // tmux key name, or literal text when literal
    bool literal;
    const char* shown;  // keychar extchar
  };
  const Case cases[] = {
      {"Home", false, "0 71"},   {"Up", false, "0 72"},     {"PPage", false, "0 73"},  {"Left", false, "0 75"},
      {"Right", false, "0 77"},  {"End", false, "0 79"},    {"Down", false, "0 80"},   {"NPage", false, "0 81"},
      {"IC", false, "0 82"},     {"DC", false, "0 83"},     {"C-End", false, "0 117"}, {"M-F1", false, "0 104"},
      {"F1", false, "0 59"},     {"F10", false, "0 68"},    {"Enter", false, "13 0"},  {"C-j", false, "13 0"},
      {"BSpace", false, "8 0"},  {"C-h", false, "8 0"},     {"Escape", false, "27 0"}, {"a", true, "97 0"},
      {"\u00e9", true, "130 0"}, {"\u2592", true, "177 0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    if (c.literal) t.send_text(c.key);
    else t.send_keys({c.key});
    std::string want = "Key " + std::to_string(++n) + ": " + c.shown;
    ASSERT_TRUE(t.wait_for(want)) << c.key << " wanted \"" << want << "\", screen:\n" << t.capture_text();
  }
  t.send_text("q");
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST_F(TerminalWindow, MouseButtonsWheelAndMotionBecomeKeys) {
  TmuxSession& t = start(80, 25, {"keys"});
  ASSERT_TRUE(t.wait_for("Type keys, q ends"));
  EXPECT_EQ(t.tmux({"display-message", "-p", "-t", t.target(), "#{mouse_any_flag}#{mouse_sgr_flag}"}), "11\n");
  struct Case {
    const char* report;  // what the terminal sends
    const char* shown;   // keychar extchar, or nothing new
  };
  const Case cases[] = {
      {"\033[<35;40;11M", nullptr},             // the first report only finds the pointer
      {"\033[<65;40;11M", "0 80"},              // wheel down
      {"\033[<64;40;11M", "0 72"},              // wheel up
      {"\033[<0;40;11M\033[<0;40;11m", "13 0"}, // quick left click
      {"\033[<2;40;11M\033[<2;40;11m", "27 0"}, // quick right click
      {"\033[<35;40;12M", nullptr},             // one row is not enough
      {"\033[<35;40;14M", "0 80"},              // three rows down from where the reader began
  };
  int n = 0;
  for (const Case& c : cases) {
    t.send_text(c.report);
    if (c.shown == nullptr) {
      // A plain key typed after it is read after it: had the report made a key, this one would come a number later.
      t.send_text("a");
      const std::string want = "Key " + std::to_string(++n) + ": 97 0";
      ASSERT_TRUE(t.wait_for(want)) << c.report + 1 << " made a key, screen:\n" << t.capture_text();
      continue;
    }
    std::string want = "Key " + std::to_string(++n) + ": " + c.shown;
    ASSERT_TRUE(t.wait_for(want)) << c.report + 1 << " wanted \"" << want << "\", screen:\n" << t.capture_text();
  }
}

TEST_F(TerminalWindow, InterruptAndTerminateGiveTheTerminalBack) {
  for (const char* how : {"C-c", "TERM"}) {
    // On the second round this replaces the session of the first, whose program has already ended.
    TmuxSession& t = start(80, 25, {"keys"});
    ASSERT_TRUE(t.wait_for("Type keys, q ends"));
    if (std::string(how) == "C-c") {
      t.send_keys({"C-c"});
    } else {
      // tmux ends the number with a newline, at which stoi simply stops.
      std::string pid = t.tmux({"display-message", "-p", "-t", t.target(), "#{pane_pid}"});
      ASSERT_EQ(kill(std::stoi(pid), SIGTERM), 0);
    }
    // Only the end itself is required; the exit status may differ between the two ways.
    ASSERT_TRUE(t.wait_exit().has_value()) << how;
    EXPECT_EQ(t.capture_text().find("Type keys"), std::string::npos) << how;
    EXPECT_EQ(t.tmux({"display-message", "-p", "-t", t.target(), "#{mouse_any_flag}#{mouse_sgr_flag}"}), "00\n")
        << how;
  }
}

// The same query gives "11" when the variable is not set by the test, so "00" here shows its
// effect while the program is still running.
TEST_F(TerminalWindow, MouseOffWhenTheEnvironmentSaysSo) {
  TmuxSession& t = start(80, 25, {"keys"}, {{"ZELMARO_MOUSE", "0"}});
  ASSERT_TRUE(t.wait_for("Type keys, q ends"));
  EXPECT_EQ(t.tmux({"display-message", "-p", "-t", t.target(), "#{mouse_any_flag}#{mouse_sgr_flag}"}), "00\n");
}

}  // namespace
